#pragma once

#include "engine/Component.h"

namespace Zalvo {

// One scale value shared by every ring highlight, so all rings on screen beat together: it
// bounces between EndScale and StartScale at Speed (bounces a second times two). The component
// moves it each frame; the rings read CurrentScale of their engine. Kept in that engine.
class GlobalRingScaler : public engine::Component {
  public:
    struct Shared {
        float StartScale = 1.25f;
        float EndScale = 1.0f;
        float CurrentScale = 1.0f;
        float Speed = 4.0f;
    };
    static Shared& Values(engine::Engine& engine);
    static float CurrentScale(engine::Engine& engine) { return Values(engine).CurrentScale; }

  protected:
    void Update() override;

  private:
    float phase_ = 0.0f;
};

}  // namespace Zalvo

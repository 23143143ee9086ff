#pragma once

#include "engine/Component.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Element.h"
#include "engine/ui/Tween.h"

namespace engine {
class Engine;
}

namespace Zalvo {

// A background wider than its screen that drifts sideways: its horizontal pivot (and anchor, so
// the strip always covers its parent) goes linearly from where it starts to 1 and back over
// ScrollTime seconds, forever. The shared background pause (BackgroundGlobal::BackgroundPaused)
// eases the drift to a stop over kPauseSeconds while a game is played and back to full speed
// over kResumeSeconds afterwards.
class RepeatingBackground : public engine::Component {
  public:
    static constexpr float kPauseSeconds = 2.0f;
    static constexpr float kResumeSeconds = 1.0f;

    explicit RepeatingBackground(engine::ui::Element* strip) : strip_(strip) {}

    float ScrollTime = 30.0f;

    // 1: full speed, 0: still.
    float Speed() const { return speed_; }
    void SetPaused(bool paused);

    // The game's pattern: a strip twice the canvas wide of faint, slightly turned letters, put
    // under `parent` at `index` (above the screen's own colour, beneath its content), with the
    // component that moves it.
    static constexpr float kStripWidth = 2160.0f;
    static RepeatingBackground* CreatePattern(engine::Engine& engine, engine::ui::Element& parent,
                                              int index);

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::ui::Ref<engine::ui::Element> strip_;
    engine::Subscription paused_;
    engine::ui::Tween easing_;
    float start_ = 0.0f;
    float phase_ = 0.0f;  // 0 -> 1 goes start -> 1, 1 -> 2 comes back
    float speed_ = 1.0f;
};

}  // namespace Zalvo

#pragma once

#include "ui/UIEffect.h"

namespace Zalvo {

// Gives its element a random size: when shown (with AutoStart), multiplies the element's own
// scale by a factor drawn in [Min, Max], so copies of one spark differ.
class UIRandomScale : public UIEffect {
  public:
    explicit UIRandomScale(engine::ui::Element* target) : UIEffect(target) {}

    bool AutoStart = true;
    float Min = 0.5f;
    float Max = 1.0f;

    // Draws a new factor over the scale the element had when this effect first saw it.
    void Apply();

  protected:
    void OnShown() override {
        if (AutoStart) Apply();
    }

  private:
    bool hasBase_ = false;
    engine::ui::Vec2 base_{1.0f, 1.0f};
};

}  // namespace Zalvo

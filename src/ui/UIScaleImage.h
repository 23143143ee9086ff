#pragma once

#include "engine/ui/Types.h"
#include "ui/UIEffect.h"

namespace Zalvo {

// Scales (and fades) its element. Looping, it pulses between startscale and endscale at `speed`
// pulses a second; otherwise, each time the element is shown, it starts at startscale and
// start_alpha and eases toward endscale and end_alpha, and hides itself once its opacity is 0.1 or
// less (a tap ring that grows and fades). In burst mode it first pulses for kBurstSeconds, then
// eases out. Each axis is scaled by its share in `axes` (1, 1: both).
class UIScaleImage : public UIEffect {
  public:
    static constexpr float kBurstSeconds = 0.15f;
    static constexpr float kHideAlpha = 0.1f;

    explicit UIScaleImage(engine::ui::Element* target) : UIEffect(target) {}

    float startscale = 0.0f;
    float endscale = 1.0f;
    float speed = 1.0f;
    float start_alpha = 1.0f;
    float end_alpha = 0.0f;
    bool loop = false;
    bool bBurst = false;
    engine::ui::Vec2 axes{1.0f, 1.0f};

    float CurrentScale() const { return scale_; }

  protected:
    void OnShown() override;
    void Tick(float deltaTime) override;

  private:
    void Show(float scale, float alpha);

    float scale_ = 0.0f;
    float alpha_ = 1.0f;
    float elapsed_ = 0.0f;
};

}  // namespace Zalvo

#pragma once

#include "engine/ui/Types.h"
#include "ui/UIEffect.h"

namespace Zalvo {

// Shakes its element: for `time` seconds each axis of its position is offset by
// ±sin(elapsed × speed) × amount, the sign drawn again every frame, then the position it had
// before the shake is put back. With autoStart it shakes each time the element is shown.
class Shake : public UIEffect {
  public:
    explicit Shake(engine::ui::Element* target) : UIEffect(target) {}

    float speed = 1.0f;
    float amount = 1.0f;
    float time = 1.0f;
    bool autoStart = false;

    // Starts (or restarts) a shake from where the element rests.
    void StartShake();
    bool IsShaking() const { return shaking_; }

  protected:
    void OnShown() override {
        if (autoStart) StartShake();
    }
    void Tick(float deltaTime) override;
    void OnDestroy() override;

  private:
    void Restore();

    engine::ui::Vec2 rest_;
    float elapsed_ = 0.0f;
    bool shaking_ = false;
};

}  // namespace Zalvo

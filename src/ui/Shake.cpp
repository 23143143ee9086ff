#include "ui/Shake.h"

#include <cmath>

#include "engine/Engine.h"

namespace Zalvo {

void Shake::StartShake() {
    engine::ui::Element* target = Target();
    if (target == nullptr) return;
    // A shake started during a shake keeps the first rest position, not a shaken one.
    if (!shaking_) rest_ = target->AnchoredPosition();
    elapsed_ = 0.0f;
    shaking_ = true;
}

void Shake::Tick(float deltaTime) {
    if (!shaking_) return;
    elapsed_ += deltaTime;
    if (elapsed_ >= time) {
        Restore();
        return;
    }
    auto& random = GetEngine().GetRandom();
    const float offset = std::sin(elapsed_ * speed) * amount;
    const float sx = random.Value() < 0.5f ? -1.0f : 1.0f;
    const float sy = random.Value() < 0.5f ? -1.0f : 1.0f;
    Target()->SetAnchoredPosition(rest_ + engine::ui::Vec2{sx * offset, sy * offset});
}

void Shake::Restore() {
    shaking_ = false;
    if (engine::ui::Element* target = Target()) target->SetAnchoredPosition(rest_);
}

void Shake::OnDestroy() {
    // Never leave an element shaken out of its place.
    if (shaking_) Restore();
}

}  // namespace Zalvo

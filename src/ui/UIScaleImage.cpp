#include "ui/UIScaleImage.h"

#include <algorithm>
#include <cmath>

namespace Zalvo {

namespace {
// 0 -> 1 -> 0 once per unit of t.
float PingPong(float t) {
    const float f = t - std::floor(t);
    return f < 0.5f ? f * 2.0f : (1.0f - f) * 2.0f;
}
}  // namespace

void UIScaleImage::OnShown() {
    elapsed_ = 0.0f;
    Show(startscale, start_alpha);
}

void UIScaleImage::Show(float scale, float alpha) {
    scale_ = scale;
    alpha_ = alpha;
    engine::ui::Element* target = Target();
    // An axis with no share keeps its full size.
    target->SetScale({1.0f + (scale - 1.0f) * axes.x, 1.0f + (scale - 1.0f) * axes.y});
    target->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
}

void UIScaleImage::Tick(float deltaTime) {
    elapsed_ += deltaTime;
    const bool pulsing = loop || (bBurst && elapsed_ < kBurstSeconds);
    if (pulsing) {
        const float t = bBurst && !loop ? elapsed_ / kBurstSeconds : elapsed_ * speed;
        Show(startscale + (endscale - startscale) * PingPong(t), alpha_);
        return;
    }
    // Eases toward the end: the same share of what is left every second.
    const float step = std::clamp(speed * deltaTime, 0.0f, 1.0f);
    Show(scale_ + (endscale - scale_) * step, alpha_ + (end_alpha - alpha_) * step);
    if (alpha_ <= kHideAlpha) Hide();
}

}  // namespace Zalvo

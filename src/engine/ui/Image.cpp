#include "engine/ui/Image.h"

#include <algorithm>

namespace engine::ui {

Graphic::Graphic(std::string name) : Element(std::move(name)) {
    SetRaycastTarget(true);
}

Color Graphic::FinalColor() const {
    Color c = color_ * StateTint();
    c.a *= FinalAlpha();
    return c;
}

Image::Image(std::string name) : Graphic(std::move(name)) {}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

Rect Image::FilledLocalRect() const {
    Rect r = LocalRect();
    if (fillMethod_ == FillMethod::Horizontal) {
        const float w = r.width * fillAmount_;
        if (fillOrigin_ == FillOrigin::Right) r.x += r.width - w;
        r.width = w;
    } else if (fillMethod_ == FillMethod::Vertical) {
        const float h = r.height * fillAmount_;
        if (fillOrigin_ != FillOrigin::Top) r.y += r.height - h;  // bottom up by default
        r.height = h;
    }
    return r;
}

float Image::EffectiveCornerRadius() const {
    const Vec2 size = Size();
    const float half = std::max(0.0f, std::min(size.x, size.y) * 0.5f);
    return capsule_ ? half : std::min(cornerRadius_, half);
}

}  // namespace engine::ui

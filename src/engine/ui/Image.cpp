/*
 * Works out what a coloured element is drawn with: its tinted colour, the part a fill leaves
 * showing and the usable corner radius. Colour, radius and border can follow named theme roles.
 * Setting a role applies the theme at once inside a canvas, and Update applies it again when the
 * canvas's theme revision differs from the last one used.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace engine::ui {

Graphic::Graphic(std::string name) : Element(std::move(name)) {
    SetRaycastTarget(true);
}

Color Graphic::FinalColor() const {
    Color c = color_ * StateTint();
    c.a *= FinalAlpha();
    return c;
}

void Graphic::SetColorRole(std::string role) {
    colorRole_ = std::move(role);
    RefreshTheme();
}

void Graphic::RefreshTheme() {
    // Set even without a canvas, so Update can apply the roles once the graphic has one.
    themed_ = true;
    themeApplied_ = 0;
    if (const Canvas* canvas = GetCanvas()) {
        themeApplied_ = canvas->ThemeRevision();
        ApplyTheme(canvas->GetTheme());
    }
}

void Graphic::Update(float) {
    if (!themed_) return;  // most graphics: nothing to follow, and no walk to the root
    const Canvas* canvas = GetCanvas();
    if (canvas == nullptr || themeApplied_ == canvas->ThemeRevision()) return;
    themeApplied_ = canvas->ThemeRevision();
    ApplyTheme(canvas->GetTheme());
}

void Graphic::ApplyTheme(const Theme& theme) {
    if (!colorRole_.empty()) SetColor(theme.GetColor(colorRole_));
}

Image::Image(std::string name) : Graphic(std::move(name)) {}

void Image::SetRadiusRole(std::string role) {
    radiusRole_ = std::move(role);
    RefreshTheme();
}

void Image::SetBorderColorRole(std::string role) {
    borderColorRole_ = std::move(role);
    RefreshTheme();
}

void Image::ApplyTheme(const Theme& theme) {
    Graphic::ApplyTheme(theme);
    if (!radiusRole_.empty()) SetCornerRadius(theme.Radius(radiusRole_));
    // The role replaces only the colour; the width is passed back unchanged.
    if (!borderColorRole_.empty()) SetBorder(borderWidth_, theme.GetColor(borderColorRole_));
}

void Image::SetFillAmount(float amount) {
    Assign(fillAmount_, std::clamp(amount, 0.0f, 1.0f));
}

Rect Image::FilledLocalRect() const {
    Rect r = LocalRect();
    if (fillMethod_ == FillMethod::Horizontal) {
        const float w = r.width * fillAmount_;
        // Width 200 at 0.25 from the right: w is 50 and x moves by 150, so the right edge stays
        // put.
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
    // A 100 x 40 image gives 20, so a corner radius of 30 is cut to 20. The floor keeps a negative
    // size from giving a negative radius.
    const float half = std::max(0.0f, std::min(size.x, size.y) * 0.5f);
    return capsule_ ? half : std::min(cornerRadius_, half);
}

}  // namespace engine::ui

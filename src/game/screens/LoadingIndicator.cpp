#include "game/screens/LoadingIndicator.h"

#include <cmath>

namespace Lexmill {

using engine::ui::Image;

LoadingIndicator::LoadingIndicator() : Element("Loading") {
    SetSizeDelta({700.0f, 320.0f});
    auto circle = [&](const char* name, float size) {
        Image* image = Create<Image>(name);
        image->SetAnchor({0.5f, 0.0f});
        image->SetPivot({0.5f, 0.5f});
        image->SetAnchoredPosition({0.0f, kRing * 0.5f + 20.0f});
        image->SetSizeDelta({size, size});
        image->SetCapsule(true);
        image->SetRaycastTarget(false);
        return image;
    };
    track_ = circle("Track", kRing);
    arc_ = circle("Arc", kRing);
    arc_.Get()->SetFillMethod(engine::ui::FillMethod::Radial360);
    arc_.Get()->SetFillOrigin(engine::ui::FillOrigin::Top);
    arc_.Get()->SetFillAmount(0.3f);
    hole_ = circle("Hole", kRing * 0.74f);
    label_ = Create<engine::ui::Text>("Label");
    label_.Get()->SetAnchor({0.5f, 1.0f});
    label_.Get()->SetPivot({0.5f, 1.0f});
    label_.Get()->SetSizeDelta({700.0f, 80.0f});
    label_.Get()->SetFontRole("loadingLabel");
    label_.Get()->SetColorRole("ink");
    label_.Get()->SetRaycastTarget(false);
    // Until a screen hands in colours of its own, the ring follows the theme.
    track_.Get()->SetColorRole("loadingTrack");
    arc_.Get()->SetColorRole("loadingRing");
    hole_.Get()->SetColorRole("cell");
}

void LoadingIndicator::SetColors(const engine::ui::Color& ring, const engine::ui::Color& hole) {
    for (Image* part : {track_.Get(), arc_.Get(), hole_.Get()}) part->SetColorRole("");
    // A faint track under the turning arc: its alpha is part of the drawing, not of a colour.
    track_.Get()->SetColor(ring.WithAlpha(0.22f));
    arc_.Get()->SetColor(ring.WithAlpha(1.0f));
    hole_.Get()->SetColor(hole.WithAlpha(1.0f));
}

void LoadingIndicator::SetText(const std::string& text) {
    label_.Get()->SetText(text);
}

void LoadingIndicator::Update(float unscaledDelta) {
    time_ += unscaledDelta;
    // The arc turns clockwise (negative degrees) and breathes between a fifth and a half.
    arc_.Get()->SetRotation(-std::fmod(time_ * kSpeed * 360.0f, 360.0f));
    arc_.Get()->SetFillAmount(0.35f + 0.15f * std::sin(time_ * 2.6f));
}

}  // namespace Lexmill

#include "game/screens/TopBar.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/Theme.h"

namespace Lexmill {

namespace Theme = desktop::Theme;

using engine::ui::Image;
using engine::ui::Text;
using engine::ui::Vec2;

TopBar::TopBar(engine::ui::Element& parent) {
    root_ = parent.Create<Image>("TopBar");
    root_.Get()->SetAnchor({0.5f, 0.0f});
    root_.Get()->SetPivot({0.5f, 0.0f});
    root_.Get()->SetAnchoredPosition({0.0f, kMargin});
    root_.Get()->SetSizeDelta({1080.0f - 2.0f * kMargin, kHeight});
    root_.Get()->SetCornerRadius(40.0f);
    root_.Get()->SetColor(Theme::kBar);

    badge_ = root_.Get()->Create<Image>("Badge");
    badge_.Get()->SetAnchor({0.0f, 0.5f});
    badge_.Get()->SetPivot({0.0f, 0.5f});
    badge_.Get()->SetAnchoredPosition({22.0f, 0.0f});
    badge_.Get()->SetSizeDelta({108.0f, 108.0f});
    badge_.Get()->SetCapsule(true);
    icon_ = badge_.Get()->Create<Image>("Icon");
    icon_.Get()->SetSizeDelta({68.0f, 68.0f});
    icon_.Get()->SetPreserveAspect(true);
    icon_.Get()->SetRaycastTarget(false);

    auto label = [&](const char* name, float y, float size, const engine::ui::Color& color) {
        Text* text = root_.Get()->Create<Text>(name);
        text->SetAnchor({0.0f, 0.5f});
        text->SetPivot({0.0f, 0.5f});
        text->SetAnchoredPosition({152.0f, y});
        text->SetSizeDelta({580.0f, size * 1.3f});
        text->SetAlignment(engine::ui::HAlign::Left, engine::ui::VAlign::Middle);
        text->SetFontSize(size);
        text->SetColor(color);
        text->SetRaycastTarget(false);
        return text;
    };
    name_ = label("Category", -24.0f, 50.0f, Theme::kInk);
    name_.Get()->SetFont("bold");
    name_.Get()->SetAutoSize(true, 30.0f, 50.0f);
    status_ = label("Found", 32.0f, 36.0f, Theme::kInkSoft);

    auto* pill = root_.Get()->Create<Image>("TimerPill");
    pill->SetAnchor({1.0f, 0.5f});
    pill->SetPivot({1.0f, 0.5f});
    pill->SetAnchoredPosition({-24.0f, 0.0f});
    pill->SetSizeDelta({196.0f, 84.0f});
    pill->SetCapsule(true);
    pill->SetColor({0.93f, 0.945f, 0.96f});
    timer_ = pill->Create<Text>("Timer");
    timer_.Get()->Stretch();
    timer_.Get()->SetFont("bold");
    timer_.Get()->SetFontSize(44.0f);
    timer_.Get()->SetColor(Theme::kInk);
    timer_.Get()->SetRaycastTarget(false);
    SetTime(0.0);
}

engine::ui::Button* TopBar::AddButton(const std::string& label, const engine::ui::Color& color) {
    constexpr float kWidth = 200.0f;
    constexpr float kRight = 24.0f + 196.0f + 16.0f;  // left of the timer pill
    auto* button = root_.Get()->Create<engine::ui::Button>("Button");
    button->SetAnchor({1.0f, 0.5f});
    button->SetPivot({1.0f, 0.5f});
    button->SetAnchoredPosition({-kRight, 0.0f});
    button->SetSizeDelta({kWidth, 84.0f});
    button->SetCapsule(true);
    button->SetColor(Theme::DarkenForText(color.WithAlpha(1.0f), Theme::kButtonText));
    Text* text = button->Create<Text>("Label");
    text->Stretch();
    text->SetFont("bold");
    text->SetFontSize(40.0f);
    text->SetColor(Theme::kButtonText);
    text->SetRaycastTarget(false);
    text->SetText(label);
    const float room = root_.Get()->SizeDelta().x - 152.0f - kRight - kWidth - 16.0f;
    for (Text* line : {name_.Get(), status_.Get()}) line->SetSizeDelta({room, line->SizeDelta().y});
    button_ = button;
    return button;
}

void TopBar::SetCategory(const std::string& name, const std::string& iconPicture,
                         const engine::ui::Color& badge) {
    name_.Get()->SetText(name);
    icon_.Get()->SetPicture(iconPicture);
    icon_.Get()->SetActive(!iconPicture.empty());
    badge_.Get()->SetColor(badge.WithAlpha(1.0f));
}

void TopBar::SetStatus(const std::string& text) {
    status_.Get()->SetText(text);
}

std::string TopBar::FormatTime(double seconds) {
    const long whole = seconds > 0.0 ? static_cast<long>(std::floor(seconds)) : 0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02ld:%02ld", whole / 60, whole % 60);
    return buffer;
}

void TopBar::SetTime(double seconds) {
    const long whole = seconds > 0.0 ? static_cast<long>(std::floor(seconds)) : 0;
    if (whole == shownSeconds_) return;
    shownSeconds_ = whole;
    timer_.Get()->SetText(FormatTime(seconds));
}

}  // namespace Lexmill

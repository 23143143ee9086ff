#include "game/screens/CompletionCard.h"

#include "engine/ui/Theme.h"

namespace Lexmill {

namespace Theme = desktop::Theme;

using engine::ui::Text;

CompletionCard::CompletionCard(engine::ui::Element& parent) {
    root_ = parent.Create<engine::ui::Image>("Completion");
    root_.Get()->Stretch();
    root_.Get()->SetCornerRadius(44.0f);
    root_.Get()->SetColor(Theme::kCell);

    auto label = [&](const char* name, float y, float size, const engine::ui::Color& color) {
        Text* text = root_.Get()->Create<Text>(name);
        text->SetAnchor({0.5f, 0.5f});
        text->SetAnchoredPosition({0.0f, y});
        text->SetSizeDelta({900.0f, size * 1.4f});
        text->SetFontSize(size);
        text->SetColor(color);
        text->SetRaycastTarget(false);
        return text;
    };
    title_ = label("Title", -110.0f, 56.0f, Theme::kInk);
    title_.Get()->SetFont("bold");
    detail_ = label("Detail", -36.0f, 40.0f, Theme::kInkSoft);

    button_ = root_.Get()->Create<engine::ui::Button>("NewBoard");
    button_.Get()->SetAnchoredPosition({0.0f, 90.0f});
    button_.Get()->SetSizeDelta({460.0f, 124.0f});
    button_.Get()->SetCapsule(true);
    buttonLabel_ = button_.Get()->Create<Text>("Label");
    buttonLabel_.Get()->Stretch();
    buttonLabel_.Get()->SetFont("bold");
    buttonLabel_.Get()->SetFontSize(48.0f);
    buttonLabel_.Get()->SetColor(Theme::kButtonText);
    buttonLabel_.Get()->SetRaycastTarget(false);
    root_.Get()->SetActive(false);
}

void CompletionCard::Show(const std::string& title, const std::string& detail,
                          const std::string& button, const engine::ui::Color& buttonColor) {
    title_.Get()->SetText(title);
    detail_.Get()->SetText(detail);
    buttonLabel_.Get()->SetText(button);
    button_.Get()->SetColor(Theme::DarkenForText(buttonColor.WithAlpha(1.0f), Theme::kButtonText));
    root_.Get()->SetActive(true);
    root_.Get()->SetAsLastSibling();
}

void CompletionCard::Hide() {
    root_.Get()->SetActive(false);
}

bool CompletionCard::Visible() const {
    return root_ && root_.Get()->ActiveSelf();
}

}  // namespace Lexmill

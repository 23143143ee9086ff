/*
 * Builds a card from a title, a detail line and two buttons, then reuses those same elements each
 * time it is shown. The constructor creates everything once and leaves the card inactive. Show
 * rewrites the texts, button colours and positions before it activates the root, so nothing from
 * an earlier showing remains visible. Hide only switches the root off and keeps the children for
 * the next Show.
 */
#include "game/screens/CompletionCard.h"

#include "engine/ui/Theme.h"

namespace Lexmill {

namespace Theme = desktop::Theme;

using engine::ui::Text;

namespace {
constexpr float kButtonWidth = 440.0f;
}  // namespace

CompletionCard::CompletionCard(engine::ui::Element& parent) {
    root_ = parent.Create<engine::ui::Image>("Completion");
    root_.Get()->Stretch();
    root_.Get()->SetCornerRadius(44.0f);
    root_.Get()->SetColor(Theme::kCell);

    // The box is 1.4 times the font size high, so the 56 point title gets 78.4 units. Labels
    // ignore raycasts so that they don't take presses.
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

    // Returns the button and hands its caption back through the reference, because Show changes
    // both later.
    auto button = [&](const char* name, engine::ui::Ref<Text>& label) {
        auto* made = root_.Get()->Create<engine::ui::Button>(name);
        made->SetAnchoredPosition({0.0f, 90.0f});
        made->SetSizeDelta({kButtonWidth, 124.0f});
        made->SetCapsule(true);
        label = made->Create<Text>("Label");
        label.Get()->Stretch();
        label.Get()->SetFont("bold");
        label.Get()->SetFontSize(48.0f);
        label.Get()->SetColor(Theme::kButtonText);
        label.Get()->SetRaycastTarget(false);
        return made;
    };
    button_ = button("NewBoard", buttonLabel_);
    second_ = button("Second", secondLabel_);
    second_.Get()->SetActive(false);
    root_.Get()->SetActive(false);
}

void CompletionCard::Show(const std::string& title, const std::string& detail,
                          const std::string& button, const engine::ui::Color& buttonColor,
                          const std::string& secondButton) {
    title_.Get()->SetText(title);
    detail_.Get()->SetText(detail);
    buttonLabel_.Get()->SetText(button);
    const engine::ui::Color color =
        Theme::DarkenForText(buttonColor.WithAlpha(1.0f), Theme::kButtonText);
    button_.Get()->SetColor(color);
    // Two buttons side by side, one alone in the middle.
    const bool two = !secondButton.empty();
    // With two buttons the offset is 440 / 2 + 20 = 240, so the centres lie 480 apart and a gap of
    // 40 stays between the buttons.
    const float offset = two ? kButtonWidth * 0.5f + 20.0f : 0.0f;
    button_.Get()->SetAnchoredPosition({-offset, 90.0f});
    second_.Get()->SetAnchoredPosition({offset, 90.0f});
    second_.Get()->SetColor(Theme::kInkSoft);
    secondLabel_.Get()->SetText(secondButton);
    second_.Get()->SetActive(two);
    root_.Get()->SetActive(true);
    root_.Get()->SetAsLastSibling();
}

void CompletionCard::Hide() {
    root_.Get()->SetActive(false);
}

bool CompletionCard::Visible() const {
    // The reference is tested before it is followed, so a card without a root counts as not
    // visible.
    return root_ && root_.Get()->ActiveSelf();
}

}  // namespace Lexmill

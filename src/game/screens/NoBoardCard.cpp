/*
 * Builds a hidden card once and reuses it for each message. Nested layouts centre the text and the
 * buttons, so the code gives sizes and gaps but no positions. Show fills in the texts, picks one
 * or two buttons and brings the card to the front; Hide only deactivates it. Presses are not
 * handled here: the owner attaches to the buttons it gets from the accessors.
 */
#include "game/screens/NoBoardCard.h"

#include "engine/ui/Layout.h"
#include "engine/ui/Theme.h"

namespace Lexmill {

namespace Theme = desktop::Theme;

using engine::ui::Text;

namespace {
constexpr engine::ui::Vec2 kButtonSize{440.0f, 124.0f};
constexpr float kLineWidth = 900.0f;

// The layouts place children by these hints, so a child's size is given as a preference and not
// set directly.
void PreferSize(engine::ui::Element& e, float width, float height) {
    engine::ui::LayoutHints hints;
    hints.preferredWidth = width;
    hints.preferredHeight = height;
    e.SetHints(hints);
}

engine::ui::ColumnLayout* CentredColumn(engine::ui::Element& parent, const char* name,
                                        float spacing) {
    auto* column = parent.Create<engine::ui::ColumnLayout>(name);
    column->SetChildAlignment({0.5f, 0.5f});
    column->SetSpacing(spacing);
    return column;
}
}  // namespace

NoBoardCard::NoBoardCard(engine::ui::Element& parent) {
    root_ = parent.Create<engine::ui::Image>("NoBoard");
    root_.Get()->Stretch();
    root_.Get()->SetRadiusRole("card");
    root_.Get()->SetColorRole("card");

    // The title and the line under it, then the buttons, as one block in the middle.
    auto* block = CentredColumn(*root_.Get(), "Block", 36.0f);
    block->Stretch();
    auto* lines = CentredColumn(*block, "Lines", 8.0f);
    lines->SetFit(true, true);
    auto label = [&](const char* name, float lineHeight, const char* fontRole,
                     const char* colorRole) {
        Text* text = lines->Create<Text>(name);
        PreferSize(*text, kLineWidth, lineHeight);
        text->SetFontRole(fontRole);
        text->SetColorRole(colorRole);
        text->SetRaycastTarget(false);
        return text;
    };
    title_ = label("Title", 78.0f, "cardTitle", "ink");
    detail_ = label("Detail", 56.0f, "cardDetail", "inkSoft");

    // Two buttons side by side, one alone in the middle (an inactive one takes no room).
    auto* buttons = block->Create<engine::ui::RowLayout>("Buttons");
    // Two buttons take 440 + 40 + 440 = 920 units across.
    buttons->SetSpacing(40.0f);
    buttons->SetChildAlignment({0.5f, 0.5f});
    buttons->SetFit(true, true);
    // Returns the button and hands its text back through `label`, so that Show can change the
    // wording later.
    auto button = [&](const char* name, engine::ui::Ref<Text>& label) {
        auto* made = buttons->Create<engine::ui::Button>(name);
        PreferSize(*made, kButtonSize.x, kButtonSize.y);
        made->SetCapsule(true);
        label = made->Create<Text>("Label");
        label.Get()->Stretch();
        label.Get()->SetFontRole("cardButton");
        label.Get()->SetColorRole("buttonText");
        // The text covers the whole button and must let presses through to it.
        label.Get()->SetRaycastTarget(false);
        return made;
    };
    button_ = button("Retry", buttonLabel_);
    second_ = button("Second", secondLabel_);
    second_.Get()->SetColorRole("secondaryButton");
    // Stays out of the row until Show is given a label for it.
    second_.Get()->SetActive(false);
    root_.Get()->SetActive(false);
}

// Each call sets all the texts and the second button's state, so nothing is left over from an
// earlier message. The card's elements must still exist, as the references are used unchecked.
void NoBoardCard::Show(const std::string& title, const std::string& detail,
                       const std::string& button, const engine::ui::Color& buttonColor,
                       const std::string& secondButton) {
    title_.Get()->SetText(title);
    detail_.Get()->SetText(detail);
    buttonLabel_.Get()->SetText(button);
    // The face is the caller's colour (the board's), darkened under the theme's label colour;
    // a colour handed in cannot be a role.
    const engine::ui::Color color =
        Theme::DarkenForText(buttonColor.WithAlpha(1.0f), buttonLabel_.Get()->GetColor());
    button_.Get()->SetColor(color);
    const bool two = !secondButton.empty();
    secondLabel_.Get()->SetText(secondButton);
    second_.Get()->SetActive(two);
    root_.Get()->SetActive(true);
    // Siblings added to the parent after the card was built would otherwise be drawn over it.
    root_.Get()->SetAsLastSibling();
}

void NoBoardCard::Hide() {
    root_.Get()->SetActive(false);
}

// The parent owns the card's elements, so the root may already be gone; that counts as not
// visible.
bool NoBoardCard::Visible() const {
    return root_ && root_.Get()->ActiveSelf();
}

}  // namespace Lexmill

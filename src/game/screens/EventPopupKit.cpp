/*
 * Builds the shared parts of the event popups as children of the element passed in, styled by
 * theme roles. A popup nests them: a root, a card in it, a column in the card, then labels,
 * buttons and rows. The functions keep no state, and the pointers they return refer to elements
 * created under their parent.
 */
#include "game/screens/EventPopupKit.h"

#include <algorithm>

#include "engine/ui/Theme.h"
#include "ui/ScreenContext.h"

namespace Lexmill::EventPopupKit {

engine::ui::Image* Root(engine::ui::Element& parent, const char* name, const char* colorRole) {
    auto* root = parent.Create<engine::ui::Image>(name);
    root->Stretch();
    root->SetColorRole(colorRole);
    root->SetActive(false);
    return root;
}

engine::ui::Image* Card(engine::ui::Element& root, engine::ui::Vec2 size) {
    auto* card = root.Create<engine::ui::Image>("Card");
    card->SetAnchor({0.5f, 0.5f});
    card->SetPivot({0.5f, 0.5f});
    card->SetSizeDelta(size);
    card->SetRadiusRole("card");
    card->SetColorRole("card");
    return card;
}

engine::ui::ColumnLayout* Column(Zalvo::ScreenContext& context, engine::ui::Element& card,
                                 bool belowClose) {
    const engine::ui::Theme& theme = context.Theme();
    auto* column = card.Create<engine::ui::ColumnLayout>("Column");
    column->Stretch();
    const float padding = theme.Size("popupPadding", 60.0f);
    // With the fallback sizes the top padding is max(60, 24 + 96) = 120 below a close button and
    // 60 otherwise. Taking the larger value keeps a theme with wide padding from losing it.
    const float top =
        belowClose ? std::max(padding, 24.0f + theme.Size("closeButton", 96.0f)) : padding;
    column->SetPadding({padding, top, padding, padding});
    column->SetSpacing(theme.Size("popupSpacing", 30.0f));
    column->SetStretchChildren(true);
    return column;
}

// Only the height is set; the width hint keeps its default.
engine::ui::LayoutHints Height(float height) {
    engine::ui::LayoutHints hints;
    hints.preferredHeight = height;
    return hints;
}

engine::ui::LayoutHints Square(float size) {
    engine::ui::LayoutHints hints;
    hints.preferredWidth = size;
    hints.preferredHeight = size;
    return hints;
}

engine::ui::LocalizedText* Label(engine::ui::Element& parent, const char* name, const char* key,
                                 const char* fontRole, const char* colorRole) {
    auto* label = parent.Create<engine::ui::LocalizedText>(name, key);
    label->SetFontRole(fontRole);
    label->SetColorRole(colorRole);
    // Labels take no pointer input, so a tap on a button's text isn't caught by the text.
    label->SetRaycastTarget(false);
    return label;
}

engine::ui::Button* CapsuleButton(engine::ui::Element& parent, const char* name,
                                  const char* colorRole, const char* key,
                                  engine::ui::LocalizedText** label) {
    auto* button = parent.Create<engine::ui::Button>(name);
    button->SetCapsule(true);
    button->SetColorRole(colorRole);
    auto* text = Label(*button, "Label", key, "popupButton", "buttonText");
    text->Stretch();
    // The upper limit is read from the label itself, so this has to follow Label, which sets the
    // font role. The text may shrink from that size down to 30.
    text->SetAutoSize(true, 30.0f, text->FontSize());
    if (label != nullptr) *label = text;
    return button;
}

engine::ui::RowLayout* CentredRow(engine::ui::Element& parent, const char* name, float spacing) {
    auto* row = parent.Create<engine::ui::RowLayout>(name);
    row->SetChildAlignment({0.5f, 0.5f});
    row->SetSpacing(spacing);
    return row;
}

}  // namespace Lexmill::EventPopupKit

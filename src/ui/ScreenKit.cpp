/*
 * Builds the pieces that screens and popups are assembled from. The functions follow one pattern:
 * create an element under the parent that was passed in, set its roles and geometry, and return a
 * raw pointer so the caller can adjust it or add children. A typical popup nests them: a root, a
 * card in it, a column in the card, then labels, pictures, rows and buttons in the column. Nothing
 * is kept here between calls.
 */
#include "ui/ScreenKit.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Theme.h"
#include "ui/ScreenContext.h"

namespace Zalvo::ScreenKit {

engine::ui::Image* ScreenRoot(engine::ui::Element& parent, const char* id) {
    auto* root = parent.Create<engine::ui::Image>(id);
    root->Stretch();
    root->SetColorRole("screenBackground");
    return root;
}

// Unlike a screen root it starts inactive, so a popup can be built in full without appearing.
engine::ui::Image* PopupRoot(engine::ui::Element& parent, const char* id) {
    auto* root = parent.Create<engine::ui::Image>(id);
    root->Stretch();
    root->SetColorRole("scrim");
    root->SetActive(false);
    return root;
}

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

// With the default arguments an element asks for a share of 1 of the spare width and none of the
// spare height.
engine::ui::LayoutHints Flexible(float width, float height) {
    engine::ui::LayoutHints hints;
    hints.flexibleWidth = width;
    hints.flexibleHeight = height;
    return hints;
}

engine::ui::LocalizedText* Label(engine::ui::Element& parent, const char* name, const char* key,
                                 const char* fontRole, const char* colorRole) {
    auto* label = parent.Create<engine::ui::LocalizedText>(name, key);
    label->SetFontRole(fontRole);
    label->SetColorRole(colorRole);
    // Without this a label lying on a button would take the press meant for the button.
    label->SetRaycastTarget(false);
    return label;
}

engine::ui::Image* Picture(engine::ui::Element& parent, const char* name, const char* picture,
                           float size) {
    auto* image = parent.Create<engine::ui::Image>(name);
    image->SetPicture(picture);
    image->SetPreserveAspect(true);
    // The size is given both as layout hints, for a parent that arranges its children, and as a
    // plain size, for one that does not.
    image->SetHints(Square(size));
    image->SetSize({size, size});
    image->SetRaycastTarget(false);
    return image;
}

engine::ui::Image* Card(engine::ui::Element& root, engine::ui::Vec2 size) {
    auto* card = root.Create<engine::ui::Image>("Card");
    // Anchor and pivot are both the middle, so the card stays centred whatever the size of the
    // root.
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
    // The larger value wins, so the close button never reduces the normal padding. With a padding
    // of 60 and a button of 96 the top becomes max(60, 24 + 96) = 120; without the button it stays
    // 60.
    const float top =
        belowClose ? std::max(padding, 24.0f + theme.Size("closeButton", 96.0f)) : padding;
    column->SetPadding({padding, top, padding, padding});
    column->SetSpacing(theme.Size("popupSpacing", 30.0f));
    column->SetStretchChildren(true);
    return column;
}

engine::ui::Button* CapsuleButton(engine::ui::Element& parent, const char* name,
                                  const char* colorRole, const char* key,
                                  engine::ui::LocalizedText** label) {
    auto* button = parent.Create<engine::ui::Button>(name);
    button->SetCapsule(true);
    button->SetColorRole(colorRole);
    auto* text = Label(*button, "Label", key, "popupButton", "buttonText");
    text->Stretch();
    // The upper limit is the font size read back after Label has set the font role, so this must
    // come after that call. Long translations shrink from there towards 30.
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

}  // namespace Zalvo::ScreenKit

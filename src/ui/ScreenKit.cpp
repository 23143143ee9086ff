#include "ui/ScreenKit.h"

#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"

namespace Zalvo::ScreenKit {

engine::ui::Image* ScreenRoot(engine::ui::Element& parent, const char* id) {
    auto* root = parent.Create<engine::ui::Image>(id);
    root->Stretch();
    root->SetColorRole("screenBackground");
    return root;
}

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
    label->SetRaycastTarget(false);
    return label;
}

engine::ui::Image* Picture(engine::ui::Element& parent, const char* name, const char* picture,
                           float size) {
    auto* image = parent.Create<engine::ui::Image>(name);
    image->SetPicture(picture);
    image->SetPreserveAspect(true);
    image->SetHints(Square(size));
    image->SetSize({size, size});
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace Zalvo::ScreenKit

/*
 * Turns an item id into a picture id and builds a square image from it that ignores the pointer.
 */
#include "ui/ItemIcon.h"

#include "engine/ui/Element.h"
#include "engine/ui/Image.h"

namespace Zalvo {

const char* ItemIcon::PictureOf(std::string_view item) {
    if (item == "i_keys" || item == "i_key") return kKey;
    if (item == "i_sight") return kHint;
    if (item == "i_rune") return kRune;
    if (item == "topscore") return kStar;
    if (item == "i_gems") return kGem;
    // "i_coins" has no test of its own: it ends here together with every unknown id.
    return kCoin;
}

engine::ui::Image* ItemIcon::Create(engine::ui::Element& parent, const std::string& name,
                                    std::string_view item, float size) {
    auto* icon = parent.Create<engine::ui::Image>(name);
    icon->SetPicture(PictureOf(item));
    // Starts from the icon's present hints, so the fields not set here keep their values.
    engine::ui::LayoutHints hints = icon->Hints();
    hints.preferredWidth = size;
    hints.preferredHeight = size;
    icon->SetHints(hints);
    icon->SetSize({size, size});
    icon->SetRaycastTarget(false);
    return icon;
}

}  // namespace Zalvo

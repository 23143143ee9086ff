#pragma once

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Element.h"

namespace Zalvo {
class ScreenContext;
}

namespace Lexmill {

// The round close button in a popup card's upper right corner: a cross of two strokes, closing
// the popup `popupId` as the back key would, so a mouse alone can leave every popup.
engine::ui::Button* AddPopupCloseButton(Zalvo::ScreenContext& context, engine::ui::Element& card,
                                        std::string popupId);
// The same button for a panel that closes itself: a tap runs `onClose`.
engine::ui::Button* AddCloseButton(Zalvo::ScreenContext& context, engine::ui::Element& card,
                                   std::function<void()> onClose);

}  // namespace Lexmill

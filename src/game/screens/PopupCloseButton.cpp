/*
 * Builds a round button in a card's corner; the popup variant only wraps a flow call as the click
 * callback, so both look alike.
 */
#include "game/screens/PopupCloseButton.h"

#include "engine/flow/UiFlow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Theme.h"
#include "ui/ScreenContext.h"

namespace Lexmill {

engine::ui::Button* AddPopupCloseButton(Zalvo::ScreenContext& context, engine::ui::Element& card,
                                        std::string popupId) {
    auto* flow = &context.Flow();
    // The click comes after this function returns, so the lambda owns the id and copies the flow
    // pointer.
    return AddCloseButton(context, card, [flow, id = std::move(popupId)] { flow->ClosePopup(id); });
}

engine::ui::Button* AddCloseButton(Zalvo::ScreenContext& context, engine::ui::Element& card,
                                   std::function<void()> onClose) {
    const float size = context.Theme().Size("closeButton", 96.0f);
    auto* close = card.Create<engine::ui::Button>("Close");
    close->SetAnchor({1.0f, 0.0f});
    close->SetPivot({1.0f, 0.0f});
    // Anchor and pivot share the upper right corner, so this insets the button 24 units from both
    // edges.
    close->SetAnchoredPosition({-24.0f, 24.0f});
    close->SetSizeDelta({size, size});
    close->SetCapsule(true);
    close->SetColorRole("closeButton");
    for (const float turn : {45.0f, -45.0f}) {
        auto* stroke = close->Create<engine::ui::Image>("Cross");
        stroke->SetAnchor({0.5f, 0.5f});
        stroke->SetPivot({0.5f, 0.5f});
        // At size 96 each bar is 48 by about 10.6.
        stroke->SetSizeDelta({size * 0.5f, size * 0.11f});
        stroke->SetCapsule(true);
        stroke->SetColorRole("closeMark");
        // Taps on the cross must reach the button beneath.
        stroke->SetRaycastTarget(false);
        stroke->SetRotation(turn);
    }
    close->onClick.Add(std::move(onClose));
    return close;
}

}  // namespace Lexmill

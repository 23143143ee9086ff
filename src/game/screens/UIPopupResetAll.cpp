/*
 * Builds the popup that asks for confirmation and hands a confirmed reset to GameReset. The
 * constructor lays out the texts and ties both buttons at once; cancelling closes the popup
 * through the flow, while confirming closes it and then resets.
 */
#include "game/screens/UIPopupResetAll.h"

#include "engine/flow/UiFlow.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Theme.h"
#include "game/screens/PopupCloseButton.h"
#include "profile/Analytics.h"
#include "services/GameReset.h"
#include "ui/ScreenKit.h"

namespace Lexmill {

namespace Kit = Zalvo::ScreenKit;

UIPopupResetAll::UIPopupResetAll(Zalvo::ScreenContext& context, engine::ui::Element& parent)
    : UIScreen(kId, Kit::PopupRoot(parent, kId)), context_(context.Share()) {
    IsPopup = true;
    Initialize();
    const float buttonHeight = context.Theme().Size("popupButtonHeight", 150.0f);
    auto* card = Kit::Card(*RectT(), {920.0f, 1080.0f});
    AddPopupCloseButton(context, *card, kId);
    auto* column = Kit::Column(context, *card, true);

    auto* title = Kit::Label(*column, "Title", "Reset.Title", "popupTitle", "ink");
    title->SetHints(Kit::Height(110.0f));
    title->SetAutoSize(true, 36.0f, title->FontSize());
    auto* body = Kit::Label(*column, "Body", "Reset.Body", "popupBalance", "inkSoft");
    // The text takes the height the fixed rows leave. With the default button height of 150, the
    // title and two buttons use 110 + 150 + 150 = 410 of the card's 1080, before padding and
    // spacing.
    body->SetHints(Kit::Flexible(1.0f, 1.0f));
    body->SetWrap(true);
    body->SetAutoSize(true, 28.0f, body->FontSize());

    auto* reset = Kit::CapsuleButton(*column, "ResetButton", "danger", "Reset.Confirm");
    reset->SetHints(Kit::Height(buttonHeight));
    reset->onClick.Add([this] { OnResetConfirmed(); });
    reset_ = reset;
    auto* cancel = Kit::CapsuleButton(*column, "CancelButton", "secondaryButton", "UI.Cancel");
    cancel->SetHints(Kit::Height(buttonHeight));
    cancel->onClick.Add([this] { OnCancel(); });
    cancel_ = cancel;
}

void UIPopupResetAll::OnShowing(const std::any& /*data*/) {
    context_->Reports().SetCurrentScreen(kScreenView);
}

void UIPopupResetAll::OnResetConfirmed() {
    // Closing comes first, while the flow and the context are still as the player left them. Keep
    // the reset last: no member of this screen is used after it, so the method does not depend on
    // the screen outliving it.
    context_->Flow().ClosePopup(id);
    Zalvo::GameReset::ResetEverything(context_->Engine());
}

void UIPopupResetAll::OnCancel() {
    context_->Flow().ClosePopup(id);
}

}  // namespace Lexmill

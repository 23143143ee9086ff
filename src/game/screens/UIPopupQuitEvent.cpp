/*
 * Builds the popup that asks whether to leave a running event, and carries out the answer. The
 * constructor lays out the card with its texts and two buttons and keeps references to them; Awake
 * then ties the buttons to OnKeepPlaying and OnQuit. Either answer closes the popup through the
 * flow by its id, and only quitting goes on to the event controller handed in at construction.
 */
#include "game/screens/UIPopupQuitEvent.h"

#include "engine/flow/UiFlow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Theme.h"
#include "game/screens/PopupCloseButton.h"
#include "profile/Analytics.h"
#include "ui/ScreenIds.h"
#include "ui/ScreenKit.h"

namespace Lexmill {

namespace Kit = Zalvo::ScreenKit;

UIPopupQuitEvent::UIPopupQuitEvent(Zalvo::ScreenContext& context, engine::ui::Element& parent,
                                   Event_Controller* event)
    : UIScreen(Zalvo::Screens::QuitEvent, Kit::PopupRoot(parent, Zalvo::Screens::QuitEvent)),
      context_(context.Share()),
      event_(event) {
    IsPopup = true;
    Initialize();
    const float buttonHeight = context.Theme().Size("popupButtonHeight", 150.0f);
    auto* card = Kit::Card(*RectT(), {900.0f, 820.0f});
    card_ = card;
    AddPopupCloseButton(context, *card, Zalvo::Screens::QuitEvent);
    auto* column = Kit::Column(context, *card, true);

    auto* title = Kit::Label(*column, "Title", "Event.QuitTitle", "popupTitle", "ink");
    title->SetHints(Kit::Height(120.0f));
    // The style's own size is the upper limit: a long translation shrinks from it, down to 36, to
    // fit the 120 high row.
    title->SetAutoSize(true, 36.0f, title->FontSize());
    auto* body = Kit::Label(*column, "Body", "Event.QuitBody", "popupBalance", "inkSoft");
    body->SetHints(Kit::Height(130.0f));
    body->SetWrap(true);
    body->SetAutoSize(true, 30.0f, body->FontSize());

    auto* keep = Kit::CapsuleButton(*column, "KeepButton", "accent", "Event.KeepPlaying");
    keep->SetHints(Kit::Height(buttonHeight));
    keep_ = keep;
    auto* quit = Kit::CapsuleButton(*column, "QuitButton", "secondaryButton", "Event.Quit");
    quit->SetHints(Kit::Height(buttonHeight));
    quit_ = quit;
}

void UIPopupQuitEvent::Awake() {
    if (auto* keep = keep_.Get()) keep->onClick.Add([this] { OnKeepPlaying(); });
    if (auto* quit = quit_.Get()) quit->onClick.Add([this] { OnQuit(); });
}

void UIPopupQuitEvent::OnShowing(const std::any& /*data*/) {
    context_->Reports().SetCurrentScreen(kScreenView);
}

void UIPopupQuitEvent::OnQuit() {
    // The popup is closed before the event ends, so the close request is already made when
    // EndGameTimesup moves the game on. The event reference is read at the click and tested: with
    // no controller left, quitting only closes the popup.
    context_->Flow().ClosePopup(id);
    // The event's own end: its words are paid on the victory screen.
    if (Event_Controller* event = event_.Get()) event->EndGameTimesup();
}

void UIPopupQuitEvent::OnKeepPlaying() {
    context_->Flow().ClosePopup(id);
}

}  // namespace Lexmill

/*
 * Shows the daily gift popup and keeps its button and status line in step with a stored timer.
 * OnShowing and a throttled Update both go through Refresh, which reads the remaining time and
 * sets the two widgets. A press on the button leads to OnClaim, which checks the timer again,
 * restarts it, starts the chest reward and closes the popup, in that order.
 */
#include "game/screens/UIScreenDailyReward.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/Sounds.h"
#include "engine/flow/UiFlow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Theme.h"
#include "game/GameController.h"
#include "game/RewardItem.h"
#include "game/screens/PopupCloseButton.h"
#include "profile/Analytics.h"
#include "profile/TimeController.h"
#include "ui/ScreenIds.h"
#include "ui/ScreenKit.h"
#include "ui/UIScreenController.h"

namespace Lexmill {

using engine::ui::LayoutHints;
using engine::ui::LocalizedText;

namespace {

using Zalvo::ScreenKit::Height;
using Zalvo::ScreenKit::Label;

engine::ui::Element* MakeRoot(engine::ui::Element& parent) {
    return Zalvo::ScreenKit::PopupRoot(parent, Zalvo::Screens::DailyReward);
}

}  // namespace

UIScreenDailyReward::UIScreenDailyReward(Zalvo::ScreenContext& context, engine::ui::Element& parent)
    : UIScreen(Zalvo::Screens::DailyReward, MakeRoot(parent)), context_(context.Share()) {
    IsPopup = true;
    Initialize();
    const engine::ui::Theme& theme = context.Theme();
    engine::ui::Element* root = RectT();

    auto* card = Zalvo::ScreenKit::Card(*root, {900.0f, 1060.0f});
    AddPopupCloseButton(context, *card, Zalvo::Screens::DailyReward);
    // A popup of the menu: leaving the menu (a round started from the command line, say) puts
    // it away.
    auto* flow = &context.Flow();
    // Keep holds on to the subscription for the screen. The handler captures the flow pointer and
    // not the screen, and a switch to the main screen leaves the popup alone.
    Keep(context.Screens().OnSwitchingScreens.Subscribe(
        [flow](const std::optional<std::string>&, const std::string& to, bool) {
            if (to != Zalvo::Screens::Main) flow->ClosePopup(Zalvo::Screens::DailyReward);
        }));

    auto* column = Zalvo::ScreenKit::Column(context, *card, true);

    auto* title = Label(*column, "Title", "Daily.Title", "popupTitle", "ink");
    title->SetHints(Height(120.0f));
    title->SetAutoSize(true, 36.0f, title->FontSize());

    auto* chestRow = column->Create<engine::ui::RowLayout>("ChestRow");
    chestRow->SetHints(Height(360.0f));
    chestRow->SetChildAlignment({0.5f, 0.5f});
    chestRow->SetRaycastTarget(false);
    auto* chest = chestRow->Create<engine::ui::Image>("Chest");
    chest->SetPicture("ui/ChestNormal");
    chest->SetPreserveAspect(true);
    LayoutHints chestHints;
    chestHints.preferredWidth = 340.0f;
    chestHints.preferredHeight = 340.0f;
    chest->SetHints(chestHints);
    chest->SetRaycastTarget(false);

    // The ready text is a starting value; Refresh replaces it with the countdown when the gift is
    // still waiting.
    auto* status = Label(*column, "Status", "Daily.Ready", "welcomeBody", "inkSoft");
    status->SetHints(Height(150.0f));
    status->SetAutoSize(true, 28.0f, status->FontSize());
    status_ = status;

    auto* claim = column->Create<engine::ui::Button>("Claim");
    claim->SetHints(Height(theme.Size("popupButtonHeight", 150.0f)));
    claim->SetCapsule(true);
    claim->SetColorRole("accent");
    Label(*claim, "Label", "Daily.Claim", "popupButton", "buttonText")->Stretch();
    claim->onClick.Add([this] { OnClaim(); });
    claim_ = claim;
}

bool UIScreenDailyReward::GiftReady() const {
    return context_->Items().TimerRemaining(kDailyGift, GameController::DailyGiftTime()) <= 0.0;
}

void UIScreenDailyReward::OnShowing(const std::any& /*data*/) {
    context_->Reports().SetCurrentScreen(kScreenView);
    Refresh();
}

void UIScreenDailyReward::Refresh() {
    // One reading decides both the button and the text, so they cannot disagree when the timer
    // runs out between two calls.
    const double remaining =
        context_->Items().TimerRemaining(kDailyGift, GameController::DailyGiftTime());
    const bool ready = remaining <= 0.0;
    if (auto* claim = claim_.Get()) claim->SetInteractable(ready);
    if (auto* status = status_.Get()) {
        if (ready) {
            status->SetKey("Daily.Ready");
        } else {
            status->SetKey("Daily.Next", {Zalvo::TimeController::GetTimeDisplay(remaining, true)});
        }
    }
}

void UIScreenDailyReward::Update() {
    if (!IsActive()) return;
    // Unscaled time keeps the countdown moving when game time is slowed or paused. The counter
    // starts at zero, so the first active frame refreshes; after that, at 60 frames a second, 0.33
    // seconds comes to about every 20th frame.
    refreshIn_ -= static_cast<float>(GetEngine().UnscaledDeltaTime());
    if (refreshIn_ > 0.0f) return;
    refreshIn_ = kRefreshSeconds;
    Refresh();
}

void UIScreenDailyReward::OnClaim() {
    // OnClaim is public and can be called without the button, so the timer is asked again here
    // instead of relying on the button being disabled.
    if (!GiftReady()) return;
    // Looked up before anything is paid: without the controller the timer could not be restarted,
    // so no chest is given and the popup stays open.
    auto* game = context_->Engine().FindComponent<GameController>();
    if (game == nullptr) {
        GetEngine().Log().Warning("[UIScreenDailyReward] There is no game controller.");
        return;
    }
    // The timer starts over first, so the gift cannot be paid twice.
    game->StartDailyGiftTimer();
    context_->Rewards().StartRewards(Chests::Normal(context_->Engine().GetRandom()), false);
    context_->Flow().ClosePopup(Zalvo::Screens::DailyReward);
}

}  // namespace Lexmill

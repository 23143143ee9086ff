/*
 * Runs a timed offer of extra event time. OnShowing opens it and starts both the bar and a delayed
 * timeout, and StartExtraTimeAd replaces the timeout with an ad request. The outcomes meet in
 * Answer, which raises one game event and asks the flow to close the popup; the flow's hidden
 * signal then leads to Closed, which declines if nothing was answered yet. open_ and answered_
 * hold the state of the current showing, and showing_ tells a late timeout that its showing is
 * over.
 */
#include "game/screens/UIPopupTimeIsUp.h"

#include "engine/flow/UiFlow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Tween.h"
#include "game/GameScreenFlags.h"
#include "game/screens/PopupCloseButton.h"
#include "profile/Analytics.h"
#include "profile/GameEvents.h"
#include "ui/ScreenIds.h"
#include "ui/ScreenKit.h"

namespace Lexmill {

namespace Kit = Zalvo::ScreenKit;

UIPopupTimeIsUp::UIPopupTimeIsUp(Zalvo::ScreenContext& context, engine::ui::Element& parent)
    : UIScreen(Zalvo::Screens::TimeIsUp, Kit::PopupRoot(parent, Zalvo::Screens::TimeIsUp)),
      context_(context.Share()) {
    IsPopup = true;
    Initialize();
    const engine::ui::Theme& theme = context.Theme();
    const float buttonHeight = theme.Size("popupButtonHeight", 150.0f);

    auto* card = Kit::Card(*RectT(), {900.0f, 860.0f});
    card_ = card;
    AddPopupCloseButton(context, *card, Zalvo::Screens::TimeIsUp);
    auto* column = Kit::Column(context, *card, true);

    auto* title = Kit::Label(*column, "Title", "Event.TimeUp", "popupTitle", "ink");
    title->SetHints(Kit::Height(120.0f));
    title->SetAutoSize(true, 36.0f, title->FontSize());

    auto* offer = Kit::Label(*column, "Offer", "Event.TimeUpOffer", "popupBalance", "inkSoft");
    offer->SetHints(Kit::Height(120.0f));
    offer->SetWrap(true);
    offer->SetAutoSize(true, 30.0f, offer->FontSize());

    auto* seconds = Kit::Label(*column, "Seconds", "Event.ExtraSeconds", "eventBonus", "timerAdd");
    seconds->SetHints(Kit::Height(130.0f));
    seconds->SetArgs({std::to_string(kExtraSeconds)});
    seconds_ = seconds;

    // The time left to answer: a bar that fills up.
    auto* track = column->Create<engine::ui::Image>("AnswerTrack");
    track->SetHints(Kit::Height(36.0f));
    track->SetCapsule(true);
    track->SetColorRole("answerTrack");
    track->SetRaycastTarget(false);
    auto* fill = track->Create<engine::ui::Image>("AnswerFill");
    fill->Stretch();
    fill->SetCapsule(true);
    fill->SetColorRole("answerFill");
    fill->SetFillMethod(engine::ui::FillMethod::Horizontal);
    fill->SetFillAmount(0.0f);
    fill->SetRaycastTarget(false);
    fill_ = fill;

    auto* button =
        Kit::CapsuleButton(*column, "ExtraTimeButton", "adButton", "Event.ExtraTimeButton");
    button->SetHints(Kit::Height(buttonHeight));
    extraButton_ = button;
}

void UIPopupTimeIsUp::Awake() {
    if (auto* button = extraButton_.Get()) button->onClick.Add([this] { StartExtraTimeAd(); });
    // Closed by its button or the back key without an answer: the offer was declined.
    Keep(context_->Flow().onHidden.Subscribe([this](const std::string& name) {
        // The flow reports hidden screens by name, so the ones of other screens are passed over.
        if (name == id) Closed();
    }));
}

void UIPopupTimeIsUp::OnShowing(const std::any& /*data*/) {
    context_->Reports().SetCurrentScreen(kScreenView);
    open_ = true;
    answered_ = false;
    // Each showing takes a new number and the delayed call below keeps a copy. If the popup opens
    // as 1, is closed (2) and opens again (3), the first timeout compares 1 with 3 and does
    // nothing.
    const uint64_t showing = ++showing_;
    // The game screen leaves its back key to the offer meanwhile.
    context_->GameScreen().extraTimePopupOpen = true;
    if (auto* seconds = seconds_.Get()) seconds->SetArgs({std::to_string(kExtraSeconds)});
    if (auto* fill = fill_.Get()) {
        // A tween left from an earlier showing would go on moving the bar, so it is stopped before
        // the bar is emptied.
        GetEngine().Tweens().KillTarget(fill);
        fill->SetFillAmount(0.0f);
        // Evenly, as the seconds go.
        GetEngine()
            .Tweens()
            .Fill(fill, 1.0f, static_cast<float>(kAnswerSeconds))
            .SetEase(engine::ui::Ease::Linear);
    }
    // Set for the same length as the bar's tween, so the offer lapses as the bar gets full.
    Invoke(kAnswerSeconds, [this, showing] {
        // No answer in time; an ad under way has cancelled the timeout.
        if (showing == showing_ && open_ && !answered_ && !adRequest_.Waiting()) Answer(false);
    });
}

void UIPopupTimeIsUp::Update() {
    // The ad-button look: usable only while an ad is ready.
    if (auto* button = extraButton_.Get(); button != nullptr && open_)
        button->SetInteractable(!answered_ && context_->RewardedAd().IsReady(kAdPlacement));
}

void UIPopupTimeIsUp::StartExtraTimeAd() {
    if (!open_ || answered_ || adRequest_.Waiting()) return;
    ++showing_;  // the timeout no longer applies
    // The bar stays where it stopped, since it no longer measures anything.
    if (auto* fill = fill_.Get()) GetEngine().Tweens().KillTarget(fill);
    // The first callback accepts, the second declines. The result is tested together with
    // answered_, so a callback that ran inside Ask is not followed by a second answer.
    const bool shown = adRequest_.Ask(
        context_->RewardedAd(), kAdPlacement, [this] { Answer(true); }, [this] { Answer(false); },
        true);
    // No ad to show: the event must not wait for one.
    if (!shown && !answered_) Answer(false);
}

void UIPopupTimeIsUp::Answer(bool watched) {
    if (answered_) return;
    // Set before the event is raised and the popup closed: closing leads to Closed, which would
    // otherwise add a refusal after a watched ad.
    answered_ = true;
    adRequest_.Cancel();
    context_->Raise(watched ? GameEvents::Button_ExtraTime : GameEvents::Event_TimeUpNoAd);
    // When the answer comes from Closed, open_ is already false and the flow is not asked to close
    // the popup again.
    if (open_) context_->Flow().ClosePopup(id);
}

void UIPopupTimeIsUp::Closed() {
    if (!open_) return;
    open_ = false;
    ++showing_;
    context_->GameScreen().extraTimePopupOpen = false;
    if (auto* fill = fill_.Get()) GetEngine().Tweens().KillTarget(fill);
    // Reached with answered_ already true after a watched ad or a timeout; only a popup closed
    // without an answer declines here.
    if (!answered_) Answer(false);
}

}  // namespace Lexmill

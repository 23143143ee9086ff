#include "monetization/RewardedAdComponent.h"

#include <utility>

#include "engine/Engine.h"
#include "profile/TimeController.h"

namespace Zalvo {

RewardedAdComponent::RewardedAdComponent(RewardedAds& ads, engine::ui::Button* button_,
                                         std::string analyticsLocation)
    : button(button_), AnalyticsLocation(std::move(analyticsLocation)), ads_(ads) {
    if (button_ != nullptr) click_ = button_->onClick.Subscribe([this] { OnPlayRewardedAd(); });
}

bool RewardedAdComponent::CheckDebug() const {
    return bDebug ? ActiveDebug : ads_.IsReady(AnalyticsLocation);
}

void RewardedAdComponent::Poll() {
    if (CheckDebug())
        InvokeReady();
    else
        InvokeNotReady();
}

void RewardedAdComponent::OnEnable() {
    // The first poll comes with the next update, so whoever made the component hears it.
    untilPoll_ = 0;
}

void RewardedAdComponent::Update() {
    // Real time: the poll goes on while the game is paused for an ad.
    untilPoll_ -= GetEngine().UnscaledDeltaTime();
    if (untilPoll_ > 0) return;
    untilPoll_ = kPollSeconds;
    Poll();
}

void RewardedAdComponent::InvokeReady() {
    if (bInvokedReady && bFirstCheck) return;
    bInvokedReady = true;
    bFirstCheck = true;
    AdReady.Invoke();
    SetButton(true);
}

void RewardedAdComponent::InvokeNotReady() {
    if (!bInvokedReady && bFirstCheck) return;
    bInvokedReady = false;
    bFirstCheck = true;
    AdNotReady.Invoke();
    SetButton(false);
}

void RewardedAdComponent::SetButton(bool bActive) {
    engine::ui::Button* target = button.Get();
    if (target == nullptr) return;
    target->SetInteractable(bActive);
    // Every element carries its group's opacity, so the button's own is the nearest one.
    target->SetAlpha(bActive ? 1.0f : inactiveAlpha);
}

void RewardedAdComponent::OnPlayRewardedAd() {
    if (request_.Waiting()) return;  // one press, one ad
    const bool asked = request_.Ask(
        ads_, AnalyticsLocation, [this] { RewardedAdComplete(); }, [this] { RewardedAdSkipped(); },
        /*closedIsSkip=*/true);
    if (!asked) {
        // Nothing to show: the press is answered now, and nothing stays waiting or paused.
        InvokeNotReady();
        Skipped.Invoke();
        return;
    }
    // An outcome may already have come while the ad was asked for.
    if (PauseOnPlay && request_.Waiting()) {
        TimeController::SetPause(true);
        pausedTime_ = true;
    }
}

void RewardedAdComponent::Resume() {
    if (!pausedTime_) return;
    pausedTime_ = false;
    TimeController::SetPause(false);
}

void RewardedAdComponent::RewardedAdComplete() {
    Resume();
    Complete.Invoke();
}

void RewardedAdComponent::RewardedAdSkipped() {
    Resume();
    Skipped.Invoke();
}

void RewardedAdComponent::Cancel() {
    request_.Cancel();
    Resume();
}

void RewardedAdComponent::ReportAgain() {
    bFirstCheck = false;
    Poll();
    untilPoll_ = kPollSeconds;
}

void RewardedAdComponent::OnDisable() {
    // A button put away while its ad plays still gives the game its time back.
    Resume();
}

void RewardedAdComponent::OnDestroy() {
    Cancel();
}

}  // namespace Zalvo

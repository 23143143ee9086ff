#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/Element.h"
#include "profile/RewardedAds.h"

namespace Zalvo {

// Drives one button that offers a rewarded advertisement: it polls whether an ad is ready (at
// its first update once enabled, then every half second of real time), reports each change through
// AdReady and AdNotReady, dims the button and takes its input away while none is ready, and on a
// press asks for the ad through the game's one rewarded-ad route, so only this button hears the
// outcome. Every press ends in Complete or Skipped: with no ad ready it is a skip at once, an ad
// closed before its end is a skip, and game time stopped for the ad always runs again.
class RewardedAdComponent : public engine::Component {
  public:
    static constexpr double kPollSeconds = 0.5;

    // `button` may be null (a component that only reports readiness).
    RewardedAdComponent(RewardedAds& ads, engine::ui::Button* button,
                        std::string AnalyticsLocation);

    engine::ui::Ref<engine::ui::Button> button;
    float inactiveAlpha = 0.5f;
    // The analytics name handed to the ad facade ("NoMoreHints", "Hints_Complete"...).
    std::string AnalyticsLocation;
    engine::ui::Callbacks<> Complete;
    engine::ui::Callbacks<> Skipped;
    engine::ui::Callbacks<> AdReady;
    engine::ui::Callbacks<> AdNotReady;
    // Debug mode takes readiness from ActiveDebug instead of the ad service.
    bool ActiveDebug = false;
    bool bDebug = false;
    // The ad's id for the facade; one placement serves the whole game, so it stays empty.
    std::string AdPlacement;
    bool PauseOnPlay = false;
    bool bInvokedReady = false;
    bool bFirstCheck = false;

    // The button's click handler.
    void OnPlayRewardedAd();
    bool Playing() const { return request_.Waiting(); }
    // Stops waiting for the ad under way (its outcome reaches nobody); game time runs again.
    void Cancel();
    // Polls now and reports readiness whatever was reported before: for an offer shown anew
    // (its button then shows the state of the moment, not of the last poll).
    void ReportAgain();

    void InvokeReady();
    void InvokeNotReady();
    void SetButton(bool bActive);
    // The readiness answer of this poll.
    bool CheckDebug() const;

  protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Poll();
    void RewardedAdComplete();
    void RewardedAdSkipped();
    void Resume();

    RewardedAds& ads_;
    RewardedAdRequest request_;
    engine::Subscription click_;
    double untilPoll_ = 0;
    bool pausedTime_ = false;
};

}  // namespace Zalvo

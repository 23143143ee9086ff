#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace Zalvo {

// The part of the ad facade (AdsController) that code below it may use: whether a rewarded ad can
// be offered, asking for one, hearing the outcomes, and the ad package's own "ads removed" flag.
// The facade installs its implementation in the current engine when it starts; tests install
// scripted ads. With nothing installed the game behaves as without an ad network: nothing
// removed, no rewarded ad loaded, requests dropped.
//
// The outcome events live here, not in the implementation, so a screen that subscribes before the
// facade starts (or across a reinstall) still hears every outcome.
class AdsBridge {
  public:
    virtual ~AdsBridge() = default;

    virtual bool IsPackageAdsRemoved() const = 0;
    // Clears that flag (reset-all).
    virtual void ResetPackageAdsRemoved() = 0;
    virtual bool IsRewardedAdLoaded(const std::string& id) const = 0;
    // The outcome arrives later through RewardedAdComplete or RewardedAdSkipped, or not at all
    // when nothing was loaded.
    virtual void ShowRewardedAd(const std::string& id, const std::string& AnalyticsName) = 0;

    // The implementation installed in the current engine, or null.
    static AdsBridge* Current();
    // Null removes it.
    static void Install(std::shared_ptr<AdsBridge> bridge);

    // Raised with the placement id ("" with this ad network).
    static engine::Event<const std::string&>& RewardedAdComplete();
    static engine::Event<const std::string&>& RewardedAdSkipped();
    static engine::Event<const std::string&>& InterstitialAdComplete();
    // A rewarded ad left the screen, after its outcome when it had one (closed early it has
    // none: neither a reward nor a failure).
    static engine::Event<>& RewardedAdClosed();
};

}  // namespace Zalvo

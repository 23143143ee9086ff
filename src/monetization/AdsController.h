#pragma once

#include <string>

#include "engine/core/Event.h"

namespace Zalvo {

enum class BannerLocation { TOP = 0, BOTTOM = 1 };

// The one thing the game calls for advertising: whether ads are removed, showing interstitial and
// rewarded ads, counting and reporting every show, and the three events through which outcomes
// reach the game. The ad network itself is driven by the AdmobAdsController component; without
// one every query answers false and every show only counts and reports.
//
// There is one placement of each ad kind, so `id` selects nothing: it appears in logs and stands
// in for an empty analytics name. Callers pass "", and outcomes from the network carry "".
// State lives in the current engine.
class AdsController {
  public:
    // Grace time of a failed rewarded ad: a failure this long after the request still rewards.
    static constexpr float _timeRewarded = 10.f;

    // The outcome events (shared with code below the facade through AdsBridge).
    static engine::Event<const std::string&>& RewardedAdComplete();
    static engine::Event<const std::string&>& RewardedAdSkipped();
    static engine::Event<const std::string&>& InterstitialAdComplete();

    // Makes the facade reachable from below (options, reset, category unlock) and loads the
    // default ads, which is the component's job, so nothing more.
    static void Init();
    static void LoadDefaultAds() {}

    // The ad package's own "ads removed" flag, kept by the package apart from the profile's
    // NOADS; the game never sets it, reset-all clears it.
    static constexpr const char* kPackageAdsRemovedKey = "ads_package_removed";
    static bool IsPackageAdsRemoved();
    static void ResetPackageAdsRemoved();

    // NOADS bought, or interstitials switched off (bought away by the package, or a pause runs).
    static bool IsAdsRemoved();
    static bool IsInterstitialAdLoaded(const std::string& id);
    static bool IsRewardedAdLoaded(const std::string& id);

    // Counts and reports the show even when nothing is loaded; true when an ad was shown.
    static bool ShowInterstitialAd(const std::string& id, const std::string& AnalyticsName);
    // The outcome follows through the events; when nothing is loaded no event follows.
    static void ShowRewardedAd(const std::string& id, const std::string& AnalyticsName);
    // Only reports: the component keeps the banner itself loaded and shown.
    static void ShowBanner(const std::string& id, const std::string& AnalyticsName,
                           BannerLocation location);
    // The player bought ads away: profile item NOADS = 1, and the banner goes.
    static void RemoveAds();

    static void InterstitialAdCompleted(const std::string& id);
    static void RewardedAdCompletedHandler(const std::string& id);
    // A rewarded ad that failed: skipped, unless it failed the grace time after the request.
    static void RewardedAdSkippedHandler(const std::string& id);
    // The ad network's verdict on the rewarded ad under way.
    static void AdMob_Rewarded_Callback(bool bCompleted);

    // Time (seconds) at which the last rewarded show was requested.
    static double dateRewardedAdStarted();

    // Nothing to do with this ad network: its offer wall, show and close hooks and loading on
    // request (the component loads by its timers).
    static void ShowOfferWall() {}
    static void AdShown() {}
    static void AdClosed() {}
    static void LoadInterstitialAd(const std::string&) {}
    static void LoadRewardedAd(const std::string&) {}
};

}  // namespace Zalvo

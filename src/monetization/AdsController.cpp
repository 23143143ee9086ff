/*
 * Counts and reports ad shows, passes them to the ad component when one exists, and turns the
 * network's verdicts into game events. A rewarded request goes down through ShowRewardedAd; its
 * verdict comes back through AdMob_Rewarded_Callback and ends in RewardedAdComplete or
 * RewardedAdSkipped. Lower code reaches the same functions through the bridge that Init installs,
 * so Init has to run before that code asks. The calls share one stored value, the time of the last
 * rewarded request, which decides whether a failure still rewards.
 */
#include "monetization/AdsController.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "monetization/AdmobAdsController.h"
#include "profile/AdsBridge.h"
#include "profile/Analytics.h"
#include "profile/OptionsController.h"
#include "profile/TimeController.h"
#include "profile/UserController.h"
#include "profile/Utilities.h"

namespace Zalvo {

namespace {

struct State {
    double dateRewardedAdStarted = 0;
};

State& GetState() {
    return engine::Engine::Get().Slot<State>();
}

engine::Logger& Log() {
    return engine::Engine::Get().Log();
}

// The component, only when one exists (asking for a missing one would log a warning each time).
AdmobAdsController* Component() {
    return AdmobAdsController::Exists() ? AdmobAdsController::Instance() : nullptr;
}

// Both analytics channels, with the analytics name or, when it is empty, the id.
void Report(const std::string& event, const std::string& id, const std::string& analyticsName) {
    // With id "" and name "Shop" the event carries "Shop"; with id "x" and an empty name it
    // carries "x".
    Analytics::Current().CustomEvent(event, analyticsName.empty() ? id : analyticsName);
}

// How code below the facade reaches it.
class FacadeBridge final : public AdsBridge {
  public:
    bool IsPackageAdsRemoved() const override { return AdsController::IsPackageAdsRemoved(); }
    void ResetPackageAdsRemoved() override { AdsController::ResetPackageAdsRemoved(); }
    bool IsRewardedAdLoaded(const std::string& id) const override {
        return AdsController::IsRewardedAdLoaded(id);
    }
    void ShowRewardedAd(const std::string& id, const std::string& AnalyticsName) override {
        AdsController::ShowRewardedAd(id, AnalyticsName);
    }
};

}  // namespace

// The three events live in AdsBridge and are returned by reference, so a handler added through
// either class hears the same Invoke.
engine::Event<const std::string&>& AdsController::RewardedAdComplete() {
    return AdsBridge::RewardedAdComplete();
}
engine::Event<const std::string&>& AdsController::RewardedAdSkipped() {
    return AdsBridge::RewardedAdSkipped();
}
engine::Event<const std::string&>& AdsController::InterstitialAdComplete() {
    return AdsBridge::InterstitialAdComplete();
}

void AdsController::Init() {
    // The cast gives null both when no bridge is installed and when another kind is, and either
    // way this one is put in place. A repeated Init finds its own bridge and keeps it.
    if (!dynamic_cast<FacadeBridge*>(AdsBridge::Current()))
        AdsBridge::Install(std::make_shared<FacadeBridge>());
    LoadDefaultAds();
}

bool AdsController::IsPackageAdsRemoved() {
    return engine::Engine::Get().GetPrefs().GetBool(kPackageAdsRemovedKey, false);
}

void AdsController::ResetPackageAdsRemoved() {
    auto& prefs = engine::Engine::Get().GetPrefs();
    prefs.DeleteKey(kPackageAdsRemovedKey);
    prefs.Save();
}

bool AdsController::IsAdsRemoved() {
    // The profile item is enough by itself; with none owned, the options can still switch ads off.
    // Rewarded ads do not consult this.
    return UserController::GetItemAmount(0, "NOADS") > 0 ||
           !OptionsController::InterstitialAdsEnabled();
}

bool AdsController::IsInterstitialAdLoaded(const std::string&) {
    const AdmobAdsController* ads = Component();
    return ads && ads->IsInterstitialReady();
}

bool AdsController::IsRewardedAdLoaded(const std::string&) {
    const AdmobAdsController* ads = Component();
    return ads && ads->IsRewardedReady();
}

bool AdsController::ShowInterstitialAd(const std::string& id, const std::string& AnalyticsName) {
    const bool removed = IsAdsRemoved();
    Log().Log(std::string("Zalvo.Ad Interstitial Showing isAdsRemoved ") +
              engine::Logger::Bool(removed));
    // Leaves before the counter and the report, so a show suppressed by removed ads is in neither.
    if (removed) return false;
    UserController::AddItemAmount(1, 0, "ads_interstitial");
    Log().Log("Zalvo.Ad Interstitial Showing: " + id);
    Report("Ad_Interstitial_Show", id, AnalyticsName);
    AdmobAdsController* ads = Component();
    return ads && ads->ShowInterstitial();
}

void AdsController::ShowRewardedAd(const std::string& id, const std::string& AnalyticsName) {
    UserController::AddItemAmount(1, 0, "ads_rewarded");
    // Stamped before the component is asked to show, so a failure arriving during that call is
    // already measured from this request and not from the previous one.
    GetState().dateRewardedAdStarted = TimeController::NowSec();
    const std::string& name = AnalyticsName.empty() ? id : AnalyticsName;
    Log().Log("Zalvo.Ad Rewarded Showing: " + name);
    Report("Ad_Rewarded_Show", id, AnalyticsName);
    if (AdmobAdsController* ads = Component()) ads->ShowRewarded();
}

void AdsController::ShowBanner(const std::string& id, const std::string& AnalyticsName,
                               BannerLocation /*location*/) {
    if (IsAdsRemoved()) {
        Log().Log(std::string("Zalvo.Ad Banner IsAdsRemoved: ") + engine::Logger::Bool(true));
        return;
    }
    Log().Log("Zalvo.Ad Banner Showing: " + id);
    Report("Ad_Banner_Show", id, AnalyticsName);
}

void AdsController::RemoveAds() {
    // The amount comes first here, whereas GetItemAmount takes the 0 first. Setting 1 instead of
    // adding keeps a repeated call harmless.
    UserController::SetItemAmount(1, 0, "NOADS");
    UserController::Save();  // a purchase must not wait for the next save to count
    if (AdmobAdsController* ads = Component()) ads->RemoveAds();
}

void AdsController::InterstitialAdCompleted(const std::string& id) {
    Log().Log("Zalvo.InterstitialAdCompleted");
    InterstitialAdComplete().Invoke(id);
}

void AdsController::RewardedAdCompletedHandler(const std::string& id) {
    Log().Log("Zalvo.Rewarded ad has completed. The user should be rewarded now.");
    RewardedAdComplete().Invoke(id);
}

void AdsController::RewardedAdSkippedHandler(const std::string& id) {
    // A request at 100 s that fails at 111 s has waited 11 s, at least the 10 s of grace, and goes
    // down the completed path; a failure at 104 s is reported as skipped. Exactly 10 s still
    // rewards. Listeners hear one of the two events, not both.
    if (TimeController::NowSec() - GetState().dateRewardedAdStarted >= _timeRewarded) {
        Log().Log("Zalvo.Rewarded ad was skipped. BUT TIME IS MORE THAN " +
                  Utilities::FormatNumber(_timeRewarded));
        RewardedAdCompletedHandler(id);
        return;
    }
    Log().Log("Zalvo.Rewarded ad was skipped. The user should NOT be rewarded.");
    RewardedAdSkipped().Invoke(id);
}

// False does not settle that the reward is lost: the skipped handler still weighs the time since
// the request.
void AdsController::AdMob_Rewarded_Callback(bool bCompleted) {
    if (bCompleted)
        RewardedAdCompletedHandler("");
    else
        RewardedAdSkippedHandler("");
}

double AdsController::dateRewardedAdStarted() {
    return GetState().dateRewardedAdStarted;
}

}  // namespace Zalvo

/*
 * Keeps a banner, an interstitial and a rewarded ad loaded and passes their outcomes on to
 * AdsController and AdsBridge. Start reads the unit identifiers and then initialises the network
 * if its conditions hold; until the network reports back, Update does nothing but log. After that
 * Update runs one countdown per kind of ad and requests a replacement when the current one is
 * missing or not loaded. Showing an interstitial or rewarded ad stores it in a second pointer, so
 * that its successor can load while it is still on screen. Handlers are registered with the
 * controller as their owner, which is how they are removed when an ad is discarded or the
 * controller is destroyed.
 */
#include "monetization/AdmobAdsController.h"

#include "engine/Engine.h"
#include "engine/platform/AdUnitIds.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/Prefs.h"
#include "monetization/AdsController.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/AdsBridge.h"
#include "profile/UserController.h"
#include "profile/Utilities.h"

namespace Zalvo {

using engine::platform::Ad;
using engine::platform::AdReward;
using engine::platform::BannerPosition;

namespace {

// Lives as long as the engine (the process, for the game): initialisation starts at most once.
struct RunState {
    bool bHasEnabled = false;
};

engine::Logger& Log() {
    return engine::Engine::Get().Log();
}

const char* Bool(bool value) {
    return engine::Logger::Bool(value);
}

// Handlers of every kind of ad, keyed by this tag on the controller.
constexpr int kHandlerTag = 1;

// Notifications shared by the banner and the interstitial.
void LogFailedToReceive(const std::string& message) {
    // This and the three functions below capture nothing, so the same handlers serve both kinds of
    // ad.
    Log().Log("Zalvo.ADMOB.HandleFailedToReceiveAd event received with message: " + message);
}
void LogOpened() {
    Log().Log("Zalvo.ADMOB.HandleAdOpened event received");
}
void LogClosed() {
    Log().Log("Zalvo.ADMOB.HandleAdClosed event received");
}
void LogLeavingApplication() {
    Log().Log("Zalvo.ADMOB.HandleAdLeavingApplication event received");
}

// Only while the profile layer allows saving (never after reset-all).
void StorePref(const char* key, bool value) {
    if (!UserController::CanSave()) return;
    auto& prefs = engine::Engine::Get().GetPrefs();
    prefs.SetBool(key, value);
    prefs.Save();
}

}  // namespace

// The flag lives in the engine and not in the controller, so a controller created later still sees
// that initialisation has been started.
bool AdmobAdsController::bHasEnabled() {
    return engine::Engine::Get().Slot<RunState>().bHasEnabled;
}

void AdmobAdsController::Awake() {
    // A second controller stays idle apart from its timers and never takes the identifiers over.
    registered_ = SetInstance();
    // One per application: the instance outlives every scene change, as its ads do.
    if (registered_) GetEngine().DontDestroyOnLoad(*this);
    // Remote values re-read the identifiers while this controller exists.
    if (registered_)
        Lexmill::FirebaseRemoteSettings::Values().RefreshAdIdentifiers = [this] {
            // May run at any time after Awake. Ads that already exist keep the identifier they
            // were created with; new values apply from the next request.
            SetPlatformIDs();
        };
}

void AdmobAdsController::Start() {
    // The identifiers come first, because a successful initialisation lets Update start requesting
    // ads with them.
    SetPlatformIDs();
    TryInit();
}

void AdmobAdsController::OnDestroy() {
    // Just the registered controller clears the hook; otherwise destroying an idle second one
    // would cut off the refresh of the one in use.
    if (registered_) Lexmill::FirebaseRemoteSettings::Values().RefreshAdIdentifiers = nullptr;
    DestroyBanner();
    DestroyInterstitial();
    // Nothing may call back into a destroyed controller.
    for (const std::shared_ptr<Ad>& ad :
         {std::shared_ptr<Ad>(rewardedAd), std::shared_ptr<Ad>(shownInterstitial_),
          std::shared_ptr<Ad>(shownRewarded_)}) {
        // A pointer may be null, and rewardedAd and shownRewarded_ may be the same ad; removing
        // handlers twice changes nothing.
        if (!ad) continue;
        ad->OnAdLoaded.RemoveAll(this);
        ad->OnAdFailedToLoad.RemoveAll(this);
        ad->OnAdOpening.RemoveAll(this);
        ad->OnAdClosed.RemoveAll(this);
        ad->OnAdLeavingApplication.RemoveAll(this);
    }
    // These two events belong to rewarded ads and not to the common Ad type, so the loop above
    // cannot reach them.
    if (rewardedAd) {
        rewardedAd->OnAdFailedToShow.RemoveAll(this);
        rewardedAd->OnUserEarnedReward.RemoveAll(this);
    }
    if (shownRewarded_) {
        shownRewarded_->OnAdFailedToShow.RemoveAll(this);
        shownRewarded_->OnUserEarnedReward.RemoveAll(this);
    }
    SingletonComponent::OnDestroy();
}

void AdmobAdsController::SetPlatformIDs() {
    const bool useAdmob = UseAdmob();
    StorePref(kUseAdmobKey, useAdmob);
    Log().Log(std::string("Zalvo.ADMOB.USEADMOB ") + Bool(useAdmob));
    const auto sets = engine::platform::AdUnitIdSets::FromSettings(GetEngine().GetSettings());
    // The flag chooses between two Android sets; iOS has a single set and ignores it.
    const engine::platform::AdUnitIds& android = useAdmob ? sets.primary : sets.alternative;
    bannerAndroid = android.banner;
    interstitialAndroid = android.interstitial;
    rewardedAndroid = android.rewarded;
    bannerIOS = sets.ios.banner;
    interstitialIOS = sets.ios.interstitial;
    rewardedIOS = sets.ios.rewarded;
}

void AdmobAdsController::TryInit() {
    const auto& prefs = GetEngine().GetPrefs();
    const bool initAdMob = prefs.GetBool(kInitAdMobKey, false);
    const int totalWordsFound = prefs.GetInt(kTotalWordsFoundKey, 0);
    // Two words found or the stored flag is enough. With 1 word and no flag it stops here; with 2
    // words, or with the flag at 0 words, it goes on.
    if (totalWordsFound < 2 && !initAdMob) return;
    auto& run = GetEngine().Slot<RunState>();
    if (run.bHasEnabled) return;
    Init();
    run.bHasEnabled = true;
}

// If saving is not allowed the flag is not stored, and TryInit then depends on the words found or
// on a flag set earlier.
void AdmobAdsController::EnableAdMobAndInit() {
    StorePref(kInitAdMobKey, true);
    TryInit();
}

void AdmobAdsController::Init() {
    Log().Log("Zalvo.ADMOB.Initialized Started");
    engine::Engine* engine = &GetEngine();
    // The callback may come after this controller has gone. It therefore checks the captured id
    // through the engine before it touches any member.
    const uint64_t id = Id();
    Network().Initialize([this, engine, id] {
        if (!engine->IsAlive(id)) return;
        // Must precede SetConsent, which passes the choice to the network only once this is true.
        // In the other order the stored consent would not reach the network here.
        IsInitialized = true;
        SetConsent(engine->GetPrefs().GetBool(kConsentKey, true));
        Log().Log("Zalvo.ADMOB.Initialized Completed");
    });
}

// Before initialisation the choice is just stored; the callback in Init reads it back and passes
// it on.
void AdmobAdsController::SetConsent(bool givesConsent) {
    StorePref(kConsentKey, givesConsent);
    if (IsInitialized) Network().SetMediationConsent(givesConsent);
}

engine::platform::AdNetwork& AdmobAdsController::Network() const {
    return GetEngine().Platform().Ads();
}

engine::platform::AdRequest AdmobAdsController::NewRequest() const {
    engine::platform::AdRequest request;
    // "npa" set to "1" asks for non-personalised ads. A player with no stored choice counts as
    // consenting and gets "0".
    request.AddExtra("npa", GetEngine().GetPrefs().GetBool(kConsentKey, true) ? "0" : "1");
    return request;
}

// --- The load loop ---------------------------------------------------------------------------

void AdmobAdsController::Update() {
    // Real time: a rewarded ad may pause game time while it plays, and the ads must still load.
    const float dt = static_cast<float>(GetEngine().UnscaledDeltaTime());
    // The diagnostics have their own countdown ahead of the initialisation check, so they are
    // logged even while the network is not ready.
    logTime -= dt;
    if (logTime <= 0) {
        LogDiagnostics();
        logTime = kLogInterval;
    }
    if (!IsInitialized) return;

    // Once ads are removed, the banner and interstitial countdowns stand still and no new ones are
    // requested. The rewarded countdown lies outside this block and keeps running.
    if (!AdsController::IsAdsRemoved()) {
        if (bannerTime <= 0) {
            if (!IsBannerReady || !bannerView) RequestBanner(BannerPosition::Bottom);
            // Restarted whether or not a request was made. A failed load is thus retried after
            // kBannerRetry rather than on the next frame, and a ready banner is just checked again
            // then.
            bannerTime = kBannerRetry;
        } else {
            bannerTime -= dt;
        }
        if (interstitialTime <= 0) {
            if (!interstitial || !interstitial->IsLoaded()) RequestInterstitial();
            interstitialTime = kInterstitialRetry;
        } else {
            interstitialTime -= dt;
        }
    }
    if (rewardedTime <= 0) {
        // An ad that is still loading also counts as not loaded, so one that takes longer than the
        // interval is replaced by a new request.
        if (!rewardedAd || !rewardedAd->IsLoaded()) LoadRewarded();
        rewardedTime = kRewardedRetry;
    } else {
        rewardedTime -= dt;
    }
}

void AdmobAdsController::LogDiagnostics() {
    Log().Log(std::string("Zalvo.ADMOB.Update IsInitialized ") + Bool(IsInitialized));
    Log().Log(std::string("Zalvo.ADMOB.Update IsRewardedReady ") + Bool(IsRewardedReady()));
    Log().Log(std::string("Zalvo.ADMOB.Update IsInterstitialReady ") + Bool(IsInterstitialReady()));
    Log().Log(std::string("Zalvo.ADMOB.Update isAdsRemoved ") + Bool(isAdsRemoved()));
}

// Covers the events common to the ad types; callers with a rewarded ad remove its two extra
// handlers themselves. The caller's pointer is left as it was, so the caller must reset or
// overwrite it.
void AdmobAdsController::Discard(const std::shared_ptr<Ad>& ad) {
    if (!ad) return;
    ad->Destroy();
    ad->OnAdLoaded.RemoveAll(this);
    ad->OnAdFailedToLoad.RemoveAll(this);
    ad->OnAdOpening.RemoveAll(this);
    ad->OnAdClosed.RemoveAll(this);
    ad->OnAdLeavingApplication.RemoveAll(this);
}

void AdmobAdsController::RequestBanner(BannerPosition position) {
    // Stays false until the new view reports that it has loaded, which also makes Update try again
    // if it does not.
    IsBannerReady = false;
    // A banner that did not load in 35 s is replaced, not stacked under the new one.
    Discard(bannerView);
    bannerView = Network().CreateBanner(bannerAndroid, position);
    // The handler captures a plain pointer. A shared one, stored inside the ad's own event, would
    // make the ad keep itself alive.
    engine::platform::BannerView* view = bannerView.get();
    view->OnAdLoaded.Add(this, kHandlerTag, [this, view] {
        IsBannerReady = true;
        view->Show();
        Log().Log("Zalvo.ADMOB.HandleAdLoaded BANNER event received");
    });
    view->OnAdFailedToLoad.Add(this, kHandlerTag, LogFailedToReceive);
    view->OnAdOpening.Add(this, kHandlerTag, LogOpened);
    view->OnAdClosed.Add(this, kHandlerTag, LogClosed);
    view->OnAdLeavingApplication.Add(this, kHandlerTag, LogLeavingApplication);
    view->Load(NewRequest());
}

void AdmobAdsController::RequestInterstitial() {
    Log().Log("Zalvo.ADMOB.RequestInterstitial Start");
    // An interstitial on screen is left alone here: its close handler must still run, and that
    // handler does the discarding.
    if (interstitial != shownInterstitial_) Discard(interstitial);
    interstitial = Network().CreateInterstitial(interstitialAndroid);
    engine::platform::InterstitialAd* ad = interstitial.get();
    ad->OnAdLoaded.Add(this, kHandlerTag,
                       [] { Log().Log("Zalvo.ADMOB.HandleAdLoaded INTERSTITIAL event received"); });
    ad->OnAdFailedToLoad.Add(this, kHandlerTag, LogFailedToReceive);
    ad->OnAdOpening.Add(this, kHandlerTag, LogOpened);
    ad->OnAdClosed.Add(this, kHandlerTag, [this, ad] {
        LogClosed();
        // Compared by address, because `interstitial` may by now be a newer ad. Just the shown one
        // is released, and the replacement stays loaded.
        if (shownInterstitial_.get() == ad) {
            Discard(shownInterstitial_);
            shownInterstitial_.reset();
        }
        AdsController::InterstitialAdCompleted("");
    });
    ad->OnAdLeavingApplication.Add(this, kHandlerTag, LogLeavingApplication);
    ad->Load(NewRequest());
}

void AdmobAdsController::LoadRewarded() {
    Log().Log("Zalvo.ADMOB.LoadRewarded Start");
    // As with the interstitial, a rewarded ad on screen keeps its handlers, or the reward for
    // watching it would be lost.
    if (rewardedAd && rewardedAd != shownRewarded_) {
        rewardedAd->OnAdFailedToShow.RemoveAll(this);
        rewardedAd->OnUserEarnedReward.RemoveAll(this);
        Discard(rewardedAd);
    }
    rewardedAd = Network().CreateRewarded(rewardedAndroid);
    engine::platform::RewardedAd* ad = rewardedAd.get();
    ad->OnAdLoaded.Add(this, kHandlerTag,
                       [] { Log().Log("Zalvo.ADMOB.HandleRewardedAdLoaded event received"); });
    ad->OnAdFailedToLoad.Add(this, kHandlerTag, [](const std::string& message) {
        Log().Log("Zalvo.ADMOB.HandleRewardedAdFailedToLoad event received with message: " +
                  message);
    });
    ad->OnAdOpening.Add(this, kHandlerTag,
                        [] { Log().Log("Zalvo.ADMOB.HandleRewardedAdOpening event received"); });
    ad->OnAdFailedToShow.Add(this, kHandlerTag, [](const std::string& message) {
        // Passes on that no reward was earned, so whoever asked for the ad does not go on waiting.
        AdsController::AdMob_Rewarded_Callback(false);
        Log().Log("Zalvo.ADMOB.HandleRewardedAdFailedToShow event received with message: " +
                  message);
    });
    ad->OnUserEarnedReward.Add(this, kHandlerTag, [](const AdReward& reward) {
        AdsController::AdMob_Rewarded_Callback(true);
        Log().Log("Zalvo.ADMOB.HandleRewardedAdRewarded event received for " +
                  Utilities::FormatNumber(reward.amount) + " " + reward.type);
    });
    // Closing raises nothing: closed early is neither a reward nor a failure.
    ad->OnAdClosed.Add(this, kHandlerTag, [this, ad] {
        Log().Log("Zalvo.ADMOB.HandleRewardedAdClosed event received");
        if (shownRewarded_.get() == ad) {
            // The rewarded handlers go before Discard, which does not remove them.
            shownRewarded_->OnAdFailedToShow.RemoveAll(this);
            shownRewarded_->OnUserEarnedReward.RemoveAll(this);
            Discard(shownRewarded_);
            shownRewarded_.reset();
        }
        // Invoked on a close whether or not a reward came before it.
        AdsBridge::RewardedAdClosed().Invoke();
    });
    ad->Load(NewRequest());
}

// --- Showing ---------------------------------------------------------------------------------

bool AdmobAdsController::ShowInterstitial() {
    // False means that no ad was started, so no close event will follow from this call.
    if (!interstitial || !interstitial->IsLoaded()) return false;
    // Stored before Show, so a handler that runs during the call already finds the ad marked as
    // shown.
    shownInterstitial_ = interstitial;
    interstitial->Show();
    // Replaces whatever was left of the normal retry time, so the next check for a successor comes
    // kReplaceAfterShow from now.
    interstitialTime = kReplaceAfterShow;
    return true;
}

bool AdmobAdsController::ShowRewarded() {
    if (!rewardedAd || !rewardedAd->IsLoaded()) return false;
    // From here LoadRewarded can put a new ad in rewardedAd while this pointer keeps the playing
    // one alive until it closes.
    shownRewarded_ = rewardedAd;
    rewardedAd->Show();
    rewardedTime = kReplaceAfterShow;
    return true;
}

void AdmobAdsController::DestroyBanner() {
    if (!bannerView) return;
    Discard(bannerView);
    bannerView.reset();
    IsBannerReady = false;
}

void AdmobAdsController::DestroyInterstitial() {
    if (!interstitial) return;
    // When the current interstitial is also the shown one, both pointers must let go, or the
    // second would keep a destroyed ad. A shown ad that already has a successor is not touched
    // here.
    if (interstitial == shownInterstitial_) shownInterstitial_.reset();
    Discard(interstitial);
    interstitial.reset();
}

bool AdmobAdsController::IsInterstitialReady() const {
    return interstitial && interstitial->IsLoaded();
}

bool AdmobAdsController::IsRewardedReady() const {
    return rewardedAd && rewardedAd->IsLoaded();
}

bool AdmobAdsController::isAdsRemoved() const {
    return AdsController::IsAdsRemoved();
}

bool AdmobAdsController::UseAdmob() const {
    return Lexmill::FirebaseRemoteSettings::UseAdmob();
}

}  // namespace Zalvo

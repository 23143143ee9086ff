#pragma once

#include <memory>
#include <string>

#include "engine/SingletonComponent.h"
#include "engine/platform/AdNetwork.h"

namespace Zalvo {

// Drives the ad network for the facade: starts it once the player has got going (two words ever
// found, or the on-boarding finished), keeps a banner, an interstitial and a rewarded ad loaded
// by timers, shows them on request and hands their outcomes to AdsController. One per run.
class AdmobAdsController : public SingletonComponent<AdmobAdsController> {
  public:
    static constexpr const char* kUseAdmobKey = "UseAdmob";
    static constexpr const char* kInitAdMobKey = "initAdMob";
    static constexpr const char* kConsentKey = "admobConsent";
    static constexpr const char* kTotalWordsFoundKey = "TotalWordsFound";
    // Seconds between load checks, and until the first diagnostic report and between reports.
    static constexpr float kBannerRetry = 35, kInterstitialRetry = 5, kRewardedRetry = 5;
    static constexpr float kFirstLog = 5, kLogInterval = 15;
    // A shown ad's replacement is requested about this long after the show.
    static constexpr float kReplaceAfterShow = 1;

    // Ad-unit ids in use (the Android set picked by UseAdmob) and the fixed iOS set.
    std::string bannerAndroid, interstitialAndroid, rewardedAndroid;
    std::string bannerIOS, interstitialIOS, rewardedIOS;

    bool IsInitialized = false;
    bool IsBannerReady = false;
    float interstitialTime = 0, rewardedTime = 0, bannerTime = 0;
    float logTime = kFirstLog;

    // Initialisation has been started in this run (it never starts twice).
    static bool bHasEnabled();

    void SetPlatformIDs();
    // Starts the network when the start gate allows and it has not been started yet.
    void TryInit();
    // The on-boarding finished: the network may start from now on.
    void EnableAdMobAndInit();
    void Init();
    // Personalised ads allowed; stored, and handed to the mediation once initialised.
    void SetConsent(bool givesConsent);

    // False when nothing is loaded; otherwise shows it and requests the next one soon after.
    bool ShowInterstitial();
    bool ShowRewarded();
    void RemoveAds() { DestroyBanner(); }
    void DestroyBanner();
    void DestroyInterstitial();

    bool IsInterstitialReady() const;
    bool IsRewardedReady() const;
    bool isAdsRemoved() const;
    bool UseAdmob() const;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::platform::AdNetwork& Network() const;
    engine::platform::AdRequest NewRequest() const;
    void LogDiagnostics();
    void RequestBanner(engine::platform::BannerPosition position);
    void RequestInterstitial();
    void LoadRewarded();
    // Drops an ad that was never shown (stopping its pending load) and forgets its handlers.
    void Discard(const std::shared_ptr<engine::platform::Ad>& ad);

    std::shared_ptr<engine::platform::BannerView> bannerView;
    std::shared_ptr<engine::platform::InterstitialAd> interstitial;
    std::shared_ptr<engine::platform::RewardedAd> rewardedAd;
    // Ads on screen stay alive until they close, even once their replacement is loading, so
    // their outcome still arrives.
    std::shared_ptr<engine::platform::InterstitialAd> shownInterstitial_;
    std::shared_ptr<engine::platform::RewardedAd> shownRewarded_;
    bool registered_ = false;  // this is the one instance
};

}  // namespace Zalvo

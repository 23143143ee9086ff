#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine::platform {

enum class BannerPosition { Top, Bottom };

// What a load asks the network for. Extras are named values the network passes on ("npa" = "1"
// asks for ads that are not personalised).
struct AdRequest {
    std::map<std::string, std::string> extras;

    AdRequest& AddExtra(std::string name, std::string value) {
        extras[std::move(name)] = std::move(value);
        return *this;
    }
    // The extra's value, or the empty text.
    std::string Extra(const std::string& name) const {
        auto it = extras.find(name);
        return it == extras.end() ? std::string() : it->second;
    }
};

struct AdReward {
    std::string type;
    double amount = 0;
};

// One ad of one ad unit, as the network hands it out. Every notification arrives later, on the
// main thread, from the network's per-frame tick; a handler may drop the last reference to the ad.
// An interstitial or rewarded ad is shown once: after Show() it is no longer loaded and a new one
// is needed. Destroy() stops everything pending for it (no notification follows).
class Ad {
  public:
    virtual ~Ad() = default;

    virtual const std::string& AdUnitId() const = 0;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Destroy() = 0;
    virtual bool IsDestroyed() const = 0;

    Event<> OnAdLoaded;
    Event<const std::string&> OnAdFailedToLoad;  // reason
    Event<> OnAdOpening;
    Event<> OnAdClosed;
    Event<> OnAdLeavingApplication;
};

// A strip at the top or bottom of the screen. Once loaded, Show() puts it up and Hide() takes it
// down without unloading it.
class BannerView : public Ad {
  public:
    virtual BannerPosition Position() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsShowing() const = 0;
};

// A full-screen ad; OnAdClosed once the player closes it.
class InterstitialAd : public Ad {
  public:
    virtual void Show() = 0;
};

// A full-screen ad that pays a reward when watched to its end (OnUserEarnedReward, then
// OnAdClosed when the player closes it). Closed early it only raises OnAdClosed. Showing one that
// is not loaded raises OnAdFailedToShow.
class RewardedAd : public Ad {
  public:
    virtual void Show() = 0;

    Event<const std::string&> OnAdFailedToShow;  // reason
    Event<const AdReward&> OnUserEarnedReward;
};

// The advertising network: initialisation, ad objects per ad-unit id, and the mediation's consent
// flag. Nothing is loaded before Initialize's completion has run.
class AdNetwork {
  public:
    virtual ~AdNetwork() = default;

    // onComplete runs once, on the main thread, from a later tick.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual bool IsInitialized() const = 0;

    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId,
                                                     BannerPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId) = 0;

    // Whether the mediated networks may personalise ads.
    virtual void SetMediationConsent(bool consent) = 0;
    virtual bool MediationConsent() const = 0;

    // Canvas units at the bottom of the screen that a showing bottom banner covers (0 when none):
    // screens leave that much room.
    virtual float BannerInset() const = 0;
    // Raised with the new inset when a banner goes up or comes down.
    Event<float> OnBannerInsetChanged;

    // Advances load delays, countdowns and notifications (real seconds); the engine calls it once
    // per frame.
    virtual void Tick(double realSeconds) = 0;
};

}  // namespace engine::platform

/*
 * Holds the bookkeeping that ads share, while the hooks that decide on loads, delays and
 * presentation are only called from here. Ad objects keep their own flags and pass Load() and
 * Show() to the network. The network answers through Post(), so load, opening, reward and closing
 * events run from the queue that Tick() advances, not inside the call. Queued actions hold ads
 * weakly and check them again when they run, because an ad may be dropped or destroyed in between.
 * The banner inset is the exception: its event is raised at once.
 */
#include "engine/platform/AdNetworkBase.h"

#include <algorithm>
#include <utility>

namespace engine::platform {

const char* AdKindText(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
    }
    return "?";
}

// The state every ad object keeps; the network does the work. An ad keeps only a weak hold on
// its network, so an ad that outlives it does nothing instead of calling into freed memory.
template <typename Interface>
class AdNetworkBase::AdObject : public Interface,
                                public AdState,
                                public std::enable_shared_from_this<AdObject<Interface>> {
  public:
    AdObject(AdNetworkBase& network, AdKind kind, std::string adUnitId)
        : network_(&network), life_(network.life_), kind_(kind), adUnitId_(std::move(adUnitId)) {}

    const std::string& AdUnitId() const override { return adUnitId_; }
    void Load(const AdRequest& request) override {
        if (destroyed_ || !Network()) return;
        // A new number makes the answer to an earlier load stale. If two loads raise it from 4 to
        // 5 and then to 6, the first answer finds 6 instead of 5 and is ignored, so only the
        // second is reported.
        ++generation;
        loaded = false;
        // Needs the ad to be owned by a shared_ptr, which is why the Create functions use
        // make_shared.
        Network()->StartLoad(kind_, this->shared_from_this(), request);
    }
    bool IsLoaded() const override { return loaded && !destroyed_; }
    // Final: Load() refuses a destroyed ad, and queued notifications check IsDestroyed() before
    // they run.
    void Destroy() override {
        destroyed_ = true;
        loaded = false;
        ++generation;
    }
    bool IsDestroyed() const override { return destroyed_; }

    // The raw pointer is used only while life_, which belongs to the network, still exists. Go
    // through this method rather than network_ directly.
    AdNetworkBase* Network() const { return life_.expired() ? nullptr : network_; }

  protected:
    AdNetworkBase* network_;
    std::weak_ptr<int> life_;
    AdKind kind_;
    std::string adUnitId_;
    bool destroyed_ = false;
};

class AdNetworkBase::Banner final : public AdObject<BannerView> {
  public:
    Banner(AdNetworkBase& network, std::string adUnitId, BannerPosition position)
        : AdObject(network, AdKind::Banner, std::move(adUnitId)), position_(position) {}

    BannerPosition Position() const override { return position_; }
    void Show() override {
        if (!IsLoaded() || showing_ || !Network()) return;
        // Set before the network is told, because that call can raise OnBannerInsetChanged at once
        // and a handler must already see the new state. Hide() keeps the same order.
        showing_ = true;
        Network()->SetBannerShowing(std::static_pointer_cast<BannerView>(shared_from_this()), true);
    }
    void Hide() override {
        if (!showing_) return;
        showing_ = false;
        if (Network())
            Network()->SetBannerShowing(std::static_pointer_cast<BannerView>(shared_from_this()),
                                        false);
    }
    bool IsShowing() const override { return showing_; }
    void Destroy() override {
        // Hiding first takes the banner off the network's list and frees its inset; the base class
        // knows nothing of showing_.
        Hide();
        AdObject::Destroy();
    }

  private:
    BannerPosition position_;
    bool showing_ = false;
};

class AdNetworkBase::Interstitial final : public AdObject<InterstitialAd> {
  public:
    using AdObject::AdObject;
    void Show() override {
        if (Network()) Network()->Show(kind_, shared_from_this());
    }
};

class AdNetworkBase::Rewarded final : public AdObject<RewardedAd> {
  public:
    using AdObject::AdObject;
    void Show() override {
        if (Network()) Network()->Show(kind_, shared_from_this());
    }
};

AdNetworkBase::AdNetworkBase(Logger& log) : log_(log) {}

AdNetworkBase::~AdNetworkBase() = default;

void AdNetworkBase::Initialize(std::function<void()> onComplete) {
    // A call after initialisation still gets its callback through the queue, never from inside
    // Initialize().
    if (initialized_) {
        if (onComplete) Post(std::move(onComplete));
        return;
    }
    initializing_ = true;
    Post(
        [this, onComplete = std::move(onComplete)] {
            // Set before the callback, so that loads started in it are accepted.
            initialized_ = true;
            initializing_ = false;
            if (onComplete) onComplete();
        },
        InitializeDelay());
}

std::shared_ptr<BannerView> AdNetworkBase::CreateBanner(const std::string& adUnitId,
                                                        BannerPosition position) {
    return std::make_shared<Banner>(*this, adUnitId, position);
}

std::shared_ptr<InterstitialAd> AdNetworkBase::CreateInterstitial(const std::string& adUnitId) {
    return std::make_shared<Interstitial>(*this, AdKind::Interstitial, adUnitId);
}

std::shared_ptr<RewardedAd> AdNetworkBase::CreateRewarded(const std::string& adUnitId) {
    return std::make_shared<Rewarded>(*this, AdKind::Rewarded, adUnitId);
}

// Ad and AdState are unrelated bases of the same object, so only a dynamic_cast can cross from one
// to the other. It gives null for an ad that is not built on AdObject, and callers use the result
// unchecked, so pass only ads created here.
AdNetworkBase::AdState* AdNetworkBase::StateOf(const std::shared_ptr<Ad>& ad) {
    return dynamic_cast<AdState*>(ad.get());
}

void AdNetworkBase::StartLoad(AdKind kind, const std::shared_ptr<Ad>& ad,
                              const AdRequest& request) {
    const unsigned generation = StateOf(ad)->generation;
    std::weak_ptr<Ad> weak = ad;
    // An empty optional means success. The outcome is fixed now, not when the action runs: a load
    // made before initialisation fails even if that completes in the meantime.
    std::optional<std::string> failure = std::string("Network not initialised");
    if (initialized_) failure = DecideLoad(kind, ad->AdUnitId(), request);
    Post(
        [weak, generation, failure] {
            auto held = weak.lock();  // keeps the ad alive while its handlers run
            if (!held || held->IsDestroyed()) return;
            AdState* state = StateOf(held);
            if (state->generation != generation) return;  // reloaded or destroyed since
            if (failure) {
                held->OnAdFailedToLoad.Invoke(*failure);
                return;
            }
            state->loaded = true;
            held->OnAdLoaded.Invoke();
        },
        initialized_ ? LoadDelay(kind) : 0);
}

void AdNetworkBase::Show(AdKind kind, const std::shared_ptr<Ad>& ad) {
    std::weak_ptr<Ad> weak = ad;
    // The raw pointer is captured beside the weak one and used only after lock() succeeds, which
    // proves that the object still exists.
    auto* rewarded = kind == AdKind::Rewarded ? static_cast<Rewarded*>(ad.get()) : nullptr;
    // Each refusal is logged, but only rewarded ads have an event for it; a refused interstitial
    // notifies nobody.
    auto failShow = [&](std::string reason) {
        log_.Warning("[AdNetwork] cannot show the " + std::string(AdKindText(kind)) +
                     " ad: " + reason);
        if (!rewarded) return;
        Post([weak, rewarded, reason] {
            if (auto held = weak.lock(); held && !held->IsDestroyed())
                rewarded->OnAdFailedToShow.Invoke(reason);
        });
    };
    if (!ad->IsLoaded()) return failShow("Ad not loaded");
    // Checked before the ad is marked as used, so an ad refused because another is showing stays
    // loaded and can be shown later.
    if (ShownAd()) return failShow("Another ad is showing");
    StateOf(ad)->loaded = false;  // an ad is shown once
    // By now the ad is spent, so a rewarded ad that fails here must be loaded again before another
    // try.
    if (kind == AdKind::Rewarded)
        if (auto failure = ShowFailure(kind)) return failShow(*failure);
    shown_ = ad;
    shownKind_ = kind;
    shownRewarded_ = false;
    // Queued ahead of Present(), so opening is posted before anything that Present() itself posts.
    Post([weak] {
        if (auto held = weak.lock(); held && !held->IsDestroyed()) held->OnAdOpening.Invoke();
    });
    Present(kind, ad);
}

void AdNetworkBase::RewardShown(AdReward reward) {
    std::shared_ptr<Ad> ad = shown_.lock();
    // Pays at most once per showing, and only while a rewarded ad is up. Show() clears the flag
    // for the next ad.
    if (!ad || shownKind_ != AdKind::Rewarded || shownRewarded_) return;
    shownRewarded_ = true;
    std::weak_ptr<Ad> weak = ad;
    auto* rewarded = static_cast<Rewarded*>(ad.get());
    Post([weak, rewarded, reward] {
        if (auto held = weak.lock(); held && !held->IsDestroyed())
            rewarded->OnUserEarnedReward.Invoke(reward);
    });
}

void AdNetworkBase::FinishShown(std::optional<AdReward> reward) {
    // The reward must come first: RewardShown() needs shown_, and this order queues the reward
    // before the closing event. If it was already paid while the ad was up, this call adds
    // nothing.
    if (reward) RewardShown(*reward);
    std::shared_ptr<Ad> ad = shown_.lock();
    // Cleared even if the ad object is gone, and before OnAdClosed runs, so a handler can show the
    // next ad.
    shown_.reset();
    if (!ad) return;
    std::weak_ptr<Ad> weak = ad;
    Post([weak] {
        if (auto held = weak.lock(); held && !held->IsDestroyed()) held->OnAdClosed.Invoke();
    });
}

void AdNetworkBase::LeaveApplicationFromShown() {
    // A full-screen ad takes precedence over a banner. With neither, weak stays empty and the
    // queued action does nothing.
    std::weak_ptr<Ad> weak = shown_;
    if (weak.expired()) {
        if (auto banner = ShowingBanner()) weak = banner;
    }
    Post([weak] {
        if (auto held = weak.lock(); held && !held->IsDestroyed())
            held->OnAdLeavingApplication.Invoke();
    });
}

std::shared_ptr<BannerView> AdNetworkBase::ShowingBanner() const {
    for (const auto& weak : showingBanners_)
        if (auto banner = weak.lock()) return banner;
    return nullptr;
}

void AdNetworkBase::SetBannerShowing(const std::shared_ptr<BannerView>& banner, bool showing) {
    // Drops dead entries and this banner itself, so a banner is listed at most once, and showing
    // it puts it at the end.
    std::erase_if(showingBanners_, [&](const auto& weak) {
        auto held = weak.lock();
        return !held || held == banner;
    });
    if (showing) showingBanners_.push_back(banner);
    BannerChanged(banner, showing);
    UpdateBannerInset();
}

void AdNetworkBase::UpdateBannerInset() {
    float inset = 0;
    // Bottom banners do not add up: with a height of 50, one or two of them give 50, and a top
    // banner alone gives 0.
    for (const auto& weak : showingBanners_)
        if (auto banner = weak.lock(); banner && banner->Position() == BannerPosition::Bottom)
            inset = BannerHeight();
    // Listeners hear only real changes, so swapping one bottom banner for another of equal height
    // stays silent if both overlap.
    if (inset == bannerInset_) return;
    bannerInset_ = inset;
    OnBannerInsetChanged.Invoke(inset);
}

void AdNetworkBase::Post(std::function<void()> action, double seconds) {
    queue_.Post(std::move(action), seconds);
}

void AdNetworkBase::Tick(double realSeconds) {
    // A banner dropped without Hide() no longer covers anything.
    const size_t before = showingBanners_.size();
    std::erase_if(showingBanners_, [](const auto& weak) { return weak.expired(); });
    // The ad's own Hide() did not run in this case, so the inset has to be worked out again here,
    // before the queued handlers run.
    if (showingBanners_.size() != before) UpdateBannerInset();

    queue_.Run(realSeconds);
}

}  // namespace engine::platform

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/PostQueue.h"

namespace engine::platform {

enum class AdKind { Banner, Interstitial, Rewarded };
const char* AdKindText(AdKind kind);  // "banner", "interstitial", "rewarded"

// What the desktop and the scripted networks share: the ad objects, initialisation and load
// delays, and the queue through which every notification reaches the game on a later tick.
// A network only decides whether a load fills and what showing an ad looks like.
class AdNetworkBase : public AdNetwork {
  public:
    explicit AdNetworkBase(Logger& log);
    ~AdNetworkBase() override;

    void Initialize(std::function<void()> onComplete) override;
    bool IsInitialized() const override { return initialized_; }
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId,
                                             BannerPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId) override;
    void SetMediationConsent(bool consent) override { mediationConsent_ = consent; }
    bool MediationConsent() const override { return mediationConsent_; }
    float BannerInset() const override { return bannerInset_; }
    void Tick(double realSeconds) override;

    // The full-screen ad on screen now, or null.
    std::shared_ptr<Ad> ShownAd() const { return shown_.lock(); }
    AdKind ShownKind() const { return shownKind_; }
    // The banner up now, or null.
    std::shared_ptr<BannerView> ShowingBanner() const;

  protected:
    virtual double InitializeDelay() const = 0;
    virtual double LoadDelay(AdKind kind) const = 0;
    // nullopt: the load fills; otherwise the failure reason.
    virtual std::optional<std::string> DecideLoad(AdKind kind, const std::string& adUnitId,
                                                  const AdRequest& request) = 0;
    // A loaded interstitial or rewarded ad goes on screen (it already counts as not loaded).
    virtual void Present(AdKind kind, const std::shared_ptr<Ad>& ad) = 0;
    // A rewarded ad whose Show should fail, and why (nullopt: it goes on screen).
    virtual std::optional<std::string> ShowFailure(AdKind /*kind*/) { return std::nullopt; }
    // A banner went up or came down.
    virtual void BannerChanged(const std::shared_ptr<BannerView>& /*banner*/, bool /*showing*/) {}
    // Canvas units a showing bottom banner covers.
    virtual float BannerHeight() const { return 0; }

    // Ends the full-screen ad on screen: the reward first (when given), then closed. Both
    // notifications arrive from the next tick.
    void FinishShown(std::optional<AdReward> reward);
    // The rewarded ad on screen earns its reward now (once), and stays on screen.
    void RewardShown(AdReward reward);
    void LeaveApplicationFromShown();
    // Runs `action` from the tick after `seconds` have passed (0: the next tick).
    void Post(std::function<void()> action, double seconds = 0);

    Logger& log_;

  private:
    // What the network keeps on every ad it handed out.
    struct AdState {
        virtual ~AdState() = default;
        unsigned generation = 0;  // a newer Load or a Destroy outdates answers still pending
        bool loaded = false;
    };
    static AdState* StateOf(const std::shared_ptr<Ad>& ad);
    template <typename Interface>
    class AdObject;
    class Banner;
    class Interstitial;
    class Rewarded;
    void StartLoad(AdKind kind, const std::shared_ptr<Ad>& ad, const AdRequest& request);
    void Show(AdKind kind, const std::shared_ptr<Ad>& ad);
    void SetBannerShowing(const std::shared_ptr<BannerView>& banner, bool showing);
    void UpdateBannerInset();

    std::shared_ptr<int> life_ = std::make_shared<int>(0);  // ads check it before calling back
    bool initialized_ = false;
    bool initializing_ = false;
    bool mediationConsent_ = true;
    float bannerInset_ = 0;
    std::weak_ptr<Ad> shown_;
    bool shownRewarded_ = false;  // the ad on screen has paid its reward
    AdKind shownKind_ = AdKind::Interstitial;
    std::vector<std::weak_ptr<BannerView>> showingBanners_;
    PostQueue queue_;
};

}  // namespace engine::platform

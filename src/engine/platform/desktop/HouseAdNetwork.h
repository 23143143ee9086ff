#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/AdNetworkBase.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/desktop/OverlayKit.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::platform::desktop {

struct HouseAdSettings {
    // A delay longer than this is a typing slip, not a network to try the game against.
    static constexpr double kMaxDelaySeconds = 60;

    double initializeDelay = 0.5;  // "ads_initialize_delay_seconds"
    double loadDelay = 1.0;        // "ads_load_delay_seconds"
    double fillRate = 1.0;         // "ads_fill_rate": share of loads that fill, 0..1
    // "ads_rewarded_seconds": how long a rewarded ad runs before it pays.
    double rewardedLength = 15.0;
    static constexpr double kMinRewardedLength = 1;
    std::string clickUrl;  // "ads_house_url": where a click on an ad leads ("" = nowhere)

    // The "ads_*" settings; a number out of range is warned about and its default kept.
    static HouseAdSettings FromSettings(const Settings& settings, Logger& log);
};

// The desktop ad network: its ads are the game's own promotions (a theme, the daily challenge,
// the timed event). An interstitial is a full-screen "Advertisement" overlay whose close button
// appears after 3 s; a rewarded ad counts down (15 s unless set otherwise) and earns its reward at
// the end (closing it earlier earns nothing); a banner is a strip at the bottom of the screen.
// Its clocks are real time, as a real network's, whatever the speed of the game.
class HouseAdNetwork final : public AdNetworkBase {
  public:
    static constexpr double kInterstitialCloseDelay = 3.0;
    static constexpr float kBannerHeight = 150.0f;

    HouseAdNetwork(Logger& log, Random& random, std::function<ui::Canvas&()> canvas,
                   HouseAdSettings settings, LinkOpener* links = nullptr,
                   overlay::BackProvider back = {});
    ~HouseAdNetwork() override;

    void Tick(double realSeconds) override;

    // The overlay's state and its close button, as the player sees them.
    bool OverlayShowing() const;
    bool CloseButtonVisible() const;
    // Presses the close button; false when it is not there yet (or nothing shows).
    bool PressClose();
    // Clicks the ad (or the banner when no full-screen ad shows): opens the house link.
    bool ClickAd();
    double ShownSeconds() const { return shownSeconds_; }

  protected:
    double InitializeDelay() const override { return settings_.initializeDelay; }
    double LoadDelay(AdKind) const override { return settings_.loadDelay; }
    std::optional<std::string> DecideLoad(AdKind kind, const std::string& adUnitId,
                                          const AdRequest& request) override;
    void Present(AdKind kind, const std::shared_ptr<Ad>& ad) override;
    void BannerChanged(const std::shared_ptr<BannerView>& banner, bool showing) override;
    float BannerHeight() const override { return kBannerHeight; }

  private:
    struct Promotion {
        std::string title;
        std::string body;
        ui::Color color;
    };

    const Promotion& PickPromotion();
    void BuildOverlay(AdKind kind, const Promotion& promotion);
    void RemoveOverlay();
    void UpdateOverlay();

    Random& random_;
    std::function<ui::Canvas&()> canvas_;
    HouseAdSettings settings_;
    LinkOpener* links_;
    overlay::BackProvider back_;
    overlay::BackGuard backGuard_;
    std::vector<Promotion> promotions_;
    ui::Ref<ui::Element> overlay_;
    ui::Ref<ui::Button> close_;
    ui::Ref<ui::Text> countdown_;
    ui::Ref<ui::Image> progress_;
    ui::Ref<ui::Element> banner_;
    double shownSeconds_ = 0;
    bool countFromNextTick_ = false;
};

}  // namespace engine::platform::desktop

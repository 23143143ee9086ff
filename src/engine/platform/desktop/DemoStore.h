#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/platform/PostQueue.h"
#include "engine/platform/PurchaseStore.h"
#include "engine/platform/desktop/OverlayKit.h"
#include "engine/platform/desktop/StateFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class Settings;
}

namespace engine::platform::desktop {

struct DemoStoreSettings {
    static constexpr double kMaxDelaySeconds = 60;
    // One second to a leap year: a subscription of zero or negative length would never be had.
    static constexpr double kMinPeriodSeconds = 1;
    static constexpr double kMaxPeriodSeconds = 366.0 * 24 * 3600;

    double initializeDelay = 0.5;         // "store_initialize_delay_seconds"
    double subscriptionPeriod = 2592000;  // "store_subscription_period_seconds"
    std::vector<Product> catalogue;

    // "store_products" names the products (comma-separated, in order); each has
    // "store_<name>_type" ("consumable", "non_consumable", "subscription"), "_title",
    // "_description", "_price" and "_currency". A product with an unknown type is left out with
    // a warning; a number out of range is warned about and its default kept.
    static DemoStoreSettings FromSettings(const Settings& settings, Logger& log);
};

// The desktop store: a demo store, plainly labelled as one, that takes no money. A purchase asks
// for confirmation in an overlay ("Buy <title> for <price>?"); Cancel reports a failed purchase.
// Owned products and subscriptions are kept in "store.json". A subscription runs for the
// configured period and renews while it auto-renews; buying it again while it runs offers to
// cancel it (it then runs to the end of the period).
class DemoStore final : public PurchaseStore {
  public:
    static constexpr const char* kFileName = "store.json";

    DemoStore(Logger& log, const Clock& clock, std::function<DataDir&()> data,
              std::function<ui::Canvas&()> canvas, DemoStoreSettings settings,
              overlay::BackProvider back = {});
    ~DemoStore() override;

    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    const std::vector<Product>& Catalogue() const override { return settings_.catalogue; }
    const Product* FindProduct(std::string_view name) const override;
    bool IsOwned(std::string_view name) const override;
    void Purchase(std::string_view name) override;
    void RestorePurchases() override;
    std::optional<SubscriptionInfo> GetSubscriptionInfo(std::string_view name) const override;
    std::vector<PendingPurchase> PendingPurchases() const override { return pending_; }
    void FinishPurchase(uint64_t id) override;
    void Tick(double realSeconds) override;

    // The confirmation overlay, as the player sees and presses it.
    bool OverlayShowing() const { return static_cast<bool>(overlay_); }
    std::string OverlayQuestion() const;
    bool PressConfirm();
    bool PressCancel();
    bool PressCancelSubscription();

  private:
    struct Subscription {
        double purchasedMs = 0;
        double expiresMs = 0;
        bool autoRenewing = true;
        bool cancelled = false;
    };
    enum class Ask { Buy, Owned, Subscribed };

    void Load();
    void Save();
    // Renews running subscriptions whose period ended; true when something changed.
    bool Renew();
    double NowMs() const { return clock_.UtcNowMilliseconds(); }
    void ShowOverlay(const Product& product, Ask ask);
    void CloseOverlay();
    void Finish(bool success, const std::string& reason);

    Logger& log_;
    const Clock& clock_;
    std::function<ui::Canvas&()> canvas_;
    DemoStoreSettings settings_;
    StateFile file_;
    std::set<std::string> owned_;
    std::map<std::string, Subscription> subscriptions_;
    bool initialized_ = false;
    bool initializing_ = false;
    std::vector<PendingPurchase> pending_;  // completed, not yet granted by the game
    uint64_t nextPurchaseId_ = 1;
    std::optional<std::string> asking_;  // the product whose overlay is open
    ui::Ref<ui::Element> overlay_;
    ui::Ref<ui::Text> question_;
    overlay::BackProvider back_;
    overlay::BackGuard backGuard_;
    PostQueue queue_;
    double renewCheck_ = 0;
};

}  // namespace engine::platform::desktop

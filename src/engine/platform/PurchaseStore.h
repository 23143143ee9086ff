#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine::platform {

enum class ProductType { Consumable, NonConsumable, Subscription };

// "consumable", "non_consumable", "subscription"; nullopt for anything else.
std::optional<ProductType> ProductTypeFromText(std::string_view text);
const char* ProductTypeText(ProductType type);

// One catalogue entry, with the texts a store localises.
struct Product {
    std::string name;  // "removeads", "tier1", ...
    ProductType type = ProductType::Consumable;
    std::string title;
    std::string description;
    std::string price;         // as shown to the player, "$0.99"
    std::string currencyCode;  // ISO 4217, "USD"
};

// Answers a store may not be able to give.
enum class Tristate { False, True, Unsupported };
const char* TristateText(Tristate value);  // "False", "True", "Unsupported"

// What the store knows about one subscription. Dates are UTC milliseconds since 1970.
struct SubscriptionInfo {
    std::string productId;
    double purchaseDateUtcMs = 0;
    Tristate isSubscribed = Tristate::Unsupported;
    Tristate isExpired = Tristate::Unsupported;
    Tristate isCancelled = Tristate::Unsupported;
    Tristate isFreeTrial = Tristate::Unsupported;
    Tristate isAutoRenewing = Tristate::Unsupported;
    double remainingSeconds = 0;
    Tristate isIntroductoryPricePeriod = Tristate::Unsupported;
    std::string introductoryPricePeriod;
    long introductoryPriceCycles = 0;
    std::string introductoryPrice;
    double expireDateUtcMs = 0;
};

// A purchase paid for whose contents the game has not yet granted. Real stores want each one
// acknowledged (or consumed) once the player has it; until then it stays here, across restarts.
struct PendingPurchase {
    uint64_t id = 0;  // rising with every purchase the store completes
    std::string product;
    bool operator==(const PendingPurchase&) const = default;
};

// In-app purchases by product name. Outcomes arrive later on the main thread through the events.
class PurchaseStore {
  public:
    virtual ~PurchaseStore() = default;

    // Asynchronous: IsInitialized() turns true (and OnInitialized is raised) from a later tick.
    // Calling it again while it is under way does nothing more.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    // The catalogue in its configured order.
    virtual const std::vector<Product>& Catalogue() const = 0;
    virtual const Product* FindProduct(std::string_view name) const = 0;
    // Non-consumables bought and subscriptions running.
    virtual bool IsOwned(std::string_view name) const = 0;

    // Starts a purchase; ends in PurchaseCompleted or PurchaseFailed. Unknown products and a store
    // that is not initialised fail.
    virtual void Purchase(std::string_view name) = 0;
    // Raises PurchaseCompleted for every owned non-consumable and running subscription, then
    // RestoreCompleted (or RestoreFailed).
    virtual void RestorePurchases() = 0;
    // nullopt for a product that is not a subscription or that the store has no record of.
    virtual std::optional<SubscriptionInfo> GetSubscriptionInfo(std::string_view name) const = 0;

    // Completed purchases not yet finished, oldest first; each is kept before PurchaseCompleted is
    // raised, so a game that stops between payment and grant finds it here at its next start.
    virtual std::vector<PendingPurchase> PendingPurchases() const = 0;
    // The game has granted purchase `id`: it leaves the pending list (ownership stays).
    virtual void FinishPurchase(uint64_t id) = 0;

    virtual void Tick(double realSeconds) = 0;

    Event<> OnInitialized;
    Event<const std::string&> PurchaseCompleted;                   // product name
    Event<const std::string&, const std::string&> PurchaseFailed;  // product name, reason
    Event<> RestoreCompleted;
    Event<const std::string&> RestoreFailed;  // reason
};

}  // namespace engine::platform

#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/PurchaseStore.h"

namespace Zalvo {

// The game's one route to in-app purchases: it starts the store (and asks again every 0.1 s
// until it is up), buys products by name, restores earlier purchases, turns the no-ads purchase
// into the no-ads state and reads the subscription into the profile item VIP. Outcomes come back
// as PurchaseCompleted and PurchaseFailed (argument: the product name).
//
// A completed purchase stays pending in the store until the game has granted it
// (FinishPurchase), so one that completes while nobody grants it, or just before the game stops,
// is granted at the next chance and only once. State lives in the current engine.
class IAPController {
  public:
    static constexpr const char* NoAdsPurchase = "removeads";
    static constexpr double kRetrySeconds = 0.1;
    // Profile item: the highest pending-purchase id the game has granted, saved with the grant
    // itself, so a grant that was saved but not yet finished in the store is not paid twice.
    static constexpr const char* kGrantedItem = "iap_granted";

    static engine::Event<const std::string&>& PurchaseCompleted();
    static engine::Event<const std::string&>& PurchaseFailed();

    // Starts the store, attaches the handlers, applies an owned "removeads" and reads the
    // subscription status.
    static void Init();
    // The store's four outcome handlers (the bootstrap attaches them while it is enabled).
    static void AttachHandlers();
    static void DetachHandlers();
    // Per frame: the initialisation retry.
    static void Update();
    static bool Initialized();

    // Buys a product by name; a store that is not ready yet reports the purchase as failed.
    static void PurchaseProduct(const std::string& Product);
    static void PurchaseNoAds();
    static void RestorePurchases();
    // For the settings screen: the same two, under the names its buttons say.
    static void BuyRemoveAds() { PurchaseNoAds(); }
    static void RestorePreviousPurchases() { RestorePurchases(); }

    // "Title", "Description", "Price" and "isoCountryCode" (the currency code); none when the
    // store has no such product.
    static std::optional<std::map<std::string, std::string>> EM_GetProductLocalizedData(
        const std::string& Product);
    static bool IsOwned(const std::string& Product);
    // VIP = 1 when the store reports a subscription subscribed or auto-renewing, else 0.
    static void CheckSubscriptionActive();

    // Purchases paid for and not yet granted, oldest first, leaving out those the profile
    // records as granted already (they are finished in the store on the way).
    static std::vector<engine::platform::PendingPurchase> PendingGrants();
    // The game has granted `purchase` (and saved the profile with MarkGranted before): the store
    // forgets it.
    static void FinishGrant(const engine::platform::PendingPurchase& purchase);
    // Records in the profile (not saved) that `purchase` is granted.
    static void MarkGranted(const engine::platform::PendingPurchase& purchase);

    static void PurchaseCompletedHandler(const std::string& name);
    static void PurchaseFailedHandler(const std::string& name, const std::string& reason);
    static void RestoreCompletedHandler();
    static void RestoreFailedHandler(const std::string& reason);
};

}  // namespace Zalvo

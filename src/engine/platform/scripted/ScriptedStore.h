#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/PostQueue.h"
#include "engine/platform/PurchaseStore.h"

namespace engine::platform::scripted {

// A purchase store for tests: the catalogue, delays and outcomes are set by the test; calls are
// recorded; outcomes arrive from a later Tick.
class ScriptedStore final : public PurchaseStore {
  public:
    enum class Outcome { Complete, Fail, Wait };

    ScriptedStore();  // the game's catalogue ("removeads" ... "vip") with test prices

    // --- Script ---------------------------------------------------------------------------
    double initializeDelay = 0;
    bool initializeSucceeds = true;
    // What a purchase does: completes, fails with `failureReason`, or waits for Resolve().
    Outcome purchaseOutcome = Outcome::Complete;
    std::string failureReason = "Purchase cancelled";
    bool restoreSucceeds = true;
    std::vector<Product> catalogue;
    std::set<std::string> owned;
    std::map<std::string, SubscriptionInfo> subscriptions;
    // Completed and not yet finished by the game.
    std::vector<PendingPurchase> pending;

    // --- Records --------------------------------------------------------------------------
    int initializeCalls = 0;
    int restoreCalls = 0;
    std::vector<std::string> purchases;

    // Ends a purchase left waiting.
    void Resolve(const std::string& name, bool success);

    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    const std::vector<Product>& Catalogue() const override { return catalogue; }
    const Product* FindProduct(std::string_view name) const override;
    bool IsOwned(std::string_view name) const override;
    void Purchase(std::string_view name) override;
    void RestorePurchases() override;
    std::optional<SubscriptionInfo> GetSubscriptionInfo(std::string_view name) const override;
    std::vector<PendingPurchase> PendingPurchases() const override { return pending; }
    void FinishPurchase(uint64_t id) override;
    void Tick(double realSeconds) override;

  private:
    void Post(double seconds, std::function<void()> action);
    void Complete(const std::string& name);

    PostQueue queue_;
    bool initialized_ = false;
    bool initializing_ = false;
    uint64_t nextPurchaseId_ = 1;
};

}  // namespace engine::platform::scripted

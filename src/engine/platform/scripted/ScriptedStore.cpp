/*
 * Plays a shop for tests, with no real billing behind it. Requests are recorded as they come in,
 * and their results are posted to queue_ and raised as events when Tick runs it. A purchase that
 * succeeds goes through Complete, which updates ownership, subscriptions and the pending list
 * before announcing it. Purchases are refused until Initialize has been called and its posted
 * action has run.
 */
#include "engine/platform/scripted/ScriptedStore.h"

#include <algorithm>
#include <utility>

namespace engine::platform::scripted {

ScriptedStore::ScriptedStore() {
    auto add = [this](std::string name, ProductType type, std::string price) {
        catalogue.push_back(
            {name, type, "Test " + name, "Test product " + name, std::move(price), "USD"});
    };
    add("removeads", ProductType::NonConsumable, "$1.99");
    add("tier1", ProductType::Consumable, "$0.99");
    add("tier5", ProductType::Consumable, "$4.99");
    add("tier20", ProductType::Consumable, "$19.99");
    add("tier50", ProductType::Consumable, "$49.99");
    add("tierspecial", ProductType::Consumable, "$2.99");
    add("vip", ProductType::Subscription, "$3.99");
}

void ScriptedStore::Post(double seconds, std::function<void()> action) {
    queue_.Post(std::move(action), seconds);
}

void ScriptedStore::Initialize() {
    ++initializeCalls;
    // A repeat call while one is under way or after success is counted but posts nothing, so
    // OnInitialized is not raised twice.
    if (initialized_ || initializing_) return;
    initializing_ = true;
    Post(initializeDelay, [this] {
        initializing_ = false;
        // Read when the action runs, not when it was posted. On failure no event is raised and
        // both flags are false, so a later Initialize tries again.
        if (!initializeSucceeds) return;
        initialized_ = true;
        OnInitialized.Invoke();
    });
}

const Product* ScriptedStore::FindProduct(std::string_view name) const {
    for (const auto& product : catalogue)
        if (product.name == name) return &product;
    return nullptr;
}

bool ScriptedStore::IsOwned(std::string_view name) const {
    return owned.count(std::string(name)) != 0;
}

void ScriptedStore::Complete(const std::string& name) {
    const Product* product = FindProduct(name);
    // Consumables are not recorded as owned: buying tier5 twice leaves owned unchanged and adds
    // two pending entries.
    if (product && product->type != ProductType::Consumable) owned.insert(name);
    // Details the test has already put in for this name are kept.
    if (product && product->type == ProductType::Subscription && !subscriptions.count(name)) {
        SubscriptionInfo info;
        info.productId = name;
        info.isSubscribed = Tristate::True;
        info.isExpired = Tristate::False;
        info.isCancelled = Tristate::False;
        info.isFreeTrial = Tristate::False;
        info.isAutoRenewing = Tristate::True;
        info.isIntroductoryPricePeriod = Tristate::False;
        subscriptions[name] = info;
    }
    // Added before the event, so a handler can already find the entry and pass its id to
    // FinishPurchase.
    pending.push_back({nextPurchaseId_++, name});
    PurchaseCompleted.Invoke(name);
}

void ScriptedStore::FinishPurchase(uint64_t id) {
    std::erase_if(pending, [id](const PendingPurchase& p) { return p.id == id; });
}

void ScriptedStore::Purchase(std::string_view productName) {
    const std::string name(productName);
    purchases.push_back(name);
    if (!initialized_) {
        Post(0, [this, name] { PurchaseFailed.Invoke(name, "Store not initialised"); });
        return;
    }
    if (!FindProduct(name)) {
        Post(0, [this, name] { PurchaseFailed.Invoke(name, "Unknown product"); });
        return;
    }
    // The outcome is fixed at the call, while failureReason is read on delivery. Wait posts
    // nothing; the purchase stays open until Resolve.
    switch (purchaseOutcome) {
        case Outcome::Complete:
            Post(0, [this, name] { Complete(name); });
            break;
        case Outcome::Fail:
            Post(0, [this, name] { PurchaseFailed.Invoke(name, failureReason); });
            break;
        case Outcome::Wait:
            break;
    }
}

void ScriptedStore::Resolve(const std::string& name, bool success) {
    Post(0, [this, name, success] {
        if (success)
            Complete(name);
        else
            PurchaseFailed.Invoke(name, failureReason);
    });
}

void ScriptedStore::RestorePurchases() {
    ++restoreCalls;
    Post(0, [this] {
        if (!initialized_ || !restoreSucceeds) {
            RestoreFailed.Invoke(initialized_ ? "Restore failed" : "Store not initialised");
            return;
        }
        // Replays owned products in catalogue order without adding pending entries;
        // RestoreCompleted follows even when nothing is owned.
        for (const auto& product : catalogue)
            if (owned.count(product.name)) PurchaseCompleted.Invoke(product.name);
        RestoreCompleted.Invoke();
    });
}

std::optional<SubscriptionInfo> ScriptedStore::GetSubscriptionInfo(std::string_view name) const {
    auto it = subscriptions.find(std::string(name));
    if (it == subscriptions.end()) return std::nullopt;
    return it->second;
}

void ScriptedStore::Tick(double realSeconds) {
    queue_.Run(realSeconds);
}

}  // namespace engine::platform::scripted

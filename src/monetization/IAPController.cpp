/*
 * Connects the platform store to the player's profile: it starts the store, forwards purchase
 * outcomes as events, and keeps the NOADS and VIP items in step with what the store reports. Init
 * attaches the handlers; Update retries a store that is not up, and its ready event applies
 * ownership again. Other purchases are granted by the caller, who takes them from PendingGrants,
 * hands out the goods, calls MarkGranted, saves the profile and then calls FinishGrant. That order
 * lets a purchase survive a stop at any step without being lost or granted twice.
 */
#include "monetization/IAPController.h"

#include <ctime>
#include <sstream>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "monetization/AdsController.h"
#include "profile/UserController.h"

namespace Zalvo {

namespace {

using engine::platform::PendingPurchase;
using engine::platform::ProductType;
using engine::platform::PurchaseStore;
using engine::platform::TristateText;

// One per engine. Its address is also the key under which the store handlers are registered, so
// attaching and detaching must see the same instance.
struct State {
    double delaytick = IAPController::kRetrySeconds;
    bool attached = false;
    engine::Event<const std::string&> completed;
    engine::Event<const std::string&> failed;
};

engine::Engine& Eng() {
    return engine::Engine::Get();
}

State& GetState() {
    return Eng().Slot<State>();
}

PurchaseStore& Store() {
    return Eng().Platform().Store();
}

void Log(const std::string& line) {
    Eng().Log().Log(line);
}

// Takes milliseconds and prints UTC: 86400000 becomes 86400 seconds, then "1970-01-02 00:00:00".
// Zero or a negative value means no date and gives an empty text.
std::string DateText(double utcMs) {
    if (utcMs <= 0) return "";
    const std::time_t seconds = static_cast<std::time_t>(utcMs / 1000.0);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
    return buffer;
}

std::string Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// An owned no-ads purchase is the no-ads state; one still pending (the game stopped before it
// heard of it) is granted by that alone.
void ApplyNoAds() {
    if (!Store().IsOwned(IAPController::NoAdsPurchase)) return;
    // RemoveAds saves the profile, and only after that are the pending entries finished. If the
    // game stops in between, the entry is still pending next time, the item is already there, and
    // only the finishing is repeated.
    if (UserController::GetItemAmount(0, "NOADS") <= 0) AdsController::RemoveAds();
    for (const PendingPurchase& purchase : Store().PendingPurchases())
        if (purchase.product == IAPController::NoAdsPurchase) Store().FinishPurchase(purchase.id);
}

// A store that comes up (later than Init, as stores do) has its ownership applied then.
void OnStoreReady() {
    ApplyNoAds();
    IAPController::CheckSubscriptionActive();
}

// The highest purchase id granted so far, kept as an item amount in the profile so that it is
// saved together with the goods. A profile without it is expected to read as nothing granted.
int GrantedUpTo() {
    return UserController::GetItemAmount(0, IAPController::kGrantedItem);
}

}  // namespace

engine::Event<const std::string&>& IAPController::PurchaseCompleted() {
    return GetState().completed;
}

engine::Event<const std::string&>& IAPController::PurchaseFailed() {
    return GetState().failed;
}

void IAPController::Init() {
    PurchaseStore& store = Store();
    store.Initialize();
    AttachHandlers();
    // The ready handler was attached only after Initialize, so a store that came up during that
    // call would have been missed. These two calls cover that case; a store that comes up later is
    // handled by OnStoreReady.
    ApplyNoAds();
    CheckSubscriptionActive();
}

void IAPController::AttachHandlers() {
    State& state = GetState();
    PurchaseStore& store = Store();
    // Keyed by the state, so attaching twice leaves one of each.
    store.PurchaseCompleted.Add(&state, 0,
                                [](const std::string& n) { PurchaseCompletedHandler(n); });
    store.PurchaseFailed.Add(
        &state, 0, [](const std::string& n, const std::string& r) { PurchaseFailedHandler(n, r); });
    store.RestoreCompleted.Add(&state, 0, [] { RestoreCompletedHandler(); });
    store.RestoreFailed.Add(&state, 0, [](const std::string& r) { RestoreFailedHandler(r); });
    store.OnInitialized.Add(&state, 0, [] { OnStoreReady(); });
    state.attached = true;
}

void IAPController::DetachHandlers() {
    State& state = GetState();
    if (!state.attached) return;
    PurchaseStore& store = Store();
    store.PurchaseCompleted.RemoveAll(&state);
    store.PurchaseFailed.RemoveAll(&state);
    store.RestoreCompleted.RemoveAll(&state);
    store.RestoreFailed.RemoveAll(&state);
    store.OnInitialized.RemoveAll(&state);
    state.attached = false;
}

void IAPController::Update() {
    State& state = GetState();
    // Unscaled time keeps the retry running while game time is slowed or paused. The countdown
    // restarts in full whether or not the store is up, so Initialize is attempted at most once per
    // interval.
    state.delaytick -= static_cast<float>(Eng().UnscaledDeltaTime());
    if (state.delaytick > 0) return;
    state.delaytick = kRetrySeconds;
    if (!Store().IsInitialized()) Store().Initialize();
}

bool IAPController::Initialized() {
    return Store().IsInitialized();
}

// Returns no result: the outcome reaches listeners through PurchaseCompleted or PurchaseFailed.
// When the store is not up, PurchaseFailed is raised before this call returns.
void IAPController::PurchaseProduct(const std::string& Product) {
    Log("IAP. PurchaseProduct" + Product);
    const bool ready = Initialized();
    Log("IAP. EM_PurchaseProduct " + Product + " Init: " + engine::Logger::Bool(ready));
    if (ready) {
        Store().Purchase(Product);
        return;
    }
    // Nobody would ever hear of it otherwise: the shop would wait for ever.
    PurchaseFailedHandler(Product, "Store not initialised");
}

void IAPController::PurchaseNoAds() {
    Log(std::string("IAP. PurchaseNoAds") + NoAdsPurchase);
    PurchaseProduct(NoAdsPurchase);
}

void IAPController::RestorePurchases() {
    Log("IAP. RestorePurchases");
    Store().RestorePurchases();
}

std::optional<std::map<std::string, std::string>> IAPController::EM_GetProductLocalizedData(
    const std::string& Product) {
    const engine::platform::Product* product = Store().FindProduct(Product);
    // An unknown product and one whose price has not arrived are treated alike, so a caller that
    // gets a map can rely on a non-empty Price.
    if (product == nullptr || product->price.empty()) return std::nullopt;
    return std::map<std::string, std::string>{{"Title", product->title},
                                              {"Description", product->description},
                                              {"Price", product->price},
                                              {"isoCountryCode", product->currencyCode}};
}

bool IAPController::IsOwned(const std::string& Product) {
    return Store().IsOwned(Product);
}

void IAPController::CheckSubscriptionActive() {
    PurchaseStore& store = Store();
    // Returning here leaves VIP as it was. Going on would find no active subscription and take VIP
    // away just because the store is not up yet.
    if (!store.IsInitialized()) {
        Log("IAP. CheckSubscriptionActive: the store is not initialised yet");
        return;
    }
    bool active = false;
    for (const auto& product : store.Catalogue()) {
        if (product.type != ProductType::Subscription) continue;
        const auto info = store.GetSubscriptionInfo(product.name);
        if (!info) {
            Log("The subscription information of this product could not be retrieved.");
            continue;
        }
        Log("Product ID: " + info->productId);
        Log("Purchase Date: " + DateText(info->purchaseDateUtcMs));
        Log(std::string("Is Subscribed: ") + TristateText(info->isSubscribed));
        Log(std::string("Is Expired: ") + TristateText(info->isExpired));
        Log(std::string("Is Cancelled: ") + TristateText(info->isCancelled));
        Log(std::string("Is FreeTrial: ") + TristateText(info->isFreeTrial));
        Log(std::string("Is Auto Renewing: ") + TristateText(info->isAutoRenewing));
        Log("Remaining Time: " + Number(info->remainingSeconds));
        Log(std::string("Is Introductory Price Period: ") +
            TristateText(info->isIntroductoryPricePeriod));
        Log("Introductory Price Period: " + info->introductoryPricePeriod);
        Log("Introductory Price Period Cycles: " + std::to_string(info->introductoryPriceCycles));
        Log("Introductory Price: " + info->introductoryPrice);
        Log("Expire Date: " + DateText(info->expireDateUtcMs));
        // A subscription that will renew is still the player's, whatever else the store says.
        using engine::platform::Tristate;
        // Only a definite True counts. Subscribed False with renewing True still gives VIP 1,
        // while False or an undecided value in both leaves this product out. One active product is
        // enough, since nothing sets the flag back.
        if (info->isSubscribed == Tristate::True || info->isAutoRenewing == Tristate::True)
            active = true;
    }
    // Written on each completed check, so a subscription that has lapsed sets VIP back to 0.
    UserController::SetItemAmount(active ? 1 : 0, 0, "VIP");
}

std::vector<PendingPurchase> IAPController::PendingGrants() {
    std::vector<PendingPurchase> grants;
    const int granted = GrantedUpTo();
    for (const PendingPurchase& purchase : Store().PendingPurchases()) {
        // Ids are compared with one mark, not a list: with the mark at 7, pending 6 is finished
        // here and 8 is returned for granting. This needs ids that grow and grants made in
        // ascending order, because marking 9 first would make 8 count as granted.
        if (static_cast<int64_t>(purchase.id) <= granted) {
            // Granted and saved before the game stopped; only the store had not heard.
            Log("IAP. " + purchase.product + " was granted already");
            Store().FinishPurchase(purchase.id);
            continue;
        }
        grants.push_back(purchase);
    }
    return grants;
}

// Call it once the goods are in the profile and before saving, so both are stored together. The
// mark only rises: marking 5 when it stands at 7 changes nothing.
void IAPController::MarkGranted(const PendingPurchase& purchase) {
    if (static_cast<int64_t>(purchase.id) > GrantedUpTo())
        UserController::SetItemAmount(static_cast<int>(purchase.id), 0, kGrantedItem);
}

// Tells the store the purchase is done with. It belongs after the save, because until then the
// pending entry is what brings the purchase back after a stop.
void IAPController::FinishGrant(const PendingPurchase& purchase) {
    Store().FinishPurchase(purchase.id);
}

void IAPController::PurchaseCompletedHandler(const std::string& name) {
    // Listeners run first, so during this event NOADS may not be set yet.
    PurchaseCompleted().Invoke(name);
    // The no-ads purchase grants nothing more: it is granted here, wherever it was bought.
    if (name == NoAdsPurchase) {
        AdsController::RemoveAds();
        // NOADS is already 1 by now, so this call only finishes the pending entry, provided the
        // store reports the product as owned.
        ApplyNoAds();
    }
}

// Listeners receive only the product name; the reason goes no further than the log.
void IAPController::PurchaseFailedHandler(const std::string& name, const std::string& reason) {
    Log("IAP. Purchase failed: " + name + " (" + reason + ")");
    PurchaseFailed().Invoke(name);
}

void IAPController::RestoreCompletedHandler() {
    Log("All purchases have been restored successfully.");
    // A restore can bring back a subscription, so VIP is worked out again.
    CheckSubscriptionActive();
}

// Raises no event, so a failed restore shows up only in the log.
void IAPController::RestoreFailedHandler(const std::string& reason) {
    Log("The purchase restoration has failed.");
    Eng().Log().Warning("IAP. " + reason);
}

}  // namespace Zalvo

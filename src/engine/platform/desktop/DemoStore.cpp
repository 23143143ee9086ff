/*
 * Runs a simulated in-app store whose purchases are confirmed in an overlay and whose state is
 * saved as JSON. A purchase opens the overlay and stays the single active attempt until a button
 * press or the back action reaches Finish, which records the result and queues its event. Store
 * events are raised from queued actions that Tick runs, so callers don't receive them inside their
 * own call. Ownership, subscriptions and pending purchases are loaded in the constructor and saved
 * after each change. Subscription dates follow the wall clock, while queued delays follow the
 * seconds passed to Tick.
 */
#include "engine/platform/desktop/DemoStore.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <sstream>

#include "engine/core/Text.h"
#include "engine/platform/desktop/OverlayKit.h"
#include "engine/storage/Settings.h"

namespace engine::platform::desktop {

using namespace overlay;

namespace {
constexpr const char* kTag = "[DemoStore]";

// The date is in UTC, with the time of day dropped: 86400000 ms becomes 86400 s and gives
// "1970-01-02".
std::string DateText(double utcMs) {
    const std::time_t seconds = static_cast<std::time_t>(utcMs / 1000.0);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &tm);
    return buffer;
}

// Absent sections pass, because Load has a default for each, but one malformed entry rejects the
// whole state. Load reads the entries without further checks, so a new field it relies on must be
// checked here too.
bool ValidState(const Json& state) {
    if (state.contains("owned")) {
        if (!state["owned"].is_array()) return false;
        for (const auto& name : state["owned"])
            if (!name.is_string()) return false;
    }
    if (state.contains("subscriptions")) {
        if (!state["subscriptions"].is_object()) return false;
        for (const auto& [name, sub] : state["subscriptions"].items()) {
            // A missing key yields a null Json, which fails the type test, so absent and mistyped
            // fields are both rejected here.
            if (!sub.is_object() || !sub.value("purchased_ms", Json()).is_number() ||
                !sub.value("expires_ms", Json()).is_number() ||
                !sub.value("auto_renewing", Json()).is_boolean() ||
                !sub.value("cancelled", Json()).is_boolean())
                return false;
        }
    }
    if (state.contains("pending")) {
        if (!state["pending"].is_array()) return false;
        for (const auto& entry : state["pending"])
            if (!entry.is_object() || !entry.value("id", Json()).is_number_unsigned() ||
                !entry.value("product", Json()).is_string())
                return false;
    }
    // Unsigned means a whole number of zero or more: -1 and 1.5 are both refused.
    if (state.contains("next_id") && !state["next_id"].is_number_unsigned()) return false;
    return true;
}
}  // namespace

DemoStoreSettings DemoStoreSettings::FromSettings(const Settings& settings, Logger& log) {
    DemoStoreSettings s;
    s.initializeDelay = settings.GetDoubleIn("store_initialize_delay_seconds", s.initializeDelay, 0,
                                             kMaxDelaySeconds, log);
    s.subscriptionPeriod =
        settings.GetDoubleIn("store_subscription_period_seconds", s.subscriptionPeriod,
                             kMinPeriodSeconds, kMaxPeriodSeconds, log);
    std::stringstream names(settings.GetString("store_products"));
    std::string entry;
    // Names are trimmed and empty ones skipped, so "removeads, ,tier1" gives two products, read
    // from keys such as "store_removeads_type" and "store_tier1_type".
    while (std::getline(names, entry, ',')) {
        const std::string name(text::Trim(entry));
        if (name.empty()) continue;
        const std::string prefix = "store_" + name + "_";
        const auto type = ProductTypeFromText(settings.GetString(prefix + "type"));
        if (!type) {
            log.Warning(std::string(kTag) + " product " + name + " has no known type; left out");
            continue;
        }
        // The title falls back to the product name, so the overlay's question still names
        // something when no title is configured.
        s.catalogue.push_back({name, *type, settings.GetString(prefix + "title", name),
                               settings.GetString(prefix + "description"),
                               settings.GetString(prefix + "price"),
                               settings.GetString(prefix + "currency")});
    }
    return s;
}

DemoStore::DemoStore(Logger& log, const Clock& clock, std::function<DataDir&()> data,
                     std::function<ui::Canvas&()> canvas, DemoStoreSettings settings,
                     overlay::BackProvider back)
    : log_(log),
      clock_(clock),
      canvas_(std::move(canvas)),
      settings_(std::move(settings)),
      file_(std::move(data), log, kFileName, kTag),
      back_(std::move(back)) {
    // Settings and file must be ready before this point. Renewing right after loading brings
    // subscriptions up to date before a caller can ask about ownership, and the file is written
    // only if a date moved.
    Load();
    if (Renew()) Save();
}

DemoStore::~DemoStore() {
    // The overlay's buttons and back action call into this object, so the overlay is dismissed
    // before the members go.
    CloseOverlay();
}

void DemoStore::Load() {
    const auto state = file_.Load(ValidState);
    if (!state) return;
    for (const auto& name : state->value("owned", Json::array()))
        owned_.insert(name.get<std::string>());
    // Kept in a named variable because items() only refers to its Json; called on a temporary, it
    // would leave the loop reading a destroyed object.
    const Json subscriptions = state->value("subscriptions", Json::object());
    for (const auto& [name, sub] : subscriptions.items())
        subscriptions_[name] = {sub["purchased_ms"].get<double>(), sub["expires_ms"].get<double>(),
                                sub["auto_renewing"].get<bool>(), sub["cancelled"].get<bool>()};
    for (const auto& entry : state->value("pending", Json::array()))
        pending_.push_back({entry["id"].get<uint64_t>(), entry["product"].get<std::string>()});
    nextPurchaseId_ = state->value("next_id", uint64_t{1});
    // The next id must lie above every pending one, or FinishPurchase could remove two purchases
    // at once. With a stored next_id of 3 and a pending id of 7, the next purchase gets 8.
    for (const auto& entry : pending_) nextPurchaseId_ = std::max(nextPurchaseId_, entry.id + 1);
}

void DemoStore::Save() {
    Json state = Json::object();
    state["owned"] = Json::array();
    for (const auto& name : owned_) state["owned"].push_back(name);
    state["subscriptions"] = Json::object();
    for (const auto& [name, sub] : subscriptions_)
        state["subscriptions"][name] = {{"purchased_ms", sub.purchasedMs},
                                        {"expires_ms", sub.expiresMs},
                                        {"auto_renewing", sub.autoRenewing},
                                        {"cancelled", sub.cancelled}};
    state["pending"] = Json::array();
    for (const auto& entry : pending_)
        state["pending"].push_back({{"id", entry.id}, {"product", entry.product}});
    // Stored separately from the pending list so that ids of purchases already finished aren't
    // handed out again after a restart.
    state["next_id"] = nextPurchaseId_;
    file_.Save(state);
}

void DemoStore::FinishPurchase(uint64_t id) {
    const auto before = pending_.size();
    // An id that is unknown or already finished removes nothing, and the file is then left alone.
    std::erase_if(pending_, [id](const PendingPurchase& p) { return p.id == id; });
    if (pending_.size() != before) Save();
}

// Cancelled subscriptions have autoRenewing off, so they are passed over and simply lapse. The
// caller saves when this returns true.
bool DemoStore::Renew() {
    const double period = settings_.subscriptionPeriod * 1000.0;
    // Settings can be built without FromSettings and its limits, so a zero period is stopped here
    // before the division below.
    if (period <= 0) return false;
    const double now = NowMs();
    bool changed = false;
    for (auto& [name, sub] : subscriptions_) {
        if (!sub.autoRenewing || now < sub.expiresMs) continue;
        // Every period that ended while the game was closed renewed on its own.
        const double periods = std::floor((now - sub.expiresMs) / period) + 1;
        // The new end always lies after now. With a 30-day period that ended 65 days ago, floor(65
        // / 30) + 1 = 3 periods are added, ending 25 days ahead; exactly at the end, one period is
        // added.
        sub.expiresMs += periods * period;
        changed = true;
        log_.Log(std::string(kTag) + " subscription " + name + " renewed until " +
                 DateText(sub.expiresMs));
    }
    return changed;
}

void DemoStore::Initialize() {
    if (initialized_ || initializing_) return;
    initializing_ = true;
    queue_.Post(
        [this] {
            // Both flags change before the event, so a handler can already call Purchase. Even
            // with a delay of 0 this waits for the next Tick.
            initializing_ = false;
            initialized_ = true;
            log_.Log(std::string(kTag) + " initialised (demo store: no real purchases)");
            OnInitialized.Invoke();
        },
        settings_.initializeDelay);
}

// The pointer refers into the catalogue held by the settings. If a name occurs twice, the first
// entry is returned.
const Product* DemoStore::FindProduct(std::string_view name) const {
    for (const auto& product : settings_.catalogue)
        if (product.name == name) return &product;
    return nullptr;
}

// A consumable is never owned, so it can be bought repeatedly. A subscription counts only while
// now is before its end; its record remains after that.
bool DemoStore::IsOwned(std::string_view name) const {
    const Product* product = FindProduct(name);
    if (!product) return false;
    if (product->type == ProductType::Subscription) {
        auto it = subscriptions_.find(std::string(name));
        return it != subscriptions_.end() && NowMs() < it->second.expiresMs;
    }
    return product->type == ProductType::NonConsumable && owned_.count(std::string(name)) != 0;
}

void DemoStore::Purchase(std::string_view productName) {
    // Copied because the queued failure runs after this call returns, when the caller's text may
    // be gone.
    const std::string name(productName);
    auto fail = [this, name](std::string reason) {
        log_.Warning(std::string(kTag) + " purchase of " + name + " failed: " + reason);
        queue_.Post([this, name, reason] { PurchaseFailed.Invoke(name, reason); });
    };
    if (!initialized_) return fail("Store not initialised");
    const Product* product = FindProduct(name);
    if (!product) return fail("Unknown product");
    // This refusal leaves the open attempt and its overlay untouched; asking_ still names the
    // first product.
    if (asking_) return fail("Another purchase is under way");
    asking_ = name;
    Ask ask = Ask::Buy;
    // A lapsed subscription isn't owned, so it gets the ordinary Buy question again.
    if (IsOwned(name))
        ask = product->type == ProductType::Subscription ? Ask::Subscribed : Ask::Owned;
    ShowOverlay(*product, ask);
}

void DemoStore::ShowOverlay(const Product& product, Ask ask) {
    ui::Image* scrim = MakeScrim(canvas_(), "PurchaseOverlay");
    overlay_ = scrim;
    // The back action takes the same path as the Cancel button, so leaving that way also reports
    // an outcome.
    backGuard_ = BackGuard(
        back_, [this] { PressCancel(); }, "purchase");
    ui::Image* card = MakeCard(*scrim, 760);
    auto* tag =
        MakeLabel(*card, "Demo", "DEMO STORE - no real money is charged", 34, 40, 60, kWarm, false);
    tag->SetFontSize(34);
    std::string question;
    std::string detail = product.description;
    if (ask == Ask::Buy) {
        question = "Buy " + product.title + " for " + product.price + "?";
        if (product.type == ProductType::Subscription) {
            // The default period of 2592000 s divided by 86400 gives 30 days.
            const int days = static_cast<int>(std::lround(settings_.subscriptionPeriod / 86400.0));
            detail = "Renews every " + std::to_string(days) + " days until cancelled.";
        }
    } else if (ask == Ask::Owned) {
        question = "You already own " + product.title + ".";
    } else {
        // Indexing would insert a missing entry, but Subscribed is chosen only after IsOwned has
        // found this record.
        const Subscription& sub = subscriptions_[product.name];
        question = "You are subscribed to " + product.title + ".";
        detail = sub.autoRenewing ? "It renews on " + DateText(sub.expiresMs) + "."
                                  : "Cancelled: it ends on " + DateText(sub.expiresMs) + ".";
    }
    question_ = MakeLabel(*card, "Question", question, 58, 130, 200);
    MakeLabel(*card, "Detail", detail, 40, 340, 150, kInkSoft);
    const float y = 620;
    if (ask == Ask::Buy) {
        MakeButton(
            *card, "Cancel", "Cancel", {-210, y}, {360, 120}, [this] { PressCancel(); }, kQuiet,
            kInk);
        MakeButton(*card, "Confirm", "Confirm", {210, y}, {360, 120}, [this] { PressConfirm(); });
    } else if (ask == Ask::Subscribed && subscriptions_[product.name].autoRenewing) {
        // Keeping the subscription still goes through PressCancel, so the purchase attempt ends as
        // failed with "Already owned".
        MakeButton(
            *card, "Close", "Keep it", {-210, y}, {360, 120}, [this] { PressCancel(); }, kQuiet,
            kInk);
        MakeButton(
            *card, "CancelSubscription", "Cancel subscription", {210, y}, {360, 120},
            [this] { PressCancelSubscription(); }, kWarm);
    } else {
        // Reached for an owned product or a subscription already cancelled: there is nothing to
        // decide, only an attempt to close.
        MakeButton(*card, "Close", "OK", {0, y}, {360, 120}, [this] { PressCancel(); });
    }
}

std::string DemoStore::OverlayQuestion() const {
    auto* question = question_.Get();
    return question ? question->GetText() : std::string();
}

void DemoStore::CloseOverlay() {
    overlay::Dismiss(overlay_, backGuard_);
    question_.Reset();
}

// Every attempt that opened an overlay ends here. The name is copied before asking_ is cleared,
// and clearing it before the event is raised lets a handler start the next purchase.
void DemoStore::Finish(bool success, const std::string& reason) {
    if (!asking_) return;
    const std::string name = *asking_;
    asking_.reset();
    CloseOverlay();
    if (!success) {
        log_.Log(std::string(kTag) + " purchase of " + name + " failed: " + reason);
        queue_.Post([this, name, reason] { PurchaseFailed.Invoke(name, reason); });
        return;
    }
    const Product* product = FindProduct(name);
    if (product && product->type == ProductType::NonConsumable) owned_.insert(name);
    if (product && product->type == ProductType::Subscription) {
        const double now = NowMs();
        // Replaces any lapsed record: the period starts now, auto-renewing and not cancelled.
        subscriptions_[name] = {now, now + settings_.subscriptionPeriod * 1000.0, true, false};
    }
    // Kept before the game hears of it: a crash right after still has the purchase, pending
    // until the game says it has granted it.
    pending_.push_back({nextPurchaseId_++, name});
    Save();
    log_.Log(std::string(kTag) + " purchase of " + name + " completed");
    // Queued after the save, so a handler that calls FinishPurchase finds the entry in the pending
    // list.
    queue_.Post([this, name] { PurchaseCompleted.Invoke(name); });
}

bool DemoStore::PressConfirm() {
    // Confirming needs the overlay to be present, whereas PressCancel needs only an active
    // attempt.
    if (!asking_ || !overlay_) return false;
    if (IsOwned(*asking_)) return false;  // the overlay offers no purchase then
    Finish(true, "");
    return true;
}

bool DemoStore::PressCancel() {
    if (!asking_) return false;
    // The reason is worked out while asking_ still holds the product, since Finish clears it.
    Finish(false, IsOwned(*asking_) ? "Already owned" : "Purchase cancelled by the player");
    return true;
}

bool DemoStore::PressCancelSubscription() {
    if (!asking_) return false;
    auto it = subscriptions_.find(*asking_);
    if (it == subscriptions_.end() || !it->second.autoRenewing) return false;
    // Only renewal stops; expiresMs stays, so the product remains owned until that date.
    it->second.autoRenewing = false;
    it->second.cancelled = true;
    Save();
    log_.Log(std::string(kTag) + " subscription " + *asking_ + " cancelled; it ends on " +
             DateText(it->second.expiresMs));
    // The attempt began as a purchase, so it still needs its one outcome. This comes last because
    // the log line above reads asking_.
    Finish(false, "Already owned");
    return true;
}

void DemoStore::RestorePurchases() {
    queue_.Post([this] {
        // Checked when the action runs, not when restoring was requested, so an initialisation
        // that completes earlier in the same Tick is enough.
        if (!initialized_) {
            RestoreFailed.Invoke("Store not initialised");
            return;
        }
        for (const auto& product : settings_.catalogue)
            if (IsOwned(product.name)) PurchaseCompleted.Invoke(product.name);
        RestoreCompleted.Invoke();
    });
}

std::optional<SubscriptionInfo> DemoStore::GetSubscriptionInfo(std::string_view name) const {
    const Product* product = FindProduct(name);
    if (!product || product->type != ProductType::Subscription) return std::nullopt;
    auto it = subscriptions_.find(std::string(name));
    // A lapsed subscription still has a record and is reported as expired with 0 seconds left;
    // nullopt here means it was never bought.
    if (it == subscriptions_.end()) return std::nullopt;
    const Subscription& sub = it->second;
    const double now = NowMs();
    const bool running = now < sub.expiresMs;
    SubscriptionInfo info;
    info.productId = product->name;
    info.purchaseDateUtcMs = sub.purchasedMs;
    info.isSubscribed = running ? Tristate::True : Tristate::False;
    info.isExpired = running ? Tristate::False : Tristate::True;
    // Cancelled and subscribed can both be True: a cancelled subscription runs on to its end.
    info.isCancelled = sub.cancelled ? Tristate::True : Tristate::False;
    info.isFreeTrial = Tristate::False;
    info.isAutoRenewing = sub.autoRenewing ? Tristate::True : Tristate::False;
    info.remainingSeconds = running ? (sub.expiresMs - now) / 1000.0 : 0;
    info.isIntroductoryPricePeriod = Tristate::False;
    info.expireDateUtcMs = sub.expiresMs;
    return info;
}

void DemoStore::Tick(double realSeconds) {
    queue_.Run(realSeconds);
    renewCheck_ -= realSeconds;
    if (renewCheck_ <= 0) {
        // Renewal is checked on the first Tick and then about once a second, not every frame.
        // After a long pause one check is enough, because Renew adds all the missed periods
        // together.
        renewCheck_ = 1;
        if (Renew()) Save();
    }
}

}  // namespace engine::platform::desktop

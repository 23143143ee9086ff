/*
 * Keeps scheduled notifications in a JSON state file and delivers them by comparing their UTC fire
 * dates with the clock, once at construction and then on each Tick. A due entry is copied to the
 * delivered list; a one-off then leaves the pending list, while a repeating one stays there with a
 * later date. Changes to the lists, the id counter or the consent flag are saved by the method
 * that makes them. Events and the pending-list answer go through the post queue, so listeners hear
 * of them from Tick and not from inside the call that caused them.
 */
#include "engine/platform/desktop/DesktopNotifications.h"

#include <algorithm>
#include <cmath>

namespace engine::platform::desktop {

namespace {
constexpr const char* kTag = "[Notifications]";
constexpr size_t kMaxKept = 500;  // a runaway scheduler cannot grow the file without end
// A notification repeats at most once a minute: a tiny interval would fire every frame.
constexpr double kMinRepeatSeconds = 60;
// A longer interval is "never again" for a game; the cap keeps the next date a finite number (a
// date of infinity would be written as null, and the whole file would then read as damaged).
constexpr double kMaxRepeatSeconds = 10 * 366 * 86400.0;

// The order matters: value() needs an object, and the later n["..."] reads rely on the type checks
// before them. A missing key becomes a null Json and fails its type check. A repeat of 0 means a
// one-off; 30 is rejected, 60 passes.
bool ValidEntry(const Json& n) {
    return n.is_object() && n.value("id", Json()).is_string() &&
           n.value("title", Json()).is_string() && n.value("body", Json()).is_string() &&
           n.value("fire_ms", Json()).is_number() &&
           n.value("repeat_seconds", Json()).is_number() &&
           std::isfinite(n["fire_ms"].get<double>()) &&
           (n["repeat_seconds"].get<double>() == 0 ||
            n["repeat_seconds"].get<double>() >= kMinRepeatSeconds);
}

// Absent keys are accepted because Load has a default for them, but a single bad entry rejects the
// whole state.
bool ValidState(const Json& state) {
    for (const char* list : {"pending", "delivered"}) {
        if (!state.contains(list)) continue;
        if (!state[list].is_array()) return false;
        for (const auto& n : state[list])
            if (!ValidEntry(n)) return false;
    }
    if (state.contains("next_id") && !state["next_id"].is_number_integer()) return false;
    if (state.contains("consent") && !state["consent"].is_boolean()) return false;
    return true;
}

// Call only on an entry that passed ValidEntry, since the keys are read unchecked. An overlong
// repeat is shortened to the cap here instead of being rejected there.
PendingNotification FromJson(const Json& n) {
    return {n["id"].get<std::string>(),
            {n["title"].get<std::string>(), n["body"].get<std::string>()},
            n["fire_ms"].get<double>(),
            std::min(n["repeat_seconds"].get<double>(), kMaxRepeatSeconds)};
}

Json ToJson(const PendingNotification& n) {
    return {{"id", n.id},
            {"title", n.content.title},
            {"body", n.content.body},
            {"fire_ms", n.fireUtcMs},
            {"repeat_seconds", n.repeatSeconds}};
}
}  // namespace

// Load must come before DeliverDue, which works on the lists it fills. Passing false keeps what
// fell due while the game was closed from raising toasts; its delivered events wait in the queue
// for the first Tick.
DesktopNotifications::DesktopNotifications(Logger& log, const Clock& clock,
                                           std::function<DataDir&()> data, Toasts& toasts,
                                           Spawner spawn, bool desktopNotices)
    : log_(log),
      clock_(clock),
      file_(std::move(data), log, kFileName, kTag),
      toasts_(toasts),
      spawn_(std::move(spawn)),
      desktopNotices_(desktopNotices) {
    Load();
    DeliverDue(false);
}

void DesktopNotifications::Load() {
    const auto state = file_.Load(ValidState);
    if (!state) return;
    for (const auto& n : state->value("pending", Json::array())) pending_.push_back(FromJson(n));
    for (const auto& n : state->value("delivered", Json::array()))
        delivered_.push_back(FromJson(n));
    // A stored counter of zero or less starts again at 1.
    nextId_ = std::max<long long>(1, state->value("next_id", 1LL));
    consent_ = state->value("consent", true);
}

void DesktopNotifications::Save() {
    Json state = Json::object();
    state["next_id"] = nextId_;
    state["consent"] = consent_;
    state["pending"] = Json::array();
    for (const auto& n : pending_) state["pending"].push_back(ToJson(n));
    state["delivered"] = Json::array();
    for (const auto& n : delivered_) state["delivered"].push_back(ToJson(n));
    file_.Save(state);
}

// Bad input is repaired, not refused: a negative or non-finite delay becomes 0 and so is due at
// the next Tick, and a repeat of 5 becomes 60 seconds.
std::string DesktopNotifications::Schedule(const NotificationContent& content, double delaySeconds,
                                           double repeatSeconds) {
    if (!std::isfinite(delaySeconds) || delaySeconds < 0) delaySeconds = 0;
    if (!std::isfinite(repeatSeconds) || repeatSeconds < 0) repeatSeconds = 0;
    if (repeatSeconds > 0 && repeatSeconds < kMinRepeatSeconds) repeatSeconds = kMinRepeatSeconds;
    repeatSeconds = std::min(repeatSeconds, kMaxRepeatSeconds);
    // Ids never repeat, also across restarts, so a stale id cannot cancel a newer notification.
    const std::string id = std::to_string(nextId_++);
    pending_.push_back({id, content, NowMs() + delaySeconds * 1000.0, repeatSeconds});
    // Over the limit, the entry at the front goes, which is the one scheduled earliest and not
    // necessarily the one due first.
    if (pending_.size() > kMaxKept) pending_.erase(pending_.begin());
    Save();
    log_.Log(std::string(kTag) + " scheduled " + id + " in " +
             std::to_string(static_cast<long long>(delaySeconds)) + " s");
    return id;
}

// Touches pending entries only; an unknown or already delivered one-off id changes nothing and
// writes no file.
void DesktopNotifications::Cancel(const std::string& id) {
    const size_t before = pending_.size();
    std::erase_if(pending_, [&](const auto& n) { return n.id == id; });
    if (pending_.size() != before) Save();
}

void DesktopNotifications::CancelAll() {
    if (pending_.empty()) return;
    pending_.clear();
    Save();
}

void DesktopNotifications::ClearDelivered() {
    // Toasts are removed before the empty check because they are tracked separately from the
    // delivered list.
    for (const auto& [id, toast] : toastIds_) toasts_.Remove(toast);
    toastIds_.clear();
    if (delivered_.empty()) return;
    delivered_.clear();
    Save();
}

void DesktopNotifications::GetPending(
    std::function<void(const std::vector<PendingNotification>&)> done) {
    // The list is read when the queue runs, so the answer includes changes made after the call.
    queue_.Post([this, done = std::move(done)] {
        if (done) done(pending_);
    });
}

void DesktopNotifications::SetConsent(bool granted) {
    if (consent_ == granted) return;
    consent_ = granted;
    Save();
}

// Walks the list by index because entries may be erased on the way: i moves on only when the entry
// at i stays.
void DesktopNotifications::DeliverDue(bool running) {
    const double now = NowMs();
    bool changed = false;
    for (size_t i = 0; i < pending_.size();) {
        PendingNotification& n = pending_[i];
        if (n.fireUtcMs > now) {
            ++i;
            continue;
        }
        // A copy is needed: n is moved to its next date or erased below, and the delivered record
        // must keep the date that fell due.
        PendingNotification delivered = n;
        changed = true;
        if (n.repeatSeconds > 0) {
            // Occurrences missed while the game was closed collapse into one delivery.
            const double step = n.repeatSeconds * 1000.0;
            // Jumps to the first multiple of the step after now. With a 60 s repeat due at 0 ms
            // and now at 150000 ms, floor(2.5) + 1 = 3 steps give 180000 ms.
            n.fireUtcMs += (std::floor((now - n.fireUtcMs) / step) + 1) * step;
            // From a date so far back that the sum loses the steps (an edited or damaged file) it
            // would stay due and be delivered again every frame: the repeat starts anew from now.
            if (!(n.fireUtcMs > now)) n.fireUtcMs = now + step;
            ++i;
        } else {
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        delivered_.push_back(delivered);
        if (delivered_.size() > kMaxKept) delivered_.erase(delivered_.begin());
        log_.Log(std::string(kTag) + " delivered " + delivered.id);
        if (running) Announce(delivered);
        // Posted, not invoked, so a listener that schedules or cancels cannot change pending_
        // while this loop walks it.
        queue_.Post([this, delivered] { NotificationDelivered.Invoke(delivered); });
    }
    if (changed) Save();
}

void DesktopNotifications::Announce(const PendingNotification& n) {
    // The tap callback can run long after n is gone, so it captures its own copy of the id.
    const std::string id = n.id;
    const int toast = toasts_.Show(n.content.title, n.content.body, [this, id] {
        // A tapped toast is forgotten, so ClearDelivered will not try to remove it later.
        std::erase_if(toastIds_, [&](const auto& entry) { return entry.first == id; });
        queue_.Post([this, id] { LocalNotificationOpened.Invoke({id, true}); });
    });
    toastIds_.emplace_back(id, toast);
    if (desktopNotices_ && spawn_) {
        // "--" ends the options: a title starting with '-' stays a title.
        if (!spawn_(
                {"notify-send", "--app-name=Word Search", "--", n.content.title, n.content.body}))
            log_.Log(std::string(kTag) + " no desktop notification service; toast only");
    }
}

void DesktopNotifications::Tick(double realSeconds) {
    // Runs before the queue, so events for what falls due in this frame are already posted when
    // Run starts.
    DeliverDue(true);
    queue_.Run(realSeconds);
}

}  // namespace engine::platform::desktop

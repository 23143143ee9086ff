/*
 * Simulates scheduled notifications with in-memory lists and a clock that Tick advances. Schedule
 * adds to the pending list and Deliver moves entries on; the clock alone delivers nothing. Events
 * and GetPending answers are queued and run from the next Tick, so callers never hear back inside
 * their own call.
 */
#include "engine/platform/scripted/ScriptedNotifications.h"

#include <algorithm>
#include <utility>

namespace engine::platform::scripted {

void ScriptedNotifications::Initialize() {
    ++initializeCalls;
    if (initializeSucceeds) initialized_ = true;
}

std::string ScriptedNotifications::Schedule(const NotificationContent& content, double delaySeconds,
                                            double repeatSeconds) {
    const std::string id = "scripted-" + std::to_string(nextId_++);
    schedules.push_back({id, content, delaySeconds, repeatSeconds});
    // The fire time is in milliseconds on this layer's own clock: at now_ 10 with a delay of 5 it
    // is 15000.
    pending_.push_back({id, content, (now_ + delaySeconds) * 1000.0, repeatSeconds});
    return id;
}

void ScriptedNotifications::Cancel(const std::string& id) {
    cancels.push_back(id);
    std::erase_if(pending_, [&](const auto& n) { return n.id == id; });
}

void ScriptedNotifications::CancelAll() {
    ++cancelAllCalls;
    pending_.clear();
}

void ScriptedNotifications::ClearDelivered() {
    ++clearDeliveredCalls;
    delivered_.clear();
}

void ScriptedNotifications::GetPending(
    std::function<void(const std::vector<PendingNotification>&)> done) {
    // The list is read when the tick runs, so a Schedule or Cancel made in between shows in the
    // answer.
    queued_.push_back([this, done = std::move(done)] {
        if (done) done(pending_);
    });
}

bool ScriptedNotifications::Deliver(const std::string& id) {
    auto it =
        std::find_if(pending_.begin(), pending_.end(), [&](const auto& n) { return n.id == id; });
    if (it == pending_.end()) return false;
    // Copied before the entry changes, so the delivered record keeps the fire time that was due. A
    // repeating entry stays pending, moved on by one interval: a repeat of 60 adds 60000.
    PendingNotification delivered = *it;
    if (it->repeatSeconds > 0)
        it->fireUtcMs += it->repeatSeconds * 1000.0;
    else
        pending_.erase(it);
    delivered_.push_back(delivered);
    queued_.push_back([this, delivered] { NotificationDelivered.Invoke(delivered); });
    return true;
}

void ScriptedNotifications::Open(const std::string& actionId, bool appInForeground, bool remote) {
    queued_.push_back([this, opened = OpenedNotification{actionId, appInForeground}, remote] {
        (remote ? RemoteNotificationOpened : LocalNotificationOpened).Invoke(opened);
    });
}

void ScriptedNotifications::Tick(double realSeconds) {
    now_ += realSeconds;
    // The queue is emptied before anything runs, so an action queued by a callback waits for the
    // next tick and cannot upset this loop.
    auto queued = std::move(queued_);
    queued_.clear();
    for (auto& action : queued) action();
}

}  // namespace engine::platform::scripted

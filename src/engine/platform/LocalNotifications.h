#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine::platform {

struct NotificationContent {
    std::string title;
    std::string body;
};

struct PendingNotification {
    std::string id;
    NotificationContent content;
    double fireUtcMs = 0;      // next time it falls due
    double repeatSeconds = 0;  // 0: once
};

// A notification the player opened (or that the layer hands over as opened).
struct OpenedNotification {
    std::string actionId;  // the id Schedule returned
    bool appInForeground = false;
};

// Local notifications: scheduled with a delay, kept across restarts, delivered when due.
// Opened notifications are handed to the game through LocalNotificationOpened from a tick, so a
// notification that opened the game reaches the handlers the game attaches at start.
class LocalNotifications {
  public:
    virtual ~LocalNotifications() = default;

    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    // Returns the new notification's id. repeatSeconds > 0 repeats it at that interval.
    virtual std::string Schedule(const NotificationContent& content, double delaySeconds,
                                 double repeatSeconds = 0) = 0;
    // An id that is not pending is ignored.
    virtual void Cancel(const std::string& id) = 0;
    virtual void CancelAll() = 0;
    // Forgets the notifications already delivered (and takes down their toasts).
    virtual void ClearDelivered() = 0;
    // The pending list, answered from a later tick.
    virtual void GetPending(std::function<void(const std::vector<PendingNotification>&)> done) = 0;
    // The pending list now (diagnostics and tests).
    virtual std::vector<PendingNotification> Pending() const = 0;
    // Delivered and not cleared, oldest first.
    virtual std::vector<PendingNotification> Delivered() const = 0;

    // Data-privacy consent of the notification package.
    virtual void SetConsent(bool granted) = 0;
    virtual bool Consent() const = 0;

    virtual void Tick(double realSeconds) = 0;

    Event<const OpenedNotification&> LocalNotificationOpened;
    Event<const OpenedNotification&> RemoteNotificationOpened;
    // A notification fell due (while running, or while the game was closed: at the next start).
    Event<const PendingNotification&> NotificationDelivered;
};

}  // namespace engine::platform

#pragma once

#include <string>
#include <vector>

#include "engine/platform/LocalNotifications.h"

namespace engine::platform::scripted {

// Local notifications for tests: pending and delivered lists held in memory, time moved by the
// test (Deliver, Open), calls recorded.
class ScriptedNotifications final : public LocalNotifications {
  public:
    struct ScheduleCall {
        std::string id;
        NotificationContent content;
        double delaySeconds;
        double repeatSeconds;
    };

    bool initializeSucceeds = true;
    int initializeCalls = 0;
    int clearDeliveredCalls = 0;
    int cancelAllCalls = 0;
    std::vector<ScheduleCall> schedules;
    std::vector<std::string> cancels;

    // Moves a pending notification to delivered (NotificationDelivered from the next tick).
    bool Deliver(const std::string& id);
    // The player opens it: LocalNotificationOpened (or RemoteNotificationOpened) from the next
    // tick.
    void Open(const std::string& actionId, bool appInForeground = true, bool remote = false);

    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    std::string Schedule(const NotificationContent& content, double delaySeconds,
                         double repeatSeconds = 0) override;
    void Cancel(const std::string& id) override;
    void CancelAll() override;
    void ClearDelivered() override;
    void GetPending(std::function<void(const std::vector<PendingNotification>&)> done) override;
    std::vector<PendingNotification> Pending() const override { return pending_; }
    std::vector<PendingNotification> Delivered() const override { return delivered_; }
    void SetConsent(bool granted) override { consent_ = granted; }
    bool Consent() const override { return consent_; }
    void Tick(double realSeconds) override;

  private:
    std::vector<PendingNotification> pending_;
    std::vector<PendingNotification> delivered_;
    std::vector<std::function<void()>> queued_;
    double now_ = 0;  // seconds since the layer was made, for fire times
    int nextId_ = 1;
    bool initialized_ = false;
    bool consent_ = true;
};

}  // namespace engine::platform::scripted

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/PostQueue.h"
#include "engine/platform/desktop/ProcessSpawner.h"
#include "engine/platform/desktop/StateFile.h"
#include "engine/platform/desktop/Toasts.h"

namespace engine::platform::desktop {

// Local notifications on the desktop, kept in "notifications.json". One that falls due while the
// game runs shows as a toast (tapping it opens it) and, when the session has a freedesktop
// notification service, as a desktop notification too. One that fell due while the game was
// closed counts as delivered when the layer starts.
class DesktopNotifications final : public LocalNotifications {
  public:
    static constexpr const char* kFileName = "notifications.json";

    // `desktopNotices` false never starts the notification sender.
    DesktopNotifications(Logger& log, const Clock& clock, std::function<DataDir&()> data,
                         Toasts& toasts, Spawner spawn, bool desktopNotices);

    void Initialize() override { initialized_ = true; }
    bool IsInitialized() const override { return initialized_; }
    std::string Schedule(const NotificationContent& content, double delaySeconds,
                         double repeatSeconds = 0) override;
    void Cancel(const std::string& id) override;
    void CancelAll() override;
    void ClearDelivered() override;
    void GetPending(std::function<void(const std::vector<PendingNotification>&)> done) override;
    std::vector<PendingNotification> Pending() const override { return pending_; }
    std::vector<PendingNotification> Delivered() const override { return delivered_; }
    void SetConsent(bool granted) override;
    bool Consent() const override { return consent_; }
    void Tick(double realSeconds) override;

  private:
    void Load();
    void Save();
    // Moves what fell due to delivered; `running` shows toasts and desktop notices for them.
    void DeliverDue(bool running);
    void Announce(const PendingNotification& notification);
    double NowMs() const { return clock_.UtcNowMilliseconds(); }

    Logger& log_;
    const Clock& clock_;
    StateFile file_;
    Toasts& toasts_;
    Spawner spawn_;
    bool desktopNotices_;
    std::vector<PendingNotification> pending_;
    std::vector<PendingNotification> delivered_;
    std::vector<std::pair<std::string, int>> toastIds_;  // notification id -> toast
    PostQueue queue_;
    long long nextId_ = 1;
    bool consent_ = true;
    bool initialized_ = false;
};

}  // namespace engine::platform::desktop

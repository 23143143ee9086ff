#pragma once

#include <map>
#include <string>

#include "engine/core/Event.h"

namespace Zalvo {

// The game's local notifications: schedules a reminder under a name and keeps the notification's
// id in the profile under that name, cancels, clears delivered ones and tells the game which
// reminder the player opened. State lives in the current engine.
class NotificationsController {
  public:
    // A repeating notification comes back once a day.
    static constexpr double kRepeatSeconds = 86400;

    // Initialises the notification layer when needed, then logs what is pending.
    static void Init();
    // The opened-notification handlers, attached while the bootstrap is enabled.
    static void Attach();
    static void Detach();

    // `content` holds "title" and "body" (a missing key gives an empty text); `delay` and
    // `repeat` are seconds, a `repeat` above 0 repeating it daily. The id is kept under `name`;
    // `bSetTimer` also starts the profile timer `name`.
    static void ScheduleLocalNotification(const std::string& name,
                                          const std::map<std::string, std::string>& content,
                                          double delay, double repeat, bool bSetTimer);
    // An id that is not pending is ignored.
    static void CancelPendingLocalNotification(const std::string& id);
    static void CancelAllPendingLocalNotifications();
    static void CancelAllNotificationsLocal();

    // The player's data-privacy choice for the notification layer.
    static void SetConsent(bool granted);

    // The reminder's name, raised when the player opens it.
    static engine::Event<const std::string&>& LocalNotificationOpened();
    static engine::Event<const std::string&>& RemoteNotificationOpened();
};

}  // namespace Zalvo

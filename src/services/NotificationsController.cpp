/*
 * Carries reminders between the platform's notification layer and profile 0. Scheduling hands the
 * text to the layer and stores the returned id in the profile under the reminder's name. When a
 * notification is opened, the handlers subscribed in Attach look that name up again, drop the
 * entry and raise the local or remote event with it. The events and both subscriptions share one
 * State in the current engine.
 */
#include "services/NotificationsController.h"

#include "engine/Engine.h"
#include "engine/core/Subscription.h"
#include "engine/platform/PlatformServices.h"
#include "profile/UserController.h"

namespace Zalvo {

namespace {

using engine::platform::LocalNotifications;
using engine::platform::OpenedNotification;

// Detach resets the two subscriptions but leaves the events, so the game's listeners stay
// registered across a Detach and a new Attach.
struct State {
    engine::Event<const std::string&> localOpened;
    engine::Event<const std::string&> remoteOpened;
    engine::Subscription localHandler;
    engine::Subscription remoteHandler;
};

State& GetState() {
    return engine::Engine::Get().Slot<State>();
}

LocalNotifications& Layer() {
    return engine::Engine::Get().Platform().Notifications();
}

engine::Logger& Log() {
    return engine::Engine::Get().Log();
}

const char* Bool(bool value) {
    return engine::Logger::Bool(value);
}

std::string Field(const std::map<std::string, std::string>& content, const char* key) {
    const auto found = content.find(key);
    return found == content.end() ? std::string() : found->second;
}

void LogPending() {
    Layer().GetPending([](const std::vector<engine::platform::PendingNotification>& pending) {
        // The list arrives through a callback and Log() goes through the current engine, so with
        // no engine the list is dropped.
        if (engine::Engine::Current() == nullptr) return;
        for (const auto& request : pending) {
            Log().Log("Notification request ID: " + request.id);
            Log().Log("Notification title: " + request.content.title);
            Log().Log("Notification body: " + request.content.body);
        }
    });
}

// The profile is saved before the event is raised, so a listener already finds the reminder gone
// from it. Without a profile or a matching id the name stays empty, and the event is raised all
// the same.
void Opened(const OpenedNotification& opened, bool remote) {
    if (!opened.actionId.empty()) Log().Log("Action ID: " + opened.actionId);
    Log().Log(std::string("Is app in foreground: ") + Bool(opened.appInForeground));
    if (!remote) Layer().ClearDelivered();
    std::string name;
    if (User* user = UserController::GetUser(0)) {
        name = user->GetNotificationFromID(opened.actionId);
        if (!name.empty()) {
            user->RemoveNotification(name);
            UserController::Save();
        }
    }
    State& state = GetState();
    (remote ? state.remoteOpened : state.localOpened).Invoke(name);
}

}  // namespace

void NotificationsController::Init() {
    LocalNotifications& layer = Layer();
    const bool wasInitialized = layer.IsInitialized();
    Log().Warning(std::string("Zalvo.NOTIFICATIONS INITIALIZED.") + Bool(wasInitialized));
    if (!wasInitialized) {
        layer.Initialize();
        Log().Warning(std::string("Zalvo.NOTIFICATIONS INITIALIZED.") + Bool(wasInitialized));
        // The layer is asked again after Initialize, so a start that did not succeed skips both
        // the clearing and the pending list.
        if (layer.IsInitialized()) layer.ClearDelivered();
    }
    if (layer.IsInitialized()) LogPending();
}

void NotificationsController::Attach() {
    State& state = GetState();
    LocalNotifications& layer = Layer();
    state.localHandler = layer.LocalNotificationOpened.Subscribe(
        [](const OpenedNotification& opened) { Opened(opened, false); });
    state.remoteHandler = layer.RemoteNotificationOpened.Subscribe(
        [](const OpenedNotification& opened) { Opened(opened, true); });
}

void NotificationsController::Detach() {
    State& state = GetState();
    state.localHandler = {};
    state.remoteHandler = {};
}

void NotificationsController::ScheduleLocalNotification(
    const std::string& name, const std::map<std::string, std::string>& content, double delay,
    double repeat, bool bSetTimer) {
    const engine::platform::NotificationContent message{Field(content, "title"),
                                                        Field(content, "body")};
    // Only the sign of `repeat` counts: 3600 still repeats every 86400 seconds, while 0 or less
    // schedules a single notification.
    const std::string id = repeat > 0 ? Layer().Schedule(message, delay, kRepeatSeconds)
                                      : Layer().Schedule(message, delay);
    User* user = UserController::GetUser(0);
    // The layer has already been asked to schedule at this point, so a missing profile costs only
    // the stored id and the timer.
    if (user == nullptr) {
        Log().Warning("[NotificationsController] No profile to keep the notification " + name);
        return;
    }
    // With an empty id, an entry already kept under this name stays as it is.
    if (!id.empty()) user->SetNotificationID(name, id);
    if (bSetTimer) user->SetTimerStartDate(name);
    UserController::Save();
}

void NotificationsController::CancelPendingLocalNotification(const std::string& id) {
    if (!id.empty()) Layer().Cancel(id);
}

void NotificationsController::CancelAllPendingLocalNotifications() {
    Layer().CancelAll();
}

void NotificationsController::CancelAllNotificationsLocal() {
    Layer().CancelAll();
}

void NotificationsController::SetConsent(bool granted) {
    Layer().SetConsent(granted);
}

engine::Event<const std::string&>& NotificationsController::LocalNotificationOpened() {
    return GetState().localOpened;
}

engine::Event<const std::string&>& NotificationsController::RemoteNotificationOpened() {
    return GetState().remoteOpened;
}

}  // namespace Zalvo

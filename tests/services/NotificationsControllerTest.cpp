/*
 * Tests the notifications controller against a scripted layer: start-up, scheduling, cancelling,
 * consent and opened reminders. Scheduling passes the texts and times to the layer and keeps the
 * returned id in the user under the reminder's name. Opening goes the other way: the id leads back
 * to the name, which is announced to the local or remote listeners and then forgotten. Opened
 * notifications reach the controller only while it is attached, so the rig attaches it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/platform/scripted/ScriptedNotifications.h"
#include "profile/UserController.h"
#include "services/NotificationsController.h"

namespace Zalvo {
namespace {

using engine::testing::TestEngine;

struct Rig {
    // The body runs after all members are built, so the engine t is in place although it is
    // declared last.
    Rig() {
        UserController::Init();
        NotificationsController::Attach();
    }
    // Looked up on each call, because a restart replaces the layer and a stored reference would
    // point to the old one.
    engine::platform::scripted::ScriptedNotifications& layer() {
        return *t.Platform().notifications;
    }
    User& user() { return *UserController::GetUser(0); }
    TestEngine t;
};

TEST(NotificationsInit, InitialisesClearsDeliveredAndLogsWhatIsPending) {
    Rig r;
    r.layer().Initialize();
    const std::string id = r.layer().Schedule({"Gift", "Come back"}, 600);
    // A fresh layer, as at a start: the old one's list is gone, so schedule on the new one.
    r.t.Restart();
    UserController::Init();
    r.layer().initializeSucceeds = true;
    NotificationsController::Init();
    EXPECT_EQ(r.layer().initializeCalls, 1);
    EXPECT_EQ(r.layer().clearDeliveredCalls, 1);
    EXPECT_EQ(r.t.Log().Count("Zalvo.NOTIFICATIONS INITIALIZED.False"), 2);
    // Scheduled after Init() and still listed below, so the pending list is collected in a later
    // frame and not during the call.
    const std::string later = r.layer().Schedule({"Event", "Play again"}, 60);
    r.t.Step(2);
    EXPECT_TRUE(r.t.Log().Contains("Notification request ID: " + later));
    EXPECT_TRUE(r.t.Log().Contains("Notification title: Event"));
    EXPECT_TRUE(r.t.Log().Contains("Notification body: Play again"));

    // Already initialised: nothing is initialised or cleared again.
    NotificationsController::Init();
    // The count is still one, so the second Init() saw that the layer was running and left it
    // alone.
    EXPECT_EQ(r.layer().initializeCalls, 1);
    EXPECT_EQ(r.t.Log().Count("Zalvo.NOTIFICATIONS INITIALIZED.True"), 1);
    (void)id;
}

TEST(NotificationsInit, ALayerThatCannotStartListsNothing) {
    Rig r;
    r.layer().initializeSucceeds = false;
    // Gives the listing something to show, so the silence below comes from the failed start and
    // not from an empty list.
    r.layer().Schedule({"Gift", "Come back"}, 600);
    NotificationsController::Init();
    r.t.Step(2);
    EXPECT_EQ(r.layer().clearDeliveredCalls, 0);
    EXPECT_FALSE(r.t.Log().Contains("Notification request ID: "));
}

TEST(NotificationsSchedule, KeepsTheIdUnderTheNameAndStartsTheTimerWhenAsked) {
    Rig r;
    r.t.Clock().AdvanceSeconds(100);
    // The arguments are the name, the texts, the delay in seconds, the repeat setting and whether
    // to start the user's timer of that name.
    NotificationsController::ScheduleLocalNotification("dailygift", {{"title", "Gift"}}, 3600, 0,
                                                       true);
    // The repeat setting 1 does not reach the layer as one second: it becomes 24 * 60 * 60 =
    // 86400.
    NotificationsController::ScheduleLocalNotification(
        "specialoffer_a", {{"title", "Offer"}, {"body", "Ends soon"}}, 7200, 1, false);
    const auto& calls = r.layer().schedules;
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].content.title, "Gift");
    EXPECT_EQ(calls[0].content.body, "") << "a missing key gives an empty text";
    EXPECT_DOUBLE_EQ(calls[0].delaySeconds, 3600);
    EXPECT_DOUBLE_EQ(calls[0].repeatSeconds, 0);
    EXPECT_DOUBLE_EQ(calls[1].repeatSeconds, 86400) << "a repeat comes back daily";
    EXPECT_EQ(r.user().GetNotificationID("dailygift"), calls[0].id);
    EXPECT_EQ(r.user().GetNotificationID("specialoffer_a"), calls[1].id);
    EXPECT_TRUE(r.user().TimerExists("dailygift"));
    EXPECT_FALSE(r.user().TimerExists("specialoffer_a")) << "its caller starts that timer";

    // Cancelling an id that is not pending must change nothing; the size check below would show a
    // wrong removal.
    NotificationsController::CancelPendingLocalNotification("not-pending");
    NotificationsController::CancelPendingLocalNotification(calls[0].id);
    ASSERT_EQ(r.layer().Pending().size(), 1u);
    EXPECT_EQ(r.layer().Pending()[0].id, calls[1].id);
    NotificationsController::CancelAllPendingLocalNotifications();
    EXPECT_TRUE(r.layer().Pending().empty());

    // Consent goes straight through to the layer and can be given again after a refusal.
    NotificationsController::SetConsent(false);
    EXPECT_FALSE(r.layer().Consent());
    NotificationsController::SetConsent(true);
    EXPECT_TRUE(r.layer().Consent());
}

TEST(NotificationsOpened, TheOpenedReminderIsNamedAndForgotten) {
    struct Case {
        bool remote;
        int clears;  // delivered notifications cleared
    };
    // Opening a local reminder clears the delivered notifications, while opening a remote one
    // leaves them.
    for (const Case c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.remote ? "remote" : "local");
        Rig r;
        r.layer().Initialize();
        NotificationsController::ScheduleLocalNotification("eventtimer", {{"title", "Play"}}, 60, 0,
                                                           true);
        // Read before opening, since opening removes the id from the user.
        const std::string id = r.user().GetNotificationID("eventtimer");
        std::vector<std::string> local, remote;
        // Both events are watched, so a name sent to the wrong one is noticed as well as a missing
        // one.
        auto a = NotificationsController::LocalNotificationOpened().Subscribe(
            [&](const std::string& name) { local.push_back(name); });
        auto b = NotificationsController::RemoteNotificationOpened().Subscribe(
            [&](const std::string& name) { remote.push_back(name); });
        r.layer().Open(id, false, c.remote);
        // The listeners are checked after a frame has passed, so delivery need not happen inside
        // Open().
        r.t.Step();
        EXPECT_EQ(c.remote ? remote : local, std::vector<std::string>{"eventtimer"});
        EXPECT_TRUE((c.remote ? local : remote).empty());
        EXPECT_FALSE(r.user().IsNotificationSet("eventtimer"));
        EXPECT_EQ(r.layer().clearDeliveredCalls, c.clears);
        EXPECT_TRUE(r.t.Log().Contains("Action ID: " + id));
        EXPECT_TRUE(r.t.Log().Contains("Is app in foreground: False"));

        // Detached, an opened notification reaches nobody.
        NotificationsController::Detach();
        r.layer().Open(id, true, c.remote);
        r.t.Step();
        // The one entry is from the first opening; the second, after Detach(), added nothing.
        EXPECT_EQ((c.remote ? remote : local).size(), 1u);
    }
}

}  // namespace
}  // namespace Zalvo

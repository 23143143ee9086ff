/*
 * Drives the desktop notification layer through its life: scheduling, saving, delivery from a
 * tick, the toast and desktop command that announce it, and the tap that opens it. The fixture
 * keeps one rig, one set of toasts and one layer, and records events and commands in lists the
 * tests compare. Open builds the layer on the current engine, and Restart replaces the engine
 * while the data folder stays, which is how persistence is checked. Events are read after a Tick,
 * because due notices are handed over from there. The last test covers the scripted service that
 * the test engine provides.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PlatformRig.h"
#include "engine/platform/desktop/DesktopNotifications.h"
#include "engine/platform/desktop/Toasts.h"

namespace engine::platform {
namespace {

using desktop::DesktopNotifications;
using desktop::Toasts;
using testing::PlatformRig;

class DesktopNotificationsTest : public ::testing::Test {
  protected:
    std::shared_ptr<DesktopNotifications> Open(bool desktopNotices = true) {
        // The old layer was built on the toasts that the next line replaces, so the fixture lets
        // go of it first.
        layer.reset();
        toasts = std::make_unique<Toasts>(rig.Canvas());
        layer = std::make_shared<DesktopNotifications>(
            rig.eng.Log(), rig.eng->GetClock(), rig.Data(), *toasts,
            [this](const std::vector<std::string>& argv) {
                // The command is recorded and not run, so a test can compare its arguments exactly
                // and no real process starts.
                spawned.push_back(argv);
                return true;
            },
            desktopNotices);
        // Registering the layer lets the engine's own steps reach it. A restarted engine has to be
        // given its layer again.
        rig.Services().SetNotifications(layer);
        // The event lists describe the newly opened layer alone. The list of spawned commands is
        // not cleared here and grows over the whole test.
        delivered.clear();
        opened.clear();
        layer->NotificationDelivered.Add(
            this, 0, [this](const PendingNotification& n) { delivered.push_back(n.id); });
        layer->LocalNotificationOpened.Add(
            this, 0, [this](const OpenedNotification& n) { opened.push_back(n.actionId); });
        return layer;
    }
    // Quits; `closedFor` seconds pass before the next start.
    void Restart(double closedFor = 0) {
        // The layer was given the toasts and this engine's clock, so it goes first, then the
        // toasts, and then the engine they were built on.
        layer.reset();
        toasts.reset();
        rig.eng.Restart();
        // Time moves before Open, so the new layer already finds the later date when it reads its
        // file.
        rig.eng.Clock().AdvanceSeconds(closedFor);
        Open();
    }
    // The toasts are no part of the engine and need a tick of their own. It comes after the step,
    // with the same frame time.
    void Tick() {
        rig.eng.Step();
        toasts->Tick(rig.eng.FrameTime());
    }

    PlatformRig rig;
    std::unique_ptr<Toasts> toasts;
    std::shared_ptr<DesktopNotifications> layer;
    std::vector<std::vector<std::string>> spawned;
    std::vector<std::string> delivered;
    std::vector<std::string> opened;
};

TEST_F(DesktopNotificationsTest, PendingNotificationsSurviveANewEngine) {
    Open();
    const std::string daily = layer->Schedule({"Daily gift", "Your gift is ready"}, 86400);
    const std::string event = layer->Schedule({"Event", "Play again"}, 3600, 86400);
    // Cancelling an unknown id must leave the other entries alone; two are still pending after the
    // restart.
    layer->Cancel("no-such-id");
    Restart(10);
    const auto pending = layer->Pending();
    ASSERT_EQ(pending.size(), 2u);
    // The list keeps the order of scheduling, not of due time: the daily gift, due in 86400 s,
    // comes before the event due in 3600 s.
    EXPECT_EQ(pending[0].id, daily);
    EXPECT_EQ(pending[0].content.title, "Daily gift");
    EXPECT_EQ(pending[1].repeatSeconds, 86400);
    const std::string next = layer->Schedule({"Offer", ""}, 60);
    EXPECT_NE(next, daily);
    EXPECT_NE(next, event) << "ids never repeat across restarts";
    layer->Cancel(daily);
    Restart();
    ASSERT_EQ(layer->Pending().size(), 2u);
    EXPECT_EQ(layer->Pending()[0].id, event);
    layer->CancelAll();
    Restart();
    EXPECT_TRUE(layer->Pending().empty());
}

TEST_F(DesktopNotificationsTest, NotificationDueWhileClosedIsDeliveredAtTheNextStart) {
    Open();
    const std::string once = layer->Schedule({"Daily gift", "Ready"}, 60);
    const std::string daily = layer->Schedule({"Event", "Again"}, 60, 86400);
    const std::string later = layer->Schedule({"Later", ""}, 30 * 86400);
    // The repeating notice fell due at 60, 86460, 172860 and 259260 s, and the clock now stands at
    // 259320 s. Those four occurrences must give a single delivery, with the next one at 345660 s,
    // 86340 s ahead.
    Restart(3 * 86400 + 120);  // closed for three days
    EXPECT_TRUE(delivered.empty()) << "handed over from a tick, once the game listens";
    Tick();
    EXPECT_EQ(delivered, (std::vector<std::string>{once, daily}));
    EXPECT_EQ(toasts->Count(), 0u) << "nothing pops up for what fell due while closed";
    EXPECT_TRUE(spawned.empty());
    ASSERT_EQ(layer->Delivered().size(), 2u);
    // The repeating one stays pending for its next day, the one-off is gone, the later one waits.
    const auto pending = layer->Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].id, daily);
    EXPECT_GT(pending[0].fireUtcMs, rig.eng->GetClock().UtcNowMilliseconds());
    EXPECT_LE(pending[0].fireUtcMs, rig.eng->GetClock().UtcNowMilliseconds() + 86400e3);
    EXPECT_EQ(pending[1].id, later);
    layer->ClearDelivered();
    // Clearing the delivered list has to reach the file too, or the old entries would come back at
    // this start.
    Restart();
    EXPECT_TRUE(layer->Delivered().empty());
}

TEST_F(DesktopNotificationsTest, NotificationDueWhileRunningShowsAToastThatOpensIt) {
    Open();
    const std::string id = layer->Schedule({"Daily gift", "Your gift is ready"}, 5);
    // Stops 0.1 s short of the due time; the next advance goes to 5.1 s, past it.
    rig.eng.Advance(4.9);
    EXPECT_TRUE(delivered.empty());
    rig.eng.Advance(0.2);
    Tick();
    EXPECT_EQ(delivered, (std::vector<std::string>{id}));
    ASSERT_EQ(toasts->Texts(), (std::vector<std::string>{"Daily gift: Your gift is ready"}));
    ASSERT_EQ(spawned.size(), 1u);
    // The "--" ends the options, so a title or body that starts with a dash is still taken as
    // text.
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"notify-send", "--app-name=Word Search", "--",
                                                    "Daily gift", "Your gift is ready"}));
    EXPECT_TRUE(toasts->TapNewest());
    Tick();
    // The opened event carries the id that Schedule returned, so the game can tell which notice
    // was tapped.
    EXPECT_EQ(opened, (std::vector<std::string>{id}));
    EXPECT_EQ(toasts->Count(), 0u);
}

TEST_F(DesktopNotificationsTest, WithoutADesktopServiceOnlyTheToastShows) {
    Open(false);
    // A delay of zero is allowed and falls due by the next tick.
    layer->Schedule({"Hi", ""}, 0);
    Tick();
    EXPECT_EQ(toasts->Count(), 1u);
    EXPECT_TRUE(spawned.empty());
    // Ticks the toasts directly, just past their lifetime, without stepping the engine.
    toasts->Tick(Toasts::kSeconds + 0.1);
    EXPECT_EQ(toasts->Count(), 0u) << "a toast goes away on its own";
}

TEST_F(DesktopNotificationsTest, DamagedFileIsSetAsideWithAWarning) {
    Open();
    layer->Schedule({"A", "B"}, 100);
    layer.reset();
    rig.eng.Restart();
    // The first three are a numeric id, text that is no JSON, and an object where the list
    // belongs. The last two have the right shape and fail on the repeat interval alone: -5 is
    // negative and 0.001 s is too short.
    for (const std::string bytes :
         {"{\"pending\": [{\"id\": 1}]}", "not json", "{\"pending\": {}}",
          "{\"pending\": [{\"id\":\"1\",\"title\":\"t\",\"body\":\"b\",\"fire_ms\":1,"
          "\"repeat_seconds\":-5}]}",
          "{\"pending\": [{\"id\":\"1\",\"title\":\"t\",\"body\":\"b\",\"fire_ms\":1,"
          "\"repeat_seconds\":0.001}]}"}) {
        rig.eng->Data().WriteAtomic(DesktopNotifications::kFileName, bytes);
        // Clears earlier warnings, so the one found below must come from this Open.
        rig.eng.Log().ClearCaptured();
        Open();
        EXPECT_TRUE(layer->Pending().empty()) << bytes;
        EXPECT_TRUE(rig.eng.Log().Contains(LogLevel::Warning, "notifications.json is damaged"))
            << bytes;
        EXPECT_FALSE(rig.eng->Data().Exists(DesktopNotifications::kFileName)) << bytes;
    }
    int setAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(rig.eng.DataPath()))
        if (entry.path().filename().string().rfind("notifications.json.bad-", 0) == 0) ++setAside;
    // Five damaged files give five copies, so a later copy must not overwrite an earlier one even
    // when they are made in quick succession.
    EXPECT_EQ(setAside, 5);
}

// Dates and intervals a file can hold but the arithmetic of the next occurrence cannot reach:
// each is delivered once, stays pending for a later date, and the file still reads at the next
// start.
TEST_F(DesktopNotificationsTest, RepeatingNotificationOutOfReachIsDeliveredOnceAndKept) {
    const std::string entry =
        "{\"pending\": [{\"id\":\"7\",\"title\":\"t\",\"body\":\"b\",\"fire_ms\":";
    // A double ends near 1.8e308. The first date lies close to the negative end, countless 60 s
    // steps before now; the second interval, 1e306 s, is 1e309 ms and overflows to infinity.
    for (const std::string& bytes :
         {entry + "-1.7e308,\"repeat_seconds\":60}]}", entry + "1,\"repeat_seconds\":1e306}]}"}) {
        layer.reset();
        rig.eng.Restart();
        rig.eng->Data().WriteAtomic(DesktopNotifications::kFileName, bytes);
        rig.eng.Log().ClearCaptured();
        Open();
        // Several ticks show that the notice does not fall due again on each frame.
        for (int frame = 0; frame < 5; ++frame) Tick();
        EXPECT_EQ(delivered, (std::vector<std::string>{"7"})) << bytes;
        ASSERT_EQ(layer->Pending().size(), 1u) << bytes;
        const double next = layer->Pending()[0].fireUtcMs;
        EXPECT_TRUE(std::isfinite(next)) << bytes;
        EXPECT_GT(next, rig.eng->GetClock().UtcNowMilliseconds()) << bytes;

        Restart();
        EXPECT_FALSE(rig.eng.Log().Contains(LogLevel::Warning, "damaged")) << bytes;
        ASSERT_EQ(layer->Pending().size(), 1u) << bytes;
        // Compared exactly: the date must come back from the file as the very same double.
        EXPECT_EQ(layer->Pending()[0].fireUtcMs, next) << bytes;
    }
}

TEST_F(DesktopNotificationsTest, PendingListIsAnsweredFromATick) {
    Open();
    layer->Schedule({"A", ""}, 100);
    std::vector<std::string> titles;
    bool answered = false;
    // The callback is kept until a tick, so what it captures has to live that long.
    layer->GetPending([&](const std::vector<PendingNotification>& list) {
        answered = true;
        for (const auto& n : list) titles.push_back(n.content.title);
    });
    EXPECT_FALSE(answered);
    Tick();
    EXPECT_EQ(titles, (std::vector<std::string>{"A"}));
}

TEST(ScriptedNotificationsTest, DeliveredAndOpenedAsTheTestSays) {
    PlatformRig rig;
    auto& n = *rig.eng.Platform().notifications;
    const std::string id = n.Schedule({"T", "B"}, 10);
    std::vector<std::string> events;
    n.NotificationDelivered.Add(
        &events, 0, [&](const PendingNotification& p) { events.push_back("delivered " + p.id); });
    n.LocalNotificationOpened.Add(
        &events, 0, [&](const OpenedNotification& o) { events.push_back("opened " + o.actionId); });
    EXPECT_TRUE(n.Deliver(id));
    // Delivery takes the one-off out of the pending list, so the same id cannot be delivered
    // twice. The first call did not wait for the 10 s delay.
    EXPECT_FALSE(n.Deliver(id));
    n.Open(id);
    rig.eng.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"delivered " + id, "opened " + id}));
    EXPECT_TRUE(n.Pending().empty());
    // The record of schedule calls outlives the pending entry, so a test can still read the delay
    // asked for.
    EXPECT_EQ(n.schedules.at(0).delaySeconds, 10);
}

}  // namespace
}  // namespace engine::platform

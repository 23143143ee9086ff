/*
 * Pins down how a player profile behaves: levels from XP, item and score amounts, equipment slots,
 * timers, notification IDs, map records, and the JSON text it saves and loads. Simple lookups run
 * on a bare User, while tests that need the time, the log or the stored file create a TestEngine
 * first and move its fake clock themselves. Timer and map results are therefore exact differences
 * between clock steps. Several save tests compare whole strings, so key order and number format
 * count, as does the absence of `_maps` when there are no records.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "TestEngine.h"
#include "engine/storage/DataDir.h"
#include "profile/User.h"
#include "profile/UserController.h"

namespace Zalvo {
namespace {

using engine::testing::TestEngine;

// Local seconds (since 0001-01-01) of the fake clock, which runs on UTC with no offset.
void SetNowSeconds(TestEngine& t, double localSeconds) {
    // The subtracted constant is the number of seconds from 0001-01-01 to the Unix epoch, and the
    // factor turns seconds into milliseconds: 63'871'000'000 becomes 1'735'403'200 s, set as
    // 1'735'403'200'000 ms.
    t.Clock().SetUtcMilliseconds((localSeconds - 62'135'596'800.0) * 1000.0);
}

TEST(UserLevel, ThresholdsFollowTheCurveInSinglePrecision) {
    // Each entry is the first total of the next level, so a player at exactly that total is
    // already there: 1500 XP gives level 2, 1499 still level 1.
    const int thresholds[] = {0, 1500, 3824, 6611, 9748, 13174, 16850, 20748, 24847, 29129, 33581};
    for (int level = 0; level <= 10; ++level) {
        EXPECT_EQ(User::GetXPForLevel(level), thresholds[level]) << "level " << level;
        EXPECT_EQ(User::GetLevelFromXP(thresholds[level]), level + 1) << "level " << level;
        // Level 0 is left out because one point below its threshold is -1, which reads as level 1
        // and not as 0.
        if (level > 0) {
            EXPECT_EQ(User::GetLevelFromXP(thresholds[level] - 1), level) << "level " << level;
        }
    }
    EXPECT_EQ(User::GetXPForLevel(-1), 0);
    EXPECT_EQ(User::GetXPForLevel(-50), 0);
}

TEST(UserLevel, NewProfileAndProgressInsideALevel) {
    User user("Guest", 0);
    EXPECT_EQ(user.Level(), 1);
    EXPECT_FLOAT_EQ(User::GetLevelPercent(0), 0.f);
    EXPECT_FLOAT_EQ(User::GetLevelPercent(750), 0.5f);
    EXPECT_FLOAT_EQ(User::GetLevelPercent(1500), 0.f);  // level 2 just began
    // Progress is measured inside the level's own span: level 2 runs from 1500 to 3824, which is
    // 2324 points, so 1162 points into it is one half.
    EXPECT_FLOAT_EQ(User::GetLevelPercent(1500 + 1162), 0.5f);
    EXPECT_NEAR(User::GetLevelPercent(3823), 2323.f / 2324.f, 1e-6);
    user.XP(3824);
    EXPECT_EQ(user.Level(), 3);
}

TEST(UserLevel, NegativeAndHugeTotalsStayInRange) {
    // Amounts are not clamped, so XP can go below zero; that must not become a nonsense level.
    EXPECT_EQ(User::GetLevelFromXP(-1), 1);
    EXPECT_EQ(User::GetLevelFromXP(std::numeric_limits<int>::min()), 1);
    EXPECT_FLOAT_EQ(User::GetLevelPercent(-500), 0.f);
    // At the largest total the level must still be a large positive number, so the search may
    // neither overflow nor stop early.
    EXPECT_GT(User::GetLevelFromXP(std::numeric_limits<int>::max()), 1000);
    // A threshold that would not fit in an int is held at the largest int instead of wrapping.
    EXPECT_EQ(User::GetXPForLevel(10'000'000), std::numeric_limits<int>::max());
    const float percent = User::GetLevelPercent(std::numeric_limits<int>::max());
    EXPECT_GE(percent, 0.f);
    EXPECT_LE(percent, 1.f);
}

TEST(UserLevel, AddXPRaisesAmountAndTotal) {
    User user("Guest", 100);
    std::vector<std::pair<int, int>> seen;
    // The handler gets the amount added and the total after it: starting from 100, adding 50
    // reports 150, and adding -200 then reports -50.
    user.OnXPEarned.Add(&seen, 0, [&](int amount, int total) { seen.emplace_back(amount, total); });
    user.AddXP(50);
    user.AddXP(-200);
    EXPECT_EQ(user.XP(), -50);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{50, 150}, {-200, -50}}));
}

// Items and scores are twin families over separate maps.
struct Family {
    const char* name;
    // Pointers to members let one test body drive both families. A call needs the outer
    // parentheses in (user.*f.get)(...), because a call binds tighter than .* does.
    int (User::*get)(const std::string&) const;
    void (User::*set)(int, const std::string&);
    int (User::*add)(int, const std::string&);
    engine::Event<const std::string&, int, int> User::*event;
    User::Map<int> User::*map;
    // The twin family's map, held here so that the test can prove it stays empty.
    User::Map<int> User::*other;
};

// The last two pointers change places between the rows. The functions, the event and the first map
// of a row must belong to the same family, or the checks would mix two maps.
const Family kFamilies[] = {
    {"items", &User::GetItemAmount, &User::SetItemAmount, &User::AddItemAmount, &User::OnItemAdded,
     &User::inventory, &User::scores},
    {"scores", &User::GetScoreAmount, &User::SetScoreAmount, &User::AddScoreAmount,
     &User::OnScoreAdded, &User::scores, &User::inventory},
};

TEST(UserAmounts, AbsentAddSetAndNegativeAmounts) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        User user("Guest", 0);
        std::vector<std::tuple<std::string, int, int>> events;
        (user.*f.event).Add(&events, 0, [&](const std::string& id, int added, int amount) {
            events.emplace_back(id, added, amount);
        });

        // An absent entry reads as -1, yet adding to it counts from 0: 5 added to nothing gives 5,
        // not 4.
        EXPECT_EQ((user.*f.get)("gem"), -1);
        EXPECT_EQ((user.*f.add)(5, "gem"), 5);
        EXPECT_EQ((user.*f.get)("gem"), 5);
        EXPECT_EQ((user.*f.add)(-7, "gem"), -2);  // no floor
        (user.*f.set)(40, "gem");
        EXPECT_EQ((user.*f.get)("gem"), 40);
        (user.*f.set)(3, "new");
        EXPECT_EQ((user.*f.get)("new"), 3);
        // Adding 0 still raises the event, as the last expected entry shows, while the two set
        // calls raise none.
        EXPECT_EQ((user.*f.add)(0, "new"), 3);

        using E = std::tuple<std::string, int, int>;
        EXPECT_EQ(events, (std::vector<E>{{"gem", 5, 5}, {"gem", -7, -2}, {"new", 0, 3}}));
        EXPECT_TRUE((user.*f.other).empty()) << "the other family must not change";
        EXPECT_EQ((user.*f.map).size(), 2u);
    }
}

TEST(UserAmounts, RemoveItemMakesItAbsent) {
    User user("Guest", 0);
    user.SetItemAmount(4, "i_keys");
    user.RemoveItem("i_keys");
    user.RemoveItem("never-there");
    EXPECT_EQ(user.GetItemAmount("i_keys"), -1);
    EXPECT_TRUE(user.Inventory().empty());
}

TEST(UserEquipment, SlotsHoldOneItemEach) {
    User user("Guest", 0);
    EXPECT_EQ(user.GetEquippedItem("Theme"), "");
    EXPECT_FALSE(user.IsItemEquipped("0"));
    // The item comes first and the slot second, and the slot is the key: the later "7" replaces
    // "0" in Theme and leaves Head alone.
    user.SetEquippedItem("0", "Theme");
    user.SetEquippedItem("hat", "Head");
    user.SetEquippedItem("7", "Theme");
    EXPECT_EQ(user.GetEquippedItem("Theme"), "7");
    EXPECT_TRUE(user.IsItemEquipped("7"));
    EXPECT_TRUE(user.IsItemEquipped("hat"));
    EXPECT_FALSE(user.IsItemEquipped("0"));
}

TEST(UserTimers, StartDurationRemainingAndElapsed) {
    TestEngine t;
    SetNowSeconds(t, 63'871'000'000.0);
    User& user = *UserController::GetUser(0);

    EXPECT_FALSE(user.TimerExists("dailygift"));
    // -666 marks a missing start date or duration, so a caller has to compare with it before using
    // the result as a time.
    EXPECT_EQ(user.GetTimerStartDate("dailygift"), -666);
    EXPECT_EQ(user.GetTimerTotalTime("dailygift"), -666);

    // A duration without a start: -666, quietly.
    user.SetTimerTotalTime("dailygift", 600);
    EXPECT_EQ(user.GetTimerTimeRemaining("dailygift"), -666);
    EXPECT_FALSE(t.Log().Contains("NO TIMER FOUND"));
    EXPECT_FALSE(user.TimerExists("dailygift"));  // durations do not count

    user.SetTimerStartDate("dailygift");
    EXPECT_TRUE(user.TimerExists("dailygift"));
    EXPECT_DOUBLE_EQ(user.GetTimerStartDate("dailygift"), 63'871'000'000.0);
    t.Clock().AdvanceSeconds(250);
    EXPECT_DOUBLE_EQ(user.GetTimerTimeEllapsed("dailygift"), 250);
    // Remaining time is the duration minus the elapsed time, 600 - 250 = 350. A second argument
    // replaces the stored duration for that call alone: 1000 - 250 = 750.
    EXPECT_DOUBLE_EQ(user.GetTimerTimeRemaining("dailygift"), 350);
    EXPECT_DOUBLE_EQ(user.GetTimerTimeRemaining("dailygift", 1000), 750);
    t.Clock().AdvanceSeconds(400);
    // The result is not stopped at zero: 650 seconds have passed by now, and 600 - 650 = -50.
    EXPECT_DOUBLE_EQ(user.GetTimerTimeRemaining("dailygift"), -50);  // run out

    // A start without a duration warns.
    user.SetTimerStartDate(63'870'000'000.0, "eventtimer");
    EXPECT_EQ(user.GetTimerTimeRemaining("eventtimer"), -666);
    EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Warning, "NO TIMER FOUND WITH NAME eventtimer"));
    // Elapsed time does not treat a missing start specially: -666 is subtracted as if it were a
    // date, which adds 666 to the current 63'871'000'650.
    EXPECT_DOUBLE_EQ(user.GetTimerTimeEllapsed("nothing"), 63'871'000'650.0 + 666);
}

TEST(UserTimers, StartingATimerWritesTheProfile) {
    TestEngine t;
    SetNowSeconds(t, 63'871'234'567.5);
    User& user = *UserController::GetUser(0);
    user.SetItemAmount(12, "i_coins");  // not a save point by itself
    EXPECT_FALSE(t->Data().Exists(UserController::kSaveFile));
    // Starting a timer stores the whole profile and not just the timer, so the coins set earlier
    // reach the file as well.
    user.SetTimerStartDate("specialoffer_a");
    const auto text = t->Data().Read(UserController::kSaveFile);
    ASSERT_TRUE(text.has_value());
    // The quotes are searched for with backslashes because the profile sits in the file as escaped
    // text.
    EXPECT_NE(text->find(R"(\"timersKeys\":[\"specialoffer_a\"],\"timersValues\":[63871234567.5])"),
              std::string::npos)
        << *text;
    EXPECT_NE(text->find(R"(\"inventoryValues\":[12])"), std::string::npos) << *text;
}

TEST(UserNotifications, LookupsByNameAndById) {
    User user("Guest", 0);
    EXPECT_EQ(user.GetNotificationID("dailygift"), "");
    EXPECT_FALSE(user.IsNotificationSet("dailygift"));
    EXPECT_EQ(user.GetNotificationFromID("17"), "");
    user.SetNotificationID("dailygift", "17");
    // Two names may share one ID. The lookup by ID then returns the first in order and, once that
    // entry is removed, the next one.
    user.SetNotificationID("eventtimer", "17");
    user.SetNotificationID("specialoffer_a", "99");
    EXPECT_EQ(user.GetNotificationID("eventtimer"), "17");
    EXPECT_EQ(user.GetNotificationFromID("17"), "dailygift");  // the first in order
    EXPECT_EQ(user.GetNotificationFromID("99"), "specialoffer_a");
    user.RemoveNotification("");
    EXPECT_EQ(user.notifications.size(), 3u);
    user.RemoveNotification("dailygift");
    EXPECT_FALSE(user.IsNotificationSet("dailygift"));
    EXPECT_EQ(user.GetNotificationFromID("17"), "eventtimer");
}

TEST(UserMaps, EmptyProfileLocksEverythingButMapZero) {
    User user("Guest", 0);
    // Map 0 and negative ids are open without any record, while maps 1 and 2 stay locked until the
    // map before them is won.
    EXPECT_FALSE(user.IsMapLocked(0));
    EXPECT_TRUE(user.IsMapLocked(1));
    EXPECT_TRUE(user.IsMapLocked(2));
    EXPECT_FALSE(user.IsMapLocked(-1));
    EXPECT_EQ(user.GetLastUnlockedMap(), 0);
    // Without a record the pointer lookups give nullptr and the counting ones give 0, so a caller
    // has to test the pointer before using it.
    EXPECT_EQ(user.GetLastMapStarted(), nullptr);
    EXPECT_EQ(user.GetMapFromID(0), nullptr);
    EXPECT_EQ(user.GetStars(0), 0);
    EXPECT_EQ(user.GetTopDifficulty(0), 0);
    EXPECT_EQ(user.GetTotalStars(), 0);
    EXPECT_EQ(user.GetTotalMapsCompleted(), 0);
}

TEST(UserMaps, StartsAndVictoriesUnlockTheNextMap) {
    TestEngine t;
    SetNowSeconds(t, 63'871'000'000.0);
    User user("Guest", 0);
    std::vector<int> started;
    std::vector<std::pair<int, bool>> completed;
    user.OnMapStarted.Add(&started, 0, [&](int id) { started.push_back(id); });
    user.OnMapComplete.Add(&completed, 0, [&](int id, bool v) { completed.emplace_back(id, v); });

    user.MapStarted(0);
    // This pointer is read again after another record has been added, so it relies on the record
    // list not moving its elements.
    const MapInfo* map = user.GetMapFromID(0);
    ASSERT_NE(map, nullptr);
    // -1 stands for a map that was started but not won. 0 already means a victory at difficulty 0,
    // so the two must stay apart.
    EXPECT_EQ(map->TopDifficulty, -1);
    EXPECT_EQ(map->TimesStarted, 1);
    EXPECT_DOUBLE_EQ(map->FirstDatePlayed, 63'871'000'000.0);
    EXPECT_FALSE(user.IsMapLocked(0));
    EXPECT_TRUE(user.IsMapLocked(1));  // started is not won

    // A failed round raises the event and changes nothing.
    t.Clock().AdvanceSeconds(30);
    user.MapComplete(0, false, 2);
    EXPECT_EQ(map->TimesCompleted, 0);
    EXPECT_EQ(map->BestTime, 0);
    EXPECT_EQ(map->TopDifficulty, -1);
    EXPECT_EQ(user.GetTopDifficulty(0), -1);

    user.MapComplete(0, true, 0);
    EXPECT_EQ(map->TimesCompleted, 1);
    // The time counts from the latest MapStarted, and the failed attempt did not restart it, so
    // the victory is 30 seconds long.
    EXPECT_EQ(map->BestTime, 30);
    EXPECT_EQ(user.GetStars(0), 3);
    EXPECT_FALSE(user.IsMapLocked(1));
    EXPECT_TRUE(user.IsMapLocked(2));
    EXPECT_EQ(user.GetLastUnlockedMap(), 1);  // map 2 is the first locked one

    t.Clock().AdvanceSeconds(10);
    user.MapStarted(1);
    EXPECT_EQ(user.GetLastUnlockedMap(), 1);
    t.Clock().AdvanceSeconds(5);
    user.MapComplete(1, true, 2);
    EXPECT_EQ(user.GetLastUnlockedMap(), 2);
    // A victory at difficulty 2 reads as 3 here. A map that was started but not won gave -1 above,
    // and a map without a record gives 0.
    EXPECT_EQ(user.GetTopDifficulty(1), 3);
    EXPECT_EQ(user.GetTotalStars(), 1 + 3);
    EXPECT_EQ(user.GetTotalMapsCompleted(), 2);
    EXPECT_EQ(user.GetLastMapStarted()->MapID, 1);

    // A second start keeps the first date and the record count.
    t.Clock().AdvanceSeconds(100);
    user.MapStarted(0);
    EXPECT_EQ(user.mapsPlayed.size(), 2u);
    EXPECT_EQ(map, user.GetMapFromID(0)) << "records keep their address as the list grows";
    EXPECT_EQ(map->TimesStarted, 2);
    EXPECT_DOUBLE_EQ(map->FirstDatePlayed, 63'871'000'000.0);
    // The clock steps add up to 30 + 10 + 5 + 100 = 145 seconds at the second start of map 0.
    EXPECT_DOUBLE_EQ(map->LastDatePlayed, 63'871'000'145.0);
    EXPECT_EQ(user.GetLastMapStarted()->MapID, 0);

    EXPECT_EQ(started, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(completed, (std::vector<std::pair<int, bool>>{{0, false}, {0, true}, {1, true}}));
}

TEST(UserMaps, BestTimeKeepsTheFastestVictory) {
    TestEngine t;
    SetNowSeconds(t, 63'871'000'000.0);
    User user("Guest", 0);
    struct Round {
        double seconds;
        int difficulty;
        int bestTime;
        int topDifficulty;
    };
    // The first victory counts whatever its length; durations are rounded to milliseconds
    // before they are compared and cut to whole seconds when they are kept.
    const Round rounds[] = {{500.7, 1, 500, 1}, {900, 0, 500, 1},      {120.25, 2, 120, 2},
                            {120.9, 0, 120, 2}, {119.9996, 0, 120, 2}, {119.9994, 1, 119, 2},
                            {3.2, 0, 3, 2}};
    int victories = 0;
    for (const Round& r : rounds) {
        // Each round starts the map again because the duration counts from the latest start;
        // without this call the rounds would run together.
        user.MapStarted(0);
        t.Clock().AdvanceSeconds(r.seconds);
        user.MapComplete(0, true, r.difficulty);
        ++victories;
        const MapInfo* map = user.GetMapFromID(0);
        // 119.9996 s rounds to 120.000 and does not beat the kept 120, but 119.9994 s rounds to
        // 119.999, beats it and is cut to 119.
        EXPECT_EQ(map->BestTime, r.bestTime) << r.seconds;
        // The top difficulty only rises: after the victory at 2, the faster one at 1 improves the
        // time but leaves the difficulty at 2.
        EXPECT_EQ(map->TopDifficulty, r.topDifficulty) << r.seconds;
        EXPECT_EQ(map->TimesCompleted, victories);
    }
}

TEST(UserMaps, ClockSetBackDuringARoundKeepsTheBestTime) {
    TestEngine t;
    SetNowSeconds(t, 63'871'000'000.0);
    User user("Guest", 0);
    user.MapStarted(2);
    t.Clock().AdvanceSeconds(80);
    user.MapComplete(2, true, 0);
    user.MapStarted(2);
    // The clock moves back an hour during the round, which makes the duration negative. The
    // victory still counts, but such a time must not replace the best of 80 seconds.
    t.Clock().AdvanceSeconds(-3600);
    user.MapComplete(2, true, 1);
    EXPECT_EQ(user.GetMapFromID(2)->BestTime, 80);
    EXPECT_EQ(user.GetMapFromID(2)->TimesCompleted, 2);
}

TEST(UserMaps, VictoryWithoutARecordWarns) {
    TestEngine t;
    User user("Guest", 0);
    bool raised = false;
    user.OnMapComplete.Add(&raised, 0, [&](int, bool) { raised = true; });
    // No MapStarted came before, so there is no record to update. The event still reaches its
    // listeners, and the victory does not create a record.
    user.MapComplete(4, true, 1);
    EXPECT_TRUE(raised);
    EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Warning, "Map Completed NOT FOUND!"));
    EXPECT_TRUE(user.mapsPlayed.empty());
}

TEST(UserMaps, LastStartedPrefersTheEarlierRecordOnEqualTimes) {
    User user("Guest", 0);
    for (int id : {5, 6, 7}) {
        MapInfo map;
        map.MapID = id;
        // Maps 5, 6 and 7 get the dates 10, 20 and 20. A later record wins only with a strictly
        // greater date, so 6 is kept over 7.
        map.LastDatePlayed = id == 5 ? 10 : 20;
        user.mapsPlayed.push_back(map);
    }
    EXPECT_EQ(user.GetLastMapStarted()->MapID, 6);
}

// --- Save and load -------------------------------------------------------------------------

TEST(UserSave, ReproducesTheShortExampleProfile) {
    TestEngine t;
    SetNowSeconds(t, 63'871'234'567.5);
    User user("Guest", 0);
    user.AddItemAmount(100, "i_coins");
    user.SetEquippedItem("0", "Theme");
    user.MapStarted(0);
    // The adjacent raw literals are joined into one string, so the pieces must not have gaps or
    // extra commas between them. Both dates are equal because the map was started once.
    EXPECT_EQ(
        user.Save(),
        R"({"_name":"Guest","_xp":0,"inventoryKeys":["i_coins"],"inventoryValues":[100],)"
        R"("scoresKeys":[],"scoresValues":[],"timersKeys":[],"timersValues":[],)"
        R"("notificationsKeys":[],"notificationsValues":[],"inventory_equipedKeys":["Theme"],)"
        R"("inventory_equipedValues":["0"],"_maps":[{"MapID":0,"LastDatePlayed":63871234567.5,)"
        R"("FirstDatePlayed":63871234567.5,"TimesStarted":1,"TimesCompleted":0,"BestScore":0,)"
        R"("BestTime":0,"TopDifficulty":-1}]})");
}

TEST(UserSave, ProfileWithoutMapsWritesNoMapsKeyAndDurationsStayOut) {
    User user("Ann", 42);
    // Durations are not part of the saved text, so a timer's duration has to be set again after a
    // load.
    user.SetTimerTotalTime("dailygift", 600);
    EXPECT_EQ(
        user.Save(),
        R"({"_name":"Ann","_xp":42,"inventoryKeys":[],"inventoryValues":[],"scoresKeys":[],)"
        R"("scoresValues":[],"timersKeys":[],"timersValues":[],"notificationsKeys":[],)"
        R"("notificationsValues":[],"inventory_equipedKeys":[],"inventory_equipedValues":[]})");

    User loaded("Guest", 0);
    loaded.CurrentMap = 9;
    loaded.LoadSave(engine::Json::parse(user.Save()));
    EXPECT_TRUE(loaded.mapsPlayed.empty());
    EXPECT_EQ(loaded.CurrentMap, 9) << "no map record: CurrentMap is left alone";
    EXPECT_EQ(loaded.Name(), "Ann");
    EXPECT_EQ(loaded.XP(), 42);
}

TEST(UserSave, SaveThenLoadReproducesEveryEntry) {
    TestEngine t;
    // The saved form has 15 significant digits. Eleven stand before the point, which leaves four
    // after it: .123456 is written as .1235.
    SetNowSeconds(t, 63'871'234'567.123456);
    // The quotes, backslash, tab and non-ASCII letter make the name pass through escaping on the
    // way out and back.
    User user("Zoë \"the\" \\ best\t", 98765);
    user.SetItemAmount(250, "i_coins");
    user.SetItemAmount(-3, "i_sight");
    user.SetItemAmount(1, "VIP");
    user.SetScoreAmount(12345, "topscore");
    user.SetScoreAmount(0, "Event_topscore");
    user.timers["dailygift"] = 63'871'234'567.123456;
    // A start date of 0 is a real entry and has to come back as 0, not as the -666 of a missing
    // timer.
    user.timers["eventtimer"] = 0;
    user.SetNotificationID("dailygift", "notif-1");
    user.SetEquippedItem("3", "Theme");
    user.MapStarted(2);
    t.Clock().AdvanceSeconds(75.5);
    user.MapComplete(2, true, 1);
    // This start is 75.5 seconds later than that of map 2, so map 0 decides CurrentMap after the
    // load although its record comes second.
    user.MapStarted(0);

    const std::string text = user.Save();
    User loaded("Guest", 0);
    loaded.LoadSave(engine::Json::parse(text));
    // Saving the loaded profile must give the same text again, so a number rounded by the first
    // save does not drift on the second.
    EXPECT_EQ(loaded.Save(), text);
    EXPECT_EQ(loaded.Name(), user.Name());
    EXPECT_EQ(loaded.XP(), 98765);
    EXPECT_EQ(loaded.GetItemAmount("i_sight"), -3);
    EXPECT_EQ(loaded.GetScoreAmount("topscore"), 12345);
    // 15 significant digits survive the trip.
    EXPECT_NEAR(loaded.GetTimerStartDate("dailygift"), 63'871'234'567.1235, 1e-6);
    EXPECT_EQ(loaded.GetTimerStartDate("eventtimer"), 0);
    EXPECT_EQ(loaded.GetNotificationID("dailygift"), "notif-1");
    EXPECT_EQ(loaded.GetEquippedItem("Theme"), "3");
    ASSERT_EQ(loaded.mapsPlayed.size(), 2u);
    EXPECT_EQ(loaded.GetMapFromID(2)->BestTime, 75);
    EXPECT_EQ(loaded.GetMapFromID(2)->TopDifficulty, 1);
    EXPECT_EQ(loaded.GetMapFromID(0)->TopDifficulty, -1);
    EXPECT_EQ(loaded.CurrentMap, 0) << "the most recently started map";
    // Keys come back in the order they were written.
    std::vector<std::string> keys;
    for (const auto& [key, value] : loaded.inventory) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"i_coins", "i_sight", "VIP"}));
}

TEST(UserSave, LoadingToleratesMissingAndMisshapenParts) {
    struct Case {
        const char* name;
        const char* json;
        std::string expect;  // the profile's own text afterwards
    };
    // The stretch of saved text for five empty pairs of key and value arrays. `_maps` is not in
    // it, because an empty list of records is not written.
    const std::string empty =
        R"("inventoryKeys":[],"inventoryValues":[],"scoresKeys":[],"scoresValues":[],)"
        R"("timersKeys":[],"timersValues":[],"notificationsKeys":[],"notificationsValues":[],)"
        R"("inventory_equipedKeys":[],"inventory_equipedValues":[])";
    // Keys and values are paired by position, and a key that is not a string is dropped with its
    // value: from "a", 5, "b" with "9", 1, true, the keys a and b stay and read 0. Integers are
    // held in range and cut, so 7.9 becomes 7, while timers are doubles and keep 1e300. A loaded
    // map record without TopDifficulty gets 0, unlike the -1 of a freshly started map.
    const Case cases[] = {
        {"empty object", "{}", R"({"_name":"","_xp":0,)" + empty + "}"},
        {"short values arrays",
         R"({"_name":"A","inventoryKeys":["a","b","c"],"inventoryValues":[1],)"
         R"("notificationsKeys":["n","m"],"notificationsValues":["x"]})",
         R"({"_name":"A","_xp":0,"inventoryKeys":["a","b","c"],"inventoryValues":[1,0,0],)"
         R"("scoresKeys":[],"scoresValues":[],"timersKeys":[],"timersValues":[],)"
         R"("notificationsKeys":["n","m"],"notificationsValues":["x",""],)"
         R"("inventory_equipedKeys":[],"inventory_equipedValues":[]})"},
        {"values without keys and extra values",
         R"({"_name":"A","scoresValues":[5,6],"inventoryKeys":["a"],"inventoryValues":[1,2,3]})",
         R"({"_name":"A","_xp":0,"inventoryKeys":["a"],"inventoryValues":[1],"scoresKeys":[],)"
         R"("scoresValues":[],"timersKeys":[],"timersValues":[],"notificationsKeys":[],)"
         R"("notificationsValues":[],"inventory_equipedKeys":[],"inventory_equipedValues":[]})"},
        {"a pair that is not two arrays is skipped",
         R"({"_name":"A","inventoryKeys":"a","inventoryValues":[1],)"
         R"("timersKeys":["t"],"timersValues":{"t":1}})",
         R"({"_name":"A","_xp":0,)" + empty + "}"},
        {"map elements that are not objects are skipped",
         R"({"_name":"A","_maps":[3,"x",{"MapID":4,"TimesStarted":2},null]})",
         R"({"_name":"A","_xp":0,)" + empty +
             R"(,"_maps":[{"MapID":4,"LastDatePlayed":0,"FirstDatePlayed":0,"TimesStarted":2,)"
             R"("TimesCompleted":0,"BestScore":0,"BestTime":0,"TopDifficulty":0}]})"},
        {"values of the wrong type read as zero",
         R"({"_name":7,"_xp":"12","inventoryKeys":["a",5,"b"],"inventoryValues":["9",1,true],)"
         R"("inventory_equipedKeys":["Theme"],"inventory_equipedValues":[4]})",
         R"({"_name":"","_xp":0,"inventoryKeys":["a","b"],"inventoryValues":[0,0],)"
         R"("scoresKeys":[],"scoresValues":[],"timersKeys":[],"timersValues":[],)"
         R"("notificationsKeys":[],"notificationsValues":[],"inventory_equipedKeys":["Theme"],)"
         R"("inventory_equipedValues":[""]})"},
        {"huge numbers are held at the ends of the range",
         R"({"_name":"A","_xp":1e300,"inventoryKeys":["a","b","c"],)"
         R"("inventoryValues":[99999999999999999999,-1e30,7.9],"timersKeys":["t"],)"
         R"("timersValues":[1e300],"_maps":[{"MapID":-99999999999,"BestTime":4e9}]})",
         R"({"_name":"A","_xp":2147483647,"inventoryKeys":["a","b","c"],)"
         R"("inventoryValues":[2147483647,-2147483648,7],"scoresKeys":[],"scoresValues":[],)"
         R"("timersKeys":["t"],"timersValues":[1E+300],"notificationsKeys":[],)"
         R"("notificationsValues":[],"inventory_equipedKeys":[],"inventory_equipedValues":[],)"
         R"("_maps":[{"MapID":-2147483648,"LastDatePlayed":0,"FirstDatePlayed":0,)"
         R"("TimesStarted":0,"TimesCompleted":0,"BestScore":0,"BestTime":2147483647,)"
         R"("TopDifficulty":0}]})"},
    };
    for (const Case& c : cases) {
        // The profile starts with a name, XP and an item, so the `{}` case also shows that an
        // object lacking these parts clears them.
        User user("Guest", 5);
        user.SetItemAmount(1, "old");  // replaced by the load
        user.LoadSave(engine::Json::parse(c.json));
        EXPECT_EQ(user.Save(), c.expect) << c.name;
    }
}

TEST(UserSave, LoadingAMissingNodeChangesNothing) {
    User user("Guest", 5);
    user.SetItemAmount(3, "i_keys");
    const std::string before = user.Save();
    // A null node or an array is ignored as a whole, unlike `{}`, which resets the profile.
    user.LoadSave(engine::Json());
    user.LoadSave(engine::Json::array({1, 2}));
    EXPECT_EQ(user.Save(), before);
}

TEST(UserSave, TextThatIsNotUtf8IsRepairedSoTheFileStaysReadable) {
    // \xC3 opens a two-byte sequence that "(" cannot continue, and \xFF does not occur in UTF-8.
    // Each is replaced by U+FFFD, the bytes EF BF BD, and the "(" is kept.
    User user(std::string("Bad\xC3(name\xFF"), 0);
    user.SetItemAmount(1, std::string("\xE2\x82key"));
    const std::string text = user.Save();
    // With false as the third argument the parser returns a discarded value instead of throwing,
    // so a failure can print the text.
    const auto parsed = engine::Json::parse(text, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << text;
    EXPECT_EQ(parsed["_name"], "Bad\xEF\xBF\xBD(name\xEF\xBF\xBD");
    EXPECT_EQ(parsed["inventoryValues"][0], 1);
}

TEST(UserLog, OneLinePerEntry) {
    TestEngine t;
    User user("Guest", 0);
    user.SetItemAmount(100, "i_coins");
    user.SetItemAmount(-1, "i_rune");
    user.timers["dailygift"] = 63'871'234'567.5;
    user.SetNotificationID("dailygift", "abc");
    user.LogInventory();
    user.LogTimers();
    user.LogNotifications();
    std::vector<std::string> lines;
    // The whole captured log is compared, so the setters above must not write any lines of their
    // own.
    for (const auto& line : t.Log().Captured()) lines.push_back(line.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"i_coins: 100", "i_rune: -1",
                                               "dailygift: 63871234567.5", "dailygift: abc"}));
}

}  // namespace
}  // namespace Zalvo

/*
 * Launches the game controller on the round rig and checks what it leaves behind: items,
 * preferences, timers, reminders, ad requests and round results. Building the rig is the first
 * launch, and Restart is a further one that finds the data stored before. Remote values take
 * effect only when a test has written them and then calls ArriveRemoteValues, so the time before
 * their arrival can be tested as well. Delayed work needs the engine to be advanced, while the
 * clock is moved separately for dates and timers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RoundsTestSupport.h"
#include "content/CategoryController.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/storage/Prefs.h"

namespace Lexmill::testing {
namespace {

using WordSearch::BoardState;
using WordSearch::CategoryController;
using WordSearch::GameType;

// Theme 0 is only a placeholder until the remote values name the real one. It is then taken away
// again, and the stored flag marks the choice as made.
TEST(GameControllerTest, FreshInstallGetsDefaultInventoryAndWaitsForTheRemoteStartingTheme) {
    RoundRig r;
    EXPECT_EQ(r.Item("i_key"), 1);
    EXPECT_EQ(r.Item("i_keys"), 1);
    EXPECT_EQ(r.Item("i_coins"), 100);
    EXPECT_EQ(r.Item("i_sight"), 10);
    EXPECT_EQ(r.Item("0"), 1);
    EXPECT_EQ(r.user().GetEquippedItem("Theme"), "0");
    EXPECT_FALSE(r.t()->GetPrefs().HasKey("defaultThemeSet"));
    EXPECT_EQ(r.backgroundChanges, 0);
    // Time alone must not settle the theme, only the arrival of the values.
    r.t().Advance(5);
    EXPECT_EQ(r.user().GetEquippedItem("Theme"), "0") << "no remote values yet";

    // Written before the arrival, because the controller reads it while handling that.
    FirebaseRemoteSettings::Values().StartingTheme = "7";
    r.ArriveRemoteValues();
    EXPECT_EQ(r.Item("0"), 0);
    EXPECT_EQ(r.Item("7"), 1);
    EXPECT_EQ(r.user().GetEquippedItem("Theme"), "7");
    EXPECT_EQ(r.t()->GetPrefs().GetString("defaultThemeSet"), "y");
    EXPECT_GE(r.backgroundChanges, 1);
    EXPECT_TRUE(r.t()->GetPrefs().GetBool("NewBGSSystem"));
}

TEST(GameControllerTest, SecondLaunchKeepsInventoryThemeAndInstallDate) {
    RoundRig r;
    FirebaseRemoteSettings::Values().StartingTheme = "3";
    r.ArriveRemoteValues();
    // The install date is written a quarter of a second after the start, so it is not there before
    // this step.
    r.t().Advance(0.5);
    const std::string installDate = r.t()->GetPrefs().GetString("InstallDate");
    // Has to stop the test here, as std::stod throws on a text without a number.
    ASSERT_FALSE(installDate.empty());
    EXPECT_GT(std::stod(installDate), 0.0);
    // An amount of 0 is the telling case: a launch that took it for a missing item would hand out
    // the default 100 coins again.
    Zalvo::UserController::SetItemAmount(0, 0, "i_coins");
    Zalvo::UserController::SetItemAmount(0, 0, "i_sight");
    Zalvo::UserController::Save();

    // An hour passes, so an install date written anew at the second launch would differ from the
    // stored one.
    r.t().Clock().AdvanceSeconds(3600);
    r.Restart();
    r.t().Advance(0.5);
    EXPECT_EQ(r.Item("i_coins"), 0) << "spent coins are not granted again";
    EXPECT_EQ(r.Item("i_sight"), 0);
    EXPECT_EQ(r.user().GetEquippedItem("Theme"), "3");
    EXPECT_EQ(r.t()->GetPrefs().GetString("InstallDate"), installDate);
    r.ArriveRemoteValues();
    EXPECT_EQ(r.user().GetEquippedItem("Theme"), "3") << "the starting theme is set once";
}

// Offline the remote values never come, so every start is one "before the remote values": a
// theme the player chose meanwhile stays on across starts, and the values arriving at last keep it.
TEST(GameControllerTest, AThemeChosenBeforeTheRemoteValuesIsKept) {
    RoundRig r;
    r.user().SetItemAmount(1, "Dunes");
    r.user().SetEquippedItem("Dunes", "Theme");
    Zalvo::UserController::Save();
    r.Restart();
    EXPECT_EQ(r.user().GetEquippedItem("Theme"), "Dunes");
    EXPECT_EQ(r.Item("0"), 1) << "the starting theme stays owned";
    // A second restart, since each launch without remote values goes through the default theme
    // step again and must leave the chosen theme on.
    r.Restart();
    EXPECT_EQ(r.user().GetEquippedItem("Theme"), "Dunes");

    FirebaseRemoteSettings::Values().StartingTheme = "7";
    r.ArriveRemoteValues();
    EXPECT_EQ(r.user().GetEquippedItem("Theme"), "Dunes");
    EXPECT_EQ(r.Item("Dunes"), 1);
    EXPECT_EQ(r.Item("0"), 1);
    // Zero and below both mean not owned, so this holds whether or not the item was ever stored.
    EXPECT_LE(r.Item("7"), 0) << "no theme handed over the chosen one";
    // The flag is set although no theme was swapped, which closes the matter for later arrivals
    // too.
    EXPECT_EQ(r.t()->GetPrefs().GetString("defaultThemeSet"), "y");
}

TEST(GameControllerTest, InstallDateIsStoredAQuarterSecondAfterStart) {
    RoundRig r;
    // Build ran two frames already.
    EXPECT_FALSE(r.t()->GetPrefs().HasKey("InstallDate"));
    r.t().Advance(0.25);
    EXPECT_TRUE(r.t()->GetPrefs().HasKey("InstallDate"));
}

TEST(GameControllerTest, OldWordsFoundCountBecomesTheTopScoreOnce) {
    RoundRig r;
    EXPECT_EQ(GameController::GetTopScore(), 0);
    // The old count is read at launch only, so it takes a restart to show in the top score.
    r.t()->GetPrefs().SetInt("TotalWordsFound", 7);
    r.Restart();
    EXPECT_EQ(GameController::GetTopScore(), 7);
    r.t()->GetPrefs().SetInt("TotalWordsFound", 9);
    r.Restart();
    EXPECT_EQ(GameController::GetTopScore(), 7) << "a positive top score is not migrated again";
    // Adds to the migrated score, 7 + 5 = 12. The 9 stored in between has no part in it.
    GameController::AddScore(5);
    EXPECT_EQ(GameController::GetTopScore(), 12);
}

TEST(GameControllerTest, AutoHintSwitchIsStoredAndReadAtStart) {
    RoundRig r;
    EXPECT_TRUE(r.game->UseAutoHints());
    r.game->SetAutoHints(false);
    r.Restart();
    EXPECT_FALSE(r.game->UseAutoHints());
}

TEST(GameControllerTest, UserNameFallsBackToWordEnthusiast) {
    RoundRig r;
    struct Case {
        const char* stored;  // null: absent
        const char* expected;
    };
    // The cases share one rig, so each one sets or deletes the name itself and does not rely on
    // the case before.
    for (const Case& c :
         {Case{nullptr, "Word Enthusiast"}, Case{"", "Word Enthusiast"}, Case{"Ann", "Ann"}}) {
        auto& prefs = r.t()->GetPrefs();
        if (c.stored == nullptr)
            prefs.DeleteKey("username");
        else
            prefs.SetString("username", c.stored);
        // A null text must not be streamed into the message, so the absent case gets a word of its
        // own.
        EXPECT_EQ(GameController::GetUserName(), c.expected) << (c.stored ? c.stored : "absent");
    }
}

TEST(GameControllerTest, FirstStartSchedulesTheOfferReminderAndSetsTheTimerLengths) {
    RoundRig r;
    const auto& schedules = r.notifications().schedules;
    ASSERT_EQ(schedules.size(), 1u);
    // The offer lasts a week, 604800 s, and the reminder comes an hour earlier, at 601200 s.
    EXPECT_DOUBLE_EQ(schedules.front().delaySeconds, 604800.0 - 3600.0);
    EXPECT_DOUBLE_EQ(schedules.front().repeatSeconds, 0.0);
    EXPECT_EQ(schedules.front().content.title,
              r.t()->Localization().Get("Notifications.OfferTitle"));
    EXPECT_EQ(schedules.front().content.body, r.t()->Localization().Get("Notifications.OfferBody"));
    EXPECT_EQ(r.user().GetNotificationID("specialoffer_a"), schedules.front().id);
    EXPECT_TRUE(r.user().TimerExists("specialoffer_a"));
    EXPECT_DOUBLE_EQ(r.user().GetTimerTotalTime("dailygift"), 86400.0);
    EXPECT_DOUBLE_EQ(r.user().GetTimerTotalTime("eventtimer"), 36000.0);
    EXPECT_DOUBLE_EQ(r.user().GetTimerTotalTime("specialoffer_a"), 604800.0);

    r.Restart();
    // Asked of the rig again and not through the reference above, which belongs to the launch
    // before. The new launch starts with an empty record, so one entry would mean a second
    // reminder.
    EXPECT_TRUE(r.notifications().schedules.empty()) << "the offer timer exists: nothing new";
}

TEST(GameControllerTest, RestartingTheDailyGiftCancelsThePendingReminder) {
    RoundRig r;
    r.game->StartDailyGiftTimer();
    const std::string first = r.user().GetNotificationID("dailygift");
    ASSERT_FALSE(first.empty());
    // With a minute gone, a timer that had merely run on would have 86340 s left. The full 86400 s
    // below show that it was started anew.
    r.t().Clock().AdvanceSeconds(60);
    r.game->StartDailyGiftTimer();
    const std::string second = r.user().GetNotificationID("dailygift");
    EXPECT_EQ(r.notifications().cancels, std::vector<std::string>{first});
    EXPECT_NE(second, first);
    // The offer reminder is pending as well, so the reminders are matched by id and not just
    // counted.
    int daily = 0;
    for (const auto& pending : r.notifications().Pending())
        daily += pending.id == first || pending.id == second;
    EXPECT_EQ(daily, 1) << "only the second reminder is pending";
    EXPECT_DOUBLE_EQ(r.notifications().schedules.back().delaySeconds, 86400.0);
    EXPECT_NEAR(r.user().GetTimerTimeRemaining("dailygift"), 86400.0, 1.0);

    // A subscriber's event reminder comes after half the event timer.
    Zalvo::UserController::SetItemAmount(1, 0, "VIP");
    r.game->StartEventTimer();
    // Half of the 36000 s that the event timer runs. The timer's own length is not what is checked
    // here.
    EXPECT_DOUBLE_EQ(r.notifications().schedules.back().delaySeconds, 18000.0);
    EXPECT_EQ(r.user().GetNotificationID("eventtimer"), r.notifications().schedules.back().id);
}

// The offer reminder comes an hour before the offer ends, and never less than a minute ahead.
TEST(GameControllerTest, TheOfferReminderStaysAtLeastAMinuteAhead) {
    struct Case {
        int offerTime;
        double delay;
    };
    RoundRig r;
    for (const Case c : {Case{604800, 601200.0}, Case{3700, 100.0}, Case{3660, 60.0},
                         Case{3600, 60.0}, Case{600, 60.0}, Case{0, 60.0}}) {
        FirebaseRemoteSettings::Values().iap_offer_time = c.offerTime;
        r.game->StartIapOfferTimer();
        const auto& last = r.notifications().schedules.back();
        EXPECT_DOUBLE_EQ(last.delaySeconds, c.delay) << c.offerTime;
        EXPECT_EQ(r.user().GetNotificationID("specialoffer_a"), last.id) << c.offerTime;
        // Each start replaces the reminder of the one before, so they do not pile up over the six
        // cases.
        EXPECT_EQ(r.notifications().Pending().size(), 1u) << c.offerTime << ": the last one only";
    }
}

// The round-start interstitial: when the game opens and what was asked of the ad layer.
TEST(GameControllerTest, RoundStartInterstitialDecidesWhenTheGameOpens) {
    struct Case {
        const char* name;
        bool gate;  // the install is old enough
        float adStartPuzzle;
        bool loaded;
        bool opensAtOnce;
        int requests;  // interstitial shows asked of the facade
    };
    const Case cases[] = {
        {"gate refuses on a fresh install", false, 1.0f, true, true, 0},
        {"no start ads configured", true, 0.0f, true, true, 0},
        {"nothing loaded", true, 1.0f, false, true, 1},
        {"shown: waits for it to close", true, 1.0f, true, false, 1},
    };
    for (const Case& c : cases) {
        // A rig for each case, so that no stored date, loaded ad or count carries over.
        RoundRig r;
        r.t().Advance(0.5);  // the install date is stored
        if (c.gate) RoundRig::OpenTheGate();
        if (c.loaded) {
            ASSERT_TRUE(r.LoadInterstitial()) << c.name;
        }
        FirebaseRemoteSettings::Values().Ad_StartPuzzle = c.adStartPuzzle;
        r.game->PlayMap_Classic(0, -1);
        // The round counts as started at once, even while the board still waits for the ad to
        // close.
        EXPECT_TRUE(r.game->bRoundStarted) << c.name;
        EXPECT_EQ(r.classic->IsActive, c.opensAtOnce) << c.name;
        // An item that was never stored may read below zero, so it is raised to 0 first. The case
        // with nothing loaded still counts 1, because the request is counted and not the ad shown.
        EXPECT_EQ(std::max(r.Item("ads_interstitial"), 0), c.requests) << c.name;
        // The date depends on the gate alone: it is stored even where no start ads are configured
        // and nothing is requested.
        EXPECT_EQ(r.t()->GetPrefs().HasKey("InterstitialDate"), c.gate)
            << c.name << ": a passed gate restarts the interval";
        if (!c.opensAtOnce) {
            ASSERT_TRUE(r.network().IsShowing()) << c.name;
            // Waiting does not open the board by itself. Only closing the ad does, within the 0.3
            // s that follow.
            r.t().Advance(2);
            EXPECT_FALSE(r.classic->IsActive) << c.name << ": still waiting";
            r.network().CloseEarly();
            r.t().Advance(0.3);
            EXPECT_TRUE(r.classic->IsActive) << c.name << ": opened after the close";
            EXPECT_FALSE(r.game->bInterstitial);
        }
        EXPECT_EQ(CategoryController::SelectedCategory(), -1) << c.name;
        EXPECT_EQ(GameController::GameMode(), GameType::Classic) << c.name;
    }
}

TEST(GameControllerTest, PlayEventNeverAsksForAnAdAndUsesDifficultyZeroAndNoCategory) {
    RoundRig r;
    // The gate is open and start ads are on, so the event mode is the only reason left for no ad
    // being asked for.
    RoundRig::OpenTheGate();
    FirebaseRemoteSettings::Values().Ad_StartPuzzle = 1.0f;
    // Leftovers of an earlier choice, set to other values than the expected -1 and 0 so that a
    // missing reset would show.
    CategoryController::SelectedCategory() = 4;
    CategoryController::SelectedDifficulty() = 2;
    r.game->PlayEvent();
    EXPECT_FALSE(r.t()->GetPrefs().HasKey("InterstitialDate")) << "the gate was not asked";
    EXPECT_EQ(GameController::GameMode(), GameType::Event);
    EXPECT_EQ(CategoryController::SelectedCategory(), -1);
    EXPECT_EQ(CategoryController::SelectedDifficulty(), 0);
    EXPECT_FALSE(r.classic->IsActive) << "the event is not the classic controller's game";
}

TEST(GameControllerTest, EndRoundRecordsOnlyTheFirstResultOfARound) {
    RoundRig r;
    RoundInfo first;
    first.Set("winner", 0);
    first.Set("time", 12.0);
    RoundInfo second;
    second.Set("winner", 1);

    // Without a started round the result is dropped, so the info stays empty.
    r.game->EndRound(first);
    EXPECT_TRUE(r.game->GetRoundInfo().Empty()) << "no round was started";
    r.game->OnRoundStarted();
    r.game->EndRound(first);
    // Recording the first result closes the round. The winners differ, 0 and 1, so an overwrite
    // would be seen.
    r.game->EndRound(second);
    EXPECT_EQ(r.game->GetRoundInfo().Int("winner"), 0);
    EXPECT_EQ(r.game->GetRoundInfo().Double("time"), 12.0);
}

TEST(GameControllerTest, OpeningAdSkipsTheFirstRemoteArrivalAndShowsOnALaterOne) {
    RoundRig r;
    // An ad is ready before the values arrive, so its absence comes from the first-arrival rule
    // and not from an empty network.
    ASSERT_TRUE(r.LoadInterstitial());
    FirebaseRemoteSettings::Values().Ad_GameOpen = 1.0f;
    r.ArriveRemoteValues();
    r.t().Advance(1);
    EXPECT_FALSE(r.network().IsShowing()) << "first arrival: no opening ad";
    // This item is kept across launches and is how the next arrival is known not to be the first.
    EXPECT_EQ(r.Item("bFirstAd"), 1);

    r.Restart();
    ASSERT_TRUE(r.LoadInterstitial());
    FirebaseRemoteSettings::Values().Ad_GameOpen = 1.0f;
    r.ArriveRemoteValues();
    r.t().Advance(1);
    EXPECT_TRUE(r.network().IsShowing());
    EXPECT_FALSE(r.t()->GetPrefs().HasKey("InterstitialDate"))
        << "the opening ad does not pass the pacing gate";
}

TEST(GameControllerTest, ClosedInterstitialsAndWatchedRewardedAdsRestartTheInterval) {
    RoundRig r;
    auto& prefs = r.t()->GetPrefs();
    EXPECT_FALSE(prefs.HasKey("InterstitialDate"));
    // Both handlers are called directly, as the ad layer would on a close or a reward. Each stores
    // the current time as seconds in text, so the 10 s on the clock show up as the difference.
    Zalvo::AdsController::InterstitialAdCompleted("");
    const double first = std::stod(prefs.GetString("InterstitialDate"));
    r.t().Clock().AdvanceSeconds(10);
    Zalvo::AdsController::RewardedAdCompletedHandler("");
    EXPECT_NEAR(std::stod(prefs.GetString("InterstitialDate")) - first, 10.0, 0.5);
}

}  // namespace
}  // namespace Lexmill::testing

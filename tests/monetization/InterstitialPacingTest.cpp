/*
 * Checks when interstitials may show: the gate on no-ads, pause, install age and time since the
 * last decision, the chance draws behind it, and the routine for the ad at game start. A test
 * builds its own engine, sets up the profile with StartRun and, where an ad must really show, adds
 * the network with StartNetwork. It then moves the clock, steers the next random draw if one
 * matters, and asks the pacing code. Answers are compared with the stored decision date, the
 * scripted network, the profile's ad counter and the recorded analytics.
 */
#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "TestEngine.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/scripted/ScriptedAdNetwork.h"
#include "engine/storage/Prefs.h"
#include "monetization/AdmobAdsController.h"
#include "monetization/AdsController.h"
#include "monetization/InterstitialPacing.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/OptionsController.h"
#include "profile/TimeController.h"
#include "profile/UserController.h"

namespace Lexmill {
namespace {

using engine::platform::scripted::ScriptedAdNetwork;
using engine::testing::TestEngine;
using Zalvo::AdsController;
using Zalvo::OptionsController;
using Zalvo::UserController;
using Zalvo::testing::RecordedAnalytics;

// Somewhere to run the opening-ad routine, as the game controller does.
class RoutineHost final : public engine::Component {};

// A run of the game as far as ads go: profile, options, the facade, and the install date stored
// as the game controller stores it on a fresh install.
void StartRun() {
    UserController::Init();
    OptionsController::Init();
    AdsController::Init();
    // A date already there is kept, so a restarted game stays as old as it was and a test can
    // plant its own text beforehand.
    if (!engine::Engine::Get().GetPrefs().HasKey(InterstitialPacing::kInstallDateKey))
        InterstitialPacing::StoreNow(InterstitialPacing::kInstallDateKey);
}

// The ad network controller with ads loaded.
void StartNetwork(TestEngine& t) {
    t->GetPrefs().SetInt("TotalWordsFound", 2);
    t->AddComponent<Zalvo::AdmobAdsController>("AdmobAdsController");
    // Loading takes some frames; the check below makes sure an ad is ready, so a later missing ad
    // is down to the pacing. ASSERT also needs this helper to return void.
    t.Step(3);
    ASSERT_TRUE(AdsController::IsInterstitialAdLoaded(""));
}

// Makes the engine's next uniform draw land above (or at most at) `threshold`.
void NextDrawAbove(TestEngine& t, float threshold, bool above) {
    // The probe is a copy, so looking at the next value does not use it up; an unfit value is then
    // drawn for real and dropped. With threshold 0.5 and above true, upcoming values 0.3 and 0.7
    // lose the 0.3 and leave 0.7 next. A value equal to the threshold counts as not above, a
    // winning draw. Call this right before the code under test, as any draw in between takes the
    // prepared value.
    for (int i = 0; i < 1000; ++i) {
        engine::Random probe = t->GetRandom();
        if ((probe.Value() > threshold) == above) return;
        t->GetRandom().Value();
    }
    FAIL() << "no such draw in 1000";
}

double Stored(const char* key) {
    return InterstitialPacing::ReadSeconds(key);
}

TEST(InterstitialGate, Conditions) {
    struct Case {
        const char* name;
        int noAds;                // profile item NOADS; -1 absent
        bool pause;               // the one-hour pause running
        const char* installDate;  // text stored under "InstallDate"; null: seconds ago below
        double installedAgo;      // seconds
        double lastDecisionAgo;   // seconds; < 0: never
        bool passes;
    };
    // The rows sit on both sides of each limit: 119 s and 120 s since install, 69 s and 70 s since
    // the last decision. Exactly at the limit passes.
    const Case cases[] = {
        {"long installed, never shown", -1, false, nullptr, 1000, -1, true},
        {"NOADS bought", 1, false, nullptr, 1000, -1, false},
        {"NOADS 0", 0, false, nullptr, 1000, -1, true},
        {"pause running", -1, true, nullptr, 1000, -1, false},
        {"installed 119 s ago", -1, false, nullptr, 119, -1, false},
        {"installed 120 s ago", -1, false, nullptr, 120, -1, true},
        {"last decision 69 s ago", -1, false, nullptr, 1000, 69, false},
        {"last decision 70 s ago", -1, false, nullptr, 1000, 70, true},
        {"unreadable install date counts as 0", -1, false, "soon", 0, -1, true},
        {"empty install date counts as 0", -1, false, "", 0, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each row keeps a decision date stored by one row from closing the gate
        // in the next.
        TestEngine t;
        auto& prefs = t->GetPrefs();
        // Written before StartRun, which leaves an existing key alone, even one with empty text.
        if (c.installDate) prefs.SetString(InterstitialPacing::kInstallDateKey, c.installDate);
        StartRun();
        const double now = Zalvo::TimeController::NowSec();
        // Replaces the date StartRun has just stored, which would make every such row a fresh
        // install.
        if (!c.installDate)
            prefs.SetString(InterstitialPacing::kInstallDateKey,
                            std::to_string(now - c.installedAgo));
        // Without this the key stays absent and reads as 0, so the interval is long over.
        if (c.lastDecisionAgo >= 0)
            prefs.SetString(InterstitialPacing::kInterstitialDateKey,
                            std::to_string(now - c.lastDecisionAgo));
        if (c.noAds >= 0) UserController::SetItemAmount(c.noAds, 0, "NOADS");
        if (c.pause) OptionsController::InterstitialAdsEnabled(false);
        const double before = Stored(InterstitialPacing::kInterstitialDateKey);

        EXPECT_EQ(InterstitialPacing::ShowInterstitial(), c.passes);
        const double after = Stored(InterstitialPacing::kInterstitialDateKey);
        if (c.passes)
            EXPECT_NEAR(after, now, 0.01) << "a yes restarts the interval";
        else
            EXPECT_EQ(after, before) << "a no leaves it";
    }
}

TEST(InterstitialGate, LogsWhatItDecidesOn) {
    TestEngine t;
    StartRun();
    t->GetPrefs().SetString(InterstitialPacing::kInstallDateKey, "63912345678.5");
    // Differs from the usual 120, so the log line has to come from the current remote value.
    FirebaseRemoteSettings::Values().NoAdsStartTime = 300;
    InterstitialPacing::ShowInterstitial();
    for (const char* line :
         {"Zalvo.NoAds -1", "Zalvo.InterstitialAdsEnabled True", "Zalvo.installDate 63912345678.5",
          "Zalvo.NoAdsStartTime 300", "Zalvo.InterstitialDate 0", "Zalvo.NoAdInterval 70"})
        EXPECT_TRUE(t.Log().Contains(line)) << line;
}

TEST(InterstitialGate, AFreshInstallSeesNoInterstitialForTwoMinutesThenOneEvery70Seconds) {
    TestEngine t;
    StartRun();
    StartNetwork(t);
    int passed = 0;
    // Asks at 0, 5 and so on up to 115 s, each time by both entry points, and leaves the clock at
    // 120 s.
    for (int second = 0; second < 120; second += 5) {
        passed += InterstitialPacing::PuzzleEndAd("EndRound") ? 1 : 0;
        passed += InterstitialPacing::ShowInterstitial() ? 1 : 0;
        t.Advance(5);
    }
    EXPECT_EQ(passed, 0);
    // -1 means the counter was never created: no show was even requested.
    EXPECT_EQ(UserController::GetItemAmount(0, "ads_interstitial"), -1);

    t.Advance(1);
    EXPECT_TRUE(InterstitialPacing::ShowInterstitial());
    // The refusal at 69 s must not restart the interval. Only then does 1.1 s more, 70.1 s after
    // the last yes, open the gate again.
    t.Advance(69);
    EXPECT_FALSE(InterstitialPacing::ShowInterstitial());
    t.Advance(1.1);
    EXPECT_TRUE(InterstitialPacing::ShowInterstitial());
}

TEST(InterstitialGate, AFailedDrawStillRestartsTheInterval) {
    TestEngine t;
    auto analytics = RecordedAnalytics::Install();
    StartRun();
    StartNetwork(t);
    FirebaseRemoteSettings::Values().Ad_EndPuzzle = 0.5f;
    // Far beyond the install wait, and no decision is stored yet, so the gate is open and only the
    // draw can refuse.
    t.Clock().AdvanceSeconds(500);

    NextDrawAbove(t, 0.5f, true);
    EXPECT_FALSE(InterstitialPacing::PuzzleEndAd("EndRound"));
    EXPECT_FALSE(t.Platform().ads->IsShowing());
    EXPECT_EQ(analytics->Count("Ad_Interstitial_Show"), 0);
    EXPECT_NEAR(Stored(InterstitialPacing::kInterstitialDateKey), Zalvo::TimeController::NowSec(),
                0.01);

    // The next 70 seconds pass no interstitial, even with a winning draw.
    t.Advance(60);
    // With a winning draw prepared, the refusal at 60 s can only come from the gate.
    NextDrawAbove(t, 0.5f, false);
    EXPECT_FALSE(InterstitialPacing::PuzzleEndAd("EndRound"));
    // 60 + 11 = 71 s since the failed draw, just over the 70 s interval.
    t.Advance(11);
    // Prepared again, since the frames and the call in between may have used draws.
    NextDrawAbove(t, 0.5f, false);
    EXPECT_TRUE(InterstitialPacing::PuzzleEndAd("EndRound"));
    EXPECT_TRUE(t.Platform().ads->IsShowing());
    EXPECT_EQ(analytics->events.back(),
              (std::pair<std::string, std::string>{"Ad_Interstitial_Show", "EndRound"}));
}

TEST(InterstitialGate, PuzzleStartDrawsOnlyWithAChance) {
    TestEngine t;
    StartRun();
    StartNetwork(t);
    t.Clock().AdvanceSeconds(500);
    // The default chance 0: the gate passes (and restarts the interval) but nothing is drawn.
    auto decision = InterstitialPacing::PuzzleStartAd();
    // The two flags tell a closed gate from an open one that led to no ad.
    EXPECT_TRUE(decision.gatePassed);
    EXPECT_FALSE(decision.adShown);
    EXPECT_FALSE(t.Platform().ads->IsShowing());

    // The decision above restarted the interval although no ad was shown, so the clock has to pass
    // 70 s again.
    t.Clock().AdvanceSeconds(100);
    FirebaseRemoteSettings::Values().Ad_StartPuzzle = 1;
    decision = InterstitialPacing::PuzzleStartAd();
    EXPECT_TRUE(decision.gatePassed);
    EXPECT_TRUE(decision.adShown) << "the caller waits for it to close";
    EXPECT_TRUE(t.Platform().ads->IsShowing());

    // Within the interval the gate says no: the puzzle opens at once.
    decision = InterstitialPacing::PuzzleStartAd();
    EXPECT_FALSE(decision.gatePassed);
    EXPECT_FALSE(decision.adShown);
}

TEST(InterstitialGate, ClosedInterstitialsAndCompletedRewardedAdsRestartTheInterval) {
    TestEngine t;
    StartRun();
    // After 500 s the gate would be open, so the refusal below is the work of RestartInterval
    // alone.
    t.Clock().AdvanceSeconds(500);
    InterstitialPacing::RestartInterval();
    EXPECT_FALSE(InterstitialPacing::ShowInterstitial());
    t.Clock().AdvanceSeconds(70);
    EXPECT_TRUE(InterstitialPacing::ShowInterstitial());
    // The interval survives a restart of the game.
    t.Clock().AdvanceSeconds(10);
    // StartRun keeps the stored install date, now 580 s old. The refusal that follows therefore
    // comes from the saved decision 10 s ago and not from the install wait.
    t.Restart();
    StartRun();
    EXPECT_FALSE(InterstitialPacing::ShowInterstitial());
}

TEST(InterstitialGate, AfterResetAllNothingIsWritten) {
    TestEngine t;
    StartRun();
    t.Clock().AdvanceSeconds(500);
    UserController::ResetAll();
    EXPECT_TRUE(InterstitialPacing::ShowInterstitial()) << "reads as never installed";
    // Asks for the key itself, because a missing date and a stored 0 would read the same.
    EXPECT_FALSE(t->GetPrefs().HasKey(InterstitialPacing::kInterstitialDateKey));
}

TEST(OpeningAd, TheFirstRemoteArrivalNeverShowsOneTheNextMay) {
    TestEngine t;
    StartRun();
    // A chance of 1 wins any draw, so the refusal comes from this being the first call, which
    // bFirstAd records.
    FirebaseRemoteSettings::Values().Ad_GameOpen = 1;
    EXPECT_FALSE(InterstitialPacing::PlayStartupAd());
    EXPECT_EQ(UserController::GetItemAmount(0, "bFirstAd"), 1);

    t.Restart();
    StartRun();
    EXPECT_EQ(UserController::GetItemAmount(0, "bFirstAd"), 1) << "saved with the profile";
    FirebaseRemoteSettings::Values().Ad_GameOpen = 0;
    EXPECT_FALSE(InterstitialPacing::PlayStartupAd()) << "chance 0: never";
    FirebaseRemoteSettings::Values().Ad_GameOpen = 1;
    // No network controller is running and the install is fresh, so this yes is a decision, not a
    // shown ad, and the two-minute wait has no part in it.
    EXPECT_TRUE(InterstitialPacing::PlayStartupAd());
}

// The routine counts one frame per pass and passes every two frames, so its three seconds of
// patience last about six, of real time: a sped-up game waits for the network as long.
TEST(OpeningAd, ShowsOnceLoadedAndGivesUpWhenItsPatienceRunsOut) {
    struct Case {
        const char* name;
        double loadDelay;  // the interstitial's load time; < 0: never fills
        bool noAds;
        bool shown;
        float timeScale = 1.0f;
    };
    // Three seconds counted at every second frame last 6 s: a load after 5 s has used only 2.5 s
    // of the patience, one after 6.5 s comes too late. If patience ran on game time, eight times
    // the speed would end it after 6 / 8 = 0.75 s and the 5 s row would fail.
    const Case cases[] = {
        {"loaded after a second", 1, false, true},
        {"never loads", -1, false, false},
        {"loaded after five seconds", 5, false, true},
        {"loads too late", 6.5, false, false},
        {"ads bought away", 1, true, false},
        {"loaded after five seconds in a game at eight times the speed", 5, false, true, 8.0f},
        {"loads too late in a game at eight times the speed", 6.5, false, false, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        StartRun();
        t->SetTimeScale(c.timeScale);
        ScriptedAdNetwork& network = *t.Platform().ads;
        // The network's behaviour is set before the controller is added, so its first load already
        // follows it.
        network.fillByKind[engine::platform::AdKind::Interstitial] = c.loadDelay >= 0;
        network.loadDelay = c.loadDelay >= 0 ? c.loadDelay : 0;
        t->GetPrefs().SetInt("TotalWordsFound", 2);
        t->AddComponent<Zalvo::AdmobAdsController>("AdmobAdsController");
        if (c.noAds) UserController::SetItemAmount(1, 0, "NOADS");
        auto* host = t->AddComponent<RoutineHost>("GameController");
        const auto routine = host->StartRoutine(InterstitialPacing::OpeningAd());
        // Just past the 6 s of patience but short of the 6.5 s load, so the routine must have
        // ended by itself.
        t.Advance(6.2);
        EXPECT_FALSE(t->GetScheduler().IsRunning(routine)) << "the routine has ended";
        EXPECT_EQ(network.IsShowing(), c.shown);
        EXPECT_EQ(UserController::GetItemAmount(0, "ads_interstitial"), c.shown ? 1 : -1);
        // The late load falls into this stretch, which shows that an ad arriving after the routine
        // has ended stays unused.
        t.Advance(5);
        EXPECT_EQ(network.IsShowing(), c.shown) << "nothing shows after giving up";
    }
}

}  // namespace
}  // namespace Lexmill

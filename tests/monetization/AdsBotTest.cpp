#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "AdsTestSupport.h"
#include "TestEngine.h"
#include "engine/platform/scripted/ScriptedAdNetwork.h"
#include "engine/storage/Prefs.h"
#include "monetization/AdmobAdsController.h"
#include "monetization/AdsController.h"
#include "monetization/InterstitialPacing.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/OptionsController.h"
#include "profile/TimeController.h"
#include "profile/UserController.h"
#include "profile/Utilities.h"

namespace Lexmill {
namespace {

using engine::platform::AdKind;
using engine::testing::TestEngine;
using Zalvo::AdsController;
using Zalvo::UserController;
using Zalvo::testing::RecordedAnalytics;

double Now() {
    return Zalvo::TimeController::NowSec();
}

// Now as "InterstitialDate" keeps it (15 significant digits), so the model decides a gate at
// exactly the interval as the game does.
double StoredNow() {
    return std::stod(Zalvo::Utilities::FormatNumber(Now()));
}

// What the game controller does with ad outcomes: both restart the interstitial interval.
struct ControllerHandlers {
    double lastRestart = -1;
    ControllerHandlers() {
        AdsController::InterstitialAdComplete().Add(this, 0, [this](const std::string&) {
            InterstitialPacing::RestartInterval();
            lastRestart = StoredNow();
        });
        AdsController::RewardedAdComplete().Add(this, 0, [this](const std::string&) {
            InterstitialPacing::RestartInterval();
            lastRestart = StoredNow();
        });
    }
    ~ControllerHandlers() {
        AdsController::InterstitialAdComplete().RemoveAll(this);
        AdsController::RewardedAdComplete().RemoveAll(this);
    }
};

// 500 rounds with random fill, play times and ad outcomes (start and end interstitials drawn at
// 0.5, a hint ad watched, closed early or failing, no-ads bought at round 400), checked against a
// model of the rules: every show request is counted and reported once, every outcome arrives
// once, and "InterstitialDate" holds the last decision or restart.
TEST(AdsBot, FiveHundredRoundsKeepTheCountersAndTheIntervalConsistent) {
    // WS_SEED=<n> replays a run.
    const char* replay = std::getenv("WS_SEED");
    const unsigned seed =
        replay ? static_cast<unsigned>(std::stoul(replay)) : std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<>(0, 1)(random) < p; };
    auto seconds = [&](double lo, double hi) {
        return std::uniform_real_distribution<>(lo, hi)(random);
    };

    engine::testing::TestEngineOptions options;
    options.frameTime = 0.25;  // long rounds in few frames; every timer here is in seconds
    TestEngine t(options);
    auto analytics = RecordedAnalytics::Install();
    UserController::Init();
    Zalvo::OptionsController::Init();
    AdsController::Init();
    InterstitialPacing::StoreNow(InterstitialPacing::kInstallDateKey);
    const double installed = StoredNow();
    auto& remote = FirebaseRemoteSettings::Values();
    remote.Ad_StartPuzzle = 0.5f;
    remote.Ad_EndPuzzle = 0.5f;
    auto& network = *t.Platform().ads;
    t->GetPrefs().SetInt("TotalWordsFound", 2);
    t->AddComponent<Zalvo::AdmobAdsController>("AdmobAdsController");
    ControllerHandlers controller;
    Zalvo::testing::OutcomeCounter outcomes;

    // The model.
    bool noAds = false;
    double lastDecision = 0;  // "InterstitialDate" missing reads 0
    int interstitialRequests = 0, interstitialsShown = 0, rewardedRequests = 0;
    int expectCompleted = 0, expectSkipped = 0;
    auto catchUp = [&] { lastDecision = std::max(lastDecision, controller.lastRestart); };
    auto gateOpen = [&] {
        return !noAds && Now() - installed >= remote.NoAdsStartTime &&
               Now() - lastDecision >= remote.NoAdInterval;
    };
    auto nextDraw = [&] {
        engine::Random probe = t->GetRandom();
        return probe.Value();
    };
    // One interstitial chance; `start` for the puzzle's start, else its end.
    auto interstitialChance = [&](bool start) {
        const bool gate = gateOpen();
        const bool drawn = gate && nextDraw() <= 0.5f;
        const bool loaded = AdsController::IsInterstitialAdLoaded("");
        bool shown;
        if (start) {
            const auto decision = InterstitialPacing::PuzzleStartAd();
            EXPECT_EQ(decision.gatePassed, gate);
            shown = decision.adShown;
        } else {
            shown = InterstitialPacing::PuzzleEndAd("EndRound");
        }
        if (gate) lastDecision = StoredNow();
        EXPECT_EQ(shown, drawn && loaded);
        if (drawn) ++interstitialRequests;
        if (!shown) return;
        ++interstitialsShown;
        t.Advance(seconds(0.5, 8));  // watching it
        network.CloseEarly();
        t.Step(2);
        catchUp();
    };

    for (int round = 0; round < 500; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        network.fill = chance(0.8);
        if (round == 400) {
            AdsController::RemoveAds();
            noAds = true;
        }
        interstitialChance(true);
        t.Advance(seconds(5, 90));  // playing the board
        if (chance(0.3) && AdsController::IsRewardedAdLoaded("")) {
            ++rewardedRequests;
            const int outcome = std::uniform_int_distribution<>(0, 2)(random);
            // Well clear of the grace time: the failure arrives a frame after the clock moved.
            const double after = chance(0.5) ? seconds(0, 9) : seconds(11, 20);
            if (outcome == 2) network.showFailure = "busy";
            AdsController::ShowRewardedAd("", "NoMoreHints");
            if (outcome == 2) {
                t.Clock().AdvanceSeconds(after);  // the failure arrives this long after
                ++(after >= AdsController::_timeRewarded ? expectCompleted : expectSkipped);
            } else {
                t.Advance(after);
                if (outcome == 0) {
                    network.WatchToEnd();
                    ++expectCompleted;
                } else {
                    network.CloseEarly();
                }
            }
            t.Step(2);
            network.showFailure.reset();
            catchUp();
        }
        interstitialChance(false);
        ASSERT_FALSE(network.IsShowing());
        ASSERT_NEAR(InterstitialPacing::ReadSeconds(InterstitialPacing::kInterstitialDateKey),
                    lastDecision, 0.01);
    }

    int networkShows = 0;
    for (const auto& show : network.shows) networkShows += show.kind == AdKind::Interstitial;
    EXPECT_EQ(networkShows, interstitialsShown);
    EXPECT_EQ(outcomes.interstitialsClosed, interstitialsShown);
    EXPECT_EQ(UserController::GetItemAmount(0, "ads_interstitial"), interstitialRequests);
    EXPECT_EQ(analytics->Count("Ad_Interstitial_Show"), interstitialRequests);
    EXPECT_EQ(UserController::GetItemAmount(0, "ads_rewarded"), rewardedRequests);
    EXPECT_EQ(analytics->Count("Ad_Rewarded_Show"), rewardedRequests);
    EXPECT_EQ(outcomes.completed, expectCompleted);
    EXPECT_EQ(outcomes.skipped, expectSkipped);
    EXPECT_EQ(network.ShowingBanner(), nullptr) << "no-ads took the banner away";
    // The run exercised what it claims to.
    EXPECT_GT(interstitialsShown, 10);
    EXPECT_GT(expectSkipped, 0);
    EXPECT_GT(expectCompleted, 0);
}

}  // namespace
}  // namespace Lexmill

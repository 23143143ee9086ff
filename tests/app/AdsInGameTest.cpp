#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "QuickPlay.h"
#include "TestEngine.h"
#include "app/GameScenes.h"
#include "core/WordSearchController.h"
#include "engine/SceneManager.h"
#include "engine/flow/EventBus.h"
#include "engine/flow/UiFlow.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/desktop/HouseAdNetwork.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "game/screens/BoardScreen.h"
#include "game/screens/CompletionCard.h"
#include "game/screens/UIScreenGame.h"
#include "game/screens/UIScreenNoHints.h"
#include "monetization/AdmobAdsController.h"
#include "monetization/AdsController.h"
#include "monetization/InterstitialPacing.h"
#include "profile/GameEvents.h"
#include "profile/TimeController.h"
#include "profile/UserController.h"
#include "profile/Utilities.h"
#include "services/AnalyticsController.h"
#include "ui/ScreenIds.h"
#include "ui/UIScreenController.h"
#include "ui/UIScreenMainMenu.h"

// Advertising in the running game: the ad network's driver that the start scene brings up, an
// interstitial at the end of a round played through the screens, and the room the screens leave
// for the banner.
namespace {

using engine::platform::AdKind;
using engine::testing::TestEngine;
using Lexmill::InterstitialPacing;
using Zalvo::AdmobAdsController;
using Zalvo::AdsController;

class AdsInGame : public ::testing::Test {
  protected:
    // A player past the start gate (two words found in an earlier run), installed an hour ago.
    void SetUp() override {
        auto& prefs = t->GetPrefs();
        prefs.SetInt(AdmobAdsController::kTotalWordsFoundKey, 2);
        prefs.SetString(InterstitialPacing::kInstallDateKey,
                        Zalvo::Utilities::FormatNumber(Zalvo::TimeController::NowSec() - 3600));
        prefs.Save();
    }

    void StartRound() {
        desktop::ShellSettings settings = app_test::QuickPlayAnimals();
        desktop::GameScenes::Start(*t, settings);
        ASSERT_TRUE(t.StepUntilReal([this] { return Game() && Game()->PlayBoard(); }, 30));
        t.Step(2);
    }
    // The game as it starts without a round: the main screen.
    void StartOnMainScreen() {
        desktop::GameScenes::Start(*t, {});
        ASSERT_TRUE(t.StepUntil([] {
            auto* screens = WordSearch::UIScreenController::Instance();
            return screens && !screens->isAnimating &&
                   screens->CurrentScreenId() == WordSearch::UIScreenController::MainScreenId;
        }));
    }

    Lexmill::UIScreenGame* Game() { return t->FindComponent<Lexmill::UIScreenGame>(); }
    Zalvo::UIScreenMainMenu* Main() { return t->FindComponent<Zalvo::UIScreenMainMenu>(); }
    engine::platform::scripted::ScriptedAdNetwork& Ads() { return *t.Platform().ads; }

    // Drags every word through the canvas, as a player does.
    void SolveBoard() {
        auto& canvas = t->Canvas();
        for (int pass = 0; pass < 4 && !Game()->BoardComplete(); ++pass) {
            const WordSearch::Board* board = Game()->PlayBoard();
            ASSERT_NE(board, nullptr);
            for (size_t i = 0; i < board->wordPlacements.size(); ++i) {
                if (Game()->BoardComplete()) return;
                if (Game()->IsWordFound(i)) continue;
                const WordSearch::WordPlacement& word = *board->wordPlacements[i];
                const auto at = [&](WordSearch::Position cell) {
                    return *Game()->CellOnCanvas(cell.row, cell.col);
                };
                canvas.PointerDown(0, at(word.startingPosition));
                for (int c = 1; c < static_cast<int>(word.word.size()); ++c)
                    canvas.PointerMove(0, at(word.CellAt(c)));
                canvas.PointerUp(0, at(word.EndPosition()));
                t.Step();
            }
        }
    }

    TestEngine t;
};

TEST_F(AdsInGame, TheStartSceneKeepsTheAdDriverForTheWholeRunAndItLoadsOnceThePlayerGotGoing) {
    StartOnMainScreen();
    ASSERT_TRUE(AdmobAdsController::Exists());
    AdmobAdsController* ads = AdmobAdsController::Instance();
    EXPECT_TRUE(t->Scenes().IsDontDestroyOnLoad(*ads));
    ASSERT_TRUE(t.StepUntil([] { return AdsController::IsInterstitialAdLoaded(""); }, 300));
    EXPECT_TRUE(ads->IsInitialized);
    EXPECT_TRUE(AdsController::IsRewardedAdLoaded(""));
    EXPECT_EQ(Ads().initializeCalls, 1);
    for (const char* line : {"Zalvo.ADMOB.Initialized Started", "Zalvo.ADMOB.Initialized Completed",
                             "Zalvo.ADMOB.RequestInterstitial Start",
                             "Zalvo.ADMOB.HandleAdLoaded INTERSTITIAL event received",
                             "Zalvo.ADMOB.HandleRewardedAdLoaded event received"})
        EXPECT_TRUE(t.Log().Contains(line)) << line;
    // The diagnostic report, 5 s after creation.
    t.Advance(5.5);
    EXPECT_TRUE(t.Log().Contains("Zalvo.ADMOB.Update IsInterstitialReady True"));
}

TEST_F(AdsInGame, AFreshPlayerGetsNoAdNetworkInThisRun) {
    t->GetPrefs().SetInt(AdmobAdsController::kTotalWordsFoundKey, 1);
    StartOnMainScreen();
    t.Advance(6);
    ASSERT_TRUE(AdmobAdsController::Exists());
    EXPECT_EQ(Ads().initializeCalls, 0);
    EXPECT_FALSE(t.Log().Contains("Zalvo.ADMOB.Initialized Started"));
    EXPECT_TRUE(t.Log().Contains("Zalvo.ADMOB.Update IsInitialized False"));
}

TEST_F(AdsInGame, AnInterstitialAtTheEndOfARoundClosesAndTheRoundGoesOnToVictory) {
    StartRound();
    ASSERT_TRUE(t.StepUntil([] { return AdsController::IsInterstitialAdLoaded(""); }, 300));
    // The round start asked the gate (and restarted its interval); the player then takes longer
    // over the board than the interval.
    t.Clock().AdvanceSeconds(80);
    int victories = 0;
    t->Events().AddListener(
        Lexmill::GameEvents::Victory, [&victories] { ++victories; }, this);

    SolveBoard();
    ASSERT_TRUE(Game()->BoardComplete());
    const double endedAt = Zalvo::TimeController::NowSec();
    ASSERT_EQ(Ads().shows.size(), 1u);
    EXPECT_EQ(Ads().shows[0].kind, AdKind::Interstitial);
    EXPECT_TRUE(Ads().IsShowing());
    const auto records = Zalvo::AnalyticsController::ReadAnalytics();
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const auto& r) {
        return r.name == "Ad_Interstitial_Show" &&
               r.value == std::optional<std::string>("EndRound");
    }));

    // The player closes it after a second; nothing of the round waited for it.
    t.Advance(1.0);
    EXPECT_EQ(victories, 0);
    Ads().CloseEarly();
    t.Step(2);
    EXPECT_FALSE(Ads().IsShowing());
    EXPECT_TRUE(t.Log().Contains("Zalvo.ADMOB.HandleAdClosed event received"));
    EXPECT_TRUE(t.Log().Contains("Zalvo.InterstitialAdCompleted"));
    // The close restarts the interval.
    EXPECT_GT(InterstitialPacing::ReadSeconds(InterstitialPacing::kInterstitialDateKey), endedAt);

    // "Victory" 2.25 s after the last word, then the completion card on the game screen.
    t.Advance(0.9);
    EXPECT_EQ(victories, 0);
    EXPECT_FALSE(Game()->ShowsCompletion());
    t.Advance(0.5);
    EXPECT_EQ(victories, 1);
    EXPECT_TRUE(t.StepUntil([this] { return Game()->ShowsCompletion(); }, 60));
    EXPECT_TRUE(Game()->Screen()->Completion().Visible());
    EXPECT_TRUE(WordSearch::UIScreenController::Instance()->IsGameScreenVisible());
    t->Events().RemoveOwner(this);
}

TEST_F(AdsInGame, TheNoHintsPopupsRewardedAdPlaysAndGrantsItsHints) {
    StartRound();
    ASSERT_TRUE(t.StepUntil([] { return AdsController::IsRewardedAdLoaded(""); }, 300));
    Zalvo::UserController::SetItemAmount(0, 0, Lexmill::UIScreenNoHints::kHints);
    t->Events().Raise(Lexmill::GameEvents::LowFunds);
    t.Step();
    ASSERT_TRUE(t->Flow().IsShown(Zalvo::Screens::NoHints));
    auto* popup = t->FindComponent<Lexmill::UIScreenNoHints>();
    ASSERT_NE(popup, nullptr);

    popup->_adButton.Get()->Click();
    ASSERT_EQ(Ads().shows.size(), 1u);
    EXPECT_EQ(Ads().shows[0].kind, AdKind::Rewarded);
    Ads().WatchToEnd();
    t.Step(2);
    EXPECT_EQ(Zalvo::UserController::GetItemAmount(0, Lexmill::UIScreenNoHints::kHints), 3);
    EXPECT_FALSE(t->Flow().IsShown(Zalvo::Screens::NoHints));
    EXPECT_TRUE(t.Log().Contains("Zalvo.ADMOB.HandleRewardedAdRewarded event received for 1"));
}

TEST_F(AdsInGame, TheScreensLeaveRoomForTheBannerUntilAdsAreRemoved) {
    // The desktop network, whose banner is a strip over the bottom of the canvas; it comes a
    // second and a half after the start, once the screens are up.
    engine::platform::desktop::HouseAdSettings house;
    engine::Engine& engine = *t;
    t->Platform().SetAds(std::make_shared<engine::platform::desktop::HouseAdNetwork>(
        t->Log(), t->GetRandom(), [&engine]() -> engine::ui::Canvas& { return engine.Canvas(); },
        house));
    StartOnMainScreen();
    const float height = t->Canvas().Size().y;
    engine::ui::Element* main = Main()->RectT();
    EXPECT_FLOAT_EQ(main->WorldBounds().Bottom(), height);

    ASSERT_TRUE(t.StepUntil([&] { return t->Platform().Ads().BannerInset() > 0; }, 300));
    t.Step();
    const float inset = t->Platform().Ads().BannerInset();
    EXPECT_FLOAT_EQ(inset, engine::platform::desktop::HouseAdNetwork::kBannerHeight);
    const auto* banner = t->Canvas().OverlayLayer().FindChild("AdBanner");
    ASSERT_NE(banner, nullptr);
    // The screens end where the banner begins, the game screen too.
    EXPECT_FLOAT_EQ(main->WorldBounds().Bottom(), height - inset);
    EXPECT_FLOAT_EQ(banner->WorldBounds().Top(), height - inset);
    EXPECT_FLOAT_EQ(Game()->RectT()->Size().y, height - inset);
    // A popup still covers the whole canvas.
    ASSERT_TRUE(t->Flow().ShowPopup(Zalvo::Screens::UnlockCategory));
    t.Step();
    const auto* popup = t->Canvas().FindDescendant(Zalvo::Screens::UnlockCategory);
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->WorldBounds().Bottom(), height);
    t->Flow().ClosePopup(Zalvo::Screens::UnlockCategory);

    AdsController::RemoveAds();
    t.Step();
    EXPECT_EQ(t->Platform().Ads().BannerInset(), 0);
    EXPECT_EQ(t->Canvas().OverlayLayer().FindChild("AdBanner"), nullptr);
    EXPECT_FLOAT_EQ(main->WorldBounds().Bottom(), height);
    // The banner's load loop stays off for the rest of the run.
    t.Advance(40);
    EXPECT_FLOAT_EQ(main->WorldBounds().Bottom(), height);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "app/GameScenes.h"
#include "content/CategoryController.h"
#include "core/WordSearchController.h"
#include "engine/flow/BackButton.h"
#include "engine/flow/EventBus.h"
#include "engine/flow/UiFlow.h"
#include "engine/platform/scripted/ScriptedPlatform.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/Event_Controller.h"
#include "game/GameController.h"
#include "game/RewardItem.h"
#include "game/screens/EffectsLayer.h"
#include "game/screens/UILootSpanwer.h"
#include "game/screens/UIPopupTimeIsUp.h"
#include "game/screens/UIScreenComplete.h"
#include "game/screens/UIScreenEvent.h"
#include "game/screens/UIScreenGame.h"
#include "game/screens/UIScreenVictory_Event.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/AdsBridge.h"
#include "profile/GameEvents.h"
#include "profile/UserController.h"
#include "ui/ScreenIds.h"
#include "ui/UIScreenController.h"
#include "ui/UIScreenMainMenu.h"

// The game as a whole, on the element tree of the running scenes and the fake clock: two scripted
// runs from the main menu through every screen of a classic round and of a timed event and back,
// with what the player sees and owns checked at each step. Buttons are pressed through the
// canvas, so a screen, popup or panel left over the one in front makes the press miss.
namespace {

using engine::testing::TestEngine;
using WordSearch::UIScreenController;
using Zalvo::UserController;
namespace Screens = Zalvo::Screens;
namespace Events = Lexmill::GameEvents;

int Item(const char* id) {
    return UserController::GetItemAmount(0, id);
}
int TopScore() {
    return UserController::GetScoreAmount(0, Lexmill::Chests::kTopScore);
}

struct Wallet {
    int coins = 0;
    int hints = 0;
    int score = 0;
    int runes = 0;
    static Wallet Now() {
        return {Item("i_coins"), Item("i_sight"), TopScore(),
                Item(Lexmill::UIScreenComplete::kRunes)};
    }
};

struct WholeGame {
    TestEngine t;
    std::map<std::string, int> raised;
    std::vector<engine::Subscription> listening;

    explicit WholeGame(bool adsStarted) {
        // Ads run only for a player who found two words in an earlier run.
        if (adsStarted) t->GetPrefs().SetInt("TotalWordsFound", 2);
        desktop::ShellSettings settings;
        settings.language = "en";
        Start(settings);
    }
    void Start(const desktop::ShellSettings& settings) {
        raised.clear();
        listening.clear();
        for (const char* name :
             {Events::Show_GameScreen, Events::Show_EventScreen, Events::Victory,
              Events::VictoryPlay, Events::Victory_Event, Events::Button_ExtraTime,
              Events::Event_TimeUpNoAd, Events::QuitEvent})
            listening.push_back(t->Events().Subscribe(name, [this, name] { ++raised[name]; }));
        desktop::GameScenes::Start(*t, settings);
    }

    static bool Settled(const char* id) {
        if (!UIScreenController::Exists()) return false;
        auto* screens = UIScreenController::Instance();
        return !screens->isAnimating && screens->CurrentScreenId() == id;
    }
    bool SettleOn(const char* id) {
        return t.StepUntil([id] { return Settled(id); }, 600);
    }
    template <typename T>
    T* Find() {
        return t->FindComponent<T>();
    }
    Zalvo::UIScreenMainMenu& Menu() { return *Find<Zalvo::UIScreenMainMenu>(); }
    Lexmill::UIScreenGame& Game() { return *Find<Lexmill::UIScreenGame>(); }
    Lexmill::UILootSpanwer& Panel() { return *Find<Lexmill::UILootSpanwer>(); }
    Lexmill::Event_Controller& Event() { return *Find<Lexmill::Event_Controller>(); }
    WordSearch::WordSearchController& Puzzle() {
        return *WordSearch::WordSearchController::Instance();
    }
    std::string TopPopup() { return t->Flow().TopPopup(); }

    // The main menu in front, its word lists found, and the welcome closed by the back key.
    bool ReachTheMenu() {
        if (!t.StepUntil(
                [this] { return Settled(Screens::Main) && Puzzle().HasLocalizedCategories; }))
            return false;
        if (TopPopup() == Screens::FirstRun) t->Back().Press();
        return TopPopup().empty();
    }

    // A press and release in the middle of `button`, through the canvas as a finger gives it.
    // False when something else lies on top there, or the button is not in sight.
    [[nodiscard]] bool Press(engine::ui::Button* button) {
        if (button == nullptr || !button->ActiveInHierarchy()) return false;
        const engine::ui::Vec2 middle = button->WorldBounds().Center();
        bool onIt = false;
        for (engine::ui::Element* hit = t->Canvas().Raycast(middle); hit != nullptr;
             hit = hit->Parent())
            onIt = onIt || hit == button;
        if (!onIt) return false;
        t->Canvas().PointerDown(0, middle);
        t->Canvas().PointerUp(0, middle);
        return true;
    }

    bool BoardInPlay() {
        return Settled(Screens::Game) && Game().PlayBoard() != nullptr &&
               Puzzle().ActiveBoardState == WordSearch::BoardState::BoardActive;
    }
    // Drags across the next unfound word of the board on the canvas; its letters, or 0.
    int DragAWord() {
        const WordSearch::Board* board = Game().PlayBoard();
        if (board == nullptr) return 0;
        for (const auto& placement : board->wordPlacements) {
            if (Puzzle().FoundWords.Contains(placement->word)) continue;
            const int length = static_cast<int>(placement->word.size());
            auto& canvas = t->Canvas();
            for (int i = 0; i < length; ++i) {
                const auto point =
                    Game().CellOnCanvas(placement->CellAt(i).row, placement->CellAt(i).col);
                if (!point) return 0;
                if (i == 0) canvas.PointerDown(0, *point);
                if (i > 0) canvas.PointerMove(0, *point);
                if (i == length - 1) canvas.PointerUp(0, *point);
            }
            t.Step();
            return Puzzle().FoundWords.Contains(placement->word) ? length : 0;
        }
        return 0;
    }
    bool StarsLanded() {
        auto* effects = Find<Lexmill::EffectsLayer>();
        return effects == nullptr || !effects->StarsInFlightFor(0.0f);
    }
};

// Main menu, play, every word of a classic board, the completion screen lighting the sixth rune,
// the chest tapped out reward by reward, and home again with every reward in the wallet.
TEST(WholeGame, AClassicRoundFromTheMenuThroughItsChestAndBackHome) {
    WholeGame g(false);
    ASSERT_TRUE(g.ReachTheMenu());
    UserController::SetItemAmount(5, 0, Lexmill::UIScreenComplete::kRunes);
    const Wallet before = Wallet::Now();

    ASSERT_TRUE(g.Press(g.Menu().PlayButton()));
    ASSERT_TRUE(g.t.StepUntilReal([&g] { return g.BoardInPlay(); }, 30));
    EXPECT_EQ(g.raised[Events::Show_GameScreen], 1);
    EXPECT_EQ(Lexmill::GameController::GameMode(), WordSearch::GameType::Classic);

    int letters = 0;
    const size_t words = g.Game().PlayBoard()->wordPlacements.size();
    for (size_t found = 1; found <= words; ++found) {
        const int length = g.DragAWord();
        ASSERT_GT(length, 0) << "word " << found;
        letters += length;
        EXPECT_EQ(g.Puzzle().FoundWords.Count(), found);
    }
    EXPECT_EQ(g.Puzzle().ActiveBoardState, WordSearch::BoardState::Completed);

    // The completion screen: the round's hints and rune, the sixth rune opens the normal chest.
    ASSERT_TRUE(g.SettleOn(Screens::Completion));
    EXPECT_EQ(g.raised[Events::Victory], 1);
    auto* complete = g.Find<Lexmill::UIScreenComplete>();
    const int roundHints = Lexmill::FirebaseRemoteSettings::Complete_HintRward();
    EXPECT_EQ(complete->_hintRewardText.Get()->GetText(),
              "+" + std::to_string(roundHints) + " Hints");
    ASSERT_TRUE(g.t.StepUntil([&g] { return g.Panel().Showing(); }, 600));
    EXPECT_EQ(complete->LitSlots(), 6);
    EXPECT_FALSE(g.t->Back().IsEnabled()) << "the back key waits for the chest";
    const std::vector<Lexmill::RewardItem> chest = g.Panel().Rewards();
    ASSERT_GE(chest.size(), 3u);
    EXPECT_EQ(
        chest.front(),
        (Lexmill::RewardItem{"i_coins", Lexmill::FirebaseRemoteSettings::Complete_Chest_Coins()}))
        << "the normal chest";
    g.t.Advance(0.6);  // the fade in
    // The word's stars are all in by now, so the score moves by the chest alone.
    ASSERT_TRUE(g.t.StepUntil([&g] { return g.StarsLanded(); }, 600));

    // Every tap on the chest opens one reward and credits it at once.
    const int count = static_cast<int>(chest.size());
    Wallet expected = Wallet::Now();
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(chest[i].Type);
        ASSERT_TRUE(g.Press(g.Panel()._nextButton.Get()));
        const auto& reward = chest[static_cast<size_t>(i)];
        (reward.Type == "i_sight"                    ? expected.hints
         : reward.Type == Lexmill::Chests::kTopScore ? expected.score
                                                     : expected.coins) += reward.Amount;
        EXPECT_EQ(g.Panel().RewardsClaimed(), i + 1);
        EXPECT_EQ(g.Panel()._titleText.Get()->GetText(),
                  "REWARDS (" + std::to_string(i + 1) + "/" + std::to_string(count) + ")");
        EXPECT_EQ(Item("i_coins"), expected.coins);
        EXPECT_EQ(Item("i_sight"), expected.hints);
        EXPECT_EQ(TopScore(), expected.score);
        g.t.Advance(Lexmill::UILootSpanwer::kTapPause + 0.05);
    }
    // No ad is ready: the second opening is offered but cannot run; the player leaves.
    ASSERT_TRUE(g.Press(g.Panel()._nextButton.Get()));
    ASSERT_TRUE(g.Panel()._noMoreRewards.Get()->ActiveInHierarchy());
    ASSERT_TRUE(g.Press(g.Panel()._exitButton.Get()));
    g.t.Advance(Lexmill::UILootSpanwer::kFadeSeconds + 0.1);
    EXPECT_FALSE(g.Panel().Showing());
    EXPECT_TRUE(g.t->Back().IsEnabled());
    EXPECT_EQ(Item(Lexmill::UIScreenComplete::kRunes), 0) << "the row starts again";

    // The play button leads home: the menu in front, nothing over it, the wallet as paid.
    ASSERT_TRUE(g.t.StepUntil([complete] { return complete->_playButton.Get()->Interactable(); }));
    ASSERT_TRUE(g.Press(complete->_playButton.Get()));
    ASSERT_TRUE(g.SettleOn(Screens::Main));
    EXPECT_EQ(g.raised[Events::VictoryPlay], 1);
    EXPECT_EQ(g.TopPopup(), "");
    ASSERT_TRUE(g.t.StepUntil([&g] { return g.StarsLanded(); }, 600));
    g.t.Advance(0.5);

    int chestCoins = 0, chestHints = 0, chestScore = 0;
    for (const auto& reward : chest)
        (reward.Type == "i_sight"                    ? chestHints
         : reward.Type == Lexmill::Chests::kTopScore ? chestScore
                                                     : chestCoins) += reward.Amount;
    const Wallet after = Wallet::Now();
    EXPECT_EQ(after.coins, before.coins + chestCoins);
    EXPECT_EQ(after.hints, before.hints + roundHints + chestHints);
    EXPECT_EQ(after.score, before.score + letters + chestScore)
        << "a point for every letter's star and the chest's score";
    EXPECT_EQ(after.runes, 0);
    EXPECT_EQ(g.Menu().Balance("i_coins")->GetText(), std::to_string(after.coins));
    EXPECT_EQ(g.Menu().Balance("i_sight")->GetText(), std::to_string(after.hints));
    // And the menu still plays: its button leads to a new board.
    ASSERT_TRUE(g.Press(g.Menu().PlayButton()));
    EXPECT_TRUE(g.t.StepUntilReal([&g] { return g.BoardInPlay(); }, 30));
}

// Main menu, the event board, its free game, words against the clock, the extra time for a
// watched ad, the second expiry, the victory screen's claim, and the board one step further on.
TEST(WholeGame, ATimedEventFromTheMenuThroughItsBoardToTheNextStep) {
    WholeGame g(true);
    ASSERT_TRUE(g.ReachTheMenu());

    // The event board: nothing played yet, the free game on offer.
    ASSERT_TRUE(g.Press(g.Menu().EventButton()));
    auto* board = g.Find<Lexmill::UIScreenEvent>();
    ASSERT_TRUE(g.t.StepUntil(
        [board] { return WholeGame::Settled(Screens::EventBoard) && board->ElementsReady(); }));
    EXPECT_EQ(board->_gamesPlayed(), 0);
    EXPECT_TRUE(board->_playContainer.Get()->ActiveSelf()) << "a fresh player's game is free";
    EXPECT_FALSE(board->_adContainer.Get()->ActiveSelf());
    ASSERT_TRUE(g.Press(board->_playButton.Get()));
    ASSERT_TRUE(g.t.StepUntilReal([&g] { return g.BoardInPlay(); }, 30));
    EXPECT_EQ(Lexmill::GameController::GameMode(), WordSearch::GameType::Event);

    // The event's clock and score on the game screen.
    auto* timer = g.Game().Timer()->Label();
    auto* score = g.Game().EventScore();
    ASSERT_NE(score, nullptr);
    EXPECT_TRUE(score->Shown());
    g.Puzzle().time = 20.0f;
    g.t.Step();
    EXPECT_EQ(timer->GetText(), "00:55");
    ASSERT_GT(g.DragAWord(), 0);
    g.t.Step();
    EXPECT_EQ(score->Label()->GetText(), "100");
    EXPECT_EQ(timer->GetText(), "00:57") << "two seconds back for the word";
    ASSERT_GT(g.DragAWord(), 0);
    g.t.Step();
    EXPECT_EQ(score->Label()->GetText(), "200");

    // The clock runs out with an ad ready: the offer, its extra time for the ad watched.
    ASSERT_TRUE(g.t.StepUntil(
        [] {
            return Zalvo::AdsBridge::Current() != nullptr &&
                   Zalvo::AdsBridge::Current()->IsRewardedAdLoaded("");
        },
        600));
    g.Puzzle().time = 76.0f;
    g.t.Step();
    ASSERT_EQ(g.TopPopup(), Screens::TimeIsUp);
    EXPECT_EQ(timer->GetText(), "00:00");
    auto* offer = g.Find<Lexmill::UIPopupTimeIsUp>();
    g.t.Advance(0.5);
    ASSERT_TRUE(g.Press(offer->ExtraTimeButton()));
    auto& ads = *g.t.Platform().ads;
    ASSERT_TRUE(ads.IsShowing());
    ads.WatchToEnd();
    g.t.Step(3);
    EXPECT_EQ(g.raised[Events::Button_ExtraTime], 1);
    EXPECT_EQ(g.raised[Events::Event_TimeUpNoAd], 0);
    EXPECT_EQ(g.TopPopup(), "");
    EXPECT_FALSE(Lexmill::UIScreenGame::ExtraTimePopupOpen());
    ASSERT_TRUE(g.Event().bRoundStarted);
    g.t.Step();
    const int extra = g.Event().displaytime;
    EXPECT_GE(extra, 28);
    EXPECT_LE(extra, 30);

    // Words again, then the second expiry ends the event without a second offer.
    ASSERT_GT(g.DragAWord(), 0);
    g.t.Step();
    EXPECT_EQ(score->Label()->GetText(), "300");
    EXPECT_GT(g.Event().displaytime, extra) << "the word's two seconds";
    g.Puzzle().time = 76.0f;
    g.t.Step();
    EXPECT_EQ(g.TopPopup(), "") << "the offer comes once an event";
    ASSERT_TRUE(g.SettleOn(Screens::VictoryEvent));
    EXPECT_EQ(g.raised[Events::Victory_Event], 1);
    EXPECT_EQ(g.TopPopup(), "");

    // The claim pays words times unlocked categories, once.
    auto* victory = g.Find<Lexmill::UIScreenVictory_Event>();
    const int unlocked =
        static_cast<int>(WordSearch::CategoryController::GetUnlockedCategories().size());
    EXPECT_EQ(victory->Words(), 3);
    EXPECT_EQ(victory->rewardamount, 3 * unlocked);
    EXPECT_EQ(victory->_rewardText.Get()->GetText(), "Total: " + std::to_string(3 * unlocked));
    const int coins = Item("i_coins");
    ASSERT_TRUE(g.Press(victory->_claimButton.Get()));
    victory->_claimButton.Get()->Click();  // a second press pays nothing more
    EXPECT_EQ(Item("i_coins"), coins + 3 * unlocked);
    ASSERT_TRUE(g.SettleOn(Screens::Main));
    EXPECT_EQ(g.raised[Events::VictoryPlay], 1);
    EXPECT_EQ(g.TopPopup(), "");
    EXPECT_EQ(g.Menu().Balance("i_coins")->GetText(), std::to_string(coins + 3 * unlocked));

    // The event board again: one step done, and the next game is no longer free.
    ASSERT_TRUE(g.Press(g.Menu().EventButton()));
    ASSERT_TRUE(g.SettleOn(Screens::EventBoard));
    EXPECT_EQ(board->_gamesPlayed(), 1);
    std::vector<int> done;
    for (auto& ref : board->_activeElements)
        if (ref.Get()->IsClaimed()) done.push_back(ref.Get()->Index());
    EXPECT_EQ(done, (std::vector<int>{0}));
    EXPECT_FALSE(board->_playContainer.Get()->ActiveSelf());
    EXPECT_TRUE(board->_adContainer.Get()->ActiveSelf());
    // And back home from it.
    g.t->Back().Press();
    EXPECT_TRUE(g.SettleOn(Screens::Main));
}

// The command line's way into the event is the player's: the menu's event button, then the
// board's button, which claims a chest the games have reached, plays the free game, or pays for
// one with a watched ad; with no ad to be had nothing starts.
TEST(WholeGame, TheCommandLinesEventGoesThroughTheMenuAndTheEventBoard) {
    struct Case {
        const char* name;
        bool timerRunning;
        bool adsStarted;
        int gamesPlayed;  // a chest waits on step 2 from three games on
        bool starts;
    };
    const Case cases[] = {
        {"free game", false, false, 0, true},
        {"a chest first, then the free game", false, false, 3, true},
        {"a game for a watched ad", true, true, 1, true},
        {"no free game and no ad", true, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WholeGame g(c.adsStarted);
        ASSERT_TRUE(g.ReachTheMenu());
        auto* game = Lexmill::GameController::Instance();
        if (c.timerRunning) game->StartEventTimer();
        const double timerStart =
            UserController::GetUser(0)->GetTimerStartDate(Lexmill::UIScreenEvent::kEventTimer);
        UserController::SetItemAmount(c.gamesPlayed, 0, Lexmill::UIScreenEvent::kGamesItem);
        const int keys = Item("i_keys");
        UserController::Save();

        // The next start of the game, from the command line.
        g.t.Restart();
        desktop::ShellSettings settings;
        settings.playAtOnce = true;
        settings.event = true;
        settings.language = "en";
        g.Start(settings);
        ASSERT_TRUE(g.t.StepUntil([&g] { return g.raised[Events::Show_EventScreen] > 0; }, 2000));
        if (c.adsStarted) {
            ASSERT_TRUE(g.t.StepUntil([&g] { return g.t.Platform().ads->IsShowing(); }, 2000));
            EXPECT_NE(Lexmill::GameController::GameMode(), WordSearch::GameType::Event)
                << "not before the ad is watched";
            g.t.Platform().ads->WatchToEnd();
        }
        if (!c.starts) {
            g.t.Advance(desktop::QuickPlayDriver::kPatience + 1.0);
            EXPECT_TRUE(WholeGame::Settled(Screens::EventBoard));
            EXPECT_NE(Lexmill::GameController::GameMode(), WordSearch::GameType::Event);
            EXPECT_TRUE(g.t.Log().Contains("[QuickPlay] The timed event did not start"));
            continue;
        }
        ASSERT_TRUE(g.t.StepUntilReal([&g] { return g.BoardInPlay(); }, 30));
        EXPECT_EQ(Lexmill::GameController::GameMode(), WordSearch::GameType::Event);
        EXPECT_TRUE(g.Event().IsActive);
        EXPECT_EQ(g.raised[Events::Show_GameScreen], 1);
        EXPECT_EQ(g.TopPopup(), "") << "nothing left over the game";
        EXPECT_FALSE(g.Panel().Showing());
        const double started =
            UserController::GetUser(0)->GetTimerStartDate(Lexmill::UIScreenEvent::kEventTimer);
        // The profile keeps the start to a fraction of a second.
        EXPECT_EQ(std::abs(started - timerStart) > 1.0, !c.timerRunning)
            << "only the free game restarts the event timer";
        if (c.gamesPlayed >= 3) {
            EXPECT_EQ(Item(Lexmill::UIScreenEvent::kRewardsItem), 1);
            EXPECT_GE(Item("i_keys"), keys + 1) << "the diamond chest was collected";
        }
    }
}

}  // namespace

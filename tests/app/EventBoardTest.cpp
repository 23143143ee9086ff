#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "app/GameScenes.h"
#include "engine/flow/BackButton.h"
#include "engine/flow/EventBus.h"
#include "engine/flow/UiFlow.h"
#include "game/GameController.h"
#include "game/RoundStarter.h"
#include "game/screens/UIScreenEvent.h"
#include "profile/GameEvents.h"
#include "profile/User.h"
#include "profile/UserController.h"
#include "ui/ScreenAssembly.h"
#include "ui/ScreenIds.h"
#include "ui/UIScreenController.h"

// The event's board of steps on the element tree of the running game, on the fake clock.
namespace {

using engine::testing::TestEngine;
using Lexmill::UIScreenEvent;
using WordSearch::UIScreenController;
namespace Events = Lexmill::GameEvents;

class RecordingPanel final : public Zalvo::RewardPanel {
  public:
    void StartRewards(const std::vector<Lexmill::RewardItem>& rewards, bool NoAd) override {
        chests.push_back(rewards);
        noAd.push_back(NoAd);
    }
    std::vector<std::vector<Lexmill::RewardItem>> chests;
    std::vector<bool> noAd;
};

struct BoardRig {
    TestEngine t;
    RecordingPanel panel;
    int gameScreens = 0;
    engine::Subscription listening;

    BoardRig() {
        listening = t->Events().Subscribe(Events::Show_GameScreen, [this] { ++gameScreens; });
        desktop::ShellSettings settings;
        settings.language = "en";
        desktop::GameScenes::Start(*t, settings);
        EXPECT_TRUE(t.StepUntil([] {
            return UIScreenController::Exists() &&
                   UIScreenController::Instance()->CurrentScreenId() == Zalvo::Screens::Main;
        }));
        t->Flow().ClosePopup(Zalvo::Screens::FirstRun);
        Context().SetRewardPanel(&panel);
    }
    ~BoardRig() {
        if (auto* assembly = t->FindComponent<Zalvo::ScreenAssembly>())
            assembly->Context().SetRewardPanel(nullptr);
    }
    Zalvo::ScreenContext& Context() { return t->FindComponent<Zalvo::ScreenAssembly>()->Context(); }
    UIScreenEvent* Board() { return t->FindComponent<UIScreenEvent>(); }
    // The board after `games` event games with `claimed` chests taken, shown and laid out.
    void Open(int games, int claimed) {
        Context().Items().Set(games, UIScreenEvent::kGamesItem);
        Context().Items().Set(claimed, UIScreenEvent::kRewardsItem);
        t->Events().Raise(Events::Show_EventScreen);
        ASSERT_TRUE(t.StepUntil([this] {
            auto* screens = UIScreenController::Instance();
            return !screens->isAnimating &&
                   screens->CurrentScreenId() == Zalvo::Screens::EventBoard &&
                   Board()->ElementsReady();
        }));
    }
    int Games() { return Context().Items().Amount(UIScreenEvent::kGamesItem); }
    int Claimed() { return Context().Items().Amount(UIScreenEvent::kRewardsItem); }
    // Indices of the steps shown done.
    std::vector<int> DoneSteps() {
        std::vector<int> done;
        for (auto& ref : Board()->_activeElements)
            if (ref.Get()->IsClaimed()) done.push_back(ref.Get()->Index());
        return done;
    }
    void ExpectButton(bool claim, bool play, bool ad) {
        EXPECT_EQ(Board()->_claimContainer.Get()->ActiveSelf(), claim);
        EXPECT_EQ(Board()->_playContainer.Get()->ActiveSelf(), play);
        EXPECT_EQ(Board()->_adContainer.Get()->ActiveSelf(), ad);
    }
    void RunEventTimer() { Lexmill::GameController::Instance()->StartEventTimer(); }
};

TEST(EventBoard, FourRowsOfSevenStepsWithChestsOnTheThirdAndLastColumns) {
    BoardRig rig;
    rig.Open(0, 0);
    auto* board = rig.Board();
    ASSERT_EQ(board->_elements.size(), 28u);
    EXPECT_EQ(board->rewards, (std::vector<int>{2, 6, 9, 13, 16, 20, 23, 27}));
    for (size_t i = 0; i < board->_elements.size(); ++i) {
        const auto expected = i % 7 == 2   ? UIScreenEvent::Type::box
                              : i % 7 == 6 ? UIScreenEvent::Type::gem
                                           : UIScreenEvent::Type::normal;
        EXPECT_EQ(board->_elements[i], expected) << "step " << i;
    }
    EXPECT_EQ(board->_activeElements.size(), 28u);
    EXPECT_TRUE(rig.DoneSteps().empty());
}

TEST(EventBoard, BeforeTheStepsAreLaidOutNoChestIsClaimable) {
    BoardRig rig;
    rig.Context().Items().Set(3, UIScreenEvent::kGamesItem);
    // The screen was built with the scene; a fresh one lays its steps out nine frames on.
    auto& engine = *rig.t;
    auto* root = rig.Board()->RectT()->Parent();
    auto* fresh = engine.AddComponent<UIScreenEvent>("Fresh", rig.Context(), *root);
    rig.t.Step(UIScreenEvent::kSetupFrames - 2);
    EXPECT_FALSE(fresh->ElementsReady());
    EXPECT_FALSE(fresh->ChestClaimable());
    rig.t.Step(3);
    EXPECT_TRUE(fresh->ElementsReady());
    EXPECT_TRUE(fresh->ChestClaimable());
    fresh->Destroy();
}

// Three games played, no chest taken: the chest of step 2 waits, and the button claims it (a box
// step: the diamond chest) instead of starting a game.
TEST(EventBoard, AChestTheGamesHavePassedIsClaimedBeforeTheNextGame) {
    BoardRig rig;
    rig.Open(3, 0);
    EXPECT_TRUE(rig.Board()->ChestClaimable());
    EXPECT_EQ(rig.DoneSteps(), (std::vector<int>{0, 1, 2}));
    rig.ExpectButton(true, false, false);
    rig.Board()->_playButton.Get()->Click();
    ASSERT_EQ(rig.panel.chests.size(), 1u);
    EXPECT_EQ(rig.panel.chests[0].front().Type, "i_keys") << "the diamond chest";
    EXPECT_FALSE(rig.panel.noAd[0]);
    EXPECT_EQ(rig.Claimed(), 1);
    EXPECT_EQ(rig.Games(), 3);
    EXPECT_FALSE(Lexmill::GameController::Instance()->bRoundStarted);
    EXPECT_EQ(rig.gameScreens, 0);
    // Next: a game, free since the event timer has run out.
    rig.ExpectButton(false, true, false);

    // A gem step pays the normal chest.
    rig.Open(7, 1);
    rig.Board()->_playButton.Get()->Click();
    ASSERT_EQ(rig.panel.chests.size(), 2u);
    EXPECT_EQ(rig.panel.chests[1].front().Type, "i_coins") << "the normal chest";
}

TEST(EventBoard, AFreeGameRestartsTheEventTimerAndLeadsToTheGameScreen) {
    BoardRig rig;
    rig.Open(1, 0);
    rig.ExpectButton(false, true, false);
    rig.Board()->_playButton.Get()->Click();
    EXPECT_EQ(Lexmill::GameController::GameMode(), WordSearch::GameType::Event);
    const double remaining =
        Zalvo::UserController::GetUser(0)->GetTimerTimeRemaining(UIScreenEvent::kEventTimer);
    EXPECT_NEAR(remaining, Lexmill::GameController::EventTime(), 1.0);
    EXPECT_EQ(rig.gameScreens, 0);
    rig.t.Step(2);
    EXPECT_EQ(rig.gameScreens, 1) << "two frames after the event started";
}

TEST(EventBoard, WithoutAFreeGameOnlyAWatchedAdStartsOne) {
    BoardRig rig;
    rig.RunEventTimer();
    rig.Open(1, 0);
    rig.ExpectButton(false, false, true);
    EXPECT_FALSE(rig.Board()->_hasFreeEvent());
    // No ad is ready in a test run: nothing starts and nothing waits.
    rig.Board()->_playButton.Get()->Click();
    rig.t.Step(3);
    EXPECT_NE(Lexmill::GameController::GameMode(), WordSearch::GameType::Event);
    EXPECT_EQ(rig.gameScreens, 0);
    EXPECT_FALSE(rig.Board()->WaitingForAd());
    // The free game comes back while the board is shown.
    rig.t.Clock().AdvanceSeconds(Lexmill::GameController::EventTime() + 1.0);
    rig.t.Advance(0.5);
    rig.ExpectButton(false, true, false);
}

// After the last step and its chest, every step is open again.
TEST(EventBoard, TheEighthClaimAfterTheLastStepStartsTheBoardOver) {
    BoardRig rig;
    rig.Open(28, 7);
    EXPECT_EQ(rig.DoneSteps().size(), 28u);
    rig.Board()->_playButton.Get()->Click();
    EXPECT_EQ(rig.Games(), 0);
    EXPECT_EQ(rig.Claimed(), 0);
    EXPECT_TRUE(rig.DoneSteps().empty());
    ASSERT_EQ(rig.panel.chests.size(), 1u);
    EXPECT_EQ(rig.panel.chests[0].front().Type, "i_coins") << "step 27 holds the normal chest";
}

// All steps played with chests still waiting: each claim pays one, and the board starts over
// only with the last, so no chest is lost.
TEST(EventBoard, TheBoardStartsOverOnlyOnceEveryChestIsClaimed) {
    BoardRig rig;
    rig.Open(28, 5);
    for (int claim = 6; claim <= 7; ++claim) {
        rig.Board()->_playButton.Get()->Click();
        EXPECT_EQ(rig.Claimed(), claim);
        EXPECT_EQ(rig.Games(), 28) << "the steps stay played";
        EXPECT_TRUE(rig.Board()->ChestClaimable());
    }
    rig.Board()->_playButton.Get()->Click();
    EXPECT_EQ(rig.Claimed(), 0);
    EXPECT_EQ(rig.Games(), 0);
    EXPECT_EQ(rig.panel.chests.size(), 3u);
}

TEST(EventBoard, TheBackKeyLeadsToTheMainMenu) {
    BoardRig rig;
    rig.Open(0, 0);
    rig.t->Back().Press();
    EXPECT_TRUE(rig.t.StepUntil([] {
        auto* screens = UIScreenController::Instance();
        return !screens->isAnimating && screens->CurrentScreenId() == Zalvo::Screens::Main;
    }));
}

}  // namespace

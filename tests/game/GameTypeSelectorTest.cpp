/*
 * Starts, replaces and clears rounds on a RoundRig and checks what the mode selector leaves
 * behind: which controller is active, how many listeners sit on the puzzle's events, what the
 * scene parameters hold and what each ad pays. Rounds begin through the game controller or
 * directly through StartGame, and the results are read back from the controllers, the puzzle's
 * clock and the profile. The game mode, the remote values and the ad grants are static, so tests
 * set or call them without going through the selector object.
 */
#include <gtest/gtest.h>

#include "RoundsTestSupport.h"
#include "content/CategoryController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "profile/SceneParameters.h"

namespace Lexmill::testing {
namespace {

using WordSearch::GameType;

TEST(GameTypeSelectorTest, AdRewardsGrantTheirRemoteAmounts) {
    struct Case {
        const char* name;
        void (*grant)();
        const char* item;
        int amount;     // default remote values
        // For the chest ad this is not simply twice the normal amount: the doubling comes before
        // one chest is taken off, so 200 * (6 - 1) = 1000 against 100 * (3 - 1) = 200.
        int vipAmount;  // a subscriber's
    };
    const Case cases[] = {
        {"GiveAdCompleteHints", &GameTypeSelector::GiveAdCompleteHints, "i_sight", 3, 6},
        {"GiveAdSurpriseHints", &GameTypeSelector::GiveAdSurpriseHints, "i_sight", 5, 10},
        {"GiveAdNoMoreHints", &GameTypeSelector::GiveAdNoMoreHints, "i_sight", 3, 6},
        {"GiveCash_SurpriseAd", &GameTypeSelector::GiveCash_SurpriseAd, "i_coins", 100, 200},
        // 100 coins times (3 - 1); a subscriber gets both factors doubled.
        {"GiveCash_ChestAd", &GameTypeSelector::GiveCash_ChestAd, "i_coins", 200, 1000},
    };
    RoundRig r;
    for (const Case& c : cases) {
        Zalvo::UserController::SetItemAmount(0, 0, "VIP");
        // The profile carries over from case to case, and several cases pay into the same item, so
        // each grant is measured as a difference.
        int before = r.Item(c.item);
        c.grant();
        EXPECT_EQ(r.Item(c.item) - before, c.amount) << c.name;
        Zalvo::UserController::SetItemAmount(1, 0, "VIP");
        before = r.Item(c.item);
        c.grant();
        EXPECT_EQ(r.Item(c.item) - before, c.vipAmount) << c.name << " (subscriber)";
    }
    // The subscription has to go first: doubled, a factor of 1 would become 2 and still pay 200 *
    // (2 - 1) = 200 coins. Without it the sum is 100 * (1 - 1) = 0.
    Zalvo::UserController::SetItemAmount(0, 0, "VIP");
    FirebaseRemoteSettings::SetComplete_Chest_Ad(1);
    const int coins = r.Item("i_coins");
    GameTypeSelector::GiveCash_ChestAd();
    EXPECT_EQ(r.Item("i_coins"), coins) << "an ad worth one chest adds nothing to the chest";
}

TEST(GameTypeSelectorTest, StartingTwiceLeavesOneSubscriptionOfEachController) {
    RoundRig r;
    // Counted before the first start, because other parts of the rig may already listen to these
    // events.
    const size_t stateListeners = r.puzzle().OnBoardStateChanged.Count();
    const size_t wordListeners = r.puzzle().OnWordFound.Count();
    int started = 0;
    GameTypeSelector::GameStarted().Add(&started, 0, [&started] { ++started; });
    std::vector<bool> paused;
    BackgroundGlobal::BackgroundPaused().Add(&paused, 0,
                                             [&paused](bool p) { paused.push_back(p); });

    r.game->OpenMap(0, -1, GameType::Classic);
    // The second start comes without a ClearGame between, so the selector itself has to drop the
    // first round's subscriptions.
    r.game->OpenMap(1, 0, GameType::Categories);
    // The classic controller listens to both, the selector to found words.
    EXPECT_EQ(r.puzzle().OnBoardStateChanged.Count(), stateListeners + 1);
    EXPECT_EQ(r.puzzle().OnWordFound.Count(), wordListeners + 2);
    EXPECT_EQ(started, 2);
    // Two starts give four reports, all true: replacing a round never lets the background resume
    // in between.
    EXPECT_EQ(paused, (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(r.classic->IsActive);
    EXPECT_EQ(r.classic->Category, 0);
    EXPECT_EQ(r.classic->Difficulty, 1);

    int found = 0;
    r.selector->WordFound.Add(&found, 0, [&found] { ++found; });
    ASSERT_TRUE(r.WaitForBoard());
    r.rig.DragWord(*r.puzzle().ActiveBoard->wordPlacements.front());
    // The behavioural side of the listener counts: a subscription left over from the first start
    // would make one dragged word count twice, here and in wordsfound.
    EXPECT_EQ(found, 1);
    EXPECT_EQ(r.classic->wordsfound, 1);
}

TEST(GameTypeSelectorTest, SceneParametersNameTheGameTypeAndKeepTheEventMark) {
    RoundRig r;
    // Bound by reference, so the later checks see what each new start has written.
    auto& parameters = Zalvo::SceneParameters::Parameters();
    r.selector->StartGame(GameType::Event);
    EXPECT_EQ(std::any_cast<GameType>(parameters.at("GameType")), GameType::Event);
    // any_cast needs the exact stored type: the mark must be put in as a std::string, since a
    // plain string literal would make this cast throw.
    EXPECT_EQ(std::any_cast<std::string>(parameters.at("event")), "yes");
    EXPECT_TRUE(r.event->IsActive) << "the event controller drives it";
    EXPECT_FALSE(r.classic->IsActive);
    r.game->PlayMap_Category(0, 0);
    EXPECT_EQ(std::any_cast<GameType>(parameters.at("GameType")), GameType::Categories);
    EXPECT_EQ(parameters.count("event"), 1u) << "stays until the parameters are replaced";
    EXPECT_TRUE(r.classic->IsActive);
    EXPECT_FALSE(r.event->IsActive) << "only the new game's controller reacts";
}

TEST(GameTypeSelectorTest, ClearingAGameStopsItsControllerAndHidesTheEffects) {
    RoundRig r;
    auto* victory = r.t()->Canvas().Create<engine::ui::Element>("VictoryFX");
    int completed = 0;
    GameTypeSelector::GameCompleted().Add(&completed, 0, [&completed] { ++completed; });
    // Holds the newest report only. Starting a round reports true, so the false expected at the
    // end has to come from ClearGame.
    bool lastPause = true;
    BackgroundGlobal::BackgroundPaused().Add(&lastPause, 0,
                                             [&lastPause](bool p) { lastPause = p; });

    r.game->PlayMap_Classic(0, -1);
    ASSERT_TRUE(r.WaitForBoard());
    // Taken while the round is running, so it includes the classic controller and the selector;
    // clearing must bring it down by exactly those two.
    const size_t wordListeners = r.puzzle().OnWordFound.Count();
    // A value well away from zero makes the reset of the clock visible.
    r.puzzle().time = 33.0f;
    r.selector->ClearGame();
    EXPECT_FALSE(r.classic->IsActive);
    EXPECT_EQ(r.puzzle().OnWordFound.Count(), wordListeners - 2);
    EXPECT_FALSE(victory->ActiveSelf());
    EXPECT_EQ(r.puzzle().time, 0.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(lastPause);

    // A word found after clearing counts for no game.
    r.rig.DragWord(*r.puzzle().ActiveBoard->wordPlacements.front());
    // ClearGame leaves the board in place, so the word can still be dragged, but no controller is
    // subscribed to count it.
    EXPECT_EQ(r.classic->wordsfound, 0);
}

TEST(GameTypeSelectorTest, EventRelaysReachOnlyARunningEvent) {
    RoundRig r;
    r.game->PlayEvent();
    ASSERT_TRUE(r.WaitForBoard());
    r.puzzle().time = 40.0f;
    // Outside an event the relays touch nothing, even with the event controller running.
    GameController::GameMode() = GameType::Classic;
    // The relays go by the static game mode, not by which controller is active, which is why
    // changing the mode alone is enough to close them.
    r.selector->ExtraTimeButton(30);
    r.selector->TimeIsUp();
    EXPECT_FLOAT_EQ(r.puzzle().time, 40.0f);
    EXPECT_TRUE(r.event->IsActive);

    GameController::GameMode() = GameType::Event;
    r.selector->ExtraTimeButton(30);
    // The clock counts elapsed time, so granting seconds takes them off: 40 - 30 = 10. No frame
    // runs after the clock is set, so the value is exact.
    EXPECT_FLOAT_EQ(r.puzzle().time, 10.0f) << "the seconds reach the event's clock";
    r.selector->TimeIsUp();
    EXPECT_FALSE(r.event->IsActive) << "the event ended";
    EXPECT_EQ(r.game->GetRoundInfo().Int("winner"), 0);
}

TEST(GameTypeSelectorTest, GridBackgroundKeepsItsColourWithTheRemoteOpacity) {
    RoundRig r;
    auto* image = r.t()->Canvas().Create<engine::ui::Image>("GridBackground");
    image->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    r.selector->GridBackgroundImage = image;
    // The remote opacity is on a 0 to 255 scale: 51 / 255 = 0.2. Only alpha may change, from 1.0
    // to that value.
    FirebaseRemoteSettings::Values().ColorBGGridAlpha = 51;
    r.selector->SetBackgroundImage();
    EXPECT_FLOAT_EQ(image->GetColor().r, 0.2f);
    EXPECT_FLOAT_EQ(image->GetColor().g, 0.4f);
    EXPECT_FLOAT_EQ(image->GetColor().b, 0.6f);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.2f);
}

}  // namespace
}  // namespace Lexmill::testing

/*
 * Runs the whole main scene in a test engine and checks where the top bar's parts stand, which
 * texts they show and how they follow screen switches, a language change, the timer choice and a
 * shorter screen area. Every test builds a rig that starts the scene and waits until the main
 * screen can be used. The test then acts through clicks, raised events, pointer drags or direct
 * calls, advances the engine where the change needs frames, and reads positions and labels back.
 * Exact positions can only be compared once a slide has ended, so the waits before those checks
 * matter.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TestEngine.h"
#include "app/GameScenes.h"
#include "core/WordSearchController.h"
#include "engine/flow/EventBus.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Tween.h"
#include "game/GameController.h"
#include "game/RoundStarter.h"
#include "game/screens/TopBar.h"
#include "game/screens/UIScreenGame.h"
#include "profile/GameEvents.h"
#include "ui/ScreenIds.h"
#include "ui/UIScreenController.h"
#include "ui/UIScreenMainMenu.h"

namespace {

using Lexmill::TopBar;
using WordSearch::BoardState;
using WordSearch::UIScreenController;

// The main scene with its shared top bar, on the main screen with its word lists found.
struct HeaderRig {
    engine::testing::TestEngine t;

    // Start() runs in the constructor body, when size_ is already initialised although it is
    // declared last. Without a size the setting stays empty.
    explicit HeaderRig(std::optional<std::pair<int, int>> size = std::nullopt) : size_(size) {
        Start();
    }
    void Start() {
        desktop::ShellSettings settings;
        settings.language = "en";
        settings.boardSize = size_;
        desktop::GameScenes::Start(*t, settings);
        // Puzzle() is checked for null before its categories are read, because the condition is
        // also evaluated on early frames when there may be no controller yet.
        EXPECT_TRUE(t.StepUntil([this] {
            return Settled(UIScreenController::MainScreenId) && Puzzle() != nullptr &&
                   Puzzle()->HasLocalizedCategories && Bar() != nullptr;
        }));
    }
    // size_ is kept, so the second run starts with the same settings. Component pointers taken
    // before the call must be looked up again afterwards.
    void Restart() {
        t.Restart();
        Start();
    }
    // The id alone is not enough: while a switch is still animating the screen does not count as
    // reached. Static, so that lambdas without a capture can call it.
    static bool Settled(const char* id) {
        if (!UIScreenController::Exists()) return false;
        auto* screens = UIScreenController::Instance();
        return !screens->isAnimating && screens->CurrentScreenId() == id;
    }
    TopBar* Bar() { return t->FindComponent<TopBar>(); }
    Lexmill::UIScreenGame* Game() { return t->FindComponent<Lexmill::UIScreenGame>(); }
    // Gives null until the round starter exists, which lets wait conditions call it from the first
    // frame.
    static WordSearch::WordSearchController* Puzzle() {
        return Lexmill::RoundStarter::Exists() ? Lexmill::RoundStarter::Instance()->Controller()
                                               : nullptr;
    }
    // A classic board through the main menu's play button, up to the board on the game screen.
    void PlayClassic() {
        t->FindComponent<Zalvo::UIScreenMainMenu>()->PlayButton()->Click();
        // A failing ASSERT returns from this helper only; the calling test carries on with its
        // next line.
        ASSERT_TRUE(t.StepUntilReal(
            [this] {
                // The screens can settle while the bar is still sliding, so the back button's
                // tween is waited for too. ExpectOnGame compares its resting place exactly.
                return Settled(UIScreenController::GameScreenId) &&
                       Game()->PlayBoard() != nullptr &&
                       !t->Tweens().IsTweening(Bar()->backButton.Get());
            },
            30));
    }
    std::string Found() { return Bar()->wordsFoundText.Get()->GetText(); }
    std::optional<std::pair<int, int>> size_;

    float BackX() { return Bar()->backButton.Get()->AnchoredPosition().x; }
    float MainY() { return Bar()->mainScreenContent.Get()->AnchoredPosition().y; }
    float MainX() { return Bar()->mainScreenContent.Get()->AnchoredPosition().x; }
    float GameX() { return Bar()->gameScreenContent.Get()->AnchoredPosition().x; }
    // The bar's resting state away from the game screen. All of it must hold together: the button
    // is both moved out and inactive, and the game content is out while the main content is at its
    // origin.
    void ExpectOnMain(const char* where) {
        SCOPED_TRACE(where);
        EXPECT_FLOAT_EQ(BackX(), TopBar::kBackAway);
        EXPECT_FALSE(Bar()->backButton.Get()->ActiveSelf()) << "no keyboard stop out of sight";
        EXPECT_FLOAT_EQ(MainX(), 0.0f);
        EXPECT_FLOAT_EQ(MainY(), 0.0f);
        EXPECT_FLOAT_EQ(GameX(), TopBar::kGameContentAway);
    }
    // The two contents leave along different axes: the main content is moved away in y, the game
    // content in x.
    void ExpectOnGame(const char* where) {
        SCOPED_TRACE(where);
        EXPECT_FLOAT_EQ(BackX(), TopBar::kBackShown);
        EXPECT_TRUE(Bar()->backButton.Get()->ActiveSelf());
        EXPECT_FLOAT_EQ(MainY(), TopBar::kMainContentAway);
        EXPECT_FLOAT_EQ(GameX(), 0.0f);
    }
};

TEST(Header, SlidesToTheGameScreenAndBackAndPlacesAtOnceOnOtherSwitches) {
    HeaderRig rig;
    rig.ExpectOnMain("at the start");
    EXPECT_EQ(rig.Bar()->Title()->GetText(), "Word Search");

    rig.PlayClassic();
    rig.ExpectOnGame("after main -> game");

    // Halfway through the slide home the parts are on their way, not yet there.
    UIScreenController::Instance()->Show(UIScreenController::MainScreenId, true);
    // Half the animation time puts each part strictly between its two resting places, so a jump to
    // either end fails the checks below.
    rig.t.Advance(UIScreenController::Instance()->AnimationSpeed() * 0.5);
    EXPECT_GT(rig.BackX(), TopBar::kBackAway);
    EXPECT_LT(rig.BackX(), TopBar::kBackShown);
    EXPECT_GT(rig.GameX(), 0.0f);
    EXPECT_LT(rig.GameX(), TopBar::kGameContentAway);
    EXPECT_GT(rig.MainY(), 0.0f);
    EXPECT_LT(rig.MainY(), TopBar::kMainContentAway);
    // One and a half animation times have now passed since the switch began, so the slide is over
    // and exact positions hold again.
    rig.t.Advance(UIScreenController::Instance()->AnimationSpeed());
    rig.ExpectOnMain("after game -> main");

    // Leaving the game screen for any other screen slides its look away too; a switch between
    // two other screens puts the bar in place in the same frame.
    rig.Bar()->OnSwitchingScreens(std::string("main"), "game", false);
    // The bar is called directly here, so the screen controller still reports the main screen and
    // Settled() could not tell when the slide ends. A fixed time is used instead.
    rig.t.Advance(1.0);
    rig.ExpectOnGame("slid in again");
    rig.Bar()->OnSwitchingScreens(std::string("game"), "leaderboard", false);
    rig.t.Advance(UIScreenController::Instance()->AnimationSpeed() * 0.5);
    EXPECT_GT(rig.GameX(), 0.0f) << "on its way out";
    rig.t.Advance(UIScreenController::Instance()->AnimationSpeed());
    rig.ExpectOnMain("game -> another screen");
    // No time passes between this call and the check, so a slide of any length would fail it.
    rig.Bar()->OnSwitchingScreens(std::string("leaderboard"), "main", false);
    rig.ExpectOnMain("between two other screens");
    // An empty previous screen means there is nothing to slide from; again the check follows
    // without a step.
    rig.Bar()->OnSwitchingScreens(std::nullopt, "game", true);
    rig.ExpectOnGame("the game screen as the first screen of a run");
}

// Every screen whose back step leads elsewhere shows the bar's back button beside its title, so a
// player with only a mouse can leave it; the main menu and popups do not.
TEST(Header, TheBackButtonShowsOverEveryScreenThatCanBeLeft) {
    HeaderRig rig;
    rig.ExpectOnMain("on the main menu");
    for (const char* event :
         {Lexmill::GameEvents::Show_GameSelector, Lexmill::GameEvents::Show_EventScreen}) {
        SCOPED_TRACE(event);
        rig.t->Events().Raise(event);
        // The two events lead to different screens, so the wait is for any screen but the main
        // one. Without that first condition it could end at once, before the switch has begun.
        ASSERT_TRUE(rig.t.StepUntil([&] {
            return !HeaderRig::Settled(UIScreenController::MainScreenId) &&
                   !UIScreenController::Instance()->isAnimating;
        }));
        // A mixed state that neither helper describes: the button is in as on the game screen,
        // while the main content has not moved.
        EXPECT_FLOAT_EQ(rig.BackX(), TopBar::kBackShown);
        EXPECT_TRUE(rig.Bar()->backButton.Get()->ActiveSelf());
        EXPECT_FLOAT_EQ(rig.MainY(), 0.0f) << "the title stays";
        rig.Bar()->backButton.Get()->Click();
        ASSERT_TRUE(
            rig.t.StepUntil([] { return HeaderRig::Settled(UIScreenController::MainScreenId); }));
        rig.ExpectOnMain("back on the main menu");
    }
    rig.t->Events().Raise(Lexmill::GameEvents::Show_GameSelector);
    ASSERT_TRUE(rig.t.StepUntil([] { return HeaderRig::Settled(Zalvo::Screens::GameSelector); }));
    EXPECT_EQ(rig.Bar()->Title()->GetText(), "Choose a game") << "the row's own title";
}

TEST(Header, ShowsLoadingThenTheFoundCountAndTheCategory) {
    HeaderRig rig;
    rig.t->FindComponent<Zalvo::UIScreenMainMenu>()->PlayButton()->Click();
    // Read straight after the click with no step between, so generation must begin within the
    // click itself.
    ASSERT_EQ(HeaderRig::Puzzle()->ActiveBoardState, BoardState::Generating);
    EXPECT_EQ(rig.Found(), "Loading Board");
    ASSERT_TRUE(rig.t.StepUntilReal([&] { return rig.Game()->PlayBoard() != nullptr; }, 30));
    const auto* board = rig.Game()->PlayBoard();
    // The total is taken from the generated board, so the test does not depend on how many words
    // were placed.
    const std::string total = std::to_string(board->usedWords.size());
    EXPECT_EQ(rig.Found(), "Found: 0/" + total);
    // The menu's classic board is of the first category, whose name the bar shows.
    EXPECT_EQ(rig.Bar()->categoryNameText.Get()->GetText(), "Animals");
    EXPECT_FALSE(rig.Bar()->timeLeftText.Get()->ActiveInHierarchy()) << "not a timed board";

    // A found word counts at once, though the puzzle adds it to its set after telling.
    auto* puzzle = HeaderRig::Puzzle();
    const auto& placement = *board->wordPlacements.front();
    // Reports the word by its two end cells, without a drag. The count must change within this
    // call, as no step follows.
    puzzle->OnWordSelected(placement.startingPosition, placement.EndPosition());
    EXPECT_EQ(rig.Found(), "Found: 1/" + total);
}

TEST(Header, TheBarFollowsALanguageChangeOnTheGameScreen) {
    HeaderRig rig;
    rig.t->FindComponent<Zalvo::UIScreenMainMenu>()->PlayButton()->Click();
    ASSERT_TRUE(rig.t.StepUntilReal([&] { return rig.Game()->PlayBoard() != nullptr; }, 30));
    // Fetched before the switch; the count line must be rebuilt in the new language with the same
    // numbers, not only the fixed texts.
    const std::string total = std::to_string(rig.Game()->PlayBoard()->usedWords.size());
    rig.t->Localization().SetLanguage("de");
    rig.t.Step();
    EXPECT_EQ(rig.Found(), "Gefunden: 0/" + total);
    EXPECT_EQ(rig.Bar()->categoryNameText.Get()->GetText(), "Tiere");
    EXPECT_EQ(rig.Bar()->Title()->GetText(), "Wortsuche");
}

TEST(Header, ATimedBoardCountsDownInTheBar) {
    HeaderRig rig;
    rig.PlayClassic();
    auto* puzzle = HeaderRig::Puzzle();
    ASSERT_TRUE(puzzle->ActiveMode.has_value());
    // The running mode is turned into a timed one by hand, so the bar has to be told to decide
    // again whether the time is visible.
    puzzle->ActiveMode->isTimed = true;
    rig.Bar()->UpdateGameUI();
    EXPECT_TRUE(rig.Bar()->timeLeftText.Get()->ActiveInHierarchy());
    // 65 seconds is 1 * 60 + 5 and needs the padded zero, 600 needs two-digit minutes, and 9.5
    // must read 0:10, so a started second is not cut off.
    const struct {
        float left;
        const char* text;
    } times[] = {{75.0f, "1:15"}, {65.0f, "1:05"}, {600.0f, "10:00"}, {9.5f, "0:10"}};
    for (const auto& time : times) {
        puzzle->TimeLeft = time.left;
        rig.t.Step();
        EXPECT_EQ(rig.Bar()->timeLeftText.Get()->GetText(), time.text) << time.left;
    }
}

TEST(Header, TheTimerToggleHidesTheTimeAndTheChoiceOutlivesARestart) {
    HeaderRig rig;
    rig.PlayClassic();
    auto* game = rig.Game();
    EXPECT_TRUE(game->_timerOnContainer.Get()->ActiveSelf());
    EXPECT_FALSE(game->_timerOffContainer.Get()->ActiveSelf());
    EXPECT_EQ(game->_hideTimerText.Get()->GetText(), "HIDE");
    const float shownWidth = game->_timerSizeFitter.Get()->Size().x;

    game->_hideTimerButton.Get()->Click();
    EXPECT_FALSE(game->_timerOnContainer.Get()->ActiveSelf());
    EXPECT_TRUE(game->_timerOffContainer.Get()->ActiveSelf());
    EXPECT_EQ(game->_hideTimerText.Get()->GetText(), "SHOW");
    EXPECT_LT(game->_timerSizeFitter.Get()->Size().x, shownWidth) << "down to the clock";
    // The fallback is the opposite of the expected value, so a choice that was never stored cannot
    // pass.
    EXPECT_FALSE(rig.t->GetPrefs().GetBool(Lexmill::UIScreenGame::kShowTimerPref, true));
    // The round controller still writes the time into the label it was lent.
    rig.t.Advance(2.0);
    // The label must keep running while its container is hidden; the next check rules out that
    // both sides simply stayed at zero.
    EXPECT_EQ(game->Timer()->Label()->GetText(), Lexmill::PlayTimer::FormatTime(game->PlayTime()));
    EXPECT_NE(game->Timer()->Label()->GetText(), "00:00");

    rig.Restart();
    rig.PlayClassic();
    // The earlier pointer belongs to the run before the restart, so the screen is looked up again.
    game = rig.Game();
    EXPECT_FALSE(game->_timerOnContainer.Get()->ActiveSelf()) << "hidden as the player chose";
    EXPECT_EQ(game->_hideTimerText.Get()->GetText(), "SHOW");
    game->_hideTimerButton.Get()->Click();
    EXPECT_TRUE(game->_timerOnContainer.Get()->ActiveSelf());
    EXPECT_TRUE(rig.t->GetPrefs().GetBool(Lexmill::UIScreenGame::kShowTimerPref, false));
}

TEST(Header, TheEventAlwaysShowsItsTimerWithoutTheToggle) {
    HeaderRig rig;
    // Stored before the game screen is shown, so the timer starts out hidden without a click on
    // the toggle.
    rig.t->GetPrefs().SetBool(Lexmill::UIScreenGame::kShowTimerPref, false);
    rig.PlayClassic();
    auto* game = rig.Game();
    EXPECT_FALSE(game->_timerOnContainer.Get()->ActiveSelf());
    EXPECT_TRUE(game->_hideTimerButton.Get()->ActiveSelf());

    Lexmill::GameController::GameMode() = WordSearch::GameType::Event;
    // Showing is called by hand to apply the new mode to the screen already open, without a
    // switch.
    game->OnShowing({});
    EXPECT_TRUE(game->_timerOnContainer.Get()->ActiveSelf());
    EXPECT_FALSE(game->_hideTimerButton.Get()->ActiveSelf());
    EXPECT_FALSE(game->_hideTimerText.Get()->ActiveSelf());
    EXPECT_FALSE(rig.t->GetPrefs().GetBool(Lexmill::UIScreenGame::kShowTimerPref, true))
        << "the player's choice is kept for the other games";

    // The same call must now undo what the event changed: the stored choice hides the timer and
    // the toggle returns.
    Lexmill::GameController::GameMode() = WordSearch::GameType::Classic;
    game->OnShowing({});
    EXPECT_FALSE(game->_timerOnContainer.Get()->ActiveSelf());
    EXPECT_TRUE(game->_hideTimerButton.Get()->ActiveSelf());
    EXPECT_TRUE(game->_hideTimerText.Get()->ActiveSelf());
}

TEST(Header, TheBackButtonLeadsHome) {
    HeaderRig rig;
    rig.PlayClassic();
    rig.Bar()->backButton.Get()->Click();
    ASSERT_TRUE(
        rig.t.StepUntil([] { return HeaderRig::Settled(UIScreenController::MainScreenId); }));
    // The wait above covers the screens only; the extra second gives the bar's own slide time to
    // end.
    rig.t.Advance(1.0);
    rig.ExpectOnMain("after the back button");
}

// A banner shortens the area of the screens while a board is on show: the board still fits, and
// a drag over the cells, drawn smaller now, still finds the word.
TEST(Header, ABoardOnShowFitsAShorterAreaAndStillTakesDrags) {
    HeaderRig rig(std::make_pair(16, 11));  // tall enough that the banner takes its room
    rig.PlayClassic();
    auto* game = rig.Game();
    constexpr float kBanner = 150.0f;
    // Kept as values, so they still hold the old layout after the area shrinks.
    const auto before = game->Screen()->GridPanelRect();
    const auto cells = game->Screen()->GridArea().Size();
    game->RectT()->Parent()->Stretch(0.0f, 0.0f, 0.0f, kBanner);
    rig.t.Step();
    const auto tools = game->Screen()->ToolsRect();
    // y grows downwards, so y + height is the lower edge: it may reach 1920 - 150 = 1770 at most.
    EXPECT_LE(tools.y + tools.height, 1920.0f - kBanner);
    const auto* board = game->PlayBoard();
    ASSERT_NE(board, nullptr);
    const auto grid = game->Screen()->GridPanelRect();
    const auto last = *game->CellOnCanvas(board->rowSize - 1, board->columnSize - 1);
    EXPECT_LT(last.y, grid.y + grid.height);
    EXPECT_LE(grid.y + grid.height, game->Screen()->WordPanelRect().y);
    EXPECT_LT(grid.height, before.height) << "the cells laid out before are drawn smaller";
    // The area keeps its own size while the panel around it gets lower, which shows the cells are
    // scaled and not laid out anew. Pointer positions must therefore go through CellOnCanvas.
    EXPECT_EQ(game->Screen()->GridArea().Size().y, cells.y);

    const auto& placement = *board->wordPlacements.front();
    auto& canvas = rig.t->Canvas();
    canvas.PointerDown(
        0, *game->CellOnCanvas(placement.startingPosition.row, placement.startingPosition.col));
    // The press was on letter 0, so the moves start at 1. For a five-letter word they visit cells
    // 1 to 4, and the release is on cell 4 again.
    for (int i = 1; i < static_cast<int>(placement.word.size()); ++i) {
        const auto cell = placement.CellAt(i);
        canvas.PointerMove(0, *game->CellOnCanvas(cell.row, cell.col));
    }
    const auto end = placement.EndPosition();
    canvas.PointerUp(0, *game->CellOnCanvas(end.row, end.col));
    rig.t.Step();
    EXPECT_TRUE(game->IsWordFound(0));
    EXPECT_EQ(rig.Found(), "Found: 1/" + std::to_string(board->usedWords.size()));
}

}  // namespace

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "QuickPlay.h"
#include "TestEngine.h"
#include "app/GameScenes.h"
#include "boardview/CharacterGrid.h"
#include "boardview/WordList.h"
#include "content/CategoryController.h"
#include "core/PuzzleText.h"
#include "core/WordSearchController.h"
#include "engine/flow/BackButton.h"
#include "engine/flow/EventBus.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/Event_Controller.h"
#include "game/GameController.h"
#include "game/GameTypeSelector.h"
#include "game/RoundStarter.h"
#include "game/screens/LoadingIndicator.h"
#include "game/screens/TopBar.h"
#include "game/screens/UIScreenGame.h"
#include "profile/GameEvents.h"
#include "profile/UserController.h"
#include "ui/UIScreenController.h"
#include "ui/UIScreenMainMenu.h"

namespace {

using WordSearch::BoardState;

// Quick play through the game's scenes and screens: the start scene, the main scene, the main
// screen, then the game screen with the board of the chosen category.
class AppQuickPlay : public ::testing::Test {
  protected:
    // gtest calls this before the body of each test, so a test with its own settings finds the
    // default start already made and has to call Restart before it builds again.
    void SetUp() override { Build(); }

    void Build(std::optional<std::pair<int, int>> size = std::nullopt) {
        desktop::ShellSettings settings = app_test::QuickPlayAnimals();
        settings.boardSize = size;
        BuildWith(settings);
    }
    void BuildWith(const desktop::ShellSettings& settings) {
        desktop::GameScenes::Start(*engine_, settings);
        ASSERT_TRUE(engine_.StepUntil(
            [this] { return engine_->FindComponent<Lexmill::UIScreenGame>() != nullptr; }));
        scene_ = engine_->FindComponent<Lexmill::UIScreenGame>();
    }
    // The main screen is up with its word lists found (a start without quick play).
    bool WaitForMainScreen() {
        return engine_.StepUntil([] {
            auto* screens = WordSearch::UIScreenController::Instance();
            auto* puzzle = Lexmill::RoundStarter::Exists()
                               ? Lexmill::RoundStarter::Instance()->Controller()
                               : nullptr;
            return screens != nullptr && !screens->isAnimating &&
                   screens->CurrentScreenId() == WordSearch::UIScreenController::MainScreenId &&
                   puzzle != nullptr && puzzle->HasLocalizedCategories;
        });
    }
    WordSearch::WordSearchController* Controller() {
        return Lexmill::RoundStarter::Instance()->Controller();
    }
    bool Generating() { return Controller()->ActiveBoardState == BoardState::Generating; }
    // The loading indicator the catalogue built into the game screen's board frame.
    engine::ui::Element& Loading() {
        return *engine_->FindComponent<Lexmill::LoadingIndicator>()->View();
    }

    // Frames until a board other than `previous` is in play (the worker runs in real time).
    const WordSearch::Board* WaitForBoard(const WordSearch::Board* previous = nullptr) {
        // The limit is real time on a steady clock, which changes of the system time don't move.
        // Boards are told apart by address alone, so `previous` is compared but not read through,
        // and it may point to a board that is gone.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            engine_.Step();
            const WordSearch::Board* board = scene_->PlayBoard();
            if (board != nullptr && board != previous) {
                engine_.Step(2);  // a restored board gets its highlights two frames later
                return board;
            }
            // Gives the worker some real time between frames; without the pause the loop would run
            // through far more game frames before the board is ready.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Null means that no new board came within 30 seconds; the callers assert on it before
        // they read the board.
        return nullptr;
    }

    // Goes down on the first letter, moves once for each further letter and lets go on the end
    // cell: a word of four letters gives moves for i = 1, 2 and 3. The points are dereferenced
    // without a check, so the board must be in play with its cells on the canvas.
    void Drag(const WordSearch::WordPlacement& placement) {
        auto& canvas = engine_->Canvas();
        const int length = static_cast<int>(placement.word.size());
        canvas.PointerDown(0, *scene_->CellOnCanvas(placement.startingPosition.row,
                                                    placement.startingPosition.col));
        for (int i = 1; i < length; ++i) {
            const auto cell = placement.CellAt(i);
            canvas.PointerMove(0, *scene_->CellOnCanvas(cell.row, cell.col));
        }
        const auto end = placement.EndPosition();
        canvas.PointerUp(0, *scene_->CellOnCanvas(end.row, end.col));
        engine_.Step();
    }

    // Drags the first `count` unfound words through the canvas, as a player does. A drag can
    // take a shorter word it passes first; the longer one is dragged again on the next pass.
    void FindWords(size_t count) {
        // Counts drags, not found words, over all passes together. With five words and count 5, a
        // drag of A may take the shorter B instead; B is then skipped as found, C, D and E bring
        // the count to four, and the drag that is left goes to A on the second pass. A count above
        // the number of unfound words does no harm, as the loops end with the list or the finished
        // board.
        size_t dragged = 0;
        for (int pass = 0; pass < 4; ++pass) {
            const WordSearch::Board* board = scene_->PlayBoard();
            if (board == nullptr) return;
            for (size_t i = 0; i < board->wordPlacements.size() && dragged < count; ++i) {
                // Asked before each drag, because the drag before may have found the last word.
                if (scene_->BoardComplete()) return;
                if (scene_->IsWordFound(i)) continue;
                // Leaves the function with a failure if the start cell has no place on the canvas,
                // before Drag dereferences that same point.
                ASSERT_TRUE(scene_->CellOnCanvas(board->wordPlacements[i]->startingPosition.row,
                                                 board->wordPlacements[i]->startingPosition.col));
                Drag(*board->wordPlacements[i]);
                ++dragged;
            }
        }
    }

    Lexmill::TopBar* Bar() { return engine_->FindComponent<Lexmill::TopBar>(); }
    std::string Status() { return Bar()->wordsFoundText.Get()->GetText(); }
    // Makes one string of the board, with '/' after each row, so that two boards compare in a
    // single check: rows AB and CD give "AB/CD/".
    std::string Letters(const WordSearch::Board& board) {
        // What the grid's cells show, row by row.
        std::string shown;
        for (int row = 0; row < board.rowSize; ++row) {
            for (int col = 0; col < board.columnSize; ++col) {
                const auto* item = scene_->Grid()->ItemAt(row, col);
                // A cell without an item adds a "?", so a gap shows up in the comparison instead
                // of shortening the row.
                shown += item != nullptr ? item->characterText->GetText() : "?";
            }
            shown += '/';
        }
        return shown;
    }
    size_t Highlights() { return scene_->Grid()->highlights.size(); }

    engine::testing::TestEngine engine_;
    // Not owned: it points at a component that lives in engine_.
    Lexmill::UIScreenGame* scene_ = nullptr;
};

TEST_F(AppQuickPlay, ShowsTheBoardOfTheChosenCategoryOnThePuzzleWidgets) {
    const WordSearch::Board* board = WaitForBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->rowSize, 6);
    EXPECT_EQ(board->columnSize, 6);
    EXPECT_EQ(Controller()->ActiveCategory->categoryKey(), "Animals");
    EXPECT_EQ(Bar()->categoryNameText.Get()->GetText(), "Animals");
    EXPECT_EQ(Status(), "Found: 0/" + std::to_string(board->usedWords.size()));
    EXPECT_FALSE(scene_->Screen()->Completion().Visible());
    // Every cell shows its letter upper-cased, on a face (and its shadow) beneath it.
    std::string expected;
    for (const auto& row : board->boardCharacters) {
        expected += WordSearch::PuzzleText::ToUtf8(
            WordSearch::PuzzleText::UpperLetters(std::u16string(row.begin(), row.end())));
        expected += '/';
    }
    EXPECT_EQ(Letters(*board), expected);
    EXPECT_EQ(scene_->Screen()->CellFaces().ChildCount(), 2 * 36);
    // The list shows the window of unfound words.
    EXPECT_EQ(scene_->Words()->ShownEntries().size(), board->usedWords.size());
    // The cells sit inside the grid area, row by row.
    const auto grid = scene_->Screen()->GridArea().WorldBounds();
    const auto first = *scene_->CellOnCanvas(0, 0);
    const auto last = *scene_->CellOnCanvas(5, 5);
    EXPECT_TRUE(grid.Contains(first) && grid.Contains(last));
    EXPECT_LT(first.x, last.x);
    EXPECT_LT(first.y, last.y);
    EXPECT_FALSE(scene_->CellOnCanvas(6, 0).has_value());

    engine_.Advance(2.0);
    EXPECT_NEAR(scene_->PlayTime(), 2.0, 0.1);
    EXPECT_EQ(scene_->Timer()->Label()->GetText(), "00:02");
    EXPECT_FALSE(Loading().ActiveSelf());
}

TEST_F(AppQuickPlay, TheLoadingIndicatorFadesOutOnceTheBoardIsThere) {
    ASSERT_TRUE(engine_.StepUntil([this] { return Generating(); }));
    const auto& loading = Loading();
    EXPECT_TRUE(loading.ActiveSelf());
    EXPECT_EQ(loading.Alpha(), 1.0f);
    ASSERT_TRUE(engine_.StepUntilReal([this] { return !Generating(); }, 30));
    engine_.Step();
    EXPECT_TRUE(loading.ActiveSelf()) << "it fades rather than vanishing";
    EXPECT_LT(loading.Alpha(), 1.0f);
    engine_.Advance(Lexmill::LoadingIndicator::kFadeSeconds + 0.05);
    EXPECT_FALSE(loading.ActiveSelf());
    // The next board shows it again, fully opaque.
    engine_.Advance(3.0);
    Lexmill::GameController::Instance()->PlayMap(0, Controller()->ActiveCategory->categoryID,
                                                 WordSearch::GameType::Categories);
    ASSERT_TRUE(engine_.StepUntil([this] { return Generating(); }));
    EXPECT_TRUE(loading.ActiveSelf());
    EXPECT_EQ(loading.Alpha(), 1.0f);
}

TEST_F(AppQuickPlay, SolvingTheBoardStopsTheClockAndNewBoardStartsAnother) {
    const WordSearch::Board* board = WaitForBoard();
    ASSERT_NE(board, nullptr);
    const size_t words = board->usedWords.size();
    FindWords(1);
    EXPECT_EQ(Status(), "Found: 1/" + std::to_string(words));
    EXPECT_EQ(Highlights(), 1u);
    FindWords(words);
    ASSERT_TRUE(scene_->BoardComplete());
    EXPECT_EQ(scene_->BoardsCompleted(), 1);
    EXPECT_EQ(Status(), "Found: " + std::to_string(words) + "/" + std::to_string(words));
    EXPECT_EQ(Highlights(), words);
    for (const auto* entry : scene_->Words()->ShownEntries())
        EXPECT_TRUE(entry->IsShownFound()) << entry->wordText->GetText();
    const double time = scene_->PlayTime();
    // The card waits for the round's "Victory", which comes a little after the last word.
    EXPECT_FALSE(scene_->Screen()->Completion().Visible());
    ASSERT_TRUE(engine_.StepUntil([this] { return scene_->Screen()->Completion().Visible(); }));
    EXPECT_TRUE(scene_->ShowsCompletion());
    EXPECT_TRUE(engine_.Log().Contains("Received the 'Victory' game event."));
    engine_.Advance(3.0);
    EXPECT_EQ(scene_->PlayTime(), time);

    scene_->Screen()->Completion().NewBoardButton()->Click();
    EXPECT_EQ(scene_->PlayBoard(), nullptr);
    EXPECT_TRUE(Generating());
    EXPECT_TRUE(Loading().ActiveSelf());
    const WordSearch::Board* next = WaitForBoard(board);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(scene_->BoardComplete());
    EXPECT_FALSE(scene_->Screen()->Completion().Visible());
    engine_.Advance(Lexmill::LoadingIndicator::kFadeSeconds + 0.05);
    EXPECT_FALSE(Loading().ActiveSelf());
    EXPECT_EQ(Status(), "Found: 0/" + std::to_string(next->usedWords.size()));
    EXPECT_EQ(Highlights(), 0u);
    EXPECT_LT(scene_->PlayTime(), 1.0);
    // The same kind of round again, through the game controller.
    EXPECT_EQ(Controller()->ActiveCategory->categoryKey(), "Animals");
    EXPECT_EQ(Lexmill::GameController::GameMode(), WordSearch::GameType::Categories);
    EXPECT_TRUE(Lexmill::GameController::Instance()->bRoundStarted);
}

TEST_F(AppQuickPlay, AChosenSizeReplacesTheDifficultysBoard) {
    // Ends the default start made by SetUp, so that the chosen size goes into a fresh one.
    engine_.Restart();
    Build(std::make_pair(16, 11));
    const WordSearch::Board* board = WaitForBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->rowSize, 16);
    EXPECT_EQ(board->columnSize, 11);
    // 2 * 16 * 11 = 352: a face and a shadow for each of the 176 cells.
    EXPECT_EQ(scene_->Screen()->CellFaces().ChildCount(), 2 * 16 * 11);
    // The grid panel fits the canvas and leaves the word list its room.
    const auto grid = scene_->Screen()->GridPanelRect();
    const auto list = scene_->Screen()->WordPanelRect();
    EXPECT_GE(grid.x, 0.0f);
    // The limits are a canvas of 1080 by 1920. From top to bottom come the grid, the word list and
    // the tools, each beginning at or below the end of the one before.
    EXPECT_LE(grid.x + grid.width, 1080.0f);
    EXPECT_GE(list.y, grid.y + grid.height);
    const auto tools = scene_->Screen()->ToolsRect();
    EXPECT_GE(tools.y, list.y + list.height);
    EXPECT_LE(tools.y + tools.height, 1920.0f);
}

TEST_F(AppQuickPlay, AnUnfinishedBoardComesBackWithItsFoundWordsAfterARestart) {
    const WordSearch::Board* board = WaitForBoard();
    ASSERT_NE(board, nullptr);
    FindWords(2);
    // Makes sure that both drags took a word, since the checks after the restart count on two.
    ASSERT_EQ(Controller()->FoundWords.Count(), 2u);
    const std::string letters = Letters(*board);
    const auto found = Controller()->FoundWords.Words();
    // Lets time pass after the last found word. If the time were saved at a found word but not on
    // quitting, the restored time would fall short by about 1.5 seconds, far outside the tolerance
    // of 0.1.
    engine_.Advance(1.5);
    const double played = scene_->PlayTime();

    engine_.Restart();  // quits, saves, and starts again on the same data folder
    Build();
    const WordSearch::Board* restored = WaitForBoard();
    ASSERT_NE(restored, nullptr);
    // Compares what the cells show with the text taken before the restart; the old board pointer
    // is of no use by now.
    EXPECT_EQ(Letters(*restored), letters);
    EXPECT_EQ(Controller()->FoundWords.Words(), found);
    EXPECT_EQ(Highlights(), 2u);
    EXPECT_EQ(Status(), "Found: 2/" + std::to_string(restored->usedWords.size()));
    EXPECT_NEAR(scene_->PlayTime(), played, 0.1);
}

// The classic free play and a start without a category both ask for the random category, so
// the board one of them left unfinished is the board the next start plays on.
TEST_F(AppQuickPlay, AClassicBoardLeftUnfinishedComesBackOnTheNextPlainStart) {
    engine_.Restart();
    desktop::ShellSettings atHome;
    atHome.language = "en";
    BuildWith(atHome);
    ASSERT_TRUE(WaitForMainScreen());
    // As the classic free play asks for it.
    Lexmill::GameController::Instance()->PlayMap_Classic(0, -1);
    engine_->Events().Raise(Lexmill::GameEvents::Show_GameScreen);
    const WordSearch::Board* board = WaitForBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(Controller()->ActiveCategory->categoryID, -1);
    FindWords(2);
    ASSERT_EQ(Controller()->FoundWords.Count(), 2u);
    const std::string letters = Letters(*board);
    const auto found = Controller()->FoundWords.Words();

    engine_.Restart();
    desktop::ShellSettings plain = atHome;
    plain.playAtOnce = true;  // as `--autoplay` or `--difficulty 0` without `--category`
    plain.difficulty = 0;
    BuildWith(plain);
    const WordSearch::Board* restored = WaitForBoard();
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(Lexmill::GameController::GameMode(), WordSearch::GameType::Classic);
    EXPECT_EQ(Letters(*restored), letters);
    EXPECT_EQ(Controller()->FoundWords.Words(), found);
    EXPECT_EQ(Status(), "Found: 2/" + std::to_string(restored->usedWords.size()));
    EXPECT_TRUE(engine_.Log().Contains("[RoundStarter] Restoring the saved"));
}

TEST_F(AppQuickPlay, ACompletedCategoryRoundRaisesThatCategorysLevel) {
    const auto animals = WordSearch::CategoryController::GetCategoryInfo("Animals");
    ASSERT_TRUE(animals);
    // Kept as a plain number, because `animals` is read again after the round and shows the raised
    // count by then.
    const int level = animals->gamesCompleted;
    const WordSearch::Board* board = WaitForBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(Lexmill::GameController::GameMode(), WordSearch::GameType::Categories);
    FindWords(board->usedWords.size());
    ASSERT_TRUE(scene_->BoardComplete());
    EXPECT_EQ(animals->gamesCompleted, level + 1);
    const auto& record = Lexmill::GameController::Instance()->GetRoundInfo();
    EXPECT_EQ(record.Int("category"), animals->categoryID);
    EXPECT_EQ(record.Int("difficulty"), 0);
    // Another category's level stays where it was; the raised one is kept over a restart.
    for (const auto& info : *WordSearch::CategoryController::CategoryInfos()) {
        if (info->categoryID != animals->categoryID) {
            // Expects 0 rather than a remembered value, so it relies on the test starting without
            // earlier progress.
            EXPECT_EQ(info->gamesCompleted, 0) << info->categoryKey();
        }
    }
    engine_.Advance(3.0);
    engine_.Restart();
    Build();
    // Asked for by name again, since the restart has built the category list anew; `level` is a
    // number from before and still holds.
    EXPECT_EQ(WordSearch::CategoryController::GetCategoryInfo("Animals")->gamesCompleted,
              level + 1);
}

// The back key leaves the board where it is: its play time is saved then, not only at the last
// found word.
TEST_F(AppQuickPlay, TheBackKeySavesThePlayTimeThenGoesHome) {
    const WordSearch::Board* board = WaitForBoard();
    ASSERT_NE(board, nullptr);
    FindWords(1);
    // The key is made from mode, category and board size, so these values have to match the 6 by 6
    // Animals round that quick play started.
    const std::string key = Controller()->GetSaveKey("Categories", "Animals", 6, 6);
    // A play time is not negative, so the fallback of -1 can't be taken for a saved one.
    const float atTheWord = engine_->GetPrefs().GetFloat(key, -1.0f);
    engine_.Advance(4.0);
    EXPECT_TRUE(Lexmill::UIScreenGame::Visible());
    const double played = scene_->PlayTime();
    // Ensures that the value saved at the word is clearly out of date. Without a save on the back
    // key, the next comparison would be off by more than 3.5 seconds, against a tolerance of 0.01.
    ASSERT_GT(played, atTheWord + 3.5);
    ASSERT_TRUE(engine_->Back().Press());
    // Read straight after the key press, with no frame between, so the save has to happen within
    // Press and not at the end of the slide home.
    EXPECT_NEAR(engine_->GetPrefs().GetFloat(key, -1.0f), played, 0.01);
    engine_.Advance(2.0);
    EXPECT_EQ(WordSearch::UIScreenController::Instance()->CurrentScreenId(), "main");
    EXPECT_FALSE(Lexmill::UIScreenGame::Visible());
    EXPECT_NEAR(scene_->PlayTime(), played, 0.05) << "the clock stops off the game screen";
}

// A finished board is left as its completion card leaves it: the game is cleared once and the
// flow goes on with "VictoryPlay"; "New board" clears it before the next round starts.
TEST_F(AppQuickPlay, LeavingAFinishedBoardClearsTheGame) {
    int cleared = 0;
    // The address of the counter serves as the owner, by which RemoveAll finds the handler again
    // at the end.
    Lexmill::GameTypeSelector::GameCompleted().Add(&cleared, 0, [&cleared] { ++cleared; });
    const WordSearch::Board* board = WaitForBoard();
    ASSERT_NE(board, nullptr);
    FindWords(board->usedWords.size());
    ASSERT_TRUE(engine_.StepUntil([this] { return scene_->ShowsCompletion(); }));
    // Showing the card clears nothing yet; that waits for the player's choice.
    EXPECT_EQ(cleared, 0);
    scene_->Screen()->Completion().NewBoardButton()->Click();
    // Already 1 when Click returns, so the old game is cleared before the next board is made.
    EXPECT_EQ(cleared, 1);
    const WordSearch::Board* next = WaitForBoard(board);
    ASSERT_NE(next, nullptr);
    FindWords(next->usedWords.size());
    ASSERT_TRUE(engine_.StepUntil([this] { return scene_->ShowsCompletion(); }));
    ASSERT_TRUE(engine_->Back().Press());
    // The total over both boards: one from the button and one from the back key. A second clearing
    // on either way out would make it larger.
    EXPECT_EQ(cleared, 2);
    EXPECT_TRUE(engine_.Log().Contains("Received the 'VictoryPlay' game event."));
    engine_.Advance(2.0);
    EXPECT_EQ(WordSearch::UIScreenController::Instance()->CurrentScreenId(), "main");
    // The handler refers to a local variable, so it has to go before the test returns; the event
    // is reached through a static function and is not part of this test.
    Lexmill::GameTypeSelector::GameCompleted().RemoveAll(&cleared);
}

// In the timed event the back key asks to quit only while there is time to give up.
TEST_F(AppQuickPlay, TheBackKeyInTheEventAsksToQuitOnlyAboveNineSeconds) {
    ASSERT_NE(WaitForBoard(), nullptr);
    Lexmill::GameController::GameMode() = WordSearch::GameType::Event;
    struct Case {
        float secondsLeft;
        bool asks;
    } cases[] = {{30.0f, true}, {10.0f, true}, {9.0f, false}, {5.0f, false}};
    for (const Case& c : cases) {
        // The event's own clock, not the countdown of a timed board.
        Lexmill::Event_Controller::EventTimeLeft() = c.secondsLeft;
        int asked = 0;
        engine_->Events().AddListener(
            "QuitEvent", [&asked] { ++asked; }, &asked);
        scene_->OnBack();
        engine_->Events().RemoveOwner(&asked);
        EXPECT_EQ(asked, c.asks ? 1 : 0) << c.secondsLeft << " s left";
        EXPECT_EQ(WordSearch::UIScreenController::Instance()->CurrentScreenId(), "game");
    }
    // While the extra-time offer is open the key does nothing here.
    Lexmill::GameController::GameMode() = WordSearch::GameType::Categories;
    Lexmill::UIScreenGame::ExtraTimePopupOpen() = true;
    EXPECT_TRUE(engine_->Back().Press());
    engine_.Advance(1.0);
    EXPECT_EQ(WordSearch::UIScreenController::Instance()->CurrentScreenId(), "game");
    Lexmill::UIScreenGame::ExtraTimePopupOpen() = false;
    EXPECT_TRUE(engine_->Back().Press());
    engine_.Advance(1.0);
    EXPECT_EQ(WordSearch::UIScreenController::Instance()->CurrentScreenId(), "main");
}

TEST_F(AppQuickPlay, EnableBackGivesTheBackKeyBackAfterAMoment) {
    ASSERT_NE(WaitForBoard(), nullptr);
    engine_->Back().Disable();
    scene_->EnableBack();
    // Brackets the delay: still off after 0.1 seconds, on again after 0.2.
    engine_.Advance(0.1);
    EXPECT_FALSE(engine_->Back().IsEnabled());
    engine_.Advance(0.1);
    EXPECT_TRUE(engine_->Back().IsEnabled());
}

TEST_F(AppQuickPlay, TheClockStandsStillWhileTheApplicationIsPaused) {
    ASSERT_NE(WaitForBoard(), nullptr);
    const double before = scene_->PlayTime();
    engine_->SetApplicationPaused(true);
    engine_.Advance(5.0);
    // Exact equality: five seconds of frames add nothing at all while paused.
    EXPECT_EQ(scene_->PlayTime(), before);
    engine_->SetApplicationPaused(false);
    engine_.Advance(1.0);
    EXPECT_GT(scene_->PlayTime(), before + 0.9);
}

TEST_F(AppQuickPlay, ABoardOnWhichNoWordFitsSaysSoAndOffersRetryAndTheWayBack) {
    engine_.Restart();
    Build(std::make_pair(1, 1));
    ASSERT_TRUE(engine_.StepUntilReal([&] { return scene_->BoardFailed(); }, 30));
    engine_.Step();
    auto& card = scene_->Screen()->Completion();
    ASSERT_TRUE(card.Visible());
    // The message stands alone from its first frame: no ring fading under it, and no empty
    // board frame above it, then or later.
    EXPECT_FALSE(Loading().ActiveSelf()) << "still 'making your board'";
    EXPECT_FALSE(scene_->Screen()->GridPanel().ActiveSelf());
    engine_.Advance(10.0);
    EXPECT_FALSE(Loading().ActiveSelf());
    EXPECT_FALSE(scene_->Screen()->GridPanel().ActiveSelf());
    EXPECT_TRUE(card.Visible());
    const auto label = [](engine::ui::Element* button) {
        const auto* text = button->FindChild<engine::ui::Text>("Label");
        return text != nullptr ? text->GetText() : std::string("(no label)");
    };
    EXPECT_EQ(label(card.NewBoardButton()), "Retry");
    ASSERT_TRUE(card.SecondButton()->ActiveSelf());
    EXPECT_EQ(label(card.SecondButton()), "Back");
    EXPECT_EQ(Status(), "") << "never a board of 0/0 words";
    EXPECT_EQ(scene_->PlayBoard(), nullptr);

    // Retry starts over (and fails again on a board this small).
    card.NewBoardButton()->onClick.Invoke();
    EXPECT_FALSE(card.Visible());
    EXPECT_TRUE(Loading().ActiveSelf());
    EXPECT_TRUE(scene_->Screen()->GridPanel().ActiveSelf()) << "the frame the ring turns in";
    ASSERT_TRUE(engine_.StepUntilReal([&] { return scene_->BoardFailed(); }, 30));
    engine_.Step();
    EXPECT_TRUE(card.Visible());
    // The back key is the way back too: to the main screen.
    EXPECT_TRUE(engine_->Back().Press());
    engine_.Advance(2.0);
    EXPECT_EQ(WordSearch::UIScreenController::Instance()->CurrentScreenId(), "main");
}

TEST_F(AppQuickPlay, AGenerationBudgetOfZeroStillGivesABoard) {
    engine_.Restart();
    engine_->GetSettings().Set(WordSearch::WordSearchController::kBudgetSetting, 0);
    Build();
    ASSERT_NE(WaitForBoard(), nullptr) << "the screen would say 'Making your board...' forever";
    engine_.Advance(Lexmill::LoadingIndicator::kFadeSeconds + 0.05);
    EXPECT_FALSE(Loading().ActiveSelf());
    EXPECT_TRUE(engine_.Log().Contains(engine::LogLevel::Warning,
                                       WordSearch::WordSearchController::kBudgetSetting));
}

TEST_F(AppQuickPlay, ADataFolderThatCannotBeUsedIsShownOnScreen) {
    // Before the next start looks at it, a file takes the data folder's place.
    engine_.Restart();
    // Comes after Restart, because quitting saves into this folder. The folder must be gone before
    // a file can be made under the same path.
    std::filesystem::remove_all(engine_.DataPath());
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before Build looks at the path.
    std::ofstream(engine_.DataPath()) << "not a folder";
    Build();
    ASSERT_NE(WaitForBoard(), nullptr) << "the game plays on without saving";
    EXPECT_TRUE(scene_->Screen()->Notice().ActiveInHierarchy());
    EXPECT_EQ(scene_->Screen()->NoticeText(),
              "Your progress is not saved: the data folder cannot be used");
    // On a row of its own, under the timer and the hint button.
    EXPECT_GE(scene_->Screen()->Notice().WorldBounds().y,
              scene_->Screen()->ToolsRect().y + scene_->Screen()->ToolsRect().height);
}

// A folder where the profile or the unfinished board belongs: nothing of it can be saved. The
// player is told on screen, the log says it once with its cause, and the folder is left alone.
TEST_F(AppQuickPlay, AFolderInPlaceOfASaveFileIsSaidOnceOnScreenAndInTheLog) {
    ASSERT_NE(WaitForBoard(), nullptr);
    FindWords(1);
    engine_->SetApplicationPaused(true);
    engine_->SetApplicationPaused(false);
    std::string board;
    for (const auto& entry : std::filesystem::directory_iterator(engine_.DataPath())) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".json") && name != Zalvo::UserController::kSaveFile) board = name;
    }
    ASSERT_FALSE(board.empty()) << "the board was not saved";
    EXPECT_FALSE(scene_->Screen()->Notice().ActiveInHierarchy());

    for (const std::string& file : {std::string(Zalvo::UserController::kSaveFile), board}) {
        engine_.Restart();
        const std::filesystem::path place = engine_.DataPath() / file;
        std::filesystem::remove(place);
        std::filesystem::create_directories(place / "kept");
        Build();
        ASSERT_NE(WaitForBoard(), nullptr) << file;
        FindWords(2);
        for (int i = 0; i < 3; ++i) {
            engine_->SetApplicationPaused(true);
            engine_->SetApplicationPaused(false);
        }
        engine_.Step();
        EXPECT_TRUE(scene_->Screen()->Notice().ActiveInHierarchy()) << file;
        EXPECT_EQ(scene_->Screen()->NoticeText(),
                  "Your progress is not saved: the data folder cannot be used")
            << file;
        EXPECT_EQ(engine_.Log().Count("cannot write " + place.string() + " (" + place.string() +
                                      " is a folder); progress is not saved"),
                  1)
            << file;
        EXPECT_EQ(engine_.Log().Count("cannot write"), 1) << file << ": another file failed too";
        EXPECT_FALSE(engine_.Log().Contains("Device out of space")) << file;
        EXPECT_TRUE(std::filesystem::is_directory(place / "kept")) << file;
        std::filesystem::remove_all(place);
    }
}

TEST_F(AppQuickPlay, AUsableDataFolderShowsNoNotice) {
    ASSERT_NE(WaitForBoard(), nullptr);
    // The counterpart of the test above: with a folder that works, the notice itself is switched
    // off, not merely hidden by a parent.
    EXPECT_FALSE(scene_->Screen()->Notice().ActiveSelf());
}

}  // namespace

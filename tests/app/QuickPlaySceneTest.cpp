/*
 * Runs the quick-play scene in a test engine: it waits for a generated board, solves it by
 * dragging over the canvas and checks the word count, the clock and the completion panel. Boards
 * come from a worker in real time while the game clock follows the engine's frames, so
 * WaitForBoard sleeps between steps and Advance moves the play time. SetUp prepares the
 * localization before it adds the scene, and the tests wait for a board before they use it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "TestEngine.h"
#include "app/QuickPlayScene.h"
#include "content/LocalizationController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace {

using desktop::QuickPlayScene;

class AppQuickPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        Zalvo::LocalizationController::Init();
        QuickPlayScene::Settings settings;
        settings.category = "animals";  // keys match whatever their case
        settings.difficulty = 0;
        settings.language = "en";
        scene_ = engine_->AddComponent<QuickPlayScene>("QuickPlay", settings,
                                                       engine_->Canvas().Measurer());
    }

    // Frames until the worker has delivered a board (it runs in real time, frames do not).
    const WordSearch::Board* WaitForBoard(const WordSearch::Board* previous = nullptr) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            engine_.Step();
            const WordSearch::Board* board = scene_->PlayBoard();
            if (board != nullptr && board != previous) return board;
            // Gives the worker real time to finish; stepping alone would just burn through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return nullptr;
    }

    // Drags every word of the board, first letter to last, through the canvas.
    void Solve(const WordSearch::Board& board) {
        auto& canvas = engine_->Canvas();
        for (const auto& placement : board.wordPlacements) {
            const auto start = scene_->CellOnCanvas(placement->startingPosition.row,
                                                    placement->startingPosition.col);
            const auto end =
                scene_->CellOnCanvas(placement->EndPosition().row, placement->EndPosition().col);
            // A failed ASSERT leaves this helper but not the test that called it, which then fails
            // on its own check for a complete board.
            ASSERT_TRUE(start && end);
            canvas.PointerDown(0, *start);
            canvas.PointerMove(0, *end);
            canvas.PointerUp(0, *end);
            // One step for each word lets the scene handle a drag before the next begins.
            engine_.Step();
        }
    }

    std::string Status() { return scene_->Screen()->Bar().Status()->GetText(); }

    engine::testing::TestEngine engine_;
    QuickPlayScene* scene_ = nullptr;
};

TEST_F(AppQuickPlay, ShowsTheBoardOfTheChosenCategoryWithItsWordCount) {
    const WordSearch::Board* board = WaitForBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->rowSize, 6);
    EXPECT_EQ(board->columnSize, 6);
    EXPECT_EQ(scene_->Category()->categoryKey(), "Animals");
    EXPECT_EQ(scene_->Screen()->Bar().Name()->GetText(), "Animals");
    EXPECT_EQ(Status(), "Found: 0/" + std::to_string(board->usedWords.size()));
    EXPECT_FALSE(scene_->Screen()->Loading().ActiveSelf());
    EXPECT_FALSE(scene_->Screen()->Completion().Visible());
    engine_.Advance(2.0);
    EXPECT_NEAR(scene_->PlayTime(), 2.0, 0.1);
    // Compares the first four characters, so both 00:01 and 00:02 pass when the frames do not add
    // up to exactly two seconds.
    EXPECT_EQ(scene_->Screen()->Bar().Timer()->GetText().substr(0, 4), "00:0");
}

TEST_F(AppQuickPlay, SolvingTheBoardStopsTheClockAndNewBoardStartsAnother) {
    const WordSearch::Board* board = WaitForBoard();
    ASSERT_NE(board, nullptr);
    // Copied now because the board is given up when a new one is asked for.
    const size_t words = board->usedWords.size();
    Solve(*board);
    EXPECT_TRUE(scene_->BoardComplete());
    EXPECT_EQ(scene_->BoardsCompleted(), 1);
    EXPECT_EQ(Status(), "Found: " + std::to_string(words) + "/" + std::to_string(words));
    for (size_t i = 0; i < words; ++i) EXPECT_TRUE(scene_->Screen()->Words().IsFound(i)) << i;
    ASSERT_TRUE(scene_->Screen()->Completion().Visible());
    const double time = scene_->PlayTime();
    engine_.Advance(3.0);
    // Exact equality is right here: a stopped clock adds nothing, so there is no rounding to allow
    // for.
    EXPECT_EQ(scene_->PlayTime(), time);

    scene_->Screen()->Completion().NewBoardButton()->Click();
    // The old board is gone as soon as the click returns, before any frame has run, and the
    // loading view covers the wait.
    EXPECT_EQ(scene_->PlayBoard(), nullptr);
    EXPECT_TRUE(scene_->Screen()->Loading().ActiveSelf());
    const WordSearch::Board* next = WaitForBoard(board);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(scene_->BoardComplete());
    EXPECT_FALSE(scene_->Screen()->Completion().Visible());
    EXPECT_EQ(Status(), "Found: 0/" + std::to_string(next->usedWords.size()));
    // The clock starts again from zero with the new board instead of carrying on from the solved
    // one.
    EXPECT_LT(scene_->PlayTime(), 1.0);
}

TEST_F(AppQuickPlay, TheClockStandsStillWhileTheApplicationIsPaused) {
    ASSERT_NE(WaitForBoard(), nullptr);
    const double before = scene_->PlayTime();
    engine_->SetApplicationPaused(true);
    engine_.Advance(5.0);
    // Five seconds of frames pass during the pause and none of them may count as play time.
    EXPECT_EQ(scene_->PlayTime(), before);
    engine_->SetApplicationPaused(false);
    engine_.Advance(1.0);
    EXPECT_GT(scene_->PlayTime(), before + 0.9);
}

}  // namespace

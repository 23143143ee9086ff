/*
 * Goes from the main menu into a round and on to the next board, and watches that second board's
 * letters fall. The first board's fall is left to end, so the counts read later belong to the
 * board StartCategory brings. From there the order matters: the looks at half-fallen letters and
 * the drag need a fall still in progress, so time is advanced past its end after the drag.
 */
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "app/GameScenes.h"
#include "boardview/CharacterGrid.h"
#include "boardview/CharacterGridItem.h"
#include "core/WordSearchController.h"
#include "engine/ui/Canvas.h"
#include "game/RoundStarter.h"
#include "game/screens/BoardEntrance.h"
#include "game/screens/UIScreenGame.h"
#include "ui/UIScreenController.h"
#include "ui/UIScreenMainMenu.h"

// The letters of a new board drop into their cells in the running scene, and the board takes a
// drag before they have landed.
namespace {

using WordSearch::BoardState;
using WordSearch::UIScreenController;

// Matching the id is not enough: the transition must have ended too. Asking Exists first lets a
// wait begin before the controller is made.
bool Settled(const char* id) {
    if (!UIScreenController::Exists()) return false;
    auto* screens = UIScreenController::Instance();
    return !screens->isAnimating && screens->CurrentScreenId() == id;
}

// Null until the round starter exists. The first wait checks for that, and the calls after it rely
// on it.
WordSearch::WordSearchController* Puzzle() {
    return Lexmill::RoundStarter::Exists() ? Lexmill::RoundStarter::Instance()->Controller()
                                           : nullptr;
}

TEST(BoardEntrance, ANewBoardsLettersDropInAndTheBoardTakesADragAtOnce) {
    engine::testing::TestEngine t;
    desktop::ShellSettings settings;
    settings.language = "en";
    desktop::GameScenes::Start(*t, settings);
    ASSERT_TRUE(t.StepUntil([] {
        return Settled(UIScreenController::MainScreenId) && Puzzle() != nullptr &&
               Puzzle()->HasLocalizedCategories;
    }));
    t->FindComponent<Zalvo::UIScreenMainMenu>()->PlayButton()->Click();
    ASSERT_TRUE(t.StepUntilReal(
        [] {
            return Settled(UIScreenController::GameScreenId) &&
                   Puzzle()->ActiveBoardState == BoardState::BoardActive;
        },
        30));
    auto* grid = t->FindComponent<WordSearch::CharacterGrid>();
    auto* entrance = t->FindComponent<Lexmill::BoardEntrance>();
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(entrance, nullptr);
    t.Advance(1.0);
    EXPECT_EQ(entrance->Falling(), 0);

    // The next board, as the next level brings it.
    Puzzle()->StartCategory(0);
    ASSERT_TRUE(
        t.StepUntilReal([] { return Puzzle()->ActiveBoardState == BoardState::BoardActive; }, 30));
    const int rows = static_cast<int>(grid->characterItems.size());
    ASSERT_GT(rows, 1);
    // Rows are counted, not letters: a 6x6 board gives 6 here, not 36.
    EXPECT_EQ(entrance->Falling(), rows);
    const auto& lastRow = grid->characterItems.back();
    for (const auto& cell : lastRow)
        EXPECT_LT(cell.Get()->characterText->Alpha(), 0.05f) << "not dropped yet";
    // Where each letter rests in its cell.
    const auto rest = grid->ItemAt(rows - 1, 0)->characterText->AnchoredPosition();
    // Two steps bring the first row into view but not to its place. Here y grows downwards, so a
    // smaller y than at rest is higher up.
    t.Step(2);
    WordSearch::CharacterGridItem* first = grid->ItemAt(0, 0);
    EXPECT_GT(first->characterText->Alpha(), 0.0f) << "the first row is on its way";
    EXPECT_LT(first->characterText->AnchoredPosition().y, rest.y) << "still above";
    EXPECT_FLOAT_EQ(first->AnchoredPosition().y, grid->layout.CellCenter(0, 0).y)
        << "the cell stays put";

    // A drag over the first word while the letters fall finds it.
    auto* game = t->FindComponent<Lexmill::UIScreenGame>();
    const auto& placement = game->PlayBoard()->wordPlacements.front();
    const int length = static_cast<int>(placement->word.size());
    // A word of four letters gives a press at 0, moves at 1, 2 and 3 and a release at 3. No step
    // comes between them, so the whole drag happens at one moment of the fall.
    for (int i = 0; i < length; ++i) {
        const auto point = game->CellOnCanvas(placement->CellAt(i).row, placement->CellAt(i).col);
        ASSERT_TRUE(point);
        if (i == 0) t->Canvas().PointerDown(0, *point);
        if (i > 0) t->Canvas().PointerMove(0, *point);
        if (i == length - 1) t->Canvas().PointerUp(0, *point);
    }
    t.Step();
    EXPECT_TRUE(Puzzle()->FoundWords.Contains(placement->word));

    // Landed in well under a second: every letter at its place, fully shown.
    EXPECT_LT(Lexmill::BoardEntrance::Duration(rows), 0.8);
    t.Advance(Lexmill::BoardEntrance::Duration(rows) + 0.05);
    EXPECT_EQ(entrance->Falling(), 0);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < static_cast<int>(grid->characterItems[row].size()); ++col) {
            const engine::ui::Text* letter = grid->ItemAt(row, col)->characterText;
            ASSERT_FLOAT_EQ(letter->Alpha(), 1.0f) << row << "," << col;
            // A letter's position is relative to its own cell, so the one resting place read from
            // the last row holds for the whole board.
            ASSERT_NEAR(letter->AnchoredPosition().x, rest.x, 0.01f) << row << "," << col;
            ASSERT_NEAR(letter->AnchoredPosition().y, rest.y, 0.01f) << row << "," << col;
        }
}

}  // namespace

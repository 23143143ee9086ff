/*
 * Presses the hint button twice in the running game with a single hint in stock, and follows what
 * each press does to the stock, the board, the sounds and the popups. The first press must spend
 * the hint and mark cells; the second must leave the stock at zero, raise LowFunds and open the
 * no-hints popup. The listener and the recording sound player are put in place before the first
 * press, so both presses are counted from zero.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QuickPlay.h"
#include "TestEngine.h"
#include "app/GameScenes.h"
#include "boardview/CharacterGrid.h"
#include "boardview/CharacterGridItem.h"
#include "engine/Sounds.h"
#include "engine/flow/EventBus.h"
#include "engine/flow/UiFlow.h"
#include "game/screens/UIScreenGame.h"
#include "profile/GameEvents.h"
#include "profile/UserController.h"
#include "ui/ScreenIds.h"

namespace {

using Lexmill::UIScreenGame;
using Zalvo::UserController;

int Hints() {
    return UserController::GetItemAmount(0, UIScreenGame::kHints);
}

// Cells of the board in play that show a hint.
int HintedCells(const UIScreenGame& game) {
    // Zero is also the answer while there is no board or grid, so the test waits for a board
    // before it relies on this count.
    const WordSearch::Board* board = game.PlayBoard();
    if (board == nullptr || game.Grid() == nullptr) return 0;
    int hinted = 0;
    for (int row = 0; row < board->rowSize; ++row)
        for (int col = 0; col < board->columnSize; ++col)
            if (const auto* item = game.Grid()->ItemAt(row, col); item && item->bShowingHint)
                ++hinted;
    return hinted;
}

// The last hint spends itself on the board; the next press asks for more through the no-hints
// popup and spends nothing.
TEST(HintButton, TheLastHintIsSpentThenThePopupAsksForMore) {
    engine::testing::TestEngine t;
    desktop::ShellSettings settings = app_test::QuickPlayAnimals();
    desktop::GameScenes::Start(*t, settings);
    ASSERT_TRUE(t.StepUntilReal(
        [&] {
            auto* game = t->FindComponent<UIScreenGame>();
            return game != nullptr && game->PlayBoard() != nullptr;
        },
        30));
    t.Step(3);
    auto* game = t->FindComponent<UIScreenGame>();
    int lowFunds = 0;
    // The counter's address doubles as the listener's owner key. The listener is removed by that
    // key at the end, because its lambda refers to a local variable.
    t->Events().AddListener(
        Lexmill::GameEvents::LowFunds, [&] { ++lowFunds; }, &lowFunds);
    auto sounds = std::make_shared<engine::ScriptedSounds>();
    engine::Sounds::Set(sounds);

    // The amount is set directly, so the button is refreshed by hand before its look is checked.
    UserController::SetItemAmount(1, 0, UIScreenGame::kHints);
    game->UpdateHintButton();
    EXPECT_FALSE(game->_getMoreHintsContainer.Get()->ActiveSelf());
    ASSERT_EQ(HintedCells(*game), 0);

    game->_hintButton.Get()->Click();
    EXPECT_EQ(Hints(), 0);
    EXPECT_TRUE(game->_getMoreHintsContainer.Get()->ActiveSelf());
    ASSERT_EQ(sounds->played.size(), 1u);
    EXPECT_EQ(sounds->played[0].first, UIScreenGame::kHintClip);
    // The second value recorded with the clip is held to a range, not to one number.
    EXPECT_GE(sounds->played[0].second, 0.85f);
    EXPECT_LE(sounds->played[0].second, 1.15f);
    t.Step(2);
    EXPECT_GT(HintedCells(*game), 0) << "a hint runs on the board";
    EXPECT_GT(game->_hintFill.Get()->FillAmount(), 0.0f);
    t.Advance(UIScreenGame::kHintFillSeconds + 0.1);
    EXPECT_EQ(game->_hintFill.Get()->FillAmount(), 0.0f) << "the sweep ends empty";
    EXPECT_EQ(lowFunds, 0);

    // The stock is now empty, so this press takes the other path. The sound count stays at 1 from
    // the first press.
    game->_hintButton.Get()->Click();
    EXPECT_EQ(Hints(), 0);
    EXPECT_EQ(lowFunds, 1);
    EXPECT_EQ(sounds->played.size(), 1u) << "nothing spent, nothing heard";
    EXPECT_TRUE(t->Flow().IsShown(Zalvo::Screens::NoHints));
    t->Events().RemoveOwner(&lowFunds);
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "app/GameScenes.h"
#include "boardview/CharacterGrid.h"
#include "boardview/GridKeyboardCursor.h"
#include "core/WordSearchController.h"
#include "engine/flow/BackButton.h"
#include "engine/flow/UiFlow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "game/GameController.h"
#include "game/screens/UICategoryElement.h"
#include "game/screens/UILootSpanwer.h"
#include "game/screens/UIScreenCategories.h"
#include "game/screens/UIScreenComplete.h"
#include "game/screens/UIScreenGame.h"
#include "game/screens/UIScreenGameSelector.h"
#include "profile/UserController.h"
#include "ui/ScreenIds.h"
#include "ui/UIScreenController.h"
#include "ui/UIScreenMainMenu.h"

// The game played from the keyboard alone, on the element tree of the running scenes: keys reach
// the canvas as the desktop front end hands them on (the raw key, then Tab moving the focus,
// Enter or Space pressing what has it, Escape as the back key), and no pointer event is sent.
namespace {

using engine::testing::TestEngine;
using engine::ui::KeyCode;
using WordSearch::UIScreenController;
namespace Screens = Zalvo::Screens;

struct KeyboardGame {
    TestEngine t;

    KeyboardGame() {
        desktop::ShellSettings settings;
        settings.language = "en";
        desktop::GameScenes::Start(*t, settings);
    }

    static bool Settled(const char* id) {
        if (!UIScreenController::Exists()) return false;
        auto* screens = UIScreenController::Instance();
        return !screens->isAnimating && screens->CurrentScreenId() == id;
    }
    WordSearch::WordSearchController& Puzzle() {
        return *WordSearch::WordSearchController::Instance();
    }
    Lexmill::UIScreenGame& Game() { return *t->FindComponent<Lexmill::UIScreenGame>(); }

    void Key(KeyCode key, bool shift = false) {
        auto& canvas = t->Canvas();
        canvas.RawInput({engine::ui::RawInputEvent::Type::KeyDown, key});
        switch (key) {
            case KeyCode::Tab:
                canvas.SetFocus(nullptr);
                canvas.MoveFocus(shift);
                break;
            case KeyCode::Enter:
                if (canvas.Focused() != nullptr) {
                    canvas.Submit();
                } else {
                    canvas.PressFocused();
                }
                break;
            case KeyCode::Space:
                if (canvas.Focused() == nullptr) canvas.PressFocused();
                break;
            case KeyCode::Escape:
                if (canvas.Focused() != nullptr) {
                    canvas.SetFocus(nullptr);
                } else {
                    t->Back().Press();
                }
                break;
            default:
                break;
        }
        canvas.RawInput({engine::ui::RawInputEvent::Type::KeyUp, key});
        t.Step();
    }
    // Tab until `target` has the focus; false when a whole round of Tab never reaches it.
    [[nodiscard]] bool TabTo(const engine::ui::Element* target) {
        if (target == nullptr) return false;
        const size_t stops = t->Canvas().FocusOrder().size();
        for (size_t i = 0; i <= stops; ++i) {
            if (t->Canvas().KeyboardFocus() == target) return true;
            Key(KeyCode::Tab);
        }
        return t->Canvas().KeyboardFocus() == target;
    }
    // Walks the board's cursor to a cell with the arrows.
    void WalkTo(const WordSearch::Position& cell) {
        WordSearch::GridKeyboardCursor* cursor = Game().Cursor();
        for (int guard = 0; guard < 80 && (cursor->Row() != cell.row || cursor->Col() != cell.col);
             ++guard) {
            Key(cursor->Row() < cell.row   ? KeyCode::Down
                : cursor->Row() > cell.row ? KeyCode::Up
                : cursor->Col() < cell.col ? KeyCode::Right
                                           : KeyCode::Left);
        }
    }
};

// Main menu, Play, every word of the board, the completion screen, its chest, and home again,
// without the pointer.
TEST(KeyboardGame, AClassicRoundFromTheMenuThroughItsChestAndBackHome) {
    KeyboardGame g;
    ASSERT_TRUE(g.t.StepUntil([&g] {
        return KeyboardGame::Settled(Screens::Main) && g.Puzzle().HasLocalizedCategories;
    }));
    // The welcome goes with Escape.
    if (g.t->Flow().TopPopup() == Screens::FirstRun) g.Key(KeyCode::Escape);
    ASSERT_EQ(g.t->Flow().TopPopup(), "");
    // The sixth rune of this round opens the chest.
    Zalvo::UserController::SetItemAmount(5, 0, Lexmill::UIScreenComplete::kRunes);

    auto* menu = g.t->FindComponent<Zalvo::UIScreenMainMenu>();
    ASSERT_TRUE(g.TabTo(menu->PlayButton()));
    g.Key(KeyCode::Enter);
    ASSERT_TRUE(g.t.StepUntilReal(
        [&g] {
            return KeyboardGame::Settled(Screens::Game) && g.Game().PlayBoard() != nullptr &&
                   g.Puzzle().ActiveBoardState == WordSearch::BoardState::BoardActive;
        },
        30));

    // Tab reaches the grid, the hint button and the word list from the game screen.
    const std::vector<engine::ui::Element*> order = g.t->Canvas().FocusOrder();
    const auto reaches = [&order](const engine::ui::Element* e) {
        return std::find(order.begin(), order.end(), e) != order.end();
    };
    EXPECT_TRUE(reaches(g.Game().Grid()->gridContainer.Get()));
    EXPECT_TRUE(reaches(g.Game()._hintButton.Get()));
    EXPECT_TRUE(reaches(&g.Game().Screen()->WordArea())) << "the word list";

    // Every word: the arrows to one end, Enter, the arrows to the other end, Enter.
    const WordSearch::Board* board = g.Game().PlayBoard();
    const size_t words = board->wordPlacements.size();
    g.Key(KeyCode::Down);  // shows the cursor and gives the grid the keys
    for (size_t i = 0; i < words; ++i) {
        const WordSearch::WordPlacement& word = *board->wordPlacements[i];
        SCOPED_TRACE(i);
        g.WalkTo(word.CellAt(0));
        g.Key(i % 2 == 0 ? KeyCode::Enter : KeyCode::Space);
        g.WalkTo(word.CellAt(static_cast<int32_t>(word.word.size()) - 1));
        g.Key(i % 2 == 0 ? KeyCode::Enter : KeyCode::Space);
        EXPECT_EQ(g.Puzzle().FoundWords.Count(), i + 1);
    }
    EXPECT_EQ(g.Puzzle().ActiveBoardState, WordSearch::BoardState::Completed);
    EXPECT_EQ(g.t->Canvas().PressesAndReleases(), 0u) << "not a single pointer event";

    // The chest over the completion screen: each reward opened with Enter, then leaving it.
    ASSERT_TRUE(g.t.StepUntil([&g] { return KeyboardGame::Settled(Screens::Completion); }, 600));
    auto* panel = g.t->FindComponent<Lexmill::UILootSpanwer>();
    ASSERT_TRUE(g.t.StepUntil([panel] { return panel->Showing(); }, 600));
    g.t.Advance(0.6);
    const int count = static_cast<int>(panel->Rewards().size());
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(g.TabTo(panel->_nextButton.Get())) << "reward " << i;
        g.Key(KeyCode::Enter);
        EXPECT_EQ(panel->RewardsClaimed(), i + 1);
        g.t.Advance(Lexmill::UILootSpanwer::kTapPause + 0.05);
    }
    ASSERT_TRUE(g.TabTo(panel->_nextButton.Get()));
    g.Key(KeyCode::Space);
    ASSERT_TRUE(g.TabTo(panel->_exitButton.Get()));
    g.Key(KeyCode::Enter);
    g.t.Advance(Lexmill::UILootSpanwer::kFadeSeconds + 0.1);
    EXPECT_FALSE(panel->Showing());

    // The completion screen's play button leads home.
    auto* complete = g.t->FindComponent<Lexmill::UIScreenComplete>();
    ASSERT_TRUE(g.t.StepUntil([complete] { return complete->_playButton.Get()->Interactable(); }));
    ASSERT_TRUE(g.TabTo(complete->_playButton.Get()));
    g.Key(KeyCode::Enter);
    EXPECT_TRUE(g.t.StepUntil([] { return KeyboardGame::Settled(Screens::Main); }, 600));
    EXPECT_EQ(g.t->Canvas().PressesAndReleases(), 0u);
}

// The other way into a round: the levels button, the selector's category tab, the first
// category's tile; then Escape leads back out, screen by screen.
TEST(KeyboardGame, ACategoryRoundFromTheLevelsAndBackOutWithEscape) {
    KeyboardGame g;
    ASSERT_TRUE(g.t.StepUntil([&g] {
        return KeyboardGame::Settled(Screens::Main) && g.Puzzle().HasLocalizedCategories;
    }));
    if (g.t->Flow().TopPopup() == Screens::FirstRun) g.Key(KeyCode::Escape);
    ASSERT_EQ(g.t->Flow().TopPopup(), "");

    auto* menu = g.t->FindComponent<Zalvo::UIScreenMainMenu>();
    ASSERT_TRUE(g.TabTo(menu->LevelsButton()));
    g.Key(KeyCode::Space);
    ASSERT_TRUE(g.t.StepUntil([] { return KeyboardGame::Settled(Screens::GameSelector); }, 600));
    auto* selector = g.t->FindComponent<Zalvo::UIScreenGameSelector>();
    ASSERT_TRUE(g.TabTo(selector->TabButton(Zalvo::UIScreenGameSelector::kCategories)));
    g.Key(KeyCode::Enter);
    ASSERT_TRUE(g.t.StepUntil(
        [selector] { return selector->ShowsTab(Zalvo::UIScreenGameSelector::kCategories); }, 600));
    g.t.Step(2);
    WordSearch::UICategoryElement* tile = selector->Categories()->TileForRow(0);
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(g.TabTo(tile->button)) << "the first category's tile";
    g.Key(KeyCode::Enter);
    ASSERT_TRUE(g.t.StepUntilReal(
        [&g] {
            return KeyboardGame::Settled(Screens::Game) && g.Game().PlayBoard() != nullptr &&
                   g.Puzzle().ActiveBoardState == WordSearch::BoardState::BoardActive;
        },
        30));
    EXPECT_EQ(Lexmill::GameController::GameMode(), WordSearch::GameType::Categories);

    // A word by keys, then Escape first drops a selection under way and then leaves the board.
    const WordSearch::WordPlacement& word = *g.Game().PlayBoard()->wordPlacements.front();
    g.Key(KeyCode::Down);
    g.WalkTo(word.CellAt(0));
    g.Key(KeyCode::Enter);
    g.Key(KeyCode::Escape);
    EXPECT_FALSE(g.Game().Cursor()->Selecting());
    EXPECT_TRUE(KeyboardGame::Settled(Screens::Game));
    g.Key(KeyCode::Escape);
    EXPECT_TRUE(g.t.StepUntil([] { return KeyboardGame::Settled(Screens::Main); }, 600));
    EXPECT_EQ(g.t->Canvas().PressesAndReleases(), 0u);
}

}  // namespace

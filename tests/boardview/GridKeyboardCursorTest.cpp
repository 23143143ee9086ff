#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PuzzleFakes.h"
#include "boardview/GridKeyboardCursor.h"
#include "engine/flow/BackButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace WordSearch {
namespace {

using engine::ui::KeyCode;
using engine::ui::RawInputEvent;
using testing::FillerBoard;
using testing::GridRig;
using testing::MakeBoard;

// A letter grid with its keyboard cursor; keys go in as the desktop front end delivers them: the
// raw key first, then (Enter and Space) a press of whatever has the keyboard focus.
struct CursorRig : GridRig {
    GridKeyboardCursor* cursor = nullptr;
    int backDefaults = 0;

    CursorRig() {
        cursor = t->AddComponent<GridKeyboardCursor>("GridKeyboardCursor", grid);
        t->Back().SetDefaultAction([this] { ++backDefaults; });
    }
    void Key(KeyCode key, bool repeat = false) {
        t->Canvas().RawInput({RawInputEvent::Type::KeyDown, key, {}, repeat});
        if (key == KeyCode::Enter || key == KeyCode::Space) t->Canvas().PressFocused();
        if (key == KeyCode::Escape) t->Back().Press();
        t->Canvas().RawInput({RawInputEvent::Type::KeyUp, key});
        t.Step();
    }
    void Keys(const std::vector<KeyCode>& keys) {
        for (KeyCode key : keys) Key(key);
    }
    // Walks the cursor from where it is to a cell, rows first.
    void WalkTo(int row, int col) {
        while (cursor->Row() < row) Key(KeyCode::Down);
        while (cursor->Row() > row) Key(KeyCode::Up);
        while (cursor->Col() < col) Key(KeyCode::Right);
        while (cursor->Col() > col) Key(KeyCode::Left);
    }
    std::pair<int, int> End() const {
        const CharacterGridItem* end = grid->lastEndCharacter.Get();
        return end != nullptr ? std::pair{end->Row, end->Col} : std::pair{-1, -1};
    }
};

TEST(KeyboardCursor, ArrowsAndVimKeysMoveAFramedCursorThatStaysOnTheBoard) {
    using K = KeyCode;
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        int row, col;
    };
    const Case cases[] = {
        {"first key shows the cursor at the top left", {K::Right}, 0, 0},
        // The first key of each only shows the cursor.
        {"arrows", {K::Right, K::Right, K::Down, K::Right, K::Up, K::Down, K::Down}, 2, 2},
        {"h j k l", {K::L, K::L, K::J, K::J, K::J, K::H, K::K}, 2, 0},
        {"stops at the left and top edges", {K::Left, K::Left, K::Up, K::H, K::K}, 0, 0},
        {"stops at the right and bottom edges",
         {K::Down, K::Down, K::Down, K::Down, K::Down, K::Down, K::Right, K::Right, K::Right,
          K::Right, K::Right, K::Right, K::Right},
         3,
         4},
    };
    for (const auto& c : cases) {
        CursorRig rig;
        rig.Show(FillerBoard(4, 5));
        EXPECT_FALSE(rig.cursor->Shown()) << c.name;
        rig.Keys(c.keys);
        EXPECT_EQ(rig.cursor->Row(), c.row) << c.name;
        EXPECT_EQ(rig.cursor->Col(), c.col) << c.name;
        ASSERT_TRUE(rig.cursor->Shown()) << c.name;
        // The frame sits on the cursor's cell and the grid took the keyboard focus.
        const auto frameCentre =
            rig.cursor->Frame()->LocalToWorld(rig.cursor->Frame()->LocalRect().Center());
        const auto cell = rig.Cell(c.row, c.col);
        EXPECT_NEAR(frameCentre.x, cell.x, 0.5f) << c.name;
        EXPECT_NEAR(frameCentre.y, cell.y, 0.5f) << c.name;
        EXPECT_GT(rig.cursor->Frame()->BorderWidth(), 0.0f) << c.name;
        EXPECT_EQ(rig.t->Canvas().KeyboardFocus(), rig.area) << c.name;
        EXPECT_FALSE(rig.grid->isSelecting) << c.name;
    }
}

TEST(KeyboardCursor, TheSelectionFollowsTheCursorSnappedAsADragWould) {
    struct Case {
        const char* name;
        int columns;
        int startRow, startCol, cursorRow, cursorCol;
        int endRow, endCol;
    };
    const Case cases[] = {
        {"mostly vertical", 9, 2, 2, 5, 3, 5, 2},
        {"near diagonal", 9, 2, 2, 4, 5, 4, 4},
        {"diagonal clamped at column 0", 9, 1, 1, 3, 0, 2, 0},
        {"diagonal clamped at the last column", 6, 1, 4, 3, 5, 2, 5},
        {"tie goes diagonal", 9, 2, 2, 3, 4, 3, 3},
        {"horizontal backwards", 9, 4, 6, 5, 1, 4, 1},
    };
    for (const auto& c : cases) {
        CursorRig rig;
        rig.Show(FillerBoard(9, c.columns));
        rig.Key(KeyCode::Down);  // shows the cursor at the top left
        rig.WalkTo(c.startRow, c.startCol);
        rig.Key(KeyCode::Enter);
        ASSERT_TRUE(rig.grid->isSelecting) << c.name;
        EXPECT_EQ(rig.End(), std::pair(c.startRow, c.startCol)) << c.name;
        rig.WalkTo(c.cursorRow, c.cursorCol);
        EXPECT_EQ(rig.End(), std::pair(c.endRow, c.endCol)) << c.name;
        // The cursor itself stays where the keys put it, off the line when they left it.
        EXPECT_EQ(rig.cursor->Row(), c.cursorRow) << c.name;
        EXPECT_EQ(rig.cursor->Col(), c.cursorCol) << c.name;
        const int length =
            std::max(std::abs(c.endRow - c.startRow), std::abs(c.endCol - c.startCol)) + 1;
        EXPECT_EQ(static_cast<int>(rig.grid->CurrentSelection.size()), length) << c.name;
        EXPECT_TRUE(rig.grid->selectingHighlight.Get()->ActiveSelf()) << c.name;
    }
}

TEST(KeyboardCursor, EnterOrSpaceSubmitsAsAReleaseDoes) {
    struct Case {
        const char* name;
        KeyCode key;
        int r0, c0, r1, c1;
        const char16_t* accepted;  // nullptr: a wrong word
    };
    const Case cases[] = {
        {"a word with Enter", KeyCode::Enter, 0, 0, 0, 2, u"cat"},
        {"a word backwards with Space", KeyCode::Space, 3, 3, 1, 1, u"dog"},
        {"letters that spell nothing", KeyCode::Enter, 1, 0, 1, 2, nullptr},
        {"a single letter", KeyCode::Space, 2, 2, 2, 2, nullptr},
    };
    for (const auto& c : cases) {
        CursorRig rig;
        rig.Show(MakeBoard({u"catx", u"xgxx", u"xxox", u"xxxd"}, {u"cat", u"dog"},
                           {{u"cat", 0, 0, 0, 1}, {u"dog", 3, 3, -1, -1}}));
        rig.Key(KeyCode::Down);
        rig.WalkTo(c.r0, c.c0);
        rig.Key(c.key);
        rig.WalkTo(c.r1, c.c1);
        rig.Key(c.key);
        EXPECT_FALSE(rig.grid->isSelecting) << c.name;
        EXPECT_FALSE(rig.grid->selectingHighlight.Get()->ActiveSelf()) << c.name;
        if (c.accepted != nullptr) {
            ASSERT_EQ(rig.puzzle.accepted.size(), 1u) << c.name;
            EXPECT_EQ(rig.puzzle.accepted[0], c.accepted) << c.name;
            EXPECT_EQ(rig.grid->highlights.size(), 1u) << c.name;
            EXPECT_EQ(rig.puzzle.wrongWords, 0) << c.name;
        } else {
            EXPECT_TRUE(rig.puzzle.accepted.empty()) << c.name;
            EXPECT_EQ(rig.puzzle.wrongWords, 1) << c.name;
        }
        // The next Enter starts a new selection where the cursor is.
        rig.Key(KeyCode::Enter);
        EXPECT_TRUE(rig.grid->isSelecting) << c.name;
        EXPECT_EQ(rig.End(), std::pair(c.r1, c.c1)) << c.name;
    }
}

TEST(KeyboardCursor, EscapeDropsTheSelectionAndOnlyThenIsTheBackKeyAgain) {
    CursorRig rig;
    rig.Show(MakeBoard({u"catx", u"xgxx", u"xxox", u"xxxd"}, {u"cat", u"dog"},
                       {{u"cat", 0, 0, 0, 1}, {u"dog", 3, 3, -1, -1}}));
    const int depth = rig.t->Back().Depth();
    rig.Keys({KeyCode::Down, KeyCode::Up, KeyCode::Enter, KeyCode::Right});
    ASSERT_TRUE(rig.grid->isSelecting);
    EXPECT_EQ(rig.t->Back().Depth(), depth + 1);
    rig.Key(KeyCode::Escape);
    EXPECT_FALSE(rig.grid->isSelecting);
    EXPECT_TRUE(rig.grid->CurrentSelection.empty());
    EXPECT_FALSE(rig.grid->selectingHighlight.Get()->ActiveSelf());
    EXPECT_EQ(rig.puzzle.wrongWords, 0);
    EXPECT_EQ(rig.backDefaults, 0);
    EXPECT_EQ(rig.t->Back().Depth(), depth);
    // Moving on after the cancel extends nothing; the next Escape is the screen's back key.
    rig.Key(KeyCode::Right);
    EXPECT_FALSE(rig.grid->isSelecting);
    rig.Key(KeyCode::Escape);
    EXPECT_EQ(rig.backDefaults, 1);

    // Moving over a word takes nothing until the submit, which gives the back key back too.
    rig.Keys({KeyCode::Left, KeyCode::Left, KeyCode::Enter, KeyCode::Right, KeyCode::Right,
              KeyCode::Right, KeyCode::Left});
    EXPECT_TRUE(rig.puzzle.accepted.empty());
    EXPECT_TRUE(rig.grid->isSelecting);
    EXPECT_EQ(rig.grid->CurrentSelection, u"CAT");
    rig.Key(KeyCode::Space);
    ASSERT_EQ(rig.puzzle.accepted.size(), 1u);
    EXPECT_FALSE(rig.grid->isSelecting);
    EXPECT_EQ(rig.t->Back().Depth(), depth);
}

TEST(KeyboardCursor, KeysAreLeftAloneWhenTheBoardIsNotInPlayOrSomethingElseHasThem) {
    // A board that is not active.
    {
        CursorRig rig;
        rig.Show(FillerBoard(4, 4));
        rig.puzzle.state = BoardState::Completed;
        rig.Keys({KeyCode::Right, KeyCode::Enter});
        EXPECT_FALSE(rig.cursor->Shown());
        EXPECT_FALSE(rig.grid->isSelecting);
        EXPECT_EQ(rig.t->Canvas().KeyboardFocus(), nullptr);
    }
    // A popup over the board: the arrows do not reach the grid.
    {
        CursorRig rig;
        rig.Show(FillerBoard(4, 4));
        auto* popup = rig.t->Canvas().Create<engine::ui::Element>("Popup");
        popup->Stretch();
        popup->SetFocusScope(true);
        auto* ok = popup->Create<engine::ui::Button>("Ok");
        ok->SetSizeDelta({200.0f, 100.0f});
        int presses = 0;
        ok->onClick.Add([&presses] { ++presses; });
        rig.Keys({KeyCode::Right, KeyCode::Down});
        EXPECT_FALSE(rig.cursor->Shown());
        EXPECT_NE(rig.t->Canvas().KeyboardFocus(), rig.area);
        // Enter with the popup's button focused is the button's.
        rig.t->Canvas().MoveFocus();
        ASSERT_EQ(rig.t->Canvas().KeyboardFocus(), ok);
        rig.Key(KeyCode::Enter);
        EXPECT_EQ(presses, 1);
        EXPECT_FALSE(rig.grid->isSelecting);
    }
    // Letters typed into a text field stay there.
    {
        CursorRig rig;
        rig.Show(FillerBoard(4, 4));
        auto* field = rig.t->Canvas().Create<engine::ui::InputField>("Name");
        field->SetSizeDelta({300.0f, 80.0f});
        rig.t->Canvas().SetFocus(field);
        ASSERT_NE(rig.t->Canvas().Focused(), nullptr);
        rig.Keys({KeyCode::L, KeyCode::J, KeyCode::Down});
        EXPECT_FALSE(rig.cursor->Shown());
        EXPECT_NE(rig.t->Canvas().KeyboardFocus(), rig.area);
    }
    // Enter while another element has the focus, and a held Enter repeating, start nothing.
    {
        CursorRig rig;
        rig.Show(FillerBoard(4, 4));
        auto* hint = rig.t->Canvas().Create<engine::ui::Button>("Hint");
        hint->SetSizeDelta({200.0f, 100.0f});
        hint->SetAnchoredPosition({0.0f, 700.0f});
        int presses = 0;
        hint->onClick.Add([&presses] { ++presses; });
        rig.Key(KeyCode::Right);
        rig.t->Canvas().SetKeyboardFocus(hint);
        rig.Key(KeyCode::Enter);
        EXPECT_EQ(presses, 1);
        EXPECT_FALSE(rig.grid->isSelecting);
        rig.t->Canvas().SetKeyboardFocus(rig.area);
        rig.Key(KeyCode::Enter, /*repeat=*/true);
        EXPECT_FALSE(rig.grid->isSelecting);
    }
}

TEST(KeyboardCursor, TabReachesTheGridAndThePointerHidesTheCursorUntilTheNextKey) {
    CursorRig rig;
    rig.Show(MakeBoard({u"catx", u"xgxx", u"xxox", u"xxxd"}, {u"cat", u"dog"},
                       {{u"cat", 0, 0, 0, 1}, {u"dog", 3, 3, -1, -1}}));
    auto* hint = rig.t->Canvas().Create<engine::ui::Button>("Hint");
    hint->SetSizeDelta({200.0f, 100.0f});
    hint->SetAnchoredPosition({0.0f, 700.0f});
    hint->onClick.Add([] {});
    // Tab stops at the grid and at the button.
    const std::vector<engine::ui::Element*> order = rig.t->Canvas().FocusOrder();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_NE(std::find(order.begin(), order.end(), rig.area), order.end());
    EXPECT_NE(std::find(order.begin(), order.end(), hint), order.end());
    while (rig.t->Canvas().KeyboardFocus() != rig.area) rig.t->Canvas().MoveFocus();
    rig.t.Step();
    // Tabbing onto the grid shows the cursor.
    EXPECT_TRUE(rig.cursor->Shown());
    // Enter on the focused grid starts at the cursor (top left) and the keys spell a word.
    rig.Keys({KeyCode::Enter, KeyCode::Right, KeyCode::Right, KeyCode::Enter});
    ASSERT_EQ(rig.puzzle.accepted.size(), 1u);
    EXPECT_EQ(rig.puzzle.accepted[0], u"cat");
    EXPECT_TRUE(rig.cursor->Shown());

    // A drag with the mouse hides the frame; a key brings it back where it was.
    rig.Drag(3, 3, 1, 1);
    rig.t.Step();
    EXPECT_FALSE(rig.cursor->Shown());
    EXPECT_EQ(rig.puzzle.accepted.size(), 2u);
    rig.Key(KeyCode::Down);
    EXPECT_TRUE(rig.cursor->Shown());
    EXPECT_EQ(rig.cursor->Row(), 0);
    EXPECT_EQ(rig.cursor->Col(), 2);
    rig.Key(KeyCode::Down);
    EXPECT_EQ(rig.cursor->Row(), 1);
}

TEST(KeyboardCursor, ANewBoardKeepsTheCursorInsideIt) {
    CursorRig rig;
    rig.Show(FillerBoard(8, 8));
    rig.Key(KeyCode::Down);
    rig.WalkTo(7, 7);
    rig.Show(FillerBoard(3, 4));
    rig.Key(KeyCode::Enter);
    EXPECT_EQ(rig.cursor->Row(), 2);
    EXPECT_EQ(rig.cursor->Col(), 3);
    EXPECT_TRUE(rig.grid->isSelecting);
    EXPECT_EQ(rig.End(), std::pair(2, 3));
}

}  // namespace
}  // namespace WordSearch

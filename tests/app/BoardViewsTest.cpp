/*
 * These tests drive the views around a board on a bare canvas, with no scenes or services running.
 * The letter grid gets a small handmade board and pointer events at cell centres, and reports
 * found words by their index through onWordFound. The word list is filled with words and ticked
 * before its rows, font and scrolling are read. The top bar is tested only through its time
 * formatting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/LetterGrid.h"
#include "app/Theme.h"
#include "app/TopBar.h"
#include "app/WordListPanel.h"
#include "core/PuzzleText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace {

using engine::ui::Canvas;
using engine::ui::Vec2;
using WordSearch::Position;

// A board from rows of letters and its words as (word, start, end).
std::shared_ptr<WordSearch::Board> MakeBoard(
    const std::vector<std::u16string>& rows,
    const std::vector<std::tuple<std::u16string, Position, Position>>& words) {
    auto board = std::make_shared<WordSearch::Board>();
    board->rowSize = static_cast<int>(rows.size());
    // The first row sets the width, so there must be at least one row, and the others should be as
    // long.
    board->columnSize = static_cast<int>(rows.front().size());
    for (const auto& row : rows) board->boardCharacters.emplace_back(row.begin(), row.end());
    for (const auto& [word, start, end] : words) {
        // Words and placements are added in the same order, so one index means the same word in
        // both lists.
        board->usedWords.push_back(word);
        auto placement = std::make_shared<WordSearch::WordPlacement>();
        placement->word = word;
        placement->startingPosition = start;
        // Comparing the ends gives a step of -1, 0 or 1. For dog, from (3,0) to (1,2), the
        // vertical step is 0 - 1 = -1 and the horizontal step is 1 - 0 = 1: up and to the right.
        placement->verticalDirection = (end.row > start.row) - (end.row < start.row);
        placement->horizontalDirection = (end.col > start.col) - (end.col < start.col);
        board->wordPlacements.push_back(placement);
    }
    return board;
}

// Puts a 4x4 grid with three words on a canvas and records each found index in order. The canvas
// owns the grid, and grid_ is only a plain pointer into it. Word indices follow the board below: 0
// is cat, 1 is dog and 2 is owl.
class AppLetterGrid : public ::testing::Test {
  protected:
    void SetUp() override {
        grid_ = canvas_.AddChild(std::make_unique<desktop::LetterGrid>());
        grid_->SetSizeDelta({400, 400});
        grid_->SetAnchoredPosition({0, 0});
        // cat along row 0, dog up the diagonal from (3,0), owl down column 3.
        board_ = MakeBoard(
            {u"cato", u"xxgw", u"xoxl", u"dxxx"},
            {{u"cat", {0, 0}, {0, 2}}, {u"dog", {3, 0}, {1, 2}}, {u"owl", {0, 3}, {2, 3}}});
        grid_->Setup(board_);
        grid_->onWordFound.Add([this](size_t index) { found_.push_back(index); });
    }

    // The centre is dereferenced unchecked, so the cell must lie on the board and Setup must have
    // run.
    Vec2 At(int row, int col) { return *grid_->CellCenterOnCanvas(row, col); }
    // Presses on the first cell, moves through every listed cell and releases on the last one. The
    // list must not be empty.
    void Drag(std::vector<Position> cells) {
        canvas_.PointerDown(0, At(cells.front().row, cells.front().col));
        for (const Position& p : cells) canvas_.PointerMove(0, At(p.row, p.col));
        canvas_.PointerUp(0, At(cells.back().row, cells.back().col));
    }

    Canvas canvas_{{1080, 1920}};
    desktop::LetterGrid* grid_ = nullptr;
    std::shared_ptr<WordSearch::Board> board_;
    std::vector<size_t> found_;
};

TEST_F(AppLetterGrid, ShowsEveryLetterUpperCasedInItsCell) {
    const auto* letters = grid_->FindChild("Letters");
    ASSERT_NE(letters, nullptr);
    ASSERT_EQ(letters->ChildCount(), 16);
    const auto* first = dynamic_cast<const engine::ui::Text*>(letters->ChildAt(0));
    // Index 15 is row 3, column 3 (3 * 4 + 3), the final x of "dxxx".
    const auto* last = dynamic_cast<const engine::ui::Text*>(letters->ChildAt(15));
    EXPECT_EQ(first->GetText(), "C");
    EXPECT_EQ(last->GetText(), "X");
    // Cells are laid out row by row, column 0 on the left.
    EXPECT_LT(At(0, 0).x, At(0, 1).x);
    // Canvas y grows downwards, so row 0 has the smaller value.
    EXPECT_LT(At(0, 0).y, At(1, 0).y);
    EXPECT_NEAR(first->WorldPosition().x, At(0, 0).x, 1e-3f);
}

TEST_F(AppLetterGrid, DraggingAWordEitherWayFindsItOnce) {
    Drag({{0, 0}, {0, 1}, {0, 2}});  // cat, forwards
    Drag({{1, 2}, {2, 1}, {3, 0}});  // dog, from its last letter
    Drag({{0, 0}, {0, 1}, {0, 2}});  // cat again: already found
    // The indices stand in the order of finding, and the repeated cat adds no third entry.
    EXPECT_EQ(found_, (std::vector<size_t>{0, 1}));
    EXPECT_TRUE(grid_->IsFound(0));
    EXPECT_TRUE(grid_->IsFound(1));
    EXPECT_FALSE(grid_->IsFound(2));
    // The repeated drag leaves no second capsule over cat either.
    EXPECT_EQ(grid_->HighlightCount(), 2);
    EXPECT_FALSE(grid_->Complete());
    Drag({{0, 3}, {1, 3}, {2, 3}});
    EXPECT_TRUE(grid_->Complete());
}

TEST_F(AppLetterGrid, SelectionsThatSpellNothingFindNothing) {
    Drag({{0, 0}, {0, 1}});          // "ca": part of a word
    Drag({{1, 0}, {1, 1}, {1, 2}});  // "xgx"
    Drag({{0, 0}, {1, 1}, {2, 2}});  // a diagonal through letters of no word
    EXPECT_TRUE(found_.empty());
    // The capsule that follows the finger must not stay behind after a release that found nothing.
    EXPECT_EQ(grid_->HighlightCount(), 0);
    EXPECT_FALSE(grid_->IsSelecting());
}

TEST_F(AppLetterGrid, TheFingerSnapsToTheNearestDirection) {
    // Pressed on d and moved two rows up and three columns right, off every straight line: the
    // selection snaps to the diagonal, as long as the row distance, and reads "dog".
    canvas_.PointerDown(0, At(3, 0));
    canvas_.PointerMove(0, At(1, 3) + Vec2{0.0f, -20.0f});
    // The word already counts while the finger is still down. The check after the release makes
    // sure that it isn't reported a second time.
    EXPECT_EQ(found_, (std::vector<size_t>{1}));
    canvas_.PointerUp(0, At(1, 3));
    EXPECT_EQ(found_, (std::vector<size_t>{1}));
}

TEST_F(AppLetterGrid, FoundCapsuleJoinsTheCentresOfItsEndCells) {
    Drag({{3, 0}, {2, 1}, {1, 2}});
    const auto* highlights = grid_->FindChild("Highlights");
    const engine::ui::Image* capsule = nullptr;
    // The container can hold other children than found words, so the capsule is picked by its
    // name.
    for (const auto& child : highlights->Children())
        if (child->Name() == "Found") capsule = dynamic_cast<const engine::ui::Image*>(child.get());
    ASSERT_NE(capsule, nullptr);
    EXPECT_TRUE(capsule->Capsule());
    // For the cells (3,0) and (1,2) the midpoint is the centre of (2,1), the o of dog.
    const Vec2 mid = (At(3, 0) + At(1, 2)) * 0.5f;
    EXPECT_NEAR(capsule->WorldPosition().x, mid.x, 1e-2f);
    EXPECT_NEAR(capsule->WorldPosition().y, mid.y, 1e-2f);
    EXPECT_NEAR(capsule->Rotation(), 45.0f, 1e-3f);  // up and to the right
    // The capsule is longer than the distance between the two centres, so its ends reach beyond
    // them and cover the outer letters.
    EXPECT_GT(capsule->Size().x, Vec2::Distance(At(3, 0), At(1, 2)));
}

TEST(AppWordList, PicksTheLargestFontAtWhichEveryWordFits) {
    // Three words leave room to spare, while 80 can't fit the panel at any allowed font size. The
    // counts between them must be fitted without scrolling.
    for (size_t count : {3u, 8u, 20u, 80u}) {
        Canvas canvas({1080, 1920});
        auto* panel = canvas.Create<engine::ui::Element>("Panel");
        panel->SetSizeDelta({1016, 420});
        desktop::WordListPanel list(*panel);
        std::vector<std::string> words;
        for (size_t i = 0; i < count; ++i) words.push_back(i % 3 == 0 ? "BASKETBALL" : "GOLF");
        list.Setup(words, canvas.Measurer());
        // The tick comes before the scroll range and sizes are read, so that the list has been
        // laid out.
        canvas.Tick(0.0f);
        engine::ui::ListView* view = list.List();
        const bool scrolls = view->MaxScrollOffset() > 0.0f;
        EXPECT_GE(list.FontSize(), desktop::WordListPanel::kMinFont) << count;
        EXPECT_LE(list.FontSize(), desktop::WordListPanel::kMaxFont) << count;
        // Scrolling is the last resort: only when even the smallest font cannot show them all.
        EXPECT_EQ(scrolls, count == 80u) << count;
        if (count == 3u) {
            EXPECT_EQ(list.FontSize(), desktop::WordListPanel::kMaxFont);
        }
        // Every shown word fits its column.
        const float column = (view->Size().x - 48.0f) / static_cast<float>(list.Columns());
        // BASKETBALL is the wider of the two words used, so if it fits its column, GOLF does as
        // well.
        EXPECT_LE(canvas.Measurer().MeasureText("BASKETBALL", list.FontSize(), "").x, column)
            << count;
    }
}

TEST(AppWordList, FoundWordsAreGreyedAndStruckThrough) {
    Canvas canvas({1080, 1920});
    auto* panel = canvas.Create<engine::ui::Element>("Panel");
    panel->SetSizeDelta({1016, 420});
    desktop::WordListPanel list(*panel);
    list.Setup({"CAT", "DOG", "OWL"}, canvas.Measurer());
    canvas.Tick(0.0f);
    // Index 1 is DOG in the order given to Setup. The other two words must keep their look.
    list.SetFound(1);
    int shown = 0;
    for (int r = 0; r < list.List()->RowCount(); ++r) {
        auto* row = list.List()->ViewForRow(r);
        ASSERT_NE(row, nullptr) << r;
        for (const auto& slot : row->Children()) {
            // A slot without a word is inactive and must not be counted.
            if (!slot->ActiveSelf()) continue;
            ++shown;
            // The label is the first child of a slot and the strike line the second, so reordering
            // them breaks this test.
            auto* label = dynamic_cast<engine::ui::Text*>(slot->ChildAt(0));
            auto* strike = slot->ChildAt(1);
            const bool found = label->GetText() == "DOG";
            EXPECT_EQ(strike->ActiveSelf(), found) << label->GetText();
            EXPECT_EQ(label->GetColor() == desktop::Theme::kFoundInk, found) << label->GetText();
        }
    }
    // Without this count the test would also pass if no slot were shown, since the checks above
    // would never run.
    EXPECT_EQ(shown, 3);
}

// Fractions of a second are cut off, so 59.99 still reads 00:59. Minutes don't roll over into
// hours: 4500 seconds are 75 minutes, shown as 75:00. A negative time reads as zero.
TEST(AppTopBar, TimerReadsMinutesAndSeconds) {
    struct Time {
        double seconds;
        const char* text;
    } times[] = {{0, "00:00"},   {59.99, "00:59"}, {75, "01:15"},
                 {600, "10:00"}, {4500, "75:00"},  {-3, "00:00"}};
    for (const Time& t : times)
        EXPECT_EQ(desktop::TopBar::FormatTime(t.seconds), t.text) << t.seconds;
}

}  // namespace

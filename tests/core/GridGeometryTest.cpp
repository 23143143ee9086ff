/*
 * Checks the grid's arithmetic with plain positions and sizes: snapping a drag to a line, reading
 * letters along it, sizing cells and gaps for an area, and mapping a point back to a cell. The
 * checks run over tables whose case name is printed on failure. Cell centres and hit rectangles
 * must share one pitch, so the hit points are derived from a centre that the layout itself gives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "PuzzleTestBoards.h"
#include "core/GridGeometry.h"

namespace WordSearch {
namespace {

using engine::ui::Vec2;

// A line is straight only when one offset is more than twice the other. From (2, 2) to (5, 3) the
// offsets are 3 and 1, so the end moves back to column 2; to (4, 5) they are 2 and 3, so it runs
// diagonally for two rows, to (4, 4).
TEST(GridSnap, SelectionSnapsToTheNearestOfEightDirectionsInsideTheColumns) {
    struct Case {
        const char* name;
        int startRow, startCol, fingerRow, fingerCol, columns;
        int endRow, endCol;
    };
    const Case cases[] = {
        {"straight down stays", 2, 2, 5, 2, 9, 5, 2},
        {"straight left stays", 3, 3, 3, 0, 9, 3, 0},
        {"diagonal stays", 3, 3, 0, 0, 9, 0, 0},
        {"anti-diagonal stays", 3, 3, 5, 1, 9, 5, 1},
        {"same cell", 4, 4, 4, 4, 9, 4, 4},
        {"mostly vertical snaps vertical", 2, 2, 5, 3, 9, 5, 2},
        {"mostly horizontal snaps horizontal", 2, 2, 3, 6, 9, 2, 6},
        {"near diagonal snaps diagonal as long as the rows", 2, 2, 4, 5, 9, 4, 4},
        {"tie |dc| = 2|dr| goes diagonal", 2, 2, 3, 4, 9, 3, 3},
        {"tie |dr| = 2|dc| goes diagonal", 2, 2, 4, 3, 9, 4, 4},
        {"diagonal clamped at the left edge", 1, 1, 3, 0, 9, 2, 0},
        {"diagonal clamped going up", 4, 1, 2, 0, 9, 3, 0},
        {"vertical near the right edge", 1, 4, 4, 5, 6, 4, 4},
        {"diagonal clamped at the right edge", 1, 4, 3, 5, 6, 2, 5},
        {"upwards mostly vertical", 4, 1, 1, 0, 9, 1, 1},
    };
    // A diagonal is as long as the row offset, so it can leave the board only sideways and the
    // column count is enough. From (1, 1) to (3, 0) two steps would reach column -1; the line is
    // cut to one step and ends at (2, 0), still on the diagonal.
    for (const auto& c : cases) {
        const Position end = GridGeometry::SnapSelectionEnd(
            Position(c.startRow, c.startCol), Position(c.fingerRow, c.fingerCol), c.columns);
        EXPECT_EQ(end.row, c.endRow) << c.name;
        EXPECT_EQ(end.col, c.endCol) << c.name;
    }
}

TEST(GridSnap, LettersBetweenReadTheLineAndRefuseCellsOffTheBoard) {
    const auto board = testing::MakeBoard({u"cat", u"oxb", u"qrs"}, {}, {});
    struct Case {
        const char* name;
        int r0, c0, r1, c1;
        std::u16string letters;
    };
    // Both ends are included and the start comes first, so (0, 2) to (0, 0) reads tac. An end off
    // the board gives an empty string, not a shortened word.
    const Case cases[] = {
        {"row", 0, 0, 0, 2, u"cat"},
        {"row backwards", 0, 2, 0, 0, u"tac"},
        {"column", 0, 0, 2, 0, u"coq"},
        {"diagonal", 0, 0, 2, 2, u"cxs"},
        {"anti-diagonal", 2, 0, 0, 2, u"qxt"},
        {"one cell", 1, 1, 1, 1, u"x"},
        {"end off the board", 0, 0, 0, 3, u""},
        {"start off the board", -1, 0, 0, 0, u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GridGeometry::LettersBetween(*board, Position(c.r0, c.c0), Position(c.r1, c.c1)),
                  c.letters)
            << c.name;
    }
}

TEST(GridLayoutTest, CellsAndGapsFillTheAreaAndTheGapScalesWithTheCells) {
    struct Case {
        const char* name;
        Vec2 area;
        Vec2 spacing;
        GridPadding padding;
        float maxCell;
        int rows, columns;
    };
    // In the first case the scale s solves 6 * 100s + 5 * 10s = 600, so s is about 0.923, with
    // cells of 92.3 and gaps of 9.23. The slots are about 142 high, so the width decides.
    const Case cases[] = {
        {"square board, width-limited", {600, 900}, {10, 10}, {0, 0, 0, 0}, 100, 6, 6},
        {"tall board, height-limited", {1000, 700}, {8, 12}, {10, 10, 20, 20}, 120, 16, 11},
        {"roomy area, full size cells", {2000, 2000}, {10, 10}, {5, 5, 5, 5}, 100, 6, 6},
    };
    for (const auto& c : cases) {
        const auto layout =
            GridLayout::Compute(c.area, c.spacing, c.padding, c.maxCell, c.rows, c.columns);
        EXPECT_LE(layout.cellSize, c.maxCell + 1e-3f) << c.name;
        EXPECT_NEAR(layout.scale, layout.cellSize / c.maxCell, 1e-5f) << c.name;
        EXPECT_NEAR(layout.gap.x, c.spacing.x * layout.scale, 1e-4f) << c.name;
        EXPECT_NEAR(layout.gap.y, c.spacing.y * layout.scale, 1e-4f) << c.name;
        EXPECT_NEAR(layout.cellSize, std::min({layout.cellWidth, layout.cellHeight, c.maxCell}),
                    1e-3f)
            << c.name;
        // Slots and gaps fill the area inside the padding.
        const float width = c.columns * layout.cellWidth + (c.columns - 1) * layout.gap.x;
        const float height = c.rows * layout.cellHeight + (c.rows - 1) * layout.gap.y;
        EXPECT_NEAR(width, c.area.x - c.padding.left - c.padding.right, 1e-2f) << c.name;
        EXPECT_NEAR(height, c.area.y - c.padding.top - c.padding.bottom, 1e-2f) << c.name;
        // The first cell starts at the padding's corner.
        const Vec2 first = layout.CellCenter(0, 0);
        EXPECT_NEAR(first.x - layout.cellWidth / 2, c.padding.left, 1e-3f) << c.name;
        EXPECT_NEAR(first.y - layout.cellHeight / 2, c.padding.top, 1e-3f) << c.name;
    }
    const auto roomy = GridLayout::Compute({2000, 2000}, {10, 10}, {}, 100, 6, 6);
    EXPECT_FLOAT_EQ(roomy.scale, 1.0f);
    EXPECT_FLOAT_EQ(roomy.gap.x, 10.0f);
}

TEST(GridLayoutTest, HitRectanglesIncludeTheirLowerEdgesOnly) {
    // 3 x 3 cells of 128 with a gap of 32: slots are exactly the cells, centres 160 apart and
    // hit rectangles 160 wide, so they tile the grid.
    const auto layout = GridLayout::Compute({448, 448}, {32, 32}, {}, 128, 3, 3);
    // The points below rely on these exact sizes: 3 * 128 + 2 * 32 = 448 fills the area unscaled
    // and puts the centres at 64, 224 and 384.
    ASSERT_FLOAT_EQ(layout.cellSize, 128.0f);
    ASSERT_FLOAT_EQ(layout.scale, 1.0f);
    const Vec2 c11 = layout.CellCenter(1, 1);
    EXPECT_FLOAT_EQ(c11.x, 224.0f);

    struct Case {
        const char* name;
        Vec2 point;
        bool hit;
        int row, col;
    };
    // Cell (1, 1) covers 144 up to but not including 304, so x = 304 falls to column 2. Column 0
    // begins at 64 - 80 = -16, and column 2 ends just before 464, the point 240 past the centre.
    const Case cases[] = {
        {"centre", c11, true, 1, 1},
        {"lower edge is inside", {c11.x - 80, c11.y - 80}, true, 1, 1},
        {"upper edge belongs to the next cell", {c11.x + 80, c11.y}, true, 1, 2},
        {"just inside the upper edge", {c11.x + 79.9f, c11.y + 79.9f}, true, 1, 1},
        {"half a gap outside the grid still hits", {-16, 50}, true, 0, 0},
        {"outside the grid", {-17, 50}, false, 0, 0},
        {"past the last cell", {c11.x + 240, c11.y}, false, 0, 0},
    };
    for (const auto& c : cases) {
        const auto cell = layout.HitTest(c.point);
        ASSERT_EQ(cell.has_value(), c.hit) << c.name;
        if (cell) {
            EXPECT_EQ(cell->row, c.row) << c.name;
            EXPECT_EQ(cell->col, c.col) << c.name;
        }
    }
}

}  // namespace
}  // namespace WordSearch

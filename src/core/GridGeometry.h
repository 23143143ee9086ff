#pragma once

#include <optional>
#include <string>

#include "core/Board.h"
#include "core/Position.h"
#include "engine/ui/Types.h"

namespace WordSearch {

// Inner margin of the letter area, in its units.
struct GridPadding {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// Where the cells of a board go inside the letter area. Units are the area's; offsets are from
// its top-left corner, y down.
//
// The gap between cells scales with the cells: a board whose cells are drawn at 80 % of the
// largest cell size also gets 80 % of the configured gap. Cell size and gap depend on each other,
// so both are solved together; a board is laid out the same whatever board was shown before it.
struct GridLayout {
    int rows = 0;
    int columns = 0;
    // Width and height of a cell's slot (the area is shared out evenly).
    float cellWidth = 0;
    float cellHeight = 0;
    // The square cell edge letters and highlights are sized by: the smaller slot side, at most
    // the largest cell size.
    float cellSize = 0;
    // cellSize over the largest cell size.
    float scale = 0;
    // The gap actually used (configured spacing times scale).
    engine::ui::Vec2 gap;
    GridPadding padding;

    static GridLayout Compute(engine::ui::Vec2 areaSize, engine::ui::Vec2 spacing,
                              GridPadding padding, float maxCellSize, int rows, int columns);

    engine::ui::Vec2 CellCenter(int row, int col) const;
    // The cell whose hit rectangle holds the point: centred on the cell, cellSize plus the gap
    // wide and high, lower edges inside, upper edges outside; the first in row order wins.
    std::optional<Position> HitTest(engine::ui::Vec2 point) const;
};

namespace GridGeometry {

// The end of a straight selection from `start` towards the cell under the finger: the nearest of
// the eight directions (a tie between straight and diagonal goes to the diagonal), a diagonal as
// long as the row distance, shortened to stay inside the columns.
Position SnapSelectionEnd(const Position& start, const Position& target, int columnSize);

// The letters of the board on the straight line from start to end, both included. Empty when
// either end lies outside the board.
std::u16string LettersBetween(const Board& board, const Position& start, const Position& end);

// True when the cell lies on the board.
bool Inside(const Board& board, int row, int col);

}  // namespace GridGeometry
}  // namespace WordSearch

/*
 * Turns board rows and columns into places inside the letter area, and finger points back into
 * cells and straight selections. Compute comes first: it fills the slot size, cell size and gap
 * that CellCenter and HitTest read, so centres and hit rectangles agree. The free functions keep
 * no state: SnapSelectionEnd bends a drag onto one of eight directions, and LettersBetween reads
 * the board along such a line.
 */
#include "core/GridGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace WordSearch {

namespace {
int Sign(int value) {
    return (value > 0) - (value < 0);
}
}  // namespace

GridLayout GridLayout::Compute(engine::ui::Vec2 areaSize, engine::ui::Vec2 spacing,
                               GridPadding padding, float maxCellSize, int rows, int columns) {
    GridLayout layout;
    layout.rows = std::max(rows, 0);
    layout.columns = std::max(columns, 0);
    layout.padding = padding;
    // An empty board keeps its zero sizes; going on would divide by zero.
    if (layout.rows == 0 || layout.columns == 0) return layout;

    const float innerWidth =
        std::max(0.0f, areaSize.x - static_cast<float>(padding.left + padding.right));
    const float innerHeight =
        std::max(0.0f, areaSize.y - static_cast<float>(padding.top + padding.bottom));
    const auto cols = static_cast<float>(layout.columns);
    const auto rws = static_cast<float>(layout.rows);

    float scale = 1.0f;
    if (maxCellSize > 0.0f) {
        // With the gap at scale k, a width-limited cell is w = (W - s.x k (c-1)) / c and k = w / m;
        // solving both gives w = W / (c + s.x (c-1) / m).
        const float widthLimited = innerWidth / (cols + spacing.x * (cols - 1) / maxCellSize);
        const float heightLimited = innerHeight / (rws + spacing.y * (rws - 1) / maxCellSize);
        scale = std::min({1.0f, widthLimited / maxCellSize, heightLimited / maxCellSize});
        scale = std::max(scale, 0.0f);
    }
    layout.gap = spacing * scale;
    layout.cellWidth = std::max(0.0f, (innerWidth - layout.gap.x * (cols - 1)) / cols);
    layout.cellHeight = std::max(0.0f, (innerHeight - layout.gap.y * (rws - 1)) / rws);
    layout.cellSize = std::min(layout.cellWidth, layout.cellHeight);
    if (maxCellSize > 0.0f) {
        layout.cellSize = std::min(layout.cellSize, maxCellSize);
        layout.scale = layout.cellSize / maxCellSize;
    } else {
        layout.scale = 1.0f;
    }
    return layout;
}

engine::ui::Vec2 GridLayout::CellCenter(int row, int col) const {
    return {static_cast<float>(padding.left) + static_cast<float>(col) * (cellWidth + gap.x) +
                cellWidth * 0.5f,
            static_cast<float>(padding.top) + static_cast<float>(row) * (cellHeight + gap.y) +
                cellHeight * 0.5f};
}

// Where a slot is larger than cellSize, the strip between two hit rectangles belongs to no cell,
// and a point there gives nullopt.
std::optional<Position> GridLayout::HitTest(engine::ui::Vec2 point) const {
    const float halfWidth = (cellSize + gap.x) * 0.5f;
    const float halfHeight = (cellSize + gap.y) * 0.5f;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const engine::ui::Vec2 center = CellCenter(row, col);
            if (point.x >= center.x - halfWidth && point.x < center.x + halfWidth &&
                point.y >= center.y - halfHeight && point.y < center.y + halfHeight)
                return Position(row, col);
        }
    }
    return std::nullopt;
}

namespace GridGeometry {

Position SnapSelectionEnd(const Position& start, const Position& target, int columnSize) {
    int dr = target.row - start.row;
    int dc = target.col - start.col;
    // Already straight, or a diagonal with equal signs: returned as it is, without the column
    // clamp below.
    if (dc == 0 || dr == 0 || dr == dc) return Position(target.row, target.col);

    const int adr = std::abs(dr);
    const int adc = std::abs(dc);
    if (adc > adr) {
        if (adc - adr > adr)
            dr = 0;
        else
            dc = Sign(dc) * adr;
    } else {
        if (adr - adc > adc)
            dc = 0;
        else
            dc = Sign(dc) * adr;
    }

    // A diagonal takes its length from the rows, so it can leave the columns. From (0,2) towards
    // (3,0), dc grows from -2 to -3 and would end in column -1; the clamp makes it -2 again, and
    // dr must shrink to 2 with it to stay diagonal, ending at (2,0).
    bool clamped = false;
    if (start.col + dc < 0) {
        dc = -start.col;
        clamped = true;
    } else if (start.col + dc >= columnSize) {
        dc = columnSize - 1 - start.col;
        clamped = true;
    }
    if (clamped) dr = Sign(dr) * std::abs(dc);
    return Position(start.row + dr, start.col + dc);
}

// The row is checked before it serves as an index, and the column against that row's own length.
bool Inside(const Board& board, int row, int col) {
    return row >= 0 && col >= 0 && row < static_cast<int>(board.boardCharacters.size()) &&
           col < static_cast<int>(board.boardCharacters[static_cast<size_t>(row)].size());
}

// Expects a straight line, since each step moves by the signs alone: (2,5) to (0,3) steps by
// (-1,-1) and reads three letters. Equal ends give one letter.
std::u16string LettersBetween(const Board& board, const Position& start, const Position& end) {
    if (!Inside(board, start.row, start.col) || !Inside(board, end.row, end.col)) return {};
    const int rowStep = Sign(end.row - start.row);
    const int colStep = Sign(end.col - start.col);
    const int n = std::max(std::abs(end.row - start.row), std::abs(end.col - start.col));
    std::u16string letters;
    for (int i = 0; i <= n; ++i) {
        const int row = start.row + i * rowStep;
        const int col = start.col + i * colStep;
        if (!Inside(board, row, col)) return {};
        letters.push_back(
            board.boardCharacters[static_cast<size_t>(row)][static_cast<size_t>(col)]);
    }
    return letters;
}

}  // namespace GridGeometry
}  // namespace WordSearch

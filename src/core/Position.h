#pragma once

#include <cstdint>

namespace WordSearch {

// A cell address: 0-based row (row 0 is the top row) and column (column 0 is the left column).
//
// Positions are objects, not values: two positions holding the same row and column are still two
// positions. There is deliberately no operator==, so code that removes a position from a list
// removes that element (by index or address) rather than the first one with equal fields.
struct Position {
    Position() = default;
    Position(int32_t row, int32_t col) : row(row), col(col) {}

    int32_t row = 0;
    int32_t col = 0;
};

}  // namespace WordSearch

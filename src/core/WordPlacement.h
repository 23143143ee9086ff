#pragma once

#include <cstdint>
#include <string>

#include "core/Position.h"

namespace WordSearch {

// One word hidden in a board. Letter i of `word` lies at
// (startingPosition.row + i * verticalDirection, startingPosition.col + i * horizontalDirection).
struct WordPlacement {
    // The letters as they stand in the grid: the list word without its spaces, case unchanged.
    std::u16string word;
    Position startingPosition;
    // Row step between consecutive letters: -1 (up), 0 or +1 (down).
    int32_t verticalDirection = 0;
    // Column step between consecutive letters: -1 (left), 0 or +1 (right).
    int32_t horizontalDirection = 0;

    // The cell of letter `index` of the word.
    Position CellAt(int32_t index) const {
        return Position(startingPosition.row + index * verticalDirection,
                        startingPosition.col + index * horizontalDirection);
    }
    // The cell of the last letter (the start itself for an empty word).
    Position EndPosition() const {
        const auto length = static_cast<int32_t>(word.size());
        return CellAt(length > 0 ? length - 1 : 0);
    }
};

}  // namespace WordSearch

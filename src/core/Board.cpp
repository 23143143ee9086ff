#include "core/Board.h"

namespace WordSearch {

std::shared_ptr<Board> Board::Copy() const {
    auto copy = std::make_shared<Board>();
    copy->rowSize = rowSize;
    copy->columnSize = columnSize;
    copy->usedWords = usedWords;
    // Copying the vector copies the pointers, so the placements themselves are shared.
    copy->wordPlacements = wordPlacements;
    copy->boardCharacters = boardCharacters;
    return copy;
}

}  // namespace WordSearch

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/WordPlacement.h"

namespace WordSearch {

// A word-search board: its size, its letters and the words hidden in it. Boards are handed
// around as std::shared_ptr<Board>; the generator builds one on its worker thread and nothing
// else touches it until it is handed over.
class Board {
  public:
    int32_t rowSize = 0;
    int32_t columnSize = 0;
    // The placed words as they stood in the word list (spaces and case kept), in placement order
    // when the generator delivers the board.
    std::vector<std::u16string> usedWords;
    // boardCharacters[row][col] is the letter of a cell.
    std::vector<std::vector<char16_t>> boardCharacters;
    // One entry per placed word, in placement order.
    std::vector<std::shared_ptr<WordPlacement>> wordPlacements;

    // A new board with its own word list and its own rows of letters; the placements are shared
    // with this board (changing a field of one changes it for both).
    std::shared_ptr<Board> Copy() const;
};

}  // namespace WordSearch

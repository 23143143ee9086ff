#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Board.h"
#include "core/PuzzleText.h"

namespace WordSearch::testing {

struct PlacedWord {
    std::u16string word;  // as it stands in the grid
    int row;
    int col;
    int vertical;
    int horizontal;
};

// A board from rows of letters ("cat", "oxb", "qrs"), its word list and placements.
inline std::shared_ptr<Board> MakeBoard(const std::vector<std::u16string>& rows,
                                        std::vector<std::u16string> usedWords,
                                        const std::vector<PlacedWord>& placements) {
    auto board = std::make_shared<Board>();
    board->rowSize = static_cast<int32_t>(rows.size());
    board->columnSize = rows.empty() ? 0 : static_cast<int32_t>(rows.front().size());
    for (const auto& row : rows) board->boardCharacters.emplace_back(row.begin(), row.end());
    board->usedWords = std::move(usedWords);
    for (const auto& p : placements) {
        auto placement = std::make_shared<WordPlacement>();
        placement->word = p.word;
        placement->startingPosition = Position(p.row, p.col);
        placement->verticalDirection = p.vertical;
        placement->horizontalDirection = p.horizontal;
        board->wordPlacements.push_back(placement);
    }
    return board;
}

// The 3 x 3 board of the save file example: cat along row 0, ox at the start of row 1.
inline std::shared_ptr<Board> ExampleBoard() {
    return MakeBoard({u"cat", u"oxb", u"qrs"}, {u"ox", u"cat"},
                     {{u"cat", 0, 0, 0, 1}, {u"ox", 1, 0, 0, 1}});
}

// Rows of the board as text, for readable failures.
inline std::string Ascii(const Board& board) {
    std::string out;
    for (const auto& row : board.boardCharacters) {
        out += PuzzleText::ToUtf8(std::u16string(row.begin(), row.end()));
        out += '\n';
    }
    return out;
}

inline std::string U8(const std::u16string& text) {
    return PuzzleText::ToUtf8(text);
}

}  // namespace WordSearch::testing

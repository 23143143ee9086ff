#pragma once

#include <optional>

#include "core/Board.h"
#include "core/FoundWordSet.h"
#include "core/Position.h"

namespace WordSearch {

// Which word of a board a straight selection spells. A word counts when the selected letters
// read it forwards or backwards, exactly (case-sensitive), and it is not found yet. In
// sequential mode only the word at the current index counts.
struct SelectionMatcher {
    // The index in board.usedWords of the word the selection spells, or nullopt.
    static std::optional<size_t> Match(const Board& board, const Position& start,
                                       const Position& end, const FoundWordSet& foundWords,
                                       bool sequential, int sequenceIndex);
};

}  // namespace WordSearch

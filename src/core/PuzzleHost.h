#pragma once

#include <optional>
#include <string>

#include "core/Board.h"
#include "core/BoardState.h"
#include "core/FoundWordSet.h"
#include "core/Position.h"

namespace WordSearch {

// What the letter grid and the word list ask of the puzzle controller about the board in play.
// The controller implements it; widget tests use a small stand-in.
class PuzzleHost {
  public:
    virtual ~PuzzleHost() = default;

    virtual BoardState GetActiveBoardState() const = 0;
    // Null while there is no board.
    virtual const Board* GetActiveBoard() const = 0;
    virtual const FoundWordSet& GetFoundWords() const = 0;
    // Words must be found in list order, one shown at a time.
    virtual bool IsSequentialMode() const = 0;

    // The board word (spaces kept) that a straight selection from start to end spells, after
    // marking it found; nullopt when it spells none.
    virtual std::optional<std::u16string> OnWordSelected(const Position& start,
                                                         const Position& end) = 0;
    // A released selection matched no word.
    virtual void WrongWordSelected() = 0;
};

}  // namespace WordSearch

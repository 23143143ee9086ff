#pragma once

namespace WordSearch {

// State of the board in play. The values are stable: they are logged and compared by the game
// flow controllers.
enum class BoardState : int {
    None = 0,         // no board, also after a generation that delivered none
    Generating = 1,   // the short delay and the generation of a new board
    BoardActive = 2,  // shown and playable
    Completed = 3,    // every word found
    TimesUp = 4,      // the countdown of a timed board ran out
};

const char* BoardStateName(BoardState state);

}  // namespace WordSearch

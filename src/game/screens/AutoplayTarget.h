#pragma once

#include <cstddef>
#include <optional>

#include "core/Board.h"
#include "engine/ui/Types.h"

namespace Lexmill {

// What the autoplayer needs to know about the board on screen.
class AutoplayTarget {
  public:
    virtual ~AutoplayTarget() = default;
    // The board being played, nullptr while none is shown.
    virtual const WordSearch::Board* PlayBoard() const = 0;
    // By index in PlayBoard()->wordPlacements (the word list may be in another order).
    virtual bool IsWordFound(size_t index) const = 0;
    virtual bool BoardComplete() const = 0;
    // The round's completion is on screen: the round is over.
    virtual bool CompletionShown() const { return BoardComplete(); }
    // No board could be made: there is nothing to solve and nothing will come.
    virtual bool BoardFailed() const { return false; }
    // Where a cell's centre is on the canvas.
    virtual std::optional<engine::ui::Vec2> CellOnCanvas(int row, int col) const = 0;
    // The board's keyboard cursor: its cell, and whether it is on show (the first key only
    // shows it); nullopt without a board.
    struct KeyboardCursorState {
        int row = 0;
        int col = 0;
        bool shown = false;
    };
    virtual std::optional<KeyboardCursorState> KeyboardCursor() const { return std::nullopt; }

    // The timed event. Its offer of extra time when the clock has run out is up.
    virtual bool ExtraTimeOffered() const { return false; }
    // Where the offer's extra-time button is on the canvas, while it can be pressed (an ad is
    // ready for it).
    virtual std::optional<engine::ui::Vec2> ExtraTimeButtonOnCanvas() const { return std::nullopt; }
    // The event victory screen is in front and settled.
    virtual bool EventVictoryShown() const { return false; }
};

}  // namespace Lexmill

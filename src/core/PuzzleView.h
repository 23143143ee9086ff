#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Board.h"
#include "core/Position.h"
#include "core/PuzzleHost.h"
#include "core/PuzzleServices.h"
#include "core/WordPlacement.h"
#include "engine/ui/Types.h"

// What the puzzle controller asks of the parts of the game screen that show its board: the letter
// grid, the word list and the found-word banner. The controller keeps the rules; these only show
// what it decided, so the drawing lives above the puzzle core and the headless tools link none of
// it. Cells are named by their place on the board, never handed out.
namespace WordSearch {

class GridView {
  public:
    virtual ~GridView() = default;

    // The puzzle whose board the grid shows and whose rules take its selections.
    virtual void SetPuzzle(PuzzleHost* puzzle) = 0;
    // Once per game screen, before the first board.
    virtual void Initialize() = 0;
    // Shows a board; ignored without one.
    virtual void Setup(const std::shared_ptr<Board>& board) = 0;
    // Nothing on show: no letters, no highlights.
    virtual void Clear() = 0;
    // Every letter back to the colour it was made with.
    virtual void CharacterColorsReset() = 0;
    // Every letter to its default colour: found letters as found, the others as made.
    virtual void CharacterColorsUpdate() = 0;
    // Centre of a cell in canvas coordinates.
    virtual engine::ui::Vec2 CellCenterOnCanvas(int row, int col) const = 0;
    // The cells of a placement that are on the grid, first letter first.
    virtual std::vector<Position> WordCells(const WordPlacement& placement) const = 0;
    // The letter of a cell belongs to a found word.
    virtual void ShowLetterFound(const Position& cell) = 0;
    // The letter of a cell takes a hint in the given colour.
    virtual void ShowLetterHint(const Position& cell, engine::ui::Color color) = 0;
    // A permanent highlight from one cell to another in the next colour, as a word found on an
    // earlier visit of the board gets.
    virtual void HighlightFoundWord(const Position& start, const Position& end) = 0;
};

class WordListView {
  public:
    virtual ~WordListView() = default;

    virtual void SetPuzzle(PuzzleHost* puzzle) = 0;
    // The ad facade's no-ads state (null: ads are shown).
    virtual void SetAdState(const AdState* ads) = 0;
    // The remote switch that shows nine words to every player.
    virtual void SetNineWordsSwitch(std::function<bool()> nineWords) = 0;
    virtual void Initialize() = 0;
    virtual void Setup(const std::shared_ptr<Board>& board) = 0;
    // Every entry gone; with bIgnoreVisuals the list keeps its height and opacity.
    virtual void Clear(bool bIgnoreVisuals) = 0;
    // A word of the board was found now, or earlier (fromSave: a restored board).
    virtual void SetWordFound(const std::u16string& word, bool fromSave) = 0;
};

// The banner that celebrates a found word with its score.
class FoundWordView {
  public:
    virtual ~FoundWordView() = default;

    // Runs the banner for a found word (already upper-cased) and its score text.
    virtual void DoFoundWordContainerAnim(const std::string& wordText,
                                          const std::string& scoreText) = 0;
    virtual void ShowScore() = 0;
    virtual void HideScore() = 0;
    // Word banner fully visible, score banner invisible.
    virtual void ResetLowerDecks() = 0;
};

}  // namespace WordSearch

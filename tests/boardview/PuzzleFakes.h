#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "boardview/CharacterGrid.h"
#include "core/PuzzleHost.h"
#include "core/PuzzleTestBoards.h"
#include "core/PuzzleText.h"
#include "core/SelectionMatcher.h"
#include "engine/core/Event.h"
#include "engine/ui/Canvas.h"

namespace WordSearch::testing {

// A puzzle controller reduced to what the widgets ask: it matches selections with the real
// matcher and records what the widgets told it.
class FakePuzzle : public PuzzleHost {
  public:
    std::shared_ptr<Board> board;
    FoundWordSet found;
    BoardState state = BoardState::BoardActive;
    bool sequential = false;
    int sequenceIndex = 0;
    int wrongWords = 0;
    std::vector<std::u16string> accepted;
    engine::Event<const std::u16string&, bool> onWordFound;
    engine::Event<> onWordWrong;

    BoardState GetActiveBoardState() const override { return state; }
    const Board* GetActiveBoard() const override { return board.get(); }
    const FoundWordSet& GetFoundWords() const override { return found; }
    bool IsSequentialMode() const override { return sequential; }
    std::optional<std::u16string> OnWordSelected(const Position& start,
                                                 const Position& end) override {
        if (!board) return std::nullopt;
        const auto index =
            SelectionMatcher::Match(*board, start, end, found, sequential, sequenceIndex);
        if (!index) return std::nullopt;
        const std::u16string word = board->usedWords[*index];
        found.Add(PuzzleText::RemoveSpaces(word));
        if (sequential) ++sequenceIndex;
        accepted.push_back(word);
        onWordFound.Invoke(word, false);
        return word;
    }
    void WrongWordSelected() override {
        ++wrongWords;
        onWordWrong.Invoke();
    }
};

// A test engine with a letter grid on its canvas: a 900 x 900 area in the middle of the screen.
struct GridRig {
    // The puzzle outlives the engine: components let go of its events when they are destroyed.
    FakePuzzle puzzle;
    engine::testing::TestEngine t;
    engine::ui::Element* area = nullptr;
    CharacterGrid* grid = nullptr;

    GridRig() {
        area = t->Canvas().Create<engine::ui::Element>("GridArea");
        area->SetSizeDelta({900.0f, 900.0f});
        grid = t->AddComponent<CharacterGrid>("CharacterGrid", area);
        grid->SetPuzzle(&puzzle);
        grid->maxCellSize = 120.0f;
        grid->spacing = {10.0f, 10.0f};
        grid->Initialize();
    }
    void Show(std::shared_ptr<Board> board) {
        puzzle.board = board;
        grid->Setup(board);
        t.Step();
    }
    engine::ui::Vec2 Cell(int row, int col) const { return grid->CellCenterOnCanvas(row, col); }
    void Press(int row, int col) { t->Canvas().PointerDown(0, Cell(row, col)); }
    void MoveTo(int row, int col) { t->Canvas().PointerMove(0, Cell(row, col)); }
    void Release(int row, int col) { t->Canvas().PointerUp(0, Cell(row, col)); }
    // Press on one cell, pass over every cell of the straight line to another, release there.
    void Drag(int r0, int c0, int r1, int c1) {
        Press(r0, c0);
        const int n = std::max(std::abs(r1 - r0), std::abs(c1 - c0));
        const int dr = (r1 > r0) - (r1 < r0);
        const int dc = (c1 > c0) - (c1 < c0);
        for (int i = 1; i <= n; ++i) MoveTo(r0 + i * dr, c0 + i * dc);
        Release(r1, c1);
    }
};

// Runs frames until the engine's game time reaches `time` (absolute), so that a series of
// checks at given moments does not drift by a frame per step.
inline void AdvanceTo(engine::testing::TestEngine& t, double time) {
    while (t->Time() < time - 1e-9) t.Step();
}

// Letters with no word in them: every row a run of one letter.
inline std::shared_ptr<Board> FillerBoard(int rows, int columns) {
    std::vector<std::u16string> letters;
    for (int r = 0; r < rows; ++r)
        letters.push_back(
            std::u16string(static_cast<size_t>(columns), static_cast<char16_t>(u'a' + r % 26)));
    return MakeBoard(letters, {}, {});
}

}  // namespace WordSearch::testing

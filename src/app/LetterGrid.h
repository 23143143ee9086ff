#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/Board.h"
#include "core/FoundWordSet.h"
#include "core/GridGeometry.h"
#include "core/Position.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace desktop {

// The quick-play letter grid: rounded cells with upper-case letters, a capsule that follows the
// finger, a translucent capsule over every found word (beneath the letters, so they stay sharp).
// A press on a cell starts a straight selection, snapped to the eight directions as the finger
// moves; a selection that spells an unfound word (either way round) is accepted at once.
//
// It stands in for the puzzle's own grid until that is wired into the desktop scene, and uses
// the puzzle core's layout, snapping and matching so it plays the same.
class LetterGrid : public engine::ui::Element {
  public:
    // Gap between cells and the largest cell edge at scale 1, in canvas units.
    static constexpr float kSpacing = 12.0f;
    static constexpr float kMaxCellSize = 170.0f;

    LetterGrid();

    // Lays the board out in the grid's rectangle (set the size first). nullptr clears the grid.
    void Setup(std::shared_ptr<const WordSearch::Board> board);
    void Clear();

    // Marks a word of board->usedWords found and puts its capsule from `start` to `end`.
    // False when it was found already or the index is out of range.
    bool MarkFound(size_t wordIndex, const WordSearch::Position& start,
                   const WordSearch::Position& end);

    // The cells' drop shadow (applies from the next Setup).
    void SetShadowColor(const engine::ui::Color& color) { shadowColor_ = color; }

    // Runs with the index (in usedWords) of each word the player finds.
    engine::ui::Callbacks<size_t> onWordFound;

    const WordSearch::Board* GetBoard() const { return board_.get(); }
    const WordSearch::GridLayout& Layout() const { return layout_; }
    bool IsFound(size_t wordIndex) const;
    size_t FoundCount() const { return found_.Count(); }
    bool Complete() const {
        return board_ != nullptr && found_.Count() >= board_->usedWords.size();
    }
    bool IsSelecting() const { return selecting_; }
    // The centre of a cell in canvas units, nullopt outside the board.
    std::optional<engine::ui::Vec2> CellCenterOnCanvas(int row, int col) const;
    int HighlightCount() const;

    bool HandlesPointer() const override { return true; }
    bool HandlesDrag() const override { return true; }
    void Update(float unscaledDelta) override;

  protected:
    void OnPointerDown(const engine::ui::PointerEvent& event) override;
    void OnDrag(const engine::ui::PointerEvent& event) override;
    void OnPointerUp(const engine::ui::PointerEvent& event) override;

  private:
    std::optional<WordSearch::Position> CellAt(engine::ui::Vec2 canvasPoint) const;
    // Local position of a cell centre (origin at the grid's top-left corner offset by the pivot).
    engine::ui::Vec2 CellCenter(int row, int col) const;
    void PlaceCapsule(engine::ui::Image& capsule, const WordSearch::Position& start,
                      const WordSearch::Position& end) const;
    void Follow(engine::ui::Vec2 canvasPoint);
    void Check();
    void EndSelection();

    std::shared_ptr<const WordSearch::Board> board_;
    WordSearch::GridLayout layout_;
    WordSearch::FoundWordSet found_;
    std::vector<bool> foundFlags_;
    engine::ui::Ref<engine::ui::Element> cells_;
    engine::ui::Ref<engine::ui::Element> highlights_;
    engine::ui::Ref<engine::ui::Element> letters_;
    engine::ui::Ref<engine::ui::Image> selection_;
    bool selecting_ = false;
    WordSearch::Position start_;
    WordSearch::Position end_;
    struct Appearing {
        engine::ui::Ref<engine::ui::Image> capsule;
        float age = 0.0f;
    };
    std::vector<Appearing> appearing_;
    engine::ui::Color shadowColor_;
};

}  // namespace desktop

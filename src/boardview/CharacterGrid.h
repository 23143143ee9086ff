#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boardview/BoardPalette.h"
#include "boardview/CharacterGridItem.h"
#include "core/Board.h"
#include "core/GridGeometry.h"
#include "core/PuzzleHost.h"
#include "core/PuzzleView.h"
#include "engine/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace WordSearch {

enum class HighlightType : int { Random = 0, Range = 1, Custom = 2 };

// The letter grid of the game screen: shows the board's letters in the area it is given, turns a
// press, drag and release on that area into a straight selection, asks the puzzle controller
// whether the selection spells a word and leaves a coloured highlight over every found word.
//
// A word is taken as soon as the drag covers it; a release that matched nothing is reported as a
// wrong word. Highlights and the floating text of a found word live on an overlay beneath the
// letters.
class CharacterGrid : public engine::Component, public GridView {
  public:
    // `gridContainerObject` is the area that holds the cells; the grid takes its pointer input.
    explicit CharacterGrid(engine::ui::Element* gridContainerObject);

    // ----- Configuration (set before Initialize) -----
    engine::ui::Ref<engine::ui::Element> gridContainerObject;
    float maxCellSize = 120.0f;
    engine::ui::Vec2 spacing{8.0f, 8.0f};
    GridPadding padding;
    int letterFontSize = 72;
    std::string letterFont;
    engine::ui::Color letterColor = engine::ui::Color::Black();
    // Letters of found words (drawn over their highlight).
    engine::ui::Color foundLetterColor = engine::ui::Color::White();
    engine::ui::Vec2 letterOffsetInCell{0.0f, 0.0f};
    // Capsule picture of the highlights, and the picture's own height (the thickness it is drawn
    // at before scaling).
    std::string highlightSprite = "highlight";
    float highlightImageHeight = 100.0f;
    float highlightExtraSize = 12.0f;
    float highlightAlpha = 0.6f;
    HighlightType highlightType = HighlightType::Random;
    int redMin = 0, redMax = 255, greenMin = 0, greenMax = 255, blueMin = 0, blueMax = 255;
    std::vector<engine::ui::Color> customColors;
    // Cells made up front.
    static constexpr int kPoolSize = 25;
    // Floating text of a found word: rise and duration.
    static constexpr float kFloatRise = 75.0f;
    static constexpr float kFloatSeconds = 1.0f;
    static constexpr float kFadeInSeconds = 0.4f;

    // ----- State -----
    // Elements are held by weak handles: one destroyed with its screen is skipped.
    std::shared_ptr<Board> currentBoard;
    engine::ui::Ref<engine::ui::Element> gridContainer;
    engine::ui::Ref<engine::ui::Element> gridOverlayContainer;
    std::vector<engine::ui::Ref<CharacterGridItem>> characterPool;
    std::vector<std::vector<engine::ui::Ref<CharacterGridItem>>> characterItems;
    std::vector<engine::ui::Ref<engine::ui::Image>> highlights;
    // The Custom colour each highlight was given (-1: not one of the list's).
    std::vector<int> highlightColorIndex;
    float currentCellSize = 0.0f;
    float currentScale = 0.0f;
    GridLayout layout;
    engine::ui::Ref<engine::ui::Image> selectingHighlight;
    bool isSelecting = false;
    engine::ui::Ref<CharacterGridItem> startCharacter;
    engine::ui::Ref<CharacterGridItem> lastEndCharacter;
    // Letters of the selection, upper-cased; empty when none.
    std::u16string CurrentSelection;
    // The selection text last checked during a drag.
    std::u16string LasttSelection;
    int customColorindex = 0;

    // CurrentSelection was set (read by the selected-word label).
    engine::Event<> OnUpdateTempString;
    engine::Event<> OnUserTouchDown;
    engine::Event<> OnUserTouchUpdate;
    engine::Event<> OnUserTouchUp;

    // The puzzle controller whose board this grid shows.
    void SetPuzzle(PuzzleHost* puzzle) override { puzzle_ = puzzle; }
    PuzzleHost* Puzzle() const { return puzzle_; }

    // Once per game screen, before the first board.
    void Initialize() override;
    // Initialized, and its area still exists.
    bool IsInitialized() const { return gridOverlayContainer.Get() != nullptr; }
    // Shows a board; ignored without one.
    void Setup(const std::shared_ptr<Board>& board) override;
    // Cells back to the pool, highlights gone, grid transparent.
    void Clear() override;

    // The cells of a placement, first letter first (cells off the grid are left out).
    std::vector<CharacterGridItem*> GetWordCharacterItems(const WordPlacement& inWord) const;
    CharacterGridItem* ItemAt(int row, int col) const;
    // A permanent highlight from one cell to another, in a new colour or the selection's.
    engine::ui::Image* HighlightWord(const Position& start, const Position& end,
                                     bool useSelectedColour);
    void CharacterColorsReset() override;
    void CharacterColorsUpdate() override;
    // Midway between the two cells, in canvas coordinates; (0, 0) for an empty word.
    engine::ui::Vec2 GetCenterWordLocation(const std::u16string& foundWord,
                                           const Position& wordStartPosition,
                                           const Position& wordEndPosition) const;
    void SetColorRange(int _redMin, int _redMax, int _greenMin, int _greenMax, int _blueMin,
                       int _blueMax);
    void SetCustomHighlights(const std::vector<engine::ui::Color>* newcolors);
    // A new highlight colour by highlightType, with highlightAlpha.
    engine::ui::Color AssignHighlighColor();
    // Takes a palette's capsule colours (as Custom colours), their opacity and outline, and its
    // hint colour when it has one of its own; the words found so far are recoloured at once.
    void ApplyPalette(const BoardPalette& palette);
    // Outline of every capsule, canvas units at full cell size (0: none).
    float highlightOutlineWidth = 0.0f;
    engine::ui::Color highlightOutlineColor = engine::ui::Color::Black();
    // Hinted letters take this colour instead of the one the puzzle asks for.
    std::optional<engine::ui::Color> hintColorOverride;

    // Pointer handlers of the grid area (canvas points).
    void OnPointerDown(engine::ui::Vec2 screenPoint);
    void OnDrag(engine::ui::Vec2 screenPoint);
    void OnPointerUp(engine::ui::Vec2 screenPoint);

    // The keyboard's way through the same selection: a start on a cell, moves that the
    // selection follows as a drag would (snapped to the nearest straight line, though nothing is
    // checked until the submit), a submit that is the release of a drag, and a cancel that drops
    // the selection without a wrong word.
    void KeyboardStart(int row, int col);
    void KeyboardExtend(int row, int col);
    void KeyboardSubmit();
    void CancelSelection();

    // The cell under a canvas point, or null.
    CharacterGridItem* CellAt(engine::ui::Vec2 screenPoint) const;
    // Centre of a cell in canvas coordinates (tests and effects aim at it).
    engine::ui::Vec2 CellCenterOnCanvas(int row, int col) const override;

    // GridView: what the puzzle controller does to cells, by their place on the board.
    std::vector<Position> WordCells(const WordPlacement& placement) const override;
    void ShowLetterFound(const Position& cell) override;
    void ShowLetterHint(const Position& cell, engine::ui::Color color) override;
    void HighlightFoundWord(const Position& start, const Position& end) override;

    // Checks the current selection with the puzzle controller.
    bool CheckWord();
    void UpdateTempString();
    void ClearTempString();

  protected:
    void OnDestroy() override;

  private:
    bool BoardActive() const;
    void RemoveHooks();
    CharacterGridItem* TakeCell();
    engine::ui::Image* MakeHighlight(const std::string& name);
    void PositionHighlight(engine::ui::Image* highlight, const CharacterGridItem* start,
                           const CharacterGridItem* end);
    void FollowFinger(engine::ui::Vec2 screenPoint);
    void FollowTo(const CharacterGridItem* target);
    void StartSelection(CharacterGridItem* cell);
    void CheckReachedSelection();
    void ReleaseSelection();
    void EndSelection();
    void OutlineHighlight(engine::ui::Image* highlight) const;
    void ShowFloatingText(const std::u16string& word);
    engine::ui::Vec2 ToAreaPoint(engine::ui::Vec2 screenPoint) const;

    PuzzleHost* puzzle_ = nullptr;
    std::vector<engine::ui::Callbacks<const engine::ui::PointerEvent&>::Id> hooks_;
};

}  // namespace WordSearch

#pragma once

#include <cstdint>
#include <optional>

#include "boardview/CharacterGrid.h"
#include "engine/ComponentRef.h"
#include "engine/core/Subscription.h"
#include "engine/flow/BackButton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace WordSearch {

// Keyboard play on the letter grid. The arrow keys (and h/j/k/l) move a framed cursor over the
// letters and give the grid the keyboard focus; Enter or Space starts a selection at the cursor,
// and while it runs the selection follows the cursor as it would follow a finger (snapped to the
// nearest of the eight directions, words taken as soon as they are covered); Enter or Space again
// submits it as a release would, Escape drops it. The grid is a Tab stop like any button, so Tab
// leads on to the word list and the hint button and back.
//
// It listens to the canvas's raw keys and only acts while the grid's board is in play and the grid
// belongs to the frontmost screen (a popup over it keeps the keys). A press of the pointer hides
// the cursor until the next key.
class GridKeyboardCursor : public engine::Component {
  public:
    explicit GridKeyboardCursor(CharacterGrid* grid);

    // The frame's line, in canvas units at full cell size, and its colour.
    static constexpr float kFrameWidth = 10.0f;
    engine::ui::Color frameColor{0.122f, 0.161f, 0.216f, 1.0f};

    int Row() const { return row_; }
    int Col() const { return col_; }
    bool Shown() const;
    bool Selecting() const;
    engine::ui::Image* Frame() const { return frame_.Get(); }

    // What the keys do (false when the grid is not in play: the key is left to others).
    bool Move(int dRow, int dCol);
    bool Press();
    void Cancel();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnKey(const engine::ui::RawInputEvent& event);
    // The grid shows a board in play on the frontmost screen.
    bool Playable() const;
    engine::ui::Element* Area() const;
    bool AreaFocused() const;
    void Reveal();
    void Place();
    void KeepInsideBoard();
    // Escape cancels a running selection: its back action is pushed while one runs.
    void SyncBackAction();

    CharacterGrid* gridPointer_ = nullptr;
    engine::ComponentRef<CharacterGrid> grid_;
    engine::ui::Ref<engine::ui::Image> frame_;
    engine::Subscription keys_;
    std::optional<engine::flow::BackButton::Id> backAction_;
    int row_ = 0;
    int col_ = 0;
    bool shown_ = false;
    uint64_t pointerPresses_ = 0;
    const Board* board_ = nullptr;
};

}  // namespace WordSearch

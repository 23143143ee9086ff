/*
 * Turns raw key presses into cursor moves and selection calls on the letter grid, and draws a
 * frame at the cursor's cell. A key goes from OnKey to Move or Press, which check Playable, update
 * the cell, redraw the frame and call the grid's keyboard methods. The grid owns the selection
 * state; this class reads isSelecting from it instead of keeping a copy. Update reconciles the
 * rest once per frame: the back action, pointer takeover, a changed board and the frame's place.
 */
#include "boardview/GridKeyboardCursor.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"

namespace WordSearch {

using engine::ui::KeyCode;
using engine::ui::RawInputEvent;

GridKeyboardCursor::GridKeyboardCursor(CharacterGrid* grid) : gridPointer_(grid) {}

void GridKeyboardCursor::Awake() {
    // From here on the grid is reached through grid_, which is checked for null at each use; the
    // raw pointer serves just this setup.
    grid_ = gridPointer_;
    // The grid is a Tab stop; Enter and Space on it are read here, from the raw keys.
    if (gridPointer_ != nullptr)
        if (engine::ui::Element* area = gridPointer_->gridContainerObject.Get())
            area->SetFocusable(true);
    pointerPresses_ = GetEngine().Canvas().PressesAndReleases();
}

void GridKeyboardCursor::OnEnable() {
    keys_ = GetEngine().Canvas().onRawInput.Subscribe(
        [this](const RawInputEvent& event) { OnKey(event); });
}

void GridKeyboardCursor::OnDisable() {
    keys_.Release();
}

void GridKeyboardCursor::OnDestroy() {
    keys_.Release();
    // The back action captures this and would outlive the component if left registered. The frame
    // is a child of the grid's overlay, so it has to be destroyed explicitly.
    if (backAction_) GetEngine().Back().Remove(*backAction_);
    backAction_.reset();
    if (engine::ui::Image* frame = frame_.Get()) frame->Destroy();
}

engine::ui::Element* GridKeyboardCursor::Area() const {
    const CharacterGrid* grid = grid_.Get();
    return grid != nullptr ? grid->gridContainer.Get() : nullptr;
}

// Gate for Move and Press, which rely on it for a live grid with at least one row.
bool GridKeyboardCursor::Playable() const {
    const CharacterGrid* grid = grid_.Get();
    engine::ui::Element* area = Area();
    if (grid == nullptr || area == nullptr || grid->characterItems.empty()) return false;
    const PuzzleHost* puzzle = grid->Puzzle();
    if (puzzle == nullptr || puzzle->GetActiveBoardState() != BoardState::BoardActive) return false;
    // Only while the grid is among what Tab reaches now: a popup over the board keeps the keys.
    const std::vector<engine::ui::Element*> order = GetEngine().Canvas().FocusOrder();
    return std::find(order.begin(), order.end(), area) != order.end();
}

bool GridKeyboardCursor::AreaFocused() const {
    const engine::ui::Element* area = Area();
    return area != nullptr && GetEngine().Canvas().KeyboardFocus() == area;
}

bool GridKeyboardCursor::Shown() const {
    const engine::ui::Image* frame = frame_.Get();
    return frame != nullptr && frame->ActiveSelf();
}

bool GridKeyboardCursor::Selecting() const {
    const CharacterGrid* grid = grid_.Get();
    return grid != nullptr && grid->isSelecting;
}

void GridKeyboardCursor::OnKey(const RawInputEvent& event) {
    if (event.type != RawInputEvent::Type::KeyDown) return;
    // Letters typed into a text field are the field's.
    if (GetEngine().Canvas().Focused() != nullptr) return;
    switch (event.key) {
        case KeyCode::Left:
        case KeyCode::H:
            Move(0, -1);
            break;
        case KeyCode::Right:
        case KeyCode::L:
            Move(0, 1);
            break;
        case KeyCode::Up:
        case KeyCode::K:
            Move(-1, 0);
            break;
        case KeyCode::Down:
        case KeyCode::J:
            Move(1, 0);
            break;
        // Repeats are ignored because Press toggles: holding Enter would otherwise start and
        // submit selections in turn. Arrow repeats are let through and keep the cursor moving.
        case KeyCode::Enter:
        case KeyCode::Space:
            // Enter or Space on another focused element is that element's press.
            if (!event.repeat && AreaFocused()) Press();
            break;
        default:
            break;
    }
}

bool GridKeyboardCursor::Move(int dRow, int dCol) {
    if (!Playable()) return false;
    GetEngine().Canvas().SetKeyboardFocus(Area());
    KeepInsideBoard();
    // While the cursor is hidden, the first key just reveals it where it was. With the cursor
    // hidden at row 2, column 3, Right shows it there and a second Right moves it to column 4. At
    // the border the clamp keeps it in place.
    if (shown_) {
        const CharacterGrid* grid = grid_.Get();
        row_ = std::clamp(row_ + dRow, 0, static_cast<int>(grid->characterItems.size()) - 1);
        col_ = std::clamp(col_ + dCol, 0, grid->layout.columns - 1);
    }
    Reveal();
    if (CharacterGrid* grid = grid_.Get(); grid != nullptr && grid->isSelecting)
        grid->KeyboardExtend(row_, col_);
    SyncBackAction();
    return true;
}

bool GridKeyboardCursor::Press() {
    if (!Playable()) return false;
    KeepInsideBoard();
    Reveal();
    CharacterGrid* grid = grid_.Get();
    // The same key starts and submits; the grid's own flag decides which.
    if (grid->isSelecting) {
        grid->KeyboardSubmit();
    } else {
        grid->KeyboardStart(row_, col_);
    }
    SyncBackAction();
    return true;
}

void GridKeyboardCursor::Cancel() {
    if (CharacterGrid* grid = grid_.Get()) grid->CancelSelection();
    SyncBackAction();
}

void GridKeyboardCursor::Reveal() {
    shown_ = true;
    // Taking the current count means that pointer presses made before this key do not hide the
    // cursor in the next Update.
    pointerPresses_ = GetEngine().Canvas().PressesAndReleases();
    Place();
}

void GridKeyboardCursor::KeepInsideBoard() {
    const CharacterGrid* grid = grid_.Get();
    if (grid == nullptr || grid->characterItems.empty()) return;
    row_ = std::clamp(row_, 0, static_cast<int>(grid->characterItems.size()) - 1);
    // With no columns the upper bound would be -1, below the lower one, which std::clamp does not
    // allow; max raises it to 0.
    col_ = std::clamp(col_, 0, std::max(0, grid->layout.columns - 1));
}

void GridKeyboardCursor::Place() {
    const CharacterGrid* grid = grid_.Get();
    engine::ui::Element* overlay = grid != nullptr ? grid->gridOverlayContainer.Get() : nullptr;
    if (overlay == nullptr) return;
    engine::ui::Image* frame = frame_.Get();
    if (frame == nullptr && !shown_) return;
    // The frame is made on first showing, and made again if the handle has gone null because the
    // old one was destroyed.
    if (frame == nullptr) {
        frame = overlay->Create<engine::ui::Image>("KeyboardCursor");
        frame->SetRaycastTarget(false);
        frame->SetAnchor({0.0f, 0.0f});
        frame->SetPivot({0.5f, 0.5f});
        frame_ = frame;
    }
    const bool visible = shown_ && !grid->characterItems.empty();
    frame->SetActive(visible);
    if (!visible) return;
    // Over the capsules, beneath the letters (the overlay lies under the cells).
    if (frame->SiblingIndex() != overlay->ChildCount() - 1) frame->SetAsLastSibling();
    // A scale not yet set counts as full size. The line shrinks with the cells but stays at least
    // 2 units thick: at scale 0.5 it is 5 units, at 0.1 it is 2 instead of 1.
    const float scale = grid->currentScale > 0.0f ? grid->currentScale : 1.0f;
    const float side = std::min(grid->layout.cellWidth, grid->layout.cellHeight);
    frame->SetSizeDelta({side, side});
    frame->SetAnchoredPosition(grid->layout.CellCenter(row_, col_));
    frame->SetCornerRadius(side * 0.22f);
    // A faint wash under the line, so the frame shows on white cells and on capsules alike.
    frame->SetColor(frameColor.WithAlpha(0.10f));
    frame->SetBorder(std::max(2.0f, kFrameWidth * scale), frameColor);
}

// Keeps at most one back action registered, present exactly while the grid is selecting. Repeated
// calls change nothing, so it can run after each key and in each frame, which also catches a
// selection that ended without a key.
void GridKeyboardCursor::SyncBackAction() {
    engine::flow::BackButton& back = GetEngine().Back();
    const bool selecting = Selecting();
    if (selecting && !backAction_) {
        backAction_ = back.Push([this] { Cancel(); }, "cancel keyboard selection");
    } else if (!selecting && backAction_) {
        back.Remove(*backAction_);
        backAction_.reset();
    }
}

void GridKeyboardCursor::Update() {
    // Comes before the null check so that the back action is withdrawn even when the grid is gone.
    SyncBackAction();
    const CharacterGrid* grid = grid_.Get();
    if (grid == nullptr) return;
    // The pointer took over: the cursor steps aside until the next key.
    const engine::ui::Canvas& canvas = GetEngine().Canvas();
    if (shown_ && canvas.PressesAndReleases() != pointerPresses_) shown_ = false;
    // Tab onto the grid shows where the keys will start.
    if (!shown_ && canvas.FocusRingVisible() && AreaFocused() && Playable()) shown_ = true;
    const Board* board = grid->currentBoard.get();
    // The stored pointer is compared, never dereferenced. The cursor keeps its cell across boards
    // where it fits: row 9 becomes row 7 on a board of 8 rows.
    if (board != board_) {
        board_ = board;
        KeepInsideBoard();
    }
    Place();
}

}  // namespace WordSearch

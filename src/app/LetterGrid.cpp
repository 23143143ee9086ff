/*
 * Setup builds a shadow, a tile and a label for each board cell plus one reusable selection
 * capsule, all placed from the layout it computes. A press fixes start_; each drag or release then
 * runs Follow, which snaps end_, and Check, which looks for a word between the two. A match goes
 * through MarkFound, which records the word and adds its capsule, before onWordFound runs. found_
 * holds the words' texts for matching and counting, foundFlags_ is indexed like usedWords, and the
 * two must change together. Update only fades new capsules in.
 */
#include "app/LetterGrid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/Theme.h"
#include "core/PuzzleText.h"
#include "core/SelectionMatcher.h"

namespace desktop {

using engine::ui::Image;
using engine::ui::Vec2;
using WordSearch::Position;

namespace {

// These ratios keep the look the same at any cell size. At an edge of 100 the corners have radius
// 22, the letters size 56, and a capsule is 80 thick.
constexpr float kCellRound = 0.22f;        // corner radius per cell edge
constexpr float kLetterSize = 0.56f;       // font size per cell edge
constexpr float kCapsuleThickness = 0.8f;  // capsule thickness per cell edge
constexpr float kShadowDrop = 0.045f;      // shadow offset per cell edge
// Fade-in time of a found word's capsule, counted in unscaled time.
constexpr float kAppearSeconds = 0.18f;

}  // namespace

LetterGrid::LetterGrid() : Element("LetterGrid"), shadowColor_(Theme::kCellShadow) {
    SetRaycastTarget(true);  // presses in the gaps between cells still start nothing, but land here
    SetUseDragThreshold(false);
    // Creation order is stacking order: the letters come last so that they lie over the
    // highlights, which lie over the cells.
    cells_ = Create<Element>("Cells");
    highlights_ = Create<Element>("Highlights");
    letters_ = Create<Element>("Letters");
    for (Element* layer : {cells_.Get(), highlights_.Get(), letters_.Get()}) layer->Stretch();
}

// Returns the grid to its state before Setup, keeping only the shadow colour and the old layout.
// With board_ gone, the pointer handlers and lookups turn away until the next Setup.
void LetterGrid::Clear() {
    board_.reset();
    found_.Clear();
    foundFlags_.clear();
    appearing_.clear();
    selecting_ = false;
    for (Element* layer : {cells_.Get(), highlights_.Get(), letters_.Get()}) {
        if (layer != nullptr) layer->DestroyChildren();
    }
    // The capsule was a child of the highlight layer and went with it, so the reference is dropped
    // too.
    selection_.Reset();
}

// The board is taken by value, so Clear can't free it even when it is the one already shown. A
// null board or one without rows or columns leaves the grid empty.
void LetterGrid::Setup(std::shared_ptr<const WordSearch::Board> board) {
    Clear();
    if (board == nullptr || board->rowSize <= 0 || board->columnSize <= 0) return;
    board_ = std::move(board);
    foundFlags_.assign(board_->usedWords.size(), false);
    // The size is read here once; after a resize the cells keep their places until Setup runs
    // again.
    layout_ = WordSearch::GridLayout::Compute(Size(), {kSpacing, kSpacing}, {}, kMaxCellSize,
                                              board_->rowSize, board_->columnSize);
    const float cell = layout_.cellSize;
    for (int row = 0; row < board_->rowSize; ++row) {
        for (int col = 0; col < board_->columnSize; ++col) {
            const Vec2 center = CellCenter(row, col);
            // Made before its tile so that it lies beneath it.
            auto* shadow = cells_.Get()->Create<Image>("Shadow");
            shadow->SetRaycastTarget(false);
            shadow->SetSizeDelta({cell, cell});
            shadow->SetAnchoredPosition(center + Vec2{0.0f, cell * kShadowDrop});
            shadow->SetCornerRadius(cell * kCellRound);
            shadow->SetColor(shadowColor_);

            auto* image = cells_.Get()->Create<Image>("Cell");
            image->SetSizeDelta({cell, cell});
            image->SetAnchoredPosition(center);
            image->SetCornerRadius(cell * kCellRound);
            image->SetColor(Theme::kCell);

            // A row shorter than columnSize is filled out with blanks, but boardCharacters must
            // hold at least rowSize rows, as the row is indexed directly.
            const auto& rowLetters = board_->boardCharacters[static_cast<size_t>(row)];
            const char16_t letter = static_cast<size_t>(col) < rowLetters.size()
                                        ? rowLetters[static_cast<size_t>(col)]
                                        : u' ';
            auto* label = letters_.Get()->Create<engine::ui::Text>(
                "Letter", WordSearch::PuzzleText::ToUtf8(
                              WordSearch::PuzzleText::UpperLetters(std::u16string(1, letter))));
            label->SetRaycastTarget(false);
            label->SetSizeDelta({cell, cell});
            label->SetAnchoredPosition(center);
            label->SetFont("bold");
            label->SetFontSize(std::round(cell * kLetterSize));
            label->SetColor(Theme::kInk);
        }
    }
    // One capsule serves every selection: it is shown, moved and hidden rather than created anew
    // for each press.
    selection_ = highlights_.Get()->Create<Image>("Selection");
    selection_.Get()->SetRaycastTarget(false);
    selection_.Get()->SetCapsule(true);
    selection_.Get()->SetColor(Theme::kSelecting);
    selection_.Get()->SetActive(false);
}

// The layout measures from the top-left corner, while children are placed relative to the pivot.
// If the rectangle's minimum is (-500, -500), a layout centre of (100, 100) becomes (-400, -400).
// CellAt subtracts the same offset before its hit test.
Vec2 LetterGrid::CellCenter(int row, int col) const {
    return layout_.CellCenter(row, col) + LocalRect().Min();
}

std::optional<Vec2> LetterGrid::CellCenterOnCanvas(int row, int col) const {
    if (board_ == nullptr || !WordSearch::GridGeometry::Inside(*board_, row, col))
        return std::nullopt;
    return LocalToWorld(CellCenter(row, col));
}

std::optional<Position> LetterGrid::CellAt(Vec2 canvasPoint) const {
    if (board_ == nullptr) return std::nullopt;
    const auto local = WorldToLocal(canvasPoint);
    if (!local) return std::nullopt;
    return layout_.HitTest(*local - LocalRect().Min());
}

bool LetterGrid::IsFound(size_t wordIndex) const {
    return wordIndex < foundFlags_.size() && foundFlags_[wordIndex];
}

int LetterGrid::HighlightCount() const {
    // The selection capsule lives in the same layer.
    return highlights_ ? highlights_.Get()->ChildCount() - (selection_ ? 1 : 0) : 0;
}

// Reaches half a thickness past both cell centres. With cells of 100 and gaps of 12, a
// three-letter word across has centres 224 apart and gets a capsule of 304 by 80. When start and
// end are the same cell it is an 80 by 80 circle with no rotation; a word running straight down
// gives -90 degrees.
void LetterGrid::PlaceCapsule(Image& capsule, const Position& start, const Position& end) const {
    const Vec2 a = CellCenter(start.row, start.col);
    const Vec2 b = CellCenter(end.row, end.col);
    const Vec2 d = b - a;
    const float thickness = layout_.cellSize * kCapsuleThickness;
    capsule.SetAnchoredPosition((a + b) * 0.5f);
    capsule.SetSizeDelta({d.Length() + thickness, thickness});
    // Rotations are counter-clockwise on screen, with y pointing down.
    capsule.SetRotation(
        d.Length() > 0.0f ? std::atan2(-d.y, d.x) * 180.0f / std::numbers::pi_v<float> : 0.0f);
}

// Doesn't run onWordFound, so a caller can mark words without setting off the listeners; Check
// runs it for the player's finds. The two positions are used only to place the capsule and are not
// compared with the word.
bool LetterGrid::MarkFound(size_t wordIndex, const Position& start, const Position& end) {
    if (board_ == nullptr || wordIndex >= board_->usedWords.size() || foundFlags_[wordIndex])
        return false;
    foundFlags_[wordIndex] = true;
    found_.Add(WordSearch::PuzzleText::RemoveSpaces(board_->usedWords[wordIndex]));
    auto* capsule = highlights_.Get()->Create<Image>("Found");
    capsule->SetRaycastTarget(false);
    capsule->SetCapsule(true);
    // The word was added just above, so the first find takes highlight 0.
    capsule->SetColor(Theme::Highlight(static_cast<int>(found_.Count()) - 1));
    capsule->SetAlpha(0.0f);
    PlaceCapsule(*capsule, start, end);
    // New highlights go beneath the one under the finger.
    if (selection_) selection_.Get()->SetAsLastSibling();
    appearing_.push_back({capsule, 0.0f});
    return true;
}

void LetterGrid::Update(float unscaledDelta) {
    for (auto& entry : appearing_) {
        entry.age += unscaledDelta;
        // The alpha is set before finished entries are erased, so the frame that passes 0.18 s
        // still leaves the capsule fully opaque. At 0.09 s it is 0.5. Entries whose capsule was
        // destroyed are dropped as well.
        if (Image* capsule = entry.capsule.Get())
            capsule->SetAlpha(std::min(1.0f, entry.age / kAppearSeconds));
    }
    std::erase_if(appearing_,
                  [](const Appearing& e) { return !e.capsule || e.age >= kAppearSeconds; });
}

void LetterGrid::OnPointerDown(const engine::ui::PointerEvent& event) {
    if (board_ == nullptr || Complete() || !selection_) return;
    const auto cell = CellAt(event.position);
    if (!cell) return;
    selecting_ = true;
    start_ = *cell;
    // With both ends on one cell, a tap shows a circle; nothing is matched until the first drag or
    // the release.
    end_ = *cell;
    selection_.Get()->SetActive(true);
    PlaceCapsule(*selection_.Get(), start_, end_);
}

void LetterGrid::Follow(Vec2 canvasPoint) {
    const auto target = CellAt(canvasPoint);
    if (!target) return;  // off the grid: keep the last end
    end_ = WordSearch::GridGeometry::SnapSelectionEnd(start_, *target, board_->columnSize);
    PlaceCapsule(*selection_.Get(), start_, end_);
}

// Ends the selection before the listeners run, so they see IsSelecting as false and the rest of
// this drag is ignored until a new press. Nothing here touches the board after the callback, so a
// listener may call Setup or Clear.
void LetterGrid::Check() {
    const auto match = WordSearch::SelectionMatcher::Match(*board_, start_, end_, found_, false, 0);
    if (!match) return;
    const Position start = start_;
    const Position end = end_;
    EndSelection();
    if (MarkFound(*match, start, end)) onWordFound.Invoke(*match);
}

void LetterGrid::OnDrag(const engine::ui::PointerEvent& event) {
    if (!selecting_ || board_ == nullptr) return;
    Follow(event.position);
    Check();
}

void LetterGrid::OnPointerUp(const engine::ui::PointerEvent& event) {
    if (!selecting_ || board_ == nullptr) return;
    // The release point may differ from the last drag, so it is followed and checked once more.
    Follow(event.position);
    Check();
    // Hides the capsule when nothing matched. After a match it has already run, and running it
    // again changes nothing.
    EndSelection();
}

void LetterGrid::EndSelection() {
    selecting_ = false;
    if (selection_) selection_.Get()->SetActive(false);
}

}  // namespace desktop

/*
 * Shows a board as a grid of letter cells and turns pointer drags or key moves into word
 * selections. Initialize has to run first: it hooks the area's events and builds the overlay, the
 * cell pool and the selection capsule. Setup then fills the grid, and Clear returns its cells to
 * the pool. Both kinds of input go through StartSelection, FollowTo and ReleaseSelection, which
 * share startCharacter, lastEndCharacter and CurrentSelection. CheckWord passes the two end cells
 * to the puzzle, which decides whether they make a word. Elements are held through handles that
 * may have gone empty, so methods fetch them anew.
 */
#include "boardview/CharacterGrid.h"

#include <cmath>
#include <numbers>

#include "core/PuzzleText.h"
#include "engine/Engine.h"
#include "engine/ui/Tween.h"

namespace WordSearch {

using engine::ui::Color;
using engine::ui::Element;
using engine::ui::Image;
using engine::ui::Vec2;

CharacterGrid::CharacterGrid(Element* area) : gridContainerObject(area) {}

// Gate for input and for checking words; without a puzzle the board counts as not active.
bool CharacterGrid::BoardActive() const {
    return puzzle_ != nullptr && puzzle_->GetActiveBoardState() == BoardState::BoardActive;
}

void CharacterGrid::Initialize() {
    Element* area = gridContainerObject.Get();
    if (IsInitialized() || area == nullptr) return;
    // An area that was lost and replaced starts again from nothing.
    RemoveHooks();
    // The pooled cells were created under the former area, so none of them may be handed out for
    // the new one.
    characterPool.clear();
    gridContainer = area;
    area->SetRaycastTarget(true);
    // Letters are picked by dragging from the first touch on; a threshold would swallow it.
    area->SetUseDragThreshold(false);
    // The hooks are stored in the order down, drag, up, and RemoveHooks relies on that order to
    // give each one back to its own event.
    hooks_.push_back(area->onPointerDown.Add(
        [this](const engine::ui::PointerEvent& e) { OnPointerDown(e.position); }));
    hooks_.push_back(
        area->onDrag.Add([this](const engine::ui::PointerEvent& e) { OnDrag(e.position); }));
    hooks_.push_back(area->onPointerUp.Add(
        [this](const engine::ui::PointerEvent& e) { OnPointerUp(e.position); }));

    // Capsules and rising words live in this stretched child. As the first sibling it lies beneath
    // the letter cells, and it blocks no raycasts, so presses still reach the area.
    auto* overlay = area->Create<Element>("GridOverlay");
    overlay->Stretch();
    overlay->SetBlocksRaycasts(false);
    overlay->SetAsFirstSibling();
    gridOverlayContainer = overlay;
    // Cells are made ahead of time and kept inactive; TakeCell creates further ones when a board
    // needs more than kPoolSize.
    for (int i = 0; i < kPoolSize; ++i) {
        auto* cell = area->Create<CharacterGridItem>(letterFont, static_cast<float>(letterFontSize),
                                                     letterColor);
        cell->SetActive(false);
        characterPool.emplace_back(cell);
    }
    characterItems.clear();
    highlights.clear();
    highlightColorIndex.clear();
    // One capsule serves all selections by being shown and hidden, while each found word gets a
    // capsule of its own.
    Image* selecting = MakeHighlight("SelectingHighlight");
    selecting->SetActive(false);
    selectingHighlight = selecting;
}

void CharacterGrid::OnDestroy() {
    // The area may outlive the grid: it must not call into a destroyed component.
    RemoveHooks();
}

void CharacterGrid::RemoveHooks() {
    // Without a live area there are no events left to unhook, so the list is just emptied.
    // Emptying it also makes a second call harmless.
    if (Element* area = gridContainer.Get(); area != nullptr && hooks_.size() == 3) {
        area->onPointerDown.Remove(hooks_[0]);
        area->onDrag.Remove(hooks_[1]);
        area->onPointerUp.Remove(hooks_[2]);
    }
    hooks_.clear();
}

// Returns null when the overlay is gone. The corner anchor and central pivot let PositionHighlight
// place a capsule by its middle, in the coordinates that layout.CellCenter uses.
Image* CharacterGrid::MakeHighlight(const std::string& name) {
    Element* overlay = gridOverlayContainer.Get();
    if (overlay == nullptr) return nullptr;
    auto* highlight = overlay->Create<Image>(name);
    highlight->SetPicture(highlightSprite);
    highlight->SetCapsule(true);
    highlight->SetRaycastTarget(false);
    highlight->SetAnchor({0.0f, 0.0f});
    highlight->SetPivot({0.5f, 0.5f});
    return highlight;
}

// Pops pooled handles until one still leads to a live cell, as a cell may have been destroyed
// while it waited, and creates a new cell when the pool runs out. Null means the area is gone.
CharacterGridItem* CharacterGrid::TakeCell() {
    CharacterGridItem* cell = nullptr;
    while (cell == nullptr && !characterPool.empty()) {
        cell = characterPool.back().Get();
        characterPool.pop_back();
    }
    if (cell == nullptr) {
        Element* area = gridContainer.Get();
        if (area == nullptr) return nullptr;
        cell = area->Create<CharacterGridItem>(letterFont, static_cast<float>(letterFontSize),
                                               letterColor);
    }
    // A reused cell carries the state of its last board, so its flags, scale and letter colour are
    // put back before it is shown.
    cell->bFound = false;
    cell->bShowingHint = false;
    cell->foundColor = foundLetterColor;
    cell->SetScale(1.0f);
    cell->characterText->SetColor(cell->lastcolor);
    cell->SetActive(true);
    // Keeps the siblings in the order the cells are taken, row by row in Setup, and after the
    // overlay.
    cell->SetAsLastSibling();
    return cell;
}

void CharacterGrid::Setup(const std::shared_ptr<Board>& board) {
    if (!board || !IsInitialized()) return;
    // Returns the former board's cells to the pool before new ones are taken, and leaves the area
    // at alpha 0 for the fade below.
    Clear();
    Element* area = gridContainer.Get();
    if (area == nullptr) return;
    const int rows = static_cast<int>(board->boardCharacters.size());
    const int columns = board->columnSize;
    // Computed from the size the area has now. Capsules, hit tests and canvas positions all read
    // this layout later, so it must match the cells on show.
    layout = GridLayout::Compute(area->Size(), spacing, padding, maxCellSize, rows, columns);
    currentCellSize = layout.cellSize;
    currentScale = layout.scale;

    characterItems.assign(static_cast<size_t>(rows), {});
    for (int row = 0; row < rows; ++row) {
        const auto& letters = board->boardCharacters[static_cast<size_t>(row)];
        for (int col = 0; col < columns; ++col) {
            CharacterGridItem* cell = TakeCell();
            if (cell == nullptr) return;
            cell->Row = row;
            cell->Col = col;
            cell->SetAnchor({0.0f, 0.0f});
            cell->SetPivot({0.5f, 0.5f});
            cell->SetSizeDelta({layout.cellWidth, layout.cellHeight});
            cell->SetAnchoredPosition(layout.CellCenter(row, col));
            // A row shorter than columnSize is filled up with blanks: with 8 columns and 6
            // letters, columns 6 and 7 show a space.
            const char16_t letter = static_cast<size_t>(col) < letters.size()
                                        ? letters[static_cast<size_t>(col)]
                                        : u' ';
            cell->characterText->SetText(
                PuzzleText::ToUtf8(PuzzleText::UpperLetters({&letter, 1})));
            cell->characterText->SetScale(currentScale);
            cell->characterText->SetAnchoredPosition(letterOffsetInCell * currentScale);
            characterItems[static_cast<size_t>(row)].emplace_back(cell);
        }
    }
    // UpdateTempString reads the selected letters from this board, not from the cells, so both
    // have to belong to the same puzzle.
    currentBoard = board;
    GetEngine()
        .Tweens()
        .Fade(area, 1.0f, kFadeInSeconds)
        .From(0.0f)
        .SetEase(engine::ui::Ease::OutQuad);
}

void CharacterGrid::Clear() {
    if (!IsInitialized()) return;
    // The selection ends first, as its start cell is about to be pooled. The emptied
    // startCharacter is also how CheckWord learns that the grid was cleared while the puzzle was
    // handling a word.
    EndSelection();
    auto& tweens = GetEngine().Tweens();
    for (auto& row : characterItems) {
        for (const auto& handle : row) {
            CharacterGridItem* cell = handle.Get();
            if (cell == nullptr) continue;
            // Animations are stopped before pooling, or they could go on changing the cell once it
            // shows a letter of the next board.
            cell->StopAnimations(tweens);
            cell->SetActive(false);
            characterPool.push_back(handle);
        }
    }
    characterItems.clear();
    for (const auto& handle : highlights)
        if (Image* highlight = handle.Get()) highlight->Destroy();
    highlights.clear();
    highlightColorIndex.clear();
    if (Element* area = gridContainer.Get()) {
        // A fade-in may still be running and would raise the alpha again after it is set to 0.
        tweens.KillTarget(area);
        area->SetAlpha(0.0f);
    }
}

// Null for a position outside the grid and for a cell that was destroyed. Callers rely on this
// instead of checking bounds themselves.
CharacterGridItem* CharacterGrid::ItemAt(int row, int col) const {
    if (row < 0 || static_cast<size_t>(row) >= characterItems.size()) return nullptr;
    const auto& cells = characterItems[static_cast<size_t>(row)];
    if (col < 0 || static_cast<size_t>(col) >= cells.size()) return nullptr;
    return cells[static_cast<size_t>(col)].Get();
}

// Letters whose cell is off the grid or gone are skipped, so the result can be shorter than the
// word and its indices need not match the letters'.
std::vector<CharacterGridItem*> CharacterGrid::GetWordCharacterItems(
    const WordPlacement& inWord) const {
    std::vector<CharacterGridItem*> cells;
    for (size_t i = 0; i < inWord.word.size(); ++i) {
        const Position cell = inWord.CellAt(static_cast<int32_t>(i));
        if (CharacterGridItem* item = ItemAt(cell.row, cell.col)) cells.push_back(item);
    }
    return cells;
}

std::vector<Position> CharacterGrid::WordCells(const WordPlacement& placement) const {
    std::vector<Position> cells;
    for (const CharacterGridItem* item : GetWordCharacterItems(placement))
        cells.emplace_back(item->Row, item->Col);
    return cells;
}

void CharacterGrid::ShowLetterFound(const Position& cell) {
    if (CharacterGridItem* item = ItemAt(cell.row, cell.col)) item->OnFound();
}

void CharacterGrid::ShowLetterHint(const Position& cell, Color color) {
    // The override that ApplyPalette sets wins over the colour the caller passes in.
    if (CharacterGridItem* item = ItemAt(cell.row, cell.col))
        item->Hint_ScaleLetter(true, GetEngine().Tweens(), hintColorOverride.value_or(color));
}

void CharacterGrid::HighlightFoundWord(const Position& start, const Position& end) {
    // The index moves on before the colour is picked here, while CheckWord moves it afterwards.
    // With three custom colours and the index at 2 it becomes 3, which AssignHighlighColor wraps
    // to 0.
    customColorindex += 1;
    HighlightWord(start, end, false);
}

// More than a getter: it draws random numbers or brings customColorindex back into range, and
// HighlightWord records that index after calling it.
Color CharacterGrid::AssignHighlighColor() {
    Color color = Color::White();
    auto& random = GetEngine().GetRandom();
    switch (highlightType) {
        case HighlightType::Random:
            color.r = random.Value();
            color.g = random.Value();
            color.b = random.Value();
            break;
        case HighlightType::Range:
            color.r = static_cast<float>(random.Range(redMin, redMax + 1)) / 255.0f;
            color.g = static_cast<float>(random.Range(greenMin, greenMax + 1)) / 255.0f;
            color.b = static_cast<float>(random.Range(blueMin, blueMax + 1)) / 255.0f;
            break;
        case HighlightType::Custom:
            // An empty list leaves the colour white, with highlightAlpha still applied below.
            if (customColors.empty()) {
                GetEngine().Log().Error("[CharacterGrid] Custom Colors is empty.");
                break;
            }
            if (customColorindex >= static_cast<int>(customColors.size()) || customColorindex < 0)
                customColorindex = 0;
            color = customColors[static_cast<size_t>(customColorindex)];
            break;
    }
    color.a = highlightAlpha;
    return color;
}

void CharacterGrid::SetColorRange(int _redMin, int _redMax, int _greenMin, int _greenMax,
                                  int _blueMin, int _blueMax) {
    redMin = _redMin;
    redMax = _redMax;
    greenMin = _greenMin;
    greenMax = _greenMax;
    blueMin = _blueMin;
    blueMax = _blueMax;
}

// Null keeps the present colours, while an empty list replaces them. Capsules already drawn are
// not recoloured here, as they are in ApplyPalette.
void CharacterGrid::SetCustomHighlights(const std::vector<Color>* newcolors) {
    if (newcolors == nullptr) return;
    customColors = *newcolors;
}

void CharacterGrid::PositionHighlight(Image* highlight, const CharacterGridItem* start,
                                      const CharacterGridItem* end) {
    const Vec2 a = layout.CellCenter(start->Row, start->Col);
    const Vec2 b = layout.CellCenter(end->Row, end->Col);
    const float distance = Vec2::Distance(a, b);
    const float extra = highlightExtraSize * currentScale;
    const float h0 = highlightImageHeight > 0.0f ? highlightImageHeight : 1.0f;
    // The picture keeps its height h0 and is scaled by k to the cell size, so the length is
    // divided by k to come out right once scaled. With cells of 80, no extra and h0 = 160, k is
    // 0.5; centres 240 apart need a length of 320, so the size becomes 640 by 160. The fallback of
    // 1 for h0 avoids dividing by zero.
    const float k = (currentCellSize + extra) / h0;
    highlight->SetAnchoredPosition((a + b) * 0.5f);
    highlight->SetScale(k);
    highlight->SetSizeDelta({k > 0.0f ? (distance + currentCellSize + extra) / k : 0.0f, h0});
    // For a word running down to the right with d = (240, 240), atan2(-240, 240) gives -45
    // degrees. A selection of a single cell has no direction and stays at 0.
    const Vec2 d = b - a;
    // Screen y grows downwards and rotations turn counter-clockwise on screen.
    const float degrees =
        distance > 0.0f ? std::atan2(-d.y, d.x) * 180.0f / std::numbers::pi_v<float> : 0.0f;
    highlight->SetRotation(degrees);
    OutlineHighlight(highlight);
}

// Reads the scale back from the capsule, so it has to run after SetScale; PositionHighlight
// therefore calls it last.
void CharacterGrid::OutlineHighlight(Image* highlight) const {
    // The capsule is drawn scaled: its outline is given in its own units.
    const float scale = highlight->Scale().x;
    // With an outline of 6 and a grid scale of 0.5 the width is 3; a capsule scaled by 0.25 is
    // then given 12, which is drawn as 3.
    const float width = highlightOutlineWidth * currentScale;
    highlight->SetBorder(width > 0.0f && scale > 0.0f ? width / scale : 0.0f,
                         highlightOutlineColor);
}

// Changes the capsules already on the board as well as the later ones, so the palette can be
// switched in the middle of a game.
void CharacterGrid::ApplyPalette(const BoardPalette& palette) {
    highlightType = HighlightType::Custom;
    customColors = palette.highlights;
    highlightAlpha = palette.highlightAlpha;
    highlightOutlineWidth = palette.outlineWidth;
    highlightOutlineColor = palette.outline;
    hintColorOverride =
        palette.ownHintColour ? std::optional<Color>(palette.hint) : std::optional<Color>();
    for (size_t i = 0; i < highlights.size(); ++i) {
        Image* highlight = highlights[i].Get();
        if (highlight == nullptr) continue;
        // An index of -1 marks a colour that did not come from the custom list; such a capsule
        // keeps its colour and takes just the new outline.
        const int index = i < highlightColorIndex.size() ? highlightColorIndex[i] : -1;
        // The index was recorded against the former list, which may have been longer, so it wraps:
        // index 5 in a list of 4 takes entry 1.
        if (index >= 0 && !customColors.empty())
            highlight->SetColor(
                customColors[static_cast<size_t>(index) % customColors.size()].WithAlpha(
                    highlightAlpha));
        OutlineHighlight(highlight);
    }
    // The selection capsule gets its outline here, and its colour at the next press.
    if (Image* selecting = selectingHighlight.Get()) OutlineHighlight(selecting);
}

Image* CharacterGrid::HighlightWord(const Position& start, const Position& end,
                                    bool useSelectedColour) {
    CharacterGridItem* startCell = ItemAt(start.row, start.col);
    CharacterGridItem* endCell = ItemAt(end.row, end.col);
    Image* selecting = selectingHighlight.Get();
    if (startCell == nullptr || endCell == nullptr || selecting == nullptr || !IsInitialized())
        return nullptr;
    Color color = AssignHighlighColor();
    const bool listed = highlightType == HighlightType::Custom && !customColors.empty();
    // With random colours a fresh pick would differ from what the player saw while selecting, so
    // the word takes over the selection's colour.
    if (useSelectedColour) color = selecting->GetColor();
    Image* highlight = MakeHighlight("Highlight");
    highlight->SetColor(color);
    // Found words lie beneath the selection that follows the finger.
    highlight->SetSiblingIndex(selecting->SiblingIndex());
    PositionHighlight(highlight, startCell, endCell);
    // highlights and highlightColorIndex grow and are cleared together, because ApplyPalette
    // matches them by position.
    highlights.emplace_back(highlight);
    // The selection took its colour at the press from the same index, which only moves on after
    // a word is taken.
    highlightColorIndex.push_back(listed ? customColorindex : -1);
    return highlight;
}

void CharacterGrid::CharacterColorsReset() {
    for (auto& row : characterItems)
        for (const auto& handle : row)
            if (CharacterGridItem* cell = handle.Get()) cell->ResetColor();
}

void CharacterGrid::CharacterColorsUpdate() {
    for (auto& row : characterItems)
        for (const auto& handle : row)
            if (CharacterGridItem* cell = handle.Get()) cell->DefaultColor();
}

Vec2 CharacterGrid::CellCenterOnCanvas(int row, int col) const {
    const Element* area = gridContainer.Get();
    if (area == nullptr) return {};
    // The layout measures from the area's top left corner, so that corner is added before the
    // local point is converted. ToAreaPoint does the reverse.
    const Vec2 topLeft = area->LocalRect().Min();
    return area->LocalToWorld(topLeft + layout.CellCenter(row, col));
}

Vec2 CharacterGrid::GetCenterWordLocation(const std::u16string& foundWord,
                                          const Position& wordStartPosition,
                                          const Position& wordEndPosition) const {
    // The word is used just for this test; the result is the middle between the two end cells.
    if (foundWord.empty()) return {};
    const Vec2 a = CellCenterOnCanvas(wordStartPosition.row, wordStartPosition.col);
    const Vec2 b = CellCenterOnCanvas(wordEndPosition.row, wordEndPosition.col);
    return (a + b) * 0.5f;
}

Vec2 CharacterGrid::ToAreaPoint(Vec2 screenPoint) const {
    const Element* area = gridContainer.Get();
    const auto local = area != nullptr ? area->WorldToLocal(screenPoint) : std::nullopt;
    // A point that cannot be mapped is placed far off the grid, so CellAt needs no separate
    // failure case.
    if (!local) return {-1e9f, -1e9f};
    return *local - area->LocalRect().Min();
}

CharacterGridItem* CharacterGrid::CellAt(Vec2 screenPoint) const {
    if (!gridContainer || characterItems.empty()) return nullptr;
    const auto cell = layout.HitTest(ToAreaPoint(screenPoint));
    return cell ? ItemAt(cell->row, cell->col) : nullptr;
}

void CharacterGrid::FollowFinger(Vec2 screenPoint) {
    FollowTo(CellAt(screenPoint));
}

void CharacterGrid::FollowTo(const CharacterGridItem* target) {
    const CharacterGridItem* start = startCharacter.Get();
    Image* selecting = selectingHighlight.Get();
    if (!isSelecting || start == nullptr || selecting == nullptr) return;
    // Off the cells the capsule and the last end stay as they are, so slipping outside the grid
    // does not lose the selection.
    if (target == nullptr) return;
    // The end taken is the one SnapSelectionEnd returns, which can differ from the cell under the
    // finger, so its cell is looked up again.
    const Position end = GridGeometry::SnapSelectionEnd(
        Position(start->Row, start->Col), Position(target->Row, target->Col), layout.columns);
    CharacterGridItem* endCell = ItemAt(end.row, end.col);
    if (endCell == nullptr) return;
    PositionHighlight(selecting, start, endCell);
    lastEndCharacter = endCell;
}

void CharacterGrid::UpdateTempString() {
    const CharacterGridItem* start = startCharacter.Get();
    const CharacterGridItem* end = lastEndCharacter.Get();
    // After a found word startCharacter is empty, and this return keeps CheckReachedSelection from
    // bringing the cleared text back.
    if (start == nullptr || end == nullptr || !currentBoard) return;
    CurrentSelection = PuzzleText::UpperLetters(GridGeometry::LettersBetween(
        *currentBoard, Position(start->Row, start->Col), Position(end->Row, end->Col)));
    OnUpdateTempString.Invoke();
}

void CharacterGrid::ClearTempString() {
    CurrentSelection.clear();
    OnUpdateTempString.Invoke();
}

void CharacterGrid::OnPointerDown(Vec2 screenPoint) {
    if (!BoardActive()) return;
    // Listeners are told of the press even when it misses every cell and no selection starts.
    OnUserTouchDown.Invoke();
    StartSelection(CellAt(screenPoint));
}

void CharacterGrid::OnDrag(Vec2 screenPoint) {
    if (!BoardActive()) return;
    OnUserTouchUpdate.Invoke();
    FollowFinger(screenPoint);
    CheckReachedSelection();
}

void CharacterGrid::OnPointerUp(Vec2 /*screenPoint*/) {
    // The last end reached counts, wherever the finger is lifted.
    ReleaseSelection();
}

void CharacterGrid::StartSelection(CharacterGridItem* cell) {
    Image* selecting = selectingHighlight.Get();
    if (cell == nullptr || selecting == nullptr) return;
    isSelecting = true;
    startCharacter = cell;
    // Both ends are set at once, so a press released without moving is checked like any other
    // selection.
    lastEndCharacter = cell;
    // The colour is picked once per press and kept for the whole selection, and CheckWord passes
    // it on to the found word.
    selecting->SetColor(AssignHighlighColor());
    selecting->SetActive(true);
    selecting->SetAsLastSibling();
    FollowTo(cell);
    UpdateTempString();
}

// LasttSelection spares the puzzle repeated questions while the finger rests. Say C was pressed
// and not yet checked: a drag to a neighbouring A checks the cells C to A and sets the text to CA.
// The next event finds CA new and checks once more; further events ask nothing until the text
// changes.
void CharacterGrid::CheckReachedSelection() {
    // CurrentSelection still holds the text of the previous event here: a newly reached
    // selection is checked at the latest one drag event after it was reached.
    if (LasttSelection != CurrentSelection) {
        LasttSelection = CurrentSelection;
        CheckWord();
    }
    // Also restores the text that CheckWord clears when the cells are no word.
    UpdateTempString();
}

void CharacterGrid::ReleaseSelection() {
    // If the drag already found the word, startCharacter is empty by now, so lifting the finger
    // neither checks again nor counts as a wrong word.
    if (startCharacter && lastEndCharacter && BoardActive()) {
        const bool found = CheckWord();
        OnUserTouchUp.Invoke();
        // The puzzle and the listeners of OnUserTouchUp have run since BoardActive was tested, so
        // the pointer is tested again.
        if (!found && puzzle_ != nullptr) puzzle_->WrongWordSelected();
    } else if (!CurrentSelection.empty()) {
        // The board stopped being playable mid-selection: the letters must not stay on show.
        ClearTempString();
    }
    EndSelection();
}

void CharacterGrid::KeyboardStart(int row, int col) {
    if (!BoardActive()) return;
    OnUserTouchDown.Invoke();
    StartSelection(ItemAt(row, col));
}

void CharacterGrid::KeyboardExtend(int row, int col) {
    // Needs a selection begun by KeyboardStart or a press; without one the listeners are not
    // called either.
    if (!BoardActive() || !isSelecting) return;
    OnUserTouchUpdate.Invoke();
    // Unlike a drag, the keys check nothing on the way: the player says when with a submit, so
    // a move past a word's end is not taken for the word.
    FollowTo(ItemAt(row, col));
    UpdateTempString();
}

void CharacterGrid::KeyboardSubmit() {
    ReleaseSelection();
}

// Drops the selection without asking the puzzle, so it does not count as a wrong word.
void CharacterGrid::CancelSelection() {
    if (!CurrentSelection.empty()) ClearTempString();
    EndSelection();
}

// lastEndCharacter keeps its value; the emptied startCharacter is what marks the selection as
// over, and the methods that use the end test the start too.
void CharacterGrid::EndSelection() {
    startCharacter.Reset();
    isSelecting = false;
    if (Image* selecting = selectingHighlight.Get()) selecting->SetActive(false);
}

bool CharacterGrid::CheckWord() {
    const CharacterGridItem* startCell = startCharacter.Get();
    const CharacterGridItem* endCell = lastEndCharacter.Get();
    if (startCell == nullptr || endCell == nullptr || !BoardActive()) return false;
    ClearTempString();
    // The positions are copied before the puzzle is called, because that call may clear the grid
    // and return the cells to the pool.
    const Position start(startCell->Row, startCell->Col);
    const Position end(endCell->Row, endCell->Col);
    const auto word = puzzle_->OnWordSelected(start, end);
    if (!word) return false;
    // Finding the word may have completed the board and cleared the grid already.
    if (!startCharacter || !lastEndCharacter) return true;
    // The capsule and the rising text read the selection's colour, and the text its two end cells
    // as well, so EndSelection has to come last.
    HighlightWord(start, end, true);
    customColorindex += 1;
    ShowFloatingText(*word);
    EndSelection();
    return true;
}

void CharacterGrid::ShowFloatingText(const std::u16string& word) {
    Element* overlay = gridOverlayContainer.Get();
    const CharacterGridItem* start = startCharacter.Get();
    const CharacterGridItem* end = lastEndCharacter.Get();
    const Image* selecting = selectingHighlight.Get();
    if (overlay == nullptr || start == nullptr || end == nullptr || selecting == nullptr) return;
    auto* label = overlay->Create<engine::ui::Text>("FoundWordText", PuzzleText::ToUtf8(word));
    label->SetFont(letterFont);
    label->SetFontSize(static_cast<float>(letterFontSize));
    label->SetRaycastTarget(false);
    label->SetScale(currentScale);
    label->SetColor(selecting->GetColor());
    label->SetAnchor({0.0f, 0.0f});
    label->SetPivot({0.5f, 0.5f});
    // Measured after the font and its size are set, since the preferred size depends on them.
    label->SetSizeDelta(label->PreferredSize());
    const Vec2 a = layout.CellCenter(start->Row, start->Col);
    const Vec2 b = layout.CellCenter(end->Row, end->Col);
    const Vec2 middle = (a + b) * 0.5f;
    label->SetAnchoredPosition(middle);
    auto& tweens = GetEngine().Tweens();
    // Y grows downwards, so subtracting kFloatRise moves the word up. The fade takes the same
    // time, so the label is destroyed as the rise ends.
    tweens.MoveY(label, middle.y - kFloatRise, kFloatSeconds).SetEase(engine::ui::Ease::Linear);
    // The callback holds a handle instead of the bare pointer, because the label may be destroyed
    // with the overlay before the fade completes.
    engine::ui::Ref<engine::ui::Text> handle(label);
    tweens.Fade(label, 0.0f, kFloatSeconds).SetEase(engine::ui::Ease::Linear).OnComplete([handle] {
        if (auto* text = handle.Get()) text->Destroy();
    });
}

}  // namespace WordSearch

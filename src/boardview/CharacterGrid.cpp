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

bool CharacterGrid::BoardActive() const {
    return puzzle_ != nullptr && puzzle_->GetActiveBoardState() == BoardState::BoardActive;
}

void CharacterGrid::Initialize() {
    if (IsInitialized() || gridContainerObject == nullptr) return;
    gridContainer = gridContainerObject;
    areaRef_ = gridContainer;
    gridContainer->SetRaycastTarget(true);
    // Letters are picked by dragging from the first touch on; a threshold would swallow it.
    gridContainer->SetUseDragThreshold(false);
    hooks_.push_back(gridContainer->onPointerDown.Add(
        [this](const engine::ui::PointerEvent& e) { OnPointerDown(e.position); }));
    hooks_.push_back(gridContainer->onDrag.Add(
        [this](const engine::ui::PointerEvent& e) { OnDrag(e.position); }));
    hooks_.push_back(gridContainer->onPointerUp.Add(
        [this](const engine::ui::PointerEvent& e) { OnPointerUp(e.position); }));

    gridOverlayContainer = gridContainer->Create<Element>("GridOverlay");
    gridOverlayContainer->Stretch();
    gridOverlayContainer->SetBlocksRaycasts(false);
    gridOverlayContainer->SetAsFirstSibling();
    for (int i = 0; i < kPoolSize; ++i) {
        auto* cell = gridContainer->Create<CharacterGridItem>(
            letterFont, static_cast<float>(letterFontSize), letterColor);
        cell->SetActive(false);
        characterPool.push_back(cell);
    }
    characterItems.clear();
    highlights.clear();
    selectingHighlight = MakeHighlight("SelectingHighlight");
    selectingHighlight->SetActive(false);
}

void CharacterGrid::OnDestroy() {
    // The area may outlive the grid: it must not call into a destroyed component.
    if (Element* area = areaRef_.Get(); area != nullptr && hooks_.size() == 3) {
        area->onPointerDown.Remove(hooks_[0]);
        area->onDrag.Remove(hooks_[1]);
        area->onPointerUp.Remove(hooks_[2]);
    }
    hooks_.clear();
}

Image* CharacterGrid::MakeHighlight(const std::string& name) {
    auto* highlight = gridOverlayContainer->Create<Image>(name);
    highlight->SetPicture(highlightSprite);
    highlight->SetCapsule(true);
    highlight->SetRaycastTarget(false);
    highlight->SetAnchor({0.0f, 0.0f});
    highlight->SetPivot({0.5f, 0.5f});
    return highlight;
}

CharacterGridItem* CharacterGrid::TakeCell() {
    CharacterGridItem* cell = nullptr;
    if (!characterPool.empty()) {
        cell = characterPool.back();
        characterPool.pop_back();
    } else {
        cell = gridContainer->Create<CharacterGridItem>(
            letterFont, static_cast<float>(letterFontSize), letterColor);
    }
    cell->bFound = false;
    cell->bShowingHint = false;
    cell->foundColor = foundLetterColor;
    cell->SetScale(1.0f);
    cell->characterText->SetColor(cell->lastcolor);
    cell->SetActive(true);
    cell->SetAsLastSibling();
    return cell;
}

void CharacterGrid::Setup(const std::shared_ptr<Board>& board) {
    if (!board || !IsInitialized()) return;
    Clear();
    const int rows = static_cast<int>(board->boardCharacters.size());
    const int columns = board->columnSize;
    layout =
        GridLayout::Compute(gridContainer->Size(), spacing, padding, maxCellSize, rows, columns);
    currentCellSize = layout.cellSize;
    currentScale = layout.scale;

    characterItems.assign(static_cast<size_t>(rows), {});
    for (int row = 0; row < rows; ++row) {
        const auto& letters = board->boardCharacters[static_cast<size_t>(row)];
        for (int col = 0; col < columns; ++col) {
            CharacterGridItem* cell = TakeCell();
            cell->Row = row;
            cell->Col = col;
            cell->SetAnchor({0.0f, 0.0f});
            cell->SetPivot({0.5f, 0.5f});
            cell->SetSizeDelta({layout.cellWidth, layout.cellHeight});
            cell->SetAnchoredPosition(layout.CellCenter(row, col));
            const char16_t letter = static_cast<size_t>(col) < letters.size()
                                        ? letters[static_cast<size_t>(col)]
                                        : u' ';
            cell->characterText->SetText(
                PuzzleText::ToUtf8(PuzzleText::UpperLetters({&letter, 1})));
            cell->characterText->SetScale(currentScale);
            cell->characterText->SetAnchoredPosition(letterOffsetInCell * currentScale);
            characterItems[static_cast<size_t>(row)].push_back(cell);
        }
    }
    currentBoard = board;
    GetEngine()
        .Tweens()
        .Fade(gridContainer, 1.0f, kFadeInSeconds)
        .From(0.0f)
        .SetEase(engine::ui::Ease::OutQuad);
}

void CharacterGrid::Clear() {
    if (!IsInitialized()) return;
    EndSelection();
    auto& tweens = GetEngine().Tweens();
    for (auto& row : characterItems) {
        for (CharacterGridItem* cell : row) {
            cell->StopAnimations(tweens);
            cell->SetActive(false);
            characterPool.push_back(cell);
        }
    }
    characterItems.clear();
    for (Image* highlight : highlights) highlight->Destroy();
    highlights.clear();
    tweens.KillTarget(gridContainer);
    gridContainer->SetAlpha(0.0f);
}

CharacterGridItem* CharacterGrid::ItemAt(int row, int col) const {
    if (row < 0 || static_cast<size_t>(row) >= characterItems.size()) return nullptr;
    const auto& cells = characterItems[static_cast<size_t>(row)];
    if (col < 0 || static_cast<size_t>(col) >= cells.size()) return nullptr;
    return cells[static_cast<size_t>(col)];
}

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
    if (CharacterGridItem* item = ItemAt(cell.row, cell.col))
        item->Hint_ScaleLetter(true, GetEngine().Tweens(), color);
}

void CharacterGrid::HighlightFoundWord(const Position& start, const Position& end) {
    customColorindex += 1;
    HighlightWord(start, end, false);
}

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
    const float k = (currentCellSize + extra) / h0;
    highlight->SetAnchoredPosition((a + b) * 0.5f);
    highlight->SetScale(k);
    highlight->SetSizeDelta({k > 0.0f ? (distance + currentCellSize + extra) / k : 0.0f, h0});
    const Vec2 d = b - a;
    // Screen y grows downwards and rotations turn counter-clockwise on screen.
    const float degrees =
        distance > 0.0f ? std::atan2(-d.y, d.x) * 180.0f / std::numbers::pi_v<float> : 0.0f;
    highlight->SetRotation(degrees);
}

Image* CharacterGrid::HighlightWord(const Position& start, const Position& end,
                                    bool useSelectedColour) {
    CharacterGridItem* startCell = ItemAt(start.row, start.col);
    CharacterGridItem* endCell = ItemAt(end.row, end.col);
    if (startCell == nullptr || endCell == nullptr || !IsInitialized()) return nullptr;
    Color color = AssignHighlighColor();
    if (useSelectedColour) color = selectingHighlight->GetColor();
    Image* highlight = MakeHighlight("Highlight");
    highlight->SetColor(color);
    // Found words lie beneath the selection that follows the finger.
    highlight->SetSiblingIndex(selectingHighlight->SiblingIndex());
    PositionHighlight(highlight, startCell, endCell);
    highlights.push_back(highlight);
    return highlight;
}

void CharacterGrid::CharacterColorsReset() {
    for (auto& row : characterItems)
        for (CharacterGridItem* cell : row) cell->ResetColor();
}

void CharacterGrid::CharacterColorsUpdate() {
    for (auto& row : characterItems)
        for (CharacterGridItem* cell : row) cell->DefaultColor();
}

Vec2 CharacterGrid::CellCenterOnCanvas(int row, int col) const {
    if (gridContainer == nullptr) return {};
    const Vec2 topLeft = gridContainer->LocalRect().Min();
    return gridContainer->LocalToWorld(topLeft + layout.CellCenter(row, col));
}

Vec2 CharacterGrid::GetCenterWordLocation(const std::u16string& foundWord,
                                          const Position& wordStartPosition,
                                          const Position& wordEndPosition) const {
    if (foundWord.empty()) return {};
    const Vec2 a = CellCenterOnCanvas(wordStartPosition.row, wordStartPosition.col);
    const Vec2 b = CellCenterOnCanvas(wordEndPosition.row, wordEndPosition.col);
    return (a + b) * 0.5f;
}

Vec2 CharacterGrid::ToAreaPoint(Vec2 screenPoint) const {
    const auto local = gridContainer->WorldToLocal(screenPoint);
    if (!local) return {-1e9f, -1e9f};
    return *local - gridContainer->LocalRect().Min();
}

CharacterGridItem* CharacterGrid::CellAt(Vec2 screenPoint) const {
    if (gridContainer == nullptr || characterItems.empty()) return nullptr;
    const auto cell = layout.HitTest(ToAreaPoint(screenPoint));
    return cell ? ItemAt(cell->row, cell->col) : nullptr;
}

void CharacterGrid::FollowFinger(Vec2 screenPoint) {
    if (!isSelecting || startCharacter == nullptr) return;
    CharacterGridItem* target = CellAt(screenPoint);
    if (target == nullptr) return;
    const Position end =
        GridGeometry::SnapSelectionEnd(Position(startCharacter->Row, startCharacter->Col),
                                       Position(target->Row, target->Col), layout.columns);
    CharacterGridItem* endCell = ItemAt(end.row, end.col);
    if (endCell == nullptr) return;
    PositionHighlight(selectingHighlight, startCharacter, endCell);
    lastEndCharacter = endCell;
}

void CharacterGrid::UpdateTempString() {
    if (startCharacter == nullptr || lastEndCharacter == nullptr || !currentBoard) return;
    CurrentSelection = PuzzleText::UpperLetters(GridGeometry::LettersBetween(
        *currentBoard, Position(startCharacter->Row, startCharacter->Col),
        Position(lastEndCharacter->Row, lastEndCharacter->Col)));
    OnUpdateTempString.Invoke();
}

void CharacterGrid::ClearTempString() {
    CurrentSelection.clear();
    OnUpdateTempString.Invoke();
}

void CharacterGrid::OnPointerDown(Vec2 screenPoint) {
    if (!BoardActive()) return;
    OnUserTouchDown.Invoke();
    CharacterGridItem* cell = CellAt(screenPoint);
    if (cell == nullptr) return;
    isSelecting = true;
    startCharacter = lastEndCharacter = cell;
    selectingHighlight->SetColor(AssignHighlighColor());
    selectingHighlight->SetActive(true);
    selectingHighlight->SetAsLastSibling();
    FollowFinger(screenPoint);
    UpdateTempString();
}

void CharacterGrid::OnDrag(Vec2 screenPoint) {
    if (!BoardActive()) return;
    OnUserTouchUpdate.Invoke();
    FollowFinger(screenPoint);
    // CurrentSelection still holds the text of the previous event here: a newly reached
    // selection is checked at the latest one drag event after it was reached.
    if (LasttSelection != CurrentSelection) {
        LasttSelection = CurrentSelection;
        CheckWord();
    }
    UpdateTempString();
}

void CharacterGrid::OnPointerUp(Vec2 /*screenPoint*/) {
    if (startCharacter != nullptr && lastEndCharacter != nullptr && BoardActive()) {
        const bool found = CheckWord();
        OnUserTouchUp.Invoke();
        if (!found && puzzle_ != nullptr) puzzle_->WrongWordSelected();
    } else if (!CurrentSelection.empty()) {
        // The board stopped being playable mid-selection: the letters must not stay on show.
        ClearTempString();
    }
    EndSelection();
}

void CharacterGrid::EndSelection() {
    startCharacter = nullptr;
    isSelecting = false;
    if (selectingHighlight != nullptr) selectingHighlight->SetActive(false);
}

bool CharacterGrid::CheckWord() {
    if (startCharacter == nullptr || lastEndCharacter == nullptr || !BoardActive()) return false;
    ClearTempString();
    const Position start(startCharacter->Row, startCharacter->Col);
    const Position end(lastEndCharacter->Row, lastEndCharacter->Col);
    const auto word = puzzle_->OnWordSelected(start, end);
    if (!word) return false;
    // Finding the word may have completed the board and cleared the grid already.
    if (startCharacter == nullptr) return true;
    HighlightWord(start, end, true);
    customColorindex += 1;
    ShowFloatingText(*word);
    EndSelection();
    return true;
}

void CharacterGrid::ShowFloatingText(const std::u16string& word) {
    if (gridOverlayContainer == nullptr) return;
    auto* label =
        gridOverlayContainer->Create<engine::ui::Text>("FoundWordText", PuzzleText::ToUtf8(word));
    label->SetFont(letterFont);
    label->SetFontSize(static_cast<float>(letterFontSize));
    label->SetRaycastTarget(false);
    label->SetScale(currentScale);
    label->SetColor(selectingHighlight->GetColor());
    label->SetAnchor({0.0f, 0.0f});
    label->SetPivot({0.5f, 0.5f});
    label->SetSizeDelta(label->PreferredSize());
    const Vec2 a = layout.CellCenter(startCharacter->Row, startCharacter->Col);
    const Vec2 b = layout.CellCenter(lastEndCharacter->Row, lastEndCharacter->Col);
    const Vec2 middle = (a + b) * 0.5f;
    label->SetAnchoredPosition(middle);
    auto& tweens = GetEngine().Tweens();
    tweens.MoveY(label, middle.y - kFloatRise, kFloatSeconds).SetEase(engine::ui::Ease::Linear);
    engine::ui::Ref<engine::ui::Text> handle(label);
    tweens.Fade(label, 0.0f, kFloatSeconds).SetEase(engine::ui::Ease::Linear).OnComplete([handle] {
        if (auto* text = handle.Get()) text->Destroy();
    });
}

}  // namespace WordSearch

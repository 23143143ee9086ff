/*
 * Leaderboard rows go from a vector into a recycling list view. InitScroller copies the scores,
 * ranks them, attaches this object as the data source and reloads; the list then asks for views
 * through CreateRowView and fills them through BindRow. The list is held by a Ref, and its uses
 * are checked, so it may go away first.
 */
#include "game/screens/LBScrollerController.h"

#include "online/DatabaseManager.h"

namespace Zalvo {

LBScrollerController::LBScrollerController(engine::ui::ListView& list,
                                           const engine::ui::Theme& theme, BoardRowContext rows)
    : list_(&list), theme_(theme), rows_(std::move(rows)) {
    // Points into this object, so the flags must live as long as the row views that use them.
    rows_.flags = &flags_;
}

LBScrollerController::~LBScrollerController() {
    // A list that outlives the controller must not keep a pointer to it as its source.
    if (auto* list = list_.Get())
        list->SetDataSource(static_cast<engine::ui::ListDataSource*>(nullptr));
}

void LBScrollerController::InitScroller(const std::vector<LeaderboardModels::TopScore>& scores) {
    scores_.clear();
    scores_ = scores;
    // Set before SetRanks, which compares each row with it.
    rows_.playerId = DatabaseManager::PlayerId();
    SetRanks();
    if (auto* list = list_.Get()) {
        if (list->DataSource() != this) list->SetDataSource(this);
        ReloadData();
    }
    // 15 rows stay where they are; 16 start the delayed jump.
    if (static_cast<int>(scores_.size()) > kJumpAbove)
        Invoke(kJumpDelay, [this] { JumpToMyIndex(); });
}

void LBScrollerController::SetRanks() {
    FoundMe = false;
    for (size_t i = 0; i < scores_.size(); ++i) {
        // Rank follows the order received, with no sorting here: index 0 becomes rank 1, and equal
        // scores get different ranks.
        scores_[i].Ranking = static_cast<int>(i) + 1;
        // The last row of the player's account is theirs.
        if (!rows_.playerId.empty() && scores_[i].userID == rows_.playerId) {
            MyIndex = static_cast<int>(i);
            FoundMe = true;
        }
    }
}

void LBScrollerController::JumpToMyIndex() {
    auto* list = list_.Get();
    if (list == nullptr || scores_.empty()) return;
    // An index outside the current rows falls back to the first row.
    const int row = MyIndex >= 0 && MyIndex < RowCount() ? MyIndex : 0;
    list->JumpToRow(row, 0.5f);
}

void LBScrollerController::JumpToTop() {
    if (auto* list = list_.Get()) list->JumpToRow(0, 0.0f);
}

void LBScrollerController::ReloadData() {
    if (auto* list = list_.Get()) list->ReloadData();
}

UIBoardDisplayComponent* LBScrollerController::RowView(int row) const {
    auto* list = list_.Get();
    return list != nullptr ? dynamic_cast<UIBoardDisplayComponent*>(list->ViewForRow(row))
                           : nullptr;
}

// One kind of view serves all rows, so the kind is ignored; what differs from row to row comes in
// BindRow.
std::unique_ptr<engine::ui::Element> LBScrollerController::CreateRowView(int /*kind*/) {
    return std::make_unique<UIBoardDisplayComponent>(theme_, rows_);
}

void LBScrollerController::BindRow(int row, engine::ui::Element& view) {
    if (row < 0 || row >= RowCount()) return;
    auto* display = dynamic_cast<UIBoardDisplayComponent*>(&view);
    if (display == nullptr) return;
    display->InitComponent(scores_[row], IsTime);
}

}  // namespace Zalvo

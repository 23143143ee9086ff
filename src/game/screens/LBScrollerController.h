#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Element.h"
#include "engine/ui/ListView.h"
#include "game/screens/UIBoardDisplayComponent.h"
#include "game/screens/UIDatabaseCountryFlags.h"
#include "online/TopScore.h"

namespace engine::ui {
class Theme;
}

namespace Zalvo {

// The board's list: numbers the rows, finds the player's own row and feeds the virtualised list
// view, which makes views only for the rows in sight.
class LBScrollerController : public engine::Component, public engine::ui::ListDataSource {
  public:
    static constexpr float kRowHeight = 185.0f;
    // With more rows than this the list goes to the player's row by itself.
    static constexpr int kJumpAbove = 15;
    static constexpr double kJumpDelay = 0.1;

    LBScrollerController(engine::ui::ListView& list, const engine::ui::Theme& theme,
                         BoardRowContext rows);
    ~LBScrollerController() override;

    void InitScroller(const std::vector<LeaderboardModels::TopScore>& scores);
    void SetRanks();
    void JumpToMyIndex();
    void JumpToTop();
    void ReloadData();
    // The number of other players that may be shown with a badge (a remote value that can
    // arrive after the screen was built).
    void SetFakeVipUsers(int count) { rows_.fakeVipUsers = count; }

    int MyIndex = 0;
    bool IsTime = false;
    // Whether the player's own row was found in the rows shown.
    bool FoundMe = false;

    const std::vector<LeaderboardModels::TopScore>& Rows() const { return scores_; }
    engine::ui::ListView* List() const { return list_.Get(); }
    // The view showing a row, when it is in sight.
    UIBoardDisplayComponent* RowView(int row) const;

    int RowCount() const override { return static_cast<int>(scores_.size()); }
    float RowHeight(int) const override { return kRowHeight; }
    std::unique_ptr<engine::ui::Element> CreateRowView(int kind) override;
    void BindRow(int row, engine::ui::Element& view) override;

  private:
    engine::ui::Ref<engine::ui::ListView> list_;
    const engine::ui::Theme& theme_;
    BoardRowContext rows_;
    UIDatabaseCountryFlags flags_ = UIDatabaseCountryFlags::Shipped();
    std::vector<LeaderboardModels::TopScore> scores_;
};

}  // namespace Zalvo

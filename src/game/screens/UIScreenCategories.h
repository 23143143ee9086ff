#pragma once

#include <memory>

#include "engine/core/Scheduler.h"
#include "engine/ui/Element.h"
#include "engine/ui/ListView.h"
#include "game/screens/CategoryActions.h"

namespace Zalvo {
class ScreenContext;
}

namespace WordSearch {

class UICategoryElement;

// The category list: one tile per category of the shared list, in its current order, in a
// virtualised vertical list.
class UIScreenCategories : public engine::ui::Element {
  public:
    static constexpr float kCellHeight = 510.0f;

    // The context goes to every tile and runs the list's retries.
    explicit UIScreenCategories(Zalvo::ScreenContext& context);
    ~UIScreenCategories() override;

    // What the list and its tiles ask of the game (set before Init).
    void SetActions(std::shared_ptr<CategoryActions> actions) { actions_ = std::move(actions); }

    // Connects the list to the shared categories; until they are published it tries again every
    // second.
    void Init();
    bool IsInitialized() const { return initialized_; }

    // The screen is being shown: report it, re-order the categories, reload and scroll to the
    // selected category.
    void OnShowing();
    void ReloadData();

    // A locked selected category is replaced by the first category of the current order.
    static void CheckForGoodCategory();

    engine::ui::ListView* List() const { return list_; }
    // The tile showing a row, or null when that row is not visible.
    UICategoryElement* TileForRow(int row) const;

  private:
    class Source;
    void JumpToSelected();

    engine::ui::ListView* list_ = nullptr;
    std::shared_ptr<Zalvo::ScreenContext> context_;
    std::unique_ptr<Source> source_;
    std::shared_ptr<CategoryActions> actions_;
    bool initialized_ = false;
    engine::DelayedCallId retry_ = 0;
};

}  // namespace WordSearch

/*
 * Shows the shared category list of CategoryController in a recycling ListView, through a nested
 * data source that creates and fills the tiles. Init connects the source once the categories exist
 * and otherwise retries through the scheduler; OnShowing then sorts, reloads and scrolls, in that
 * order.
 */
#include "game/screens/UIScreenCategories.h"

#include "content/CategoryController.h"
#include "engine/Engine.h"
#include "game/screens/UICategoryElement.h"
#include "profile/Analytics.h"
#include "ui/ScreenContext.h"

namespace WordSearch {

// Reads CategoryInfos() afresh in each call and keeps no copy, so after a re-order the same row
// number can mean another category and the list has to be reloaded.
class UIScreenCategories::Source : public engine::ui::ListDataSource {
  public:
    Source(std::shared_ptr<Zalvo::ScreenContext> context, std::shared_ptr<CategoryActions> actions)
        : context_(std::move(context)), actions_(std::move(actions)) {}
    int RowCount() const override {
        const auto& list = CategoryController::CategoryInfos();
        return list ? static_cast<int>(list->size()) : 0;
    }
    float RowHeight(int) const override { return kCellHeight; }
    std::unique_ptr<engine::ui::Element> CreateRowView(int) override {
        auto tile = std::make_unique<UICategoryElement>(*context_);
        tile->SetActions(actions_);
        return tile;
    }
    void BindRow(int row, engine::ui::Element& view) override {
        const auto& list = CategoryController::CategoryInfos();
        // A row can be out of range if the list changed since RowCount was asked. The cast below
        // relies on CreateRowView making nothing but UICategoryElement.
        if (!list || row < 0 || row >= static_cast<int>(list->size())) return;
        static_cast<UICategoryElement&>(view).SetData((*list)[static_cast<size_t>(row)]);
    }

  private:
    std::shared_ptr<Zalvo::ScreenContext> context_;
    std::shared_ptr<CategoryActions> actions_;
};

UIScreenCategories::UIScreenCategories(Zalvo::ScreenContext& context)
    : Element("UIScreenCategories"), context_(context.Share()) {
    list_ = Create<engine::ui::ListView>("CategoryList");
    list_->Stretch();
}

UIScreenCategories::~UIScreenCategories() {
    // The waiting call would otherwise stay in the scheduler after this element is gone.
    if (retry_ != 0) context_->Engine().GetScheduler().Cancel(retry_);
    // The list must not outlive its source's owner holding a dangling source.
    if (list_) list_->SetDataSource(static_cast<engine::ui::ListDataSource*>(nullptr));
}

void UIScreenCategories::Init() {
    if (initialized_) return;
    if (!CategoryController::CategoryInfos()) {
        if (retry_ != 0) return;  // a retry is already waiting
        auto self = Handle();
        retry_ = context_->Engine().GetScheduler().DelayedCall(1.0, [this, self] {
            if (!self) return;
            // Cleared before Init, which returns early while an id is set and could then never
            // schedule the next try.
            retry_ = 0;
            Init();
        });
        return;
    }
    initialized_ = true;
    // The source copies the actions_ pointer here, so a later SetActions does not reach its tiles.
    source_ = std::make_unique<Source>(context_, actions_);
    list_->SetDataSource(source_.get());
    list_->RefreshLayout();
}

void UIScreenCategories::OnShowing() {
    if (actions_) actions_->Reports().SetCurrentScreen("UICategorySelector");
    Init();
    // Sorting comes before the reload and the jump, because both work with row positions in the
    // new order.
    CategoryController::OrderCategories();
    ReloadData();
    JumpToSelected();
}

void UIScreenCategories::ReloadData() {
    if (!initialized_) return;
    list_->ReloadData();
    list_->RefreshLayout();
}

void UIScreenCategories::JumpToSelected() {
    const auto& list = CategoryController::CategoryInfos();
    const int selected = CategoryController::SelectedCategory();
    // An id of -1 means that no category is selected, so the scroll position is left alone.
    if (!initialized_ || !list || selected == -1) return;
    for (size_t row = 0; row < list->size(); ++row) {
        if ((*list)[row]->categoryID == selected) {
            list_->JumpToRow(static_cast<int>(row), 0.0f);
            list_->RefreshLayout();
            return;
        }
    }
}

void UIScreenCategories::CheckForGoodCategory() {
    const auto& list = CategoryController::CategoryInfos();
    if (!list || list->empty()) return;
    // An id without a category gives null here and is left unchanged; only a known, locked one is
    // replaced.
    auto selected = CategoryController::GetCategoryInfo(CategoryController::SelectedCategory());
    if (selected && !CategoryController::IsCategoryUnlocked(selected->categoryKey()))
        CategoryController::SelectedCategory() = list->front()->categoryID;
}

UICategoryElement* UIScreenCategories::TileForRow(int row) const {
    return dynamic_cast<UICategoryElement*>(list_->ViewForRow(row));
}

}  // namespace WordSearch

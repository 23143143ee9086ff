/*
 * Feeds a recycling list with theme tiles. InitScroller copies the catalogue into data and reloads
 * the list, which calls back for views and binds them to rows; tiles_ remembers which component
 * belongs to which view.
 */
#include "game/screens/UIScreenThemeScrollerC.h"

#include "game/screens/ThemeItemComponent.h"
#include "profile/BackgroundDatabase.h"
#include "profile/BackgroundGlobal.h"

namespace Lexmill {

UIScreenThemeScrollerC::UIScreenThemeScrollerC(const BackgroundDatabase* database,
                                               engine::ui::ListView* list, TileMaker makeTile)
    : Database(database), List(list), makeTile_(std::move(makeTile)) {}

void UIScreenThemeScrollerC::InitScroller() {
    data.clear();
    // Without a database the list is reloaded with no rows.
    if (Database != nullptr) data = Database->Entries();
    engine::ui::ListView* list = List.Get();
    if (list == nullptr) return;
    if (list->DataSource() != this) list->SetDataSource(this);
    list->ReloadData();
    // Comes after the reload, so the list already knows the rows it is asked to jump to.
    JumpToCurrent();
}

void UIScreenThemeScrollerC::JumpToCurrent() {
    engine::ui::ListView* list = List.Get();
    if (list == nullptr) return;
    const std::string equipped = BackgroundGlobal::EquippedTheme();
    for (int row = 0; row < RowCount(); ++row) {
        // If no entry matches, the scroll position stays as it is.
        if (data[static_cast<size_t>(row)].ID != equipped) continue;
        list->JumpToRow(row);
        return;
    }
}

void UIScreenThemeScrollerC::Clear() {
    data.clear();
    // A list that has since been given another data source is left alone.
    if (engine::ui::ListView* list = List.Get(); list != nullptr && list->DataSource() == this)
        list->ReloadData();
}

std::unique_ptr<engine::ui::Element> UIScreenThemeScrollerC::CreateRowView(int /*kind*/) {
    auto view = std::make_unique<engine::ui::Element>("ThemeTile");
    if (makeTile_) {
        // A view without a tile is not recorded, and BindRow then skips it.
        if (ThemeItemComponent* tile = makeTile_(*view)) tiles_[view.get()] = tile;
    }
    return view;
}

void UIScreenThemeScrollerC::BindRow(int row, engine::ui::Element& view) {
    const auto found = tiles_.find(&view);
    if (found == tiles_.end() || row < 0 || row >= RowCount()) return;
    if (ThemeItemComponent* tile = found->second.Get())
        tile->Initialize(data[static_cast<size_t>(row)].ID);
}

ThemeItemComponent* UIScreenThemeScrollerC::TileForRow(int row) const {
    engine::ui::ListView* list = List.Get();
    const engine::ui::Element* view = list != nullptr ? list->ViewForRow(row) : nullptr;
    // A row out of view gives a null key, which tiles_ does not hold.
    const auto found = tiles_.find(view);
    return found != tiles_.end() ? found->second.Get() : nullptr;
}

}  // namespace Lexmill

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/ComponentRef.h"
#include "engine/ui/ListView.h"
#include "game/screens/ThemeItemComponent.h"
#include "profile/BackgroundIndo.h"

namespace Lexmill {

class BackgroundDatabase;

// The theme shop's rows: one tile, 440 units tall, per catalogue entry, in catalogue order. The
// list makes only the tiles it shows and binds them to the entries scrolled to; `makeTile` puts
// a tile's component on each view the list makes.
class UIScreenThemeScrollerC : public engine::ui::ListDataSource {
  public:
    static constexpr float kTileHeight = 440.0f;
    using TileMaker = std::function<ThemeItemComponent*(engine::ui::Element& view)>;

    UIScreenThemeScrollerC(const BackgroundDatabase* database, engine::ui::ListView* list,
                           TileMaker makeTile);

    const BackgroundDatabase* Database = nullptr;
    engine::ui::Ref<engine::ui::ListView> List;
    std::vector<BackgroundIndo> data;

    // Fills the list from the catalogue and scrolls to the equipped theme.
    void InitScroller();
    // Scrolls at once to the equipped theme (when the catalogue has it).
    void JumpToCurrent();
    // Empties the list (the shop is closed).
    void Clear();
    // The tile showing a row, or null when the row is not in view.
    ThemeItemComponent* TileForRow(int row) const;

    int RowCount() const override { return static_cast<int>(data.size()); }
    float RowHeight(int) const override { return kTileHeight; }
    std::unique_ptr<engine::ui::Element> CreateRowView(int kind) override;
    void BindRow(int row, engine::ui::Element& view) override;

  private:
    TileMaker makeTile_;
    std::map<const engine::ui::Element*, engine::ComponentRef<ThemeItemComponent>> tiles_;
};

}  // namespace Lexmill

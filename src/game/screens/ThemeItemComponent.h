#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"

namespace Zalvo {
class ScreenContext;
}

namespace Lexmill {

class BackgroundDatabase;

// One tile of the theme shop: the theme's picture and name, and under them its state: "Selected"
// for the equipped theme, "Owned" for another one the player has, else its price beside a coin
// (in the theme's danger colour while the coins are short). Pressing the tile buys the theme and
// equips it, or equips one already owned; too few coins open the shop instead. The tile checks
// its state every 0.25 s and prices itself again after any theme is bought.
class ThemeItemComponent : public engine::Component {
  public:
    static constexpr double kCheckSeconds = 0.25;
    static constexpr const char* kCoins = "i_coins";

    // Builds the tile's elements into `view` (a row of the shop's list).
    ThemeItemComponent(Zalvo::ScreenContext& context, const BackgroundDatabase* database,
                       engine::ui::Element& view);

    engine::ui::Ref<engine::ui::Image> Preview;
    const BackgroundDatabase* Database = nullptr;
    std::string inventoryID;
    std::string equipslot = "Theme";
    engine::ui::Ref<engine::ui::LocalizedText> SelectedText;
    engine::ui::Ref<engine::ui::Image> cashIcon;
    engine::ui::Ref<engine::ui::LocalizedText> NameText;
    engine::ui::Ref<engine::ui::Button> TileButton;

    void Initialize(const std::string& id);
    void CheckSelected();
    void UpdatePrice();
    void OnPurchase();
    void OnSetAsCurrent();
    // The price of the next theme bought, as it is now.
    int Price() const;
    bool Owned() const;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine CheckRoutine();
    void RestartChecks();

    std::shared_ptr<Zalvo::ScreenContext> context_;
    engine::Subscription purchased_;
    engine::RoutineId checks_ = 0;
};

}  // namespace Lexmill

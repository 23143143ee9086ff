#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Types.h"

namespace Zalvo {

class Inventory;

// A row of slots that fills with the player's amount of one item (runes by default): every slot
// below the amount is lit, one after another, and a full row (MaxAmount) raises Completed and
// takes MaxAmount of the item back. It watches the profile while it is active, so a change made
// elsewhere shows by itself.
class UIUnlockByAmount : public engine::Component {
  public:
    // Seconds: between looks at the profile, before the slots refresh, between two slots, and
    // from the refresh to the check for a full row.
    static constexpr double kPollSeconds = 0.1;
    static constexpr double kRefreshDelay = 0.5;
    static constexpr double kSlotSeconds = 0.25;
    static constexpr double kCompleteDelay = 1.75;

    explicit UIUnlockByAmount(Inventory& inventory);

    std::vector<engine::ui::Ref<engine::ui::Image>> slots;
    // The pictures of the consumable items, by catalogue id (coin, key, hint, rune, star, gem).
    std::vector<std::string> Database;
    int DatabaseID = 3;
    std::string InventoryID = "i_rune";
    int MaxAmount = 6;
    engine::Event<> ResetItem;
    engine::Event<> Completed;
    int UserID = 0;
    engine::ui::Color ColorEnabled = engine::ui::Color::White();
    engine::ui::Color ColorDisabled{1.0f, 1.0f, 1.0f, 0.25f};
    // The amount last shown.
    int amount = 0;

    void StartChecks();
    // Every slot back to the disabled colour.
    void UpdateSlots();
    void ResetEvent();
    void CheckComplete();
    void Complete();
    // The slots are being lit (between a change and the check that follows it).
    bool Refreshing() const { return refreshing_; }

  protected:
    void Start() override;

  private:
    engine::Routine Checks();
    engine::Routine Refresh();

    Inventory& inventory_;
    engine::RoutineId checks_ = 0;
    bool refreshing_ = false;
};

}  // namespace Zalvo

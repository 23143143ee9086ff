/*
 * Polls the inventory for one item and lights slots to match the amount. StartChecks runs the
 * Checks loop, which awaits Refresh after each change, so that loop reads no new amount while
 * slots are being lit. Refresh ends in CheckComplete, and a full row goes on to Complete. Start
 * only dims the slots; polling begins with StartChecks.
 */
#include "ui/UIUnlockByAmount.h"

#include <algorithm>

#include "ui/ItemIcon.h"
#include "ui/ScreenContext.h"

namespace Zalvo {

UIUnlockByAmount::UIUnlockByAmount(Inventory& inventory)
    : Database{ItemIcon::kCoin, ItemIcon::kKey,  ItemIcon::kHint,
               ItemIcon::kRune, ItemIcon::kStar, ItemIcon::kGem},
      inventory_(inventory) {}

void UIUnlockByAmount::Start() {
    UpdateSlots();
}

void UIUnlockByAmount::UpdateSlots() {
    for (auto& slot : slots)
        if (engine::ui::Image* image = slot.Get()) image->SetColor(ColorDisabled);
}

void UIUnlockByAmount::StartChecks() {
    // Stops the earlier loop first, so two never poll side by side.
    if (checks_ != 0) StopRoutine(checks_);
    checks_ = StartRoutine(Checks());
}

engine::Routine UIUnlockByAmount::Checks() {
    // A negative amount (an old fault) counts as none.
    if (inventory_.Amount(InventoryID) < 0)
        inventory_.Add(-inventory_.Amount(InventoryID), InventoryID);
    while (true) {
        co_await engine::Wait::Seconds(kPollSeconds);
        const int now = inventory_.Amount(InventoryID);
        // Comparing with the amount last shown also picks up what is left after a completion,
        // since Complete sets that to 0.
        if (now == amount || refreshing_) continue;
        amount = now;
        co_await Refresh();
    }
}

engine::Routine UIUnlockByAmount::Refresh() {
    refreshing_ = true;
    co_await engine::Wait::Seconds(kRefreshDelay);
    const bool known = DatabaseID >= 0 && DatabaseID < static_cast<int>(Database.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        engine::ui::Image* image = slots[i].Get();
        if (image == nullptr) continue;
        if (known) image->SetPicture(Database[static_cast<size_t>(DatabaseID)]);
        // Slots are only lit here, never dimmed; UpdateSlots does that.
        if (static_cast<int>(i) < amount) image->SetColor(ColorEnabled);
        co_await engine::Wait::Seconds(kSlotSeconds);
    }
    co_await engine::Wait::Seconds(kCompleteDelay);
    refreshing_ = false;
    CheckComplete();
}

void UIUnlockByAmount::CheckComplete() {
    if (amount >= MaxAmount) Complete();
}

void UIUnlockByAmount::Complete() {
    // Handlers run while the inventory still holds the full amount. The amount is read after them,
    // and the min keeps the subtraction from going below zero if they spent some. Holding 8 with
    // MaxAmount 6 leaves 2, which the next poll shows as a new change.
    Completed.Invoke();
    const int held = inventory_.Amount(InventoryID);
    inventory_.Add(-std::min(held, MaxAmount), InventoryID);
    amount = 0;
}

void UIUnlockByAmount::ResetEvent() {
    ResetItem.Invoke();
}

}  // namespace Zalvo

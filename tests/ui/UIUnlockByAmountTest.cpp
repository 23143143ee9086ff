/*
 * Runs a six-slot display against the profile's rune amount through three stages: a negative
 * amount, a partly filled row and more than a full row. Each stage sets the amount, advances game
 * time long enough for the display to catch up, then checks slot colours, the completion count and
 * what is left in the profile.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "profile/UserController.h"
#include "ui/ItemIcon.h"
#include "ui/ScreenContext.h"
#include "ui/UIUnlockByAmount.h"

namespace Zalvo {
namespace {

using engine::testing::TestEngine;

// The slot row follows the profile's runes: a change lights the slots below the amount one by
// one, and a full row raises Completed and takes a row's worth back.
TEST(UIUnlockByAmount, LightsTheSlotsOfTheAmountAndSpendsAFullRow) {
    engine::testing::TestEngineOptions options;
    // A power of two is exact in binary, so frame times add up without rounding drift; 0.25 s is
    // exactly 16 frames.
    options.frameTime = 1.0 / 64.0;
    TestEngine t(options);
    UserController::Init();
    UserController::SetItemAmount(-3, 0, "i_rune");
    Inventory inventory;
    auto* display = t->AddComponent<UIUnlockByAmount>("Runes", inventory);
    for (int i = 0; i < 6; ++i)
        display->slots.emplace_back(t->Canvas().Create<engine::ui::Image>("Slot"));
    int completed = 0;
    auto token = display->Completed.Subscribe([&completed] { ++completed; });
    display->StartChecks();
    t.Step(2);
    EXPECT_EQ(UserController::GetItemAmount(0, "i_rune"), 0) << "a negative amount is none";
    EXPECT_EQ(display->slots[0].Get()->GetColor(), display->ColorDisabled);

    UserController::SetItemAmount(2, 0, "i_rune");
    // The last term allows 0.25 s for each slot to light. Amount 2 lights indexes 0 and 1, so
    // index 2 is the first one still disabled.
    t.Advance(0.1 + 0.5 + 0.25 * 2);
    EXPECT_EQ(display->amount, 2);
    EXPECT_EQ(display->slots[1].Get()->GetColor(), display->ColorEnabled);
    EXPECT_EQ(display->slots[2].Get()->GetColor(), display->ColorDisabled);
    EXPECT_EQ(display->slots[0].Get()->Picture(), ItemIcon::kRune);
    t.Advance(3.0);
    EXPECT_EQ(completed, 0);

    UserController::SetItemAmount(7, 0, "i_rune");
    // 4.35 s in all, with time for six slots and then for the row to be spent: 7 - 6 leaves 1.
    t.Advance(0.1 + 0.5 + 0.25 * 6 + 1.75 + 0.5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(UserController::GetItemAmount(0, "i_rune"), 1) << "one row of six taken";
    EXPECT_EQ(display->amount, 1) << "the rune beyond the row shows next";
}

}  // namespace
}  // namespace Zalvo

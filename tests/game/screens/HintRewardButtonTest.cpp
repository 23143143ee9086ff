/*
 * Runs a hint reward button through reset, press, effect and a second reset, once for each row of
 * a table. Every row gets a fresh engine, a hint balance of zero and its own "VIP" amount, so the
 * balance read after the presses is exactly what the button paid.
 */
#include <gtest/gtest.h>

#include "ScreenContextRig.h"
#include "TestEngine.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/ui/Canvas.h"
#include "game/screens/HintRewardButton.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/UserController.h"

namespace Lexmill {
namespace {

using engine::testing::TestEngine;
using Zalvo::UserController;

int Hints() {
    return UserController::GetItemAmount(0, HintRewardButton::kHints);
}

TEST(HintRewardButton, GrantsItsAmountOnceUntilReset) {
    // A positive override is granted as it is. Zero or less falls back to the remote amount, which
    // this test leaves unset and expects to be 2, and "VIP" 1 doubles that: 2 * 2 = 4.
    struct Case {
        const char* name;
        int overrideAmount;
        int vip;
        int granted;
    } cases[] = {
        {"remote default", 0, 0, 2},
        {"negative override means the default", -4, 0, 2},
        {"override", 5, 0, 5},
        {"subscriber default doubles", 0, 1, 4},
        {"a single hint reads singular", 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        UserController::Init();
        UserController::SetItemAmount(0, 0, HintRewardButton::kHints);
        UserController::SetItemAmount(c.vip, 0, "VIP");
        // Set for every row, so the rows with "VIP" 0 also show that the multiplier stays out of
        // their amount.
        FirebaseRemoteSettings::Values().VIPMult = 2;
        ASSERT_TRUE(t->Localization().Load(
            "Key\ten\nCount.Hints.one\t+{0} Hint\nCount.Hints.other\t+{0} Hints\n"));
        testing::ScreenContextRig rig(*t);
        auto* reward = t->Canvas().Create<HintRewardButton>(*rig);
        reward->overrideAmount = c.overrideAmount;
        reward->ResetObject();
        EXPECT_EQ(reward->amount(), c.granted);
        EXPECT_EQ(reward->amountText->GetText(),
                  "+" + std::to_string(c.granted) + (c.granted == 1 ? " Hint" : " Hints"));
        EXPECT_TRUE(reward->inactiveContainer->ActiveSelf());
        EXPECT_FALSE(reward->activateContainer->ActiveSelf());

        // No frame runs between these presses, so the button has to lock within the first one.
        // With the override of 5 the balance must be 5, not 10 or 15.
        reward->button->Click();
        reward->button->Click();
        reward->OnClick();  // called directly too: still one use
        EXPECT_EQ(Hints(), c.granted);
        EXPECT_FALSE(reward->button->Interactable());
        EXPECT_TRUE(reward->activateContainer->ActiveSelf());
        EXPECT_FALSE(reward->inactiveContainer->ActiveSelf());
        ASSERT_NE(reward->Effect(), nullptr);
        EXPECT_EQ(reward->Effect()->GetText(), "+" + std::to_string(c.granted));

        // The effect floats up and fades away.
        t.Advance(HintRewardButton::kEffectSeconds + 0.1);
        EXPECT_FALSE(reward->Effect()->ActiveSelf());
        // Up is negative y here.
        EXPECT_FLOAT_EQ(reward->Effect()->AnchoredPosition().y, -HintRewardButton::kEffectRise);

        reward->ResetObject();
        EXPECT_TRUE(reward->button->Interactable());
        EXPECT_TRUE(reward->inactiveContainer->ActiveSelf());
        reward->button->Click();
        // The balance was not cleared in between, hence twice the amount.
        EXPECT_EQ(Hints(), 2 * c.granted) << "usable again after the reset";
    }
}

}  // namespace
}  // namespace Lexmill

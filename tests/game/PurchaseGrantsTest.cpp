/*
 * Checks the two ways PurchaseGrants hands out goods: the daily reward, which is returned as a
 * list and examined statistically, and store purchases, which are paid straight into the profile.
 * A purchase travels from IAPController into the store's pending list, and GrantPending pays it,
 * reports its analytics event and takes it off that list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/core/Random.h"
#include "game/PurchaseGrants.h"
#include "monetization/IAPController.h"
#include "profile/UserController.h"

namespace Lexmill {
namespace {

using Zalvo::UserController;

int Item(const char* name) {
    return UserController::GetItemAmount(0, name);
}

// Sums every coin entry, so it makes no difference whether a bonus is a separate entry or part of
// the first: 100 and 50 count the same as 150.
int CoinsOf(const std::vector<RewardItem>& rewards) {
    int coins = 0;
    for (const RewardItem& r : rewards)
        if (r.Type == "i_coins") coins += r.Amount;
    return coins;
}

// Over many claims with a seeded draw: never less than 100 coins, 2 hints and 25 score, and
// 150 coins in about half of them.
TEST(PurchaseGrants, DailyRewardHoldsItsMinimumAndOneHundredFiftyCoinsHalfTheTime) {
    engine::testing::TestEngine t;
    engine::Random& random = t->GetRandom();
    const int claims = 4000;
    int rich = 0;
    for (int i = 0; i < claims; ++i) {
        // The draw is passed in, so the seeded engine generator alone decides the outcome and the
        // run can be repeated.
        const auto rewards = PurchaseGrants::DailyReward(random.Value());
        const int coins = CoinsOf(rewards);
        ASSERT_TRUE(coins == 100 || coins == 150) << "claim " << i << ": " << coins;
        int hints = 0, score = 0;
        for (const RewardItem& r : rewards) {
            if (r.Type == "i_sight") hints += r.Amount;
            if (r.Type == Chests::kTopScore) score += r.Amount;
        }
        ASSERT_EQ(hints, 2) << "claim " << i;
        ASSERT_EQ(score, 25) << "claim " << i;
        if (coins == 150) ++rich;
    }
    // With 4000 claims the share's standard deviation is about 0.008, so 0.04 allows five of them:
    // wide enough for chance, narrow enough to notice changed odds.
    EXPECT_NEAR(static_cast<double>(rich) / claims, 0.5, 0.04);
}

// A shop purchase pays in full at once (its profile effects and every item) and is finished in
// the store; the marks are shown only. Granting again pays nothing more.
TEST(PurchaseGrants, EachPendingPurchaseIsPaidOnceWithItsEffects) {
    struct Case {
        const char* product;
        int coins, hints, keys, allUnlocked, vip;
        const char* event;
    } cases[] = {
        {"tier1", 0, 1, 0, 0, 0, "CompleteBuy_T1"},
        {"tier5", 500, 15, 1, 0, 0, "CompleteBuy_T5"},
        {"tier20", 10000, 100, 5, 0, 0, "CompleteBuy_T20"},
        {"tier50", 50000, 500, 0, 1, 0, "CompleteBuy_T50"},
        {"tierspecial", 250, 0, 0, 1, 0, "PurchasedSpecial"},
        {"vip", 0, 0, 0, 0, 1, "CompleteBuy_Subscription"},
    };
    for (const Case& c : cases) {
        // A new engine for each product, so that no purchase is left pending from the case before.
        engine::testing::TestEngine t;
        UserController::Init();
        // A new profile may start with some items; from zero, the amounts below are exactly what
        // the purchase paid.
        for (const char* item : {"i_coins", "i_sight", "i_keys", "NOADS", "ALLUNLOCKED", "VIP"})
            UserController::SetItemAmount(0, 0, item);
        auto& store = *t.Platform().store;
        Zalvo::IAPController::Init();
        t.Step();
        Zalvo::IAPController::PurchaseProduct(c.product);
        // The purchase is looked for in the pending list only after a frame has run.
        t.Step();
        ASSERT_EQ(store.pending.size(), 1u) << c.product;

        const auto granted = PurchaseGrants::GrantPending();
        ASSERT_EQ(granted.size(), 1u) << c.product;
        EXPECT_EQ(granted[0].event, c.event) << c.product;
        EXPECT_EQ(Item("i_coins"), c.coins) << c.product;
        EXPECT_EQ(Item("i_sight"), c.hints) << c.product;
        EXPECT_EQ(Item("i_keys"), c.keys) << c.product;
        // Expected for every product in the table, the smallest tier and the subscription
        // included.
        EXPECT_EQ(Item("NOADS"), 1) << c.product;
        EXPECT_EQ(Item("ALLUNLOCKED"), c.allUnlocked) << c.product;
        EXPECT_EQ(Item("VIP"), c.vip) << c.product;
        EXPECT_TRUE(store.pending.empty()) << c.product;

        // The pending list is what prevents double payment: once it is empty, a second call finds
        // nothing and the coins stay as they were.
        EXPECT_TRUE(PurchaseGrants::GrantPending().empty()) << c.product;
        EXPECT_EQ(Item("i_coins"), c.coins) << c.product;
    }
}

}  // namespace
}  // namespace Lexmill

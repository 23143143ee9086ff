/*
 * Covers chests from both ends: what the two factories put into the reward list, and how Pay books
 * such a list into the profile. The fixture gives every test an initialised profile with the
 * relevant items and the score at zero, so amounts can be compared directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestEngine.h"
#include "engine/core/Random.h"
#include "game/RewardItem.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/UserController.h"

namespace Lexmill {
namespace {

class RewardItemTest : public ::testing::Test {
  protected:
    // Runs after the member t is constructed, so the engine already exists when the profile is
    // initialised.
    void SetUp() override {
        Zalvo::UserController::Init();
        for (const char* item : {"i_keys", "i_sight", "i_coins"})
            Zalvo::UserController::SetItemAmount(0, 0, item);
        Zalvo::UserController::SetScoreAmount(0, 0, "topscore");
    }
    int Item(const char* id) { return Zalvo::UserController::GetItemAmount(0, id); }
    engine::testing::TestEngine t;
};

// Both chests start with their fixed rewards; the 50 bonus coins come on some openings only.
TEST_F(RewardItemTest, ChestsHoldTheirFixedRewardsAndSometimesBonusCoins) {
    // The normal chest's coins are a remote value, so the expectation reads it instead of
    // repeating a number.
    const int coins = FirebaseRemoteSettings::Complete_Chest_Coins();
    struct Case {
        const char* name;
        std::vector<RewardItem> (*make)(engine::Random&);
        std::vector<RewardItem> fixed;
    } cases[] = {
        {"normal", &Chests::Normal, {{"i_coins", coins}, {"i_sight", 2}, {"topscore", 50}}},
        {"diamond", &Chests::Diamond, {{"i_keys", 1}, {"i_sight", 2}, {"topscore", 100}}},
    };
    for (const Case& c : cases) {
        // Each chest gets its own generator with the same seed, so the result does not depend on
        // the order of the cases.
        engine::Random random(7);
        int withBonus = 0;
        for (int i = 0; i < 200; ++i) {
            std::vector<RewardItem> chest = c.make(random);
            // Has to be an ASSERT: with fewer than three rewards, begin() + 3 below would run past
            // the end.
            ASSERT_GE(chest.size(), c.fixed.size()) << c.name;
            EXPECT_EQ(std::vector<RewardItem>(chest.begin(), chest.begin() + 3), c.fixed) << c.name;
            if (chest.size() == 4) {
                EXPECT_EQ(chest[3], (RewardItem{"i_coins", 50})) << c.name;
                ++withBonus;
            } else {
                EXPECT_EQ(chest.size(), 3u) << c.name;
            }
        }
        // Between 60 and 140 of 200 openings brackets an even chance, about 100, and rules out a
        // bonus that always or never comes.
        EXPECT_GT(withBonus, 60) << c.name;
        EXPECT_LT(withBonus, 140) << c.name;
    }
}

// Paying a chest credits every reward: items into the profile, score into "topscore".
TEST_F(RewardItemTest, PayingAChestCreditsEachReward) {
    Chests::Pay({{"i_keys", 1}, {"i_sight", 2}, {"topscore", 100}, {"i_coins", 50}});
    EXPECT_EQ(Item("i_keys"), 1);
    EXPECT_EQ(Item("i_sight"), 2);
    EXPECT_EQ(Item("i_coins"), 50);
    EXPECT_EQ(Zalvo::UserController::GetScoreAmount(0, "topscore"), 100);
    // A second payment adds to the first instead of replacing it: coins 50 + 100 and score 100 +
    // 50 both reach 150.
    Chests::Pay({{"i_coins", 100}, {"topscore", 50}});
    EXPECT_EQ(Item("i_coins"), 150);
    EXPECT_EQ(Zalvo::UserController::GetScoreAmount(0, "topscore"), 150);
}

}  // namespace
}  // namespace Lexmill

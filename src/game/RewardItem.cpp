/*
 * Builds the chests' reward lists and pays rewards into the profile of user 0. The amounts are
 * fixed except for the normal chest's coins, which come from the remote settings.
 */
#include "game/RewardItem.h"

#include "engine/core/Random.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/UserController.h"

namespace Lexmill {

namespace {
// The bonus is an entry of its own, not added to the chest's coins.
void MaybeBonusCoins(engine::Random& random, std::vector<RewardItem>& rewards) {
    if (random.Value() > 0.5f) rewards.push_back({"i_coins", 50});
}
}  // namespace

std::vector<RewardItem> Chests::Normal(engine::Random& random) {
    std::vector<RewardItem> rewards = {
        {"i_coins", FirebaseRemoteSettings::Complete_Chest_Coins()},
        {"i_sight", 2},
        {kTopScore, 50},
    };
    MaybeBonusCoins(random, rewards);
    return rewards;
}

std::vector<RewardItem> Chests::Diamond(engine::Random& random) {
    std::vector<RewardItem> rewards = {{"i_keys", 1}, {"i_sight", 2}, {kTopScore, 100}};
    MaybeBonusCoins(random, rewards);
    return rewards;
}

void Chests::Credit(const RewardItem& reward) {
    const std::string& type = reward.Type;
    // The marks must leave first, or the last branch would pay their amount out as coins.
    if (type == kAllUnlocked || type == kRemoveAds) return;
    if (type == kTopScore) {
        Zalvo::UserController::AddScoreAmount(reward.Amount, 0, kTopScore);
    } else if (type == "i_keys" || type == "i_sight") {
        Zalvo::UserController::AddItemAmount(reward.Amount, 0, type);
    } else {
        Zalvo::UserController::AddItemAmount(reward.Amount, 0, "i_coins");
    }
}

// Saves once after all credits, and also when the list is empty.
void Chests::Pay(const std::vector<RewardItem>& rewards) {
    for (const RewardItem& reward : rewards) Credit(reward);
    Zalvo::UserController::Save();
}

}  // namespace Lexmill

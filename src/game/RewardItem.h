#pragma once

#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace Lexmill {

// One reward of a chest: a profile item ("i_coins", "i_sight", "i_keys") or the top score
// ("topscore"), and how much of it.
struct RewardItem {
    std::string Type;
    int Amount = 0;
    bool operator==(const RewardItem&) const = default;
};

// The chests of the game, made fresh on every opening.
struct Chests {
    static constexpr const char* kTopScore = "topscore";
    // Coins, two hints and 50 score; half the time 50 coins more.
    static std::vector<RewardItem> Normal(engine::Random& random);
    // A key, two hints and 100 score; half the time 50 coins more.
    static std::vector<RewardItem> Diamond(engine::Random& random);
    // Rewards that only say what a purchase granted already: shown, never credited.
    static constexpr const char* kAllUnlocked = "ALLUNLOCKED";
    static constexpr const char* kRemoveAds = "REMOVEADS";
    // Credits one reward to the player's profile: keys, hints and the top score to their own,
    // the purchase marks to nothing, and coins for every other type (an unnamed one too).
    // Does not save.
    static void Credit(const RewardItem& reward);
    // Credits every reward and saves the profile.
    static void Pay(const std::vector<RewardItem>& rewards);
};

}  // namespace Lexmill

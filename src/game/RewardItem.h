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
    // Credits every reward to the player's profile (the score to "topscore") and saves it.
    static void Pay(const std::vector<RewardItem>& rewards);
};

}  // namespace Lexmill

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/RewardItem.h"

namespace Lexmill {

// What each shop product gives: its effects on the profile at once, the rewards the reward panel
// shows (coins, hints and keys credited with the grant; the no-ads and all-categories marks are
// only shown) and the analytics event of a completed purchase.
struct PurchaseGrant {
    std::string product;
    std::vector<RewardItem> rewards;
    std::string event;
};

class PurchaseGrants {
  public:
    // The grant of a shop product; none for "removeads", which the purchase route grants itself,
    // and for products the game does not know.
    static std::optional<PurchaseGrant> For(const std::string& product);

    // Grants every purchase paid for and not yet granted, oldest first: its effects, its
    // rewards credited, the grant recorded and the profile saved in one go, then the store told.
    // Returns what was granted, for the reward panel to show.
    static std::vector<PurchaseGrant> GrantPending();

    // The daily reward of the shop: 100 coins, 2 hints and 25 score, and half the time 50 coins
    // more.
    static std::vector<RewardItem> DailyReward(float draw);
};

}  // namespace Lexmill

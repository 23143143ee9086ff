#pragma once

#include <vector>

#include "game/RewardItem.h"

namespace Zalvo {

// Where every chest of the game is paid: the completion screen, the category tiles, the event
// board, the daily gift and purchases hand their rewards to the panel, which reveals and credits
// them. NoAd: the panel offers no second opening for an advertisement.
class RewardPanel {
  public:
    virtual ~RewardPanel() = default;
    virtual void StartRewards(const std::vector<Lexmill::RewardItem>& rewards, bool NoAd) = 0;
    // Rewards credited already (a purchase pays in full, with its record, before it shows): the
    // panel reveals them without paying them again and offers no ad.
    virtual void ShowPaidRewards(const std::vector<Lexmill::RewardItem>& /*rewards*/) {}
};

// The panel of a scene without the revealing one: credits everything at once, so a chest opened
// there is never lost.
class PayAtOnceRewardPanel : public RewardPanel {
  public:
    void StartRewards(const std::vector<Lexmill::RewardItem>& rewards, bool NoAd) override;
};

}  // namespace Zalvo

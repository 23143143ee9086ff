/*
 * Passes the whole reward list to one payment call, ignoring the flag.
 */
#include "ui/RewardPanel.h"

namespace Zalvo {

void PayAtOnceRewardPanel::StartRewards(const std::vector<Lexmill::RewardItem>& rewards, bool) {
    Lexmill::Chests::Pay(rewards);
}

}  // namespace Zalvo

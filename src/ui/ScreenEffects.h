#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Element.h"
#include "engine/ui/Types.h"

namespace Zalvo {

// The effects screens ask for, played by the scene's effects layer: the celebration of a won
// round behind a screen's content, and the bursts of coins, keys and "+" that go with a reward.
class ScreenEffects {
  public:
    virtual ~ScreenEffects() = default;
    // The celebration on, behind everything `screen` holds (it takes no input), or off.
    virtual void ShowVictory(engine::ui::Element& screen) = 0;
    virtual void HideVictory() = 0;
    // A burst for a reward of `item` at a canvas point: coins ("i_coins" and every other item),
    // keys ("i_keys") or a "+" (hints), flying toward the balance of that item on screen.
    virtual void RewardBurst(const std::string& item, engine::ui::Vec2 at) = 0;
};

// Until a scene installs its effects layer: nothing to see, nothing lost.
class NoScreenEffects final : public ScreenEffects {
  public:
    void ShowVictory(engine::ui::Element&) override {}
    void HideVictory() override {}
    void RewardBurst(const std::string&, engine::ui::Vec2) override {}
};

// The balances screens show (an item's picture beside its amount), where reward bursts fly.
class BalanceTargets {
  public:
    void Add(const std::string& item, engine::ui::Element& icon);
    // The balance of `item` the player sees now (shown and not faded out), else null.
    engine::ui::Element* Visible(const std::string& item) const;

  private:
    std::vector<std::pair<std::string, engine::ui::Ref<engine::ui::Element>>> icons_;
};

}  // namespace Zalvo

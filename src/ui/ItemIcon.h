#pragma once

#include <string>
#include <string_view>

namespace engine::ui {
class Element;
class Image;
}  // namespace engine::ui

namespace Zalvo {

// The picture of each profile item a player earns or spends: coins, keys, hints, runes, score
// and gems. Prices and balances show these beside their numbers, so a player always sees which
// currency a number is in.
class ItemIcon {
  public:
    static constexpr const char* kCoin = "ui/Coin";
    static constexpr const char* kKey = "ui/Key";
    static constexpr const char* kHint = "ui/Hint";
    static constexpr const char* kRune = "ui/Rune";
    static constexpr const char* kStar = "ui/Star";
    static constexpr const char* kGem = "ui/Gem";

    // The picture id of an item ("i_coins", "i_keys", "i_key", "i_sight", "i_rune", "topscore",
    // "i_gems"); coins for every other item, as the reward panel pays them.
    static const char* PictureOf(std::string_view item);

    // A square picture of `item`, `size` units a side, that takes no pointer input (it sits on
    // buttons and labels).
    static engine::ui::Image* Create(engine::ui::Element& parent, const std::string& name,
                                     std::string_view item, float size);
};

}  // namespace Zalvo

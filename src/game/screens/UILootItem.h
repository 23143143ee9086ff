#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class SoundPlayer;
}
namespace engine::ui {
class TweenManager;
}

namespace Lexmill {

// One kind of reward as the reward panel reveals it: the item's picture over "+amount" (or a
// line of its own for the rewards that carry no number), and the sound it makes when it shows.
class UILootItem {
  public:
    static constexpr float kPopSeconds = 0.5f;

    // Builds the item, hidden, in the middle of `parent`: `item` picks the picture.
    UILootItem(engine::ui::Element& parent, const std::string& name, std::string_view item,
               float iconSize, std::string audio);

    // Shows it with "+amount" (or `caption` when given), playing its sound and growing it from
    // nothing with a bounce.
    void Show(int amount, engine::ui::TweenManager& tweens, engine::SoundPlayer& sounds,
              const std::string& caption = "");
    void Hide();
    bool Shown() const;

    engine::ui::Element* Root() const { return root_.Get(); }
    engine::ui::Image* Icon() const { return icon_.Get(); }
    engine::ui::Ref<engine::ui::Text> _text;
    std::string _audio;

  private:
    engine::ui::Ref<engine::ui::Element> root_;
    engine::ui::Ref<engine::ui::Image> icon_;
};

}  // namespace Lexmill

#pragma once

#include <cstdint>
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"

namespace Zalvo {
class ScreenContext;
}

namespace Lexmill {

// A one-shot reward on a reward screen: pressing it grants a number of hints, once, until the
// screen resets it for the next visit. It shows an inactive look until used and an active look
// after, and a "+" that floats up from the button when pressed.
class HintRewardButton : public engine::ui::Element {
  public:
    static constexpr const char* kHints = "i_sight";
    static constexpr float kEffectSeconds = 0.6f;
    static constexpr float kEffectRise = 120.0f;

    // The context animates the "+" of a press.
    explicit HintRewardButton(Zalvo::ScreenContext& context);

    // The hints granted: `overrideAmount` when above 0, else the remote completion reward.
    int amount() const;
    void ResetObject();
    void OnClick();

    engine::ui::Button* button = nullptr;
    engine::ui::Text* amountText = nullptr;
    engine::ui::Element* activateContainer = nullptr;
    engine::ui::Element* inactiveContainer = nullptr;
    int32_t overrideAmount = 0;

    // The floating "+" of the last press (null until the first).
    engine::ui::Text* Effect() const { return effect_.Get(); }

  private:
    void PlayEffect(int granted);

    std::shared_ptr<Zalvo::ScreenContext> context_;
    engine::ui::Ref<engine::ui::Text> effect_;
    // What amountText is: the granted hints in the language shown.
    engine::ui::LocalizedText* amountLabel_ = nullptr;
};

}  // namespace Lexmill

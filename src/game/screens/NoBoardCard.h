#pragma once

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Lexmill {

// Shown over the word list when no board could be made: a title, a line under it, the "Retry"
// button and, when it has a label, a second button beside it (the way back).
class NoBoardCard {
  public:
    // Builds the card inside `parent` (filling it), hidden.
    explicit NoBoardCard(engine::ui::Element& parent);

    void Show(const std::string& title, const std::string& detail, const std::string& button,
              const engine::ui::Color& buttonColor, const std::string& secondButton = "");
    void Hide();
    bool Visible() const;

    engine::ui::Button* RetryButton() const { return button_.Get(); }
    engine::ui::Button* SecondButton() const { return second_.Get(); }
    engine::ui::Image* Root() const { return root_.Get(); }

  private:
    engine::ui::Ref<engine::ui::Image> root_;
    engine::ui::Ref<engine::ui::Text> title_;
    engine::ui::Ref<engine::ui::Text> detail_;
    engine::ui::Ref<engine::ui::Button> button_;
    engine::ui::Ref<engine::ui::Text> buttonLabel_;
    engine::ui::Ref<engine::ui::Button> second_;
    engine::ui::Ref<engine::ui::Text> secondLabel_;
};

}  // namespace Lexmill

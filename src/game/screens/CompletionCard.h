#pragma once

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Lexmill {

// Shown over the word list when every word is found: a title, a line with the time, and the
// "New board" button. A second button beside it is shown when it has a label (the way back when
// no board could be made).
class CompletionCard {
  public:
    // Builds the card inside `parent` (filling it), hidden.
    explicit CompletionCard(engine::ui::Element& parent);

    void Show(const std::string& title, const std::string& detail, const std::string& button,
              const engine::ui::Color& buttonColor, const std::string& secondButton = "");
    void Hide();
    bool Visible() const;

    engine::ui::Button* NewBoardButton() const { return button_.Get(); }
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

#pragma once

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"

namespace Lexmill {

// The code of a finished board, with a button that hands it to the sharing layer, so a friend
// can play the same board ("wordsearch --board CODE") or print it. A row of the completion
// screen, hidden while the board has no code (a board of fixed words, or one brought back from
// its save).
class BoardCodeLine {
  public:
    using ShareCode = std::function<void(const std::string& text)>;

    BoardCodeLine(engine::ui::Element& parent, float width, ShareCode share);

    // Shows `code`, or hides the row when it is empty.
    void Show(const std::string& code);
    const std::string& Code() const { return code_; }
    // Hands the code to the sharing layer, as the button does.
    void Share();

    engine::ui::Ref<engine::ui::Element> row;
    // The code as shown.
    engine::ui::Ref<engine::ui::Text> label;
    engine::ui::Ref<engine::ui::Button> copyButton;

  private:
    ShareCode share_;
    std::string code_;
};

}  // namespace Lexmill

#pragma once

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Lexmill {

// The header of the board screen: the category's badge and name, the "Found: n/m" count (or a
// status line while a board is made) and the play timer.
class TopBar {
  public:
    static constexpr float kHeight = 150.0f;
    static constexpr float kMargin = 32.0f;

    explicit TopBar(engine::ui::Element& parent);

    void SetCategory(const std::string& name, const std::string& iconPicture,
                     const engine::ui::Color& badge);
    void SetStatus(const std::string& text);
    void SetTime(double seconds);

    // A button left of the timer (the way back for a mouse); the name and status make room.
    engine::ui::Button* AddButton(const std::string& label, const engine::ui::Color& color);

    // "mm:ss"; hours add up in the minutes (75 minutes read 75:00).
    static std::string FormatTime(double seconds);

    engine::ui::Image* Root() const { return root_.Get(); }
    engine::ui::Text* Status() const { return status_.Get(); }
    engine::ui::Text* Timer() const { return timer_.Get(); }
    engine::ui::Text* Name() const { return name_.Get(); }
    engine::ui::Button* Button() const { return button_.Get(); }

  private:
    engine::ui::Ref<engine::ui::Image> root_;
    engine::ui::Ref<engine::ui::Image> badge_;
    engine::ui::Ref<engine::ui::Image> icon_;
    engine::ui::Ref<engine::ui::Text> name_;
    engine::ui::Ref<engine::ui::Text> status_;
    engine::ui::Ref<engine::ui::Text> timer_;
    engine::ui::Ref<engine::ui::Button> button_;
    long shownSeconds_ = -1;
};

}  // namespace Lexmill

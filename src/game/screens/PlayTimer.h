#pragma once

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Lexmill {

// The game screen's play timer: a pill with the time played ("mm:ss") that shrinks to a small
// clock when the player hides it, and beside it a small toggle that hides or shows it.
class PlayTimer {
  public:
    static constexpr float kPillHeight = 96.0f;
    static constexpr float kToggleHeight = 64.0f;
    static constexpr float kGap = 16.0f;

    // Builds the timer in `area`, from its left end, centred in its height.
    explicit PlayTimer(engine::ui::Element& area);
    ~PlayTimer();
    PlayTimer(const PlayTimer&) = delete;
    PlayTimer& operator=(const PlayTimer&) = delete;

    // "mm:ss"; hours add up in the minutes (75 minutes read 75:00).
    static std::string FormatTime(double seconds);
    // Shows the time played (the label changes only when the whole seconds do).
    void SetTime(double seconds);
    // The time shown or hidden; `toggleLabel` is what the toggle then reads.
    void Show(bool bShow, const std::string& toggleLabel);
    // The toggle and its label shown or not (the timer stays as it is).
    void ShowToggle(bool bShow);

    engine::ui::Text* Label() const { return label_.Get(); }
    engine::ui::Button* Toggle() const { return toggle_.Get(); }
    engine::ui::Text* ToggleLabel() const { return toggleLabel_.Get(); }
    engine::ui::Element* OnContainer() const { return on_.Get(); }
    engine::ui::Element* OffContainer() const { return off_.Get(); }
    // The pill, sized to the time or to the clock.
    engine::ui::Image* SizeFitter() const { return pill_.Get(); }
    // The pill's widths: the time's preferred width and the clock's.
    float PreferredWidth() const;
    static constexpr float MinimumWidth() { return kPillHeight; }

  private:
    void PlaceToggle();

    engine::ui::Ref<engine::ui::Element> root_;
    engine::ui::Ref<engine::ui::Image> pill_;
    engine::ui::Ref<engine::ui::Element> on_;
    engine::ui::Ref<engine::ui::Element> off_;
    engine::ui::Ref<engine::ui::Text> label_;
    engine::ui::Ref<engine::ui::Button> toggle_;
    engine::ui::Ref<engine::ui::Text> toggleLabel_;
    long shownSeconds_ = -1;
};

}  // namespace Lexmill

#pragma once

#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Lexmill {

// The score of the timed event on the game screen: a pill with a star and the points, in the
// middle of the row of the timer and the hint button. Shown only while an event is played.
class EventScoreBadge {
  public:
    static constexpr float kHeight = 96.0f;
    static constexpr float kIcon = 60.0f;

    explicit EventScoreBadge(engine::ui::Element& area);
    ~EventScoreBadge();
    EventScoreBadge(const EventScoreBadge&) = delete;
    EventScoreBadge& operator=(const EventScoreBadge&) = delete;

    void SetShown(bool shown);
    bool Shown() const;
    // The label changes only when the score does.
    void SetScore(int score);
    engine::ui::Text* Label() const { return label_.Get(); }

  private:
    engine::ui::Ref<engine::ui::Image> pill_;
    engine::ui::Ref<engine::ui::Text> label_;
    int shown_ = -1;
};

}  // namespace Lexmill

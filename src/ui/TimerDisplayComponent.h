#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/Element.h"
#include "engine/ui/Text.h"

namespace Zalvo {

struct TimerDisplaySettings {
    std::string TimerID = "dailygift";  // the profile timer shown
    int UserID = 0;                     // profile index
    bool Hidden = false;                // hidden (alpha 0)
    bool FullFormat = false;            // always show hours
    bool HideOnEnd = true;              // hidden while the timer has run out, shown while it runs
};

// Shows the remaining time of a named profile timer on a label and tells when it runs out.
// The text refreshes about three times a second of game time. Events:
//   TimerInProgress at the first refresh of a running timer and whenever a finished timer was
//   started again; CompleteEvent once per run-out; TimerNotFound once per absence (no start or
//   no duration), until the timer exists again.
class TimerDisplayComponent : public engine::Component, public TimerDisplaySettings {
  public:
    static constexpr float kRefreshSeconds = 0.33f;

    // `text` is the label on the display's own object; the display never outlives its use of
    // it (a destroyed label is simply no longer written).
    explicit TimerDisplayComponent(engine::ui::Text* text, TimerDisplaySettings settings = {});

    engine::ui::Callbacks<> CompleteEvent;
    engine::ui::Callbacks<> TimerInProgress;
    engine::ui::Callbacks<> TimerNotFound;

    // Visible while the label's alpha is above 0; setting it makes the alpha 1 or 0.
    bool bShow() const;
    void SetShow(bool show);
    // Acts only when it changes Hidden: stores it and sets the alpha.
    void SetHidden(bool bHide);
    std::string GetDisplayString(double time) const;

    engine::ui::Text* Label() const { return text_.Get(); }

  protected:
    void Start() override;
    void Update() override;

  private:
    void Refresh();

    engine::ui::Ref<engine::ui::Text> text_;
    bool bTriggered = false;
    bool bTriggeredNotFound = false;
    bool bFirstRun = false;
    float _timeCounter = 0.f;
};

}  // namespace Zalvo

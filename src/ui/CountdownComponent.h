#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Zalvo {

struct CountdownSettings {
    float Time = 0.f;                  // countdown length in seconds
    std::string Time_Remote = "none";  // remote float key that may replace Time; "none": no key
    bool bAutoStart = false;           // start whenever the component becomes enabled
    bool bLoop = false;                // start again after the end
    engine::ui::Ref<engine::ui::Text> Text;      // shows the remaining whole seconds
    engine::ui::Ref<engine::ui::Image> FillImg;  // fill amount shows the progress
    bool bFillForward = false;                   // fill grows (true) or shrinks (false)
    engine::ui::Callbacks<> EndEvents;           // fired in order at the end
};

// A countdown in game time (it stops while the game is paused), shown as whole seconds on a label
// and as the fill of an image. Idle until started.
class CountdownComponent : public engine::Component, public CountdownSettings {
  public:
    explicit CountdownComponent(CountdownSettings settings = {});

    void StartCountdown();
    // Freezes the countdown; a later start begins anew.
    void StopCountdown();
    // Remote-configuration report: Time takes the remote value of Time_Remote, if any.
    void HandleRemoteSettings(bool wasUpdatedFromServer, bool settingsChanged, int serverResponse);
    void Fillimage(float value);

    bool HasFinished() const { return hasFinished; }
    bool IsRunning() const { return bEnabled && !hasFinished; }
    double StartTime() const { return floatTimeStart; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ApplyRemoteTime();

    // Game time of the start. Kept in double: a float loses whole frames after a few hours.
    double floatTimeStart = 0;
    bool hasFinished = true;
    bool bEnabled = true;
};

}  // namespace Zalvo

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Dialogs.h"
#include "engine/platform/PrivacyService.h"

namespace engine::platform::scripted {

// The region query for tests: answers `region` from the next tick (or when the test says, with
// answerAutomatically false).
class ScriptedPrivacy final : public PrivacyService {
  public:
    PrivacyRegion region = PrivacyRegion::NotInEEA;
    bool answerAutomatically = true;
    int queries = 0;

    void QueryRegion(std::function<void(PrivacyRegion)> onAnswer) override;
    void Tick(double realSeconds) override;
    // Answers every query still open.
    void Answer(PrivacyRegion answer);

  private:
    std::vector<std::function<void(PrivacyRegion)>> waiting_;
};

// A consent dialog the test operates: flip toggles, press buttons, dismiss.
class ScriptedConsentDialog final : public ConsentDialog {
  public:
    bool showing = false;
    bool dismissible = false;
    int showCalls = 0;

    void Show(bool dismissibleDialog) override;
    bool IsShowing() const override { return showing; }
    void SetButtonInteractable(const std::string& buttonId, bool interactable) override;

    // The player's actions; each raises its notification at once. A press of a button that is not
    // interactable does nothing (false), as does dismissing a dialog that is not dismissible.
    void SetToggle(const std::string& toggleId, bool isOn);
    bool PressButton(const std::string& buttonId);
    bool Dismiss();

    const ConsentToggle* FindToggle(const std::string& toggleId) const;
    const ConsentButton* Button(const std::string& buttonId) const;
};

class ScriptedDialogs final : public Dialogs {
  public:
    struct Alert {
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
        std::function<void(int)> onButton;
    };

    std::vector<std::shared_ptr<ScriptedConsentDialog>> consentDialogs;
    std::vector<Alert> alerts;  // every alert shown, oldest first

    std::shared_ptr<ConsentDialog> CreateConsentDialog() override;
    void ShowAlert(const std::string& title, const std::string& message,
                   std::vector<std::string> buttons = {},
                   std::function<void(int)> onButton = {}) override;
    bool IsAlertShowing() const override { return alertOpen_; }
    // Presses a button of the newest alert.
    void PressAlertButton(int index);

  private:
    bool alertOpen_ = false;
};

}  // namespace engine::platform::scripted

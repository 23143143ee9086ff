/*
 * Stands in for the region query, the consent dialog and alerts, with the test playing the part of
 * the player. Region queries wait in a list until Tick or the test answers them. Dialog actions
 * instead raise their notifications inside the call. State is updated before callbacks run, so a
 * handler can ask again or open another dialog.
 */
#include "engine/platform/scripted/ScriptedPrivacy.h"

#include <utility>

namespace engine::platform::scripted {

void ScriptedPrivacy::QueryRegion(std::function<void(PrivacyRegion)> onAnswer) {
    ++queries;
    waiting_.push_back(std::move(onAnswer));
}

void ScriptedPrivacy::Tick(double) {
    if (answerAutomatically) Answer(region);
}

void ScriptedPrivacy::Answer(PrivacyRegion answer) {
    // The open queries are taken out first, so one made by a callback waits for the next answer
    // instead of growing the list during the loop.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& callback : waiting)
        if (callback) callback(answer);
}

void ScriptedConsentDialog::Show(bool dismissibleDialog) {
    ++showCalls;
    showing = true;
    dismissible = dismissibleDialog;
}

void ScriptedConsentDialog::SetButtonInteractable(const std::string& buttonId, bool interactable) {
    if (ConsentButton* button = FindButton(buttonId)) button->interactable = interactable;
}

void ScriptedConsentDialog::SetToggle(const std::string& toggleId, bool isOn) {
    // Only the first toggle with this id changes. The notification is raised even when the value
    // stays the same, and an unknown id raises nothing.
    for (auto& part : content)
        if (part.kind == ConsentPart::Kind::Toggle && part.toggle.id == toggleId) {
            part.toggle.isOn = isOn;
            ToggleStateUpdated.Invoke(toggleId, isOn);
            return;
        }
}

bool ScriptedConsentDialog::PressButton(const std::string& buttonId) {
    const ConsentButton* button = FindButton(buttonId);
    if (!showing || !button || !button->interactable) return false;
    // Toggle states are gathered before Completed is raised, so the handler gets the values as
    // they stood at the press.
    std::map<std::string, bool> toggles;
    for (const auto& part : content)
        if (part.kind == ConsentPart::Kind::Toggle) toggles[part.toggle.id] = part.toggle.isOn;
    // Closed before the notification, so a handler that calls Show again leaves the dialog
    // showing.
    showing = false;
    Completed.Invoke(buttonId, toggles);
    return true;
}

bool ScriptedConsentDialog::Dismiss() {
    if (!showing || !dismissible) return false;
    showing = false;
    Dismissed.Invoke();
    return true;
}

const ConsentToggle* ScriptedConsentDialog::FindToggle(const std::string& toggleId) const {
    for (const auto& part : content)
        if (part.kind == ConsentPart::Kind::Toggle && part.toggle.id == toggleId)
            return &part.toggle;
    return nullptr;
}

const ConsentButton* ScriptedConsentDialog::Button(const std::string& buttonId) const {
    for (const auto& part : content)
        if (part.kind == ConsentPart::Kind::Button && part.button.id == buttonId)
            return &part.button;
    return nullptr;
}

std::shared_ptr<ConsentDialog> ScriptedDialogs::CreateConsentDialog() {
    auto dialog = std::make_shared<ScriptedConsentDialog>();
    // The test keeps a share of each dialog, so it can still inspect one the caller has let go.
    consentDialogs.push_back(dialog);
    return dialog;
}

void ScriptedDialogs::ShowAlert(const std::string& title, const std::string& message,
                                std::vector<std::string> buttons,
                                std::function<void(int)> onButton) {
    // An alert has at least one button, so index 0 has a label even when the caller names none.
    if (buttons.empty()) buttons.push_back("OK");
    alerts.push_back({title, message, std::move(buttons), std::move(onButton)});
    alertOpen_ = true;
}

void ScriptedDialogs::PressAlertButton(int index) {
    if (!alertOpen_ || alerts.empty()) return;
    // Cleared before the callback, so an alert opened by the callback stays marked as showing.
    alertOpen_ = false;
    // Copied because the callback may show another alert, and growing `alerts` could move the
    // stored function while it runs.
    auto callback = alerts.back().onButton;
    if (callback) callback(index);
}

}  // namespace engine::platform::scripted

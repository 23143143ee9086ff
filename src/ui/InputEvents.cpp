/*
 * Listens to the canvas's raw input between enable and disable, and raises the event for input
 * that matches the settings.
 */
#include "ui/InputEvents.h"

#include "engine/Engine.h"

namespace Zalvo {

void InputEvents::OnEnable() {
    listening_ = GetEngine().Canvas().onRawInput.Subscribe(
        [this](const engine::ui::RawInputEvent& event) { OnRawInput(event); });
}

void InputEvents::OnDisable() {
    listening_.Release();
}

void InputEvents::OnRawInput(const engine::ui::RawInputEvent& event) {
    if (event.type != type || event.repeat) return;
    const bool mouse = type == InputType::MouseButtonDown || type == InputType::MouseButtonUp;
    // Just one setting is compared: with a mouse type the key is ignored, with other types the
    // button is.
    if (mouse ? event.button != mouseButton : event.key != key) return;
    onInput.Invoke();
}

}  // namespace Zalvo

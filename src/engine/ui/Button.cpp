#include "engine/ui/Button.h"

namespace engine::ui {

Button::Button(std::string name) : Image(std::move(name)) {}

void Button::Click() {
    if (!InteractableInHierarchy() || !ActiveInHierarchy()) return;
    onClick.Invoke();  // may destroy this button: nothing after it touches members
}

void Button::SetTints(Color normal, Color pressed, Color disabled) {
    normalTint_ = normal;
    pressedTint_ = pressed;
    disabledTint_ = disabled;
}

Color Button::StateTint() const {
    if (!InteractableInHierarchy()) return disabledTint_;
    return IsPressed() ? pressedTint_ : normalTint_;
}

void Button::OnPointerDown(const PointerEvent&) {
    ++pressCount_;
}

void Button::OnPointerUp(const PointerEvent&) {
    if (pressCount_ > 0) --pressCount_;
}

void Button::OnPointerClick(const PointerEvent&) {
    Click();
}

}  // namespace engine::ui

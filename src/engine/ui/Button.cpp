/*
 * Counts the pointers that hold the button to choose its tint, and passes a click on to onClick
 * while the button is active and interactable.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

Button::Button(std::string name) : Image(std::move(name)) {}

void Button::Click() {
    if (!InteractableInHierarchy() || !ActiveInHierarchy()) return;
    onClick.Invoke();  // may destroy this button: nothing after it touches members
}

void Button::SetTints(Color normal, Color pressed, Color disabled) {
    Assign(normalTint_, normal);
    Assign(pressedTint_, pressed);
    Assign(disabledTint_, disabled);
}

Color Button::StateTint() const {
    if (!InteractableInHierarchy()) return disabledTint_;
    return IsPressed() ? pressedTint_ : normalTint_;
}

void Button::OnPointerDown(const PointerEvent&) {
    ++pressCount_;
    MarkChanged();
}

void Button::OnPointerUp(const PointerEvent&) {
    // OnDisabled sets the count to 0 while a pointer may still be down; its later release must not
    // make the count negative.
    if (pressCount_ > 0) --pressCount_;
    MarkChanged();
}

void Button::OnPointerClick(const PointerEvent&) {
    Click();
}

}  // namespace engine::ui

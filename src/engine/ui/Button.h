#pragma once

#include "engine/ui/Image.h"

namespace engine::ui {

// A picture that reacts to taps: onClick runs when a press is released over the button. While
// held it is tinted with the pressed tint; when not interactable, with the disabled tint.
class Button : public Image {
  public:
    explicit Button(std::string name = "Button");

    Callbacks<> onClick;

    bool IsPressed() const { return pressCount_ > 0; }
    // Runs onClick as a tap would (keyboard shortcuts, the back key); nothing when not
    // interactable.
    void Click();

    Color NormalTint() const { return normalTint_; }
    Color PressedTint() const { return pressedTint_; }
    Color DisabledTint() const { return disabledTint_; }
    void SetTints(Color normal, Color pressed, Color disabled);
    Color StateTint() const override;

    bool HandlesPointer() const override { return true; }

  protected:
    bool FocusableByDefault() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnDisabled() override { Assign(pressCount_, 0); }

  private:
    int pressCount_ = 0;  // pointers holding the button
    Color normalTint_ = Color::White();
    Color pressedTint_{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledTint_{0.78f, 0.78f, 0.78f, 0.5f};
};

}  // namespace engine::ui

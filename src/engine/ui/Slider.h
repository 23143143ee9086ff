#pragma once

#include "engine/ui/Image.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, TopToBottom, BottomToTop };

// A value between Min() and Max() set by pressing or dragging along the slider's rectangle.
// The fill picture's fill amount and the handle's anchors follow the value.
class Slider : public Element {
  public:
    explicit Slider(std::string name = "Slider");

    Callbacks<float> onValueChanged;

    float Min() const { return min_; }
    float Max() const { return max_; }
    // Reversed bounds are swapped; the value is clamped into the new range.
    void SetRange(float min, float max, bool notify = true);
    float Value() const { return value_; }
    // Clamped (and rounded with whole numbers); onValueChanged only on a change.
    void SetValue(float value, bool notify = true);
    // 0..1 along the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized, bool notify = true);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole, bool notify = true);
    SliderDirection Direction() const { return direction_; }
    void SetDirection(SliderDirection direction);

    void SetFill(Image* fill);
    void SetHandle(Element* handle);

    bool HandlesPointer() const override { return true; }
    bool HandlesDrag() const override { return true; }
    // The arrows along the slider move it a tenth of its range (one with whole numbers), toward
    // the end they point at.
    bool KeyboardStep(int dx, int dy) override;

  protected:
    bool FocusableByDefault() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override { SetFromPoint(event.position); }
    void OnDrag(const PointerEvent& event) override { SetFromPoint(event.position); }

  private:
    void SetFromPoint(Vec2 canvasPoint);
    float Constrain(float value) const;
    void ShowValue();

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<Image> fill_;
    Ref<Element> handle_;
};

}  // namespace engine::ui

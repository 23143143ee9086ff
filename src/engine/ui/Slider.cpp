/*
 * Keeps a value inside a range and maps it to and from a position along the slider's rectangle.
 * Pointer, keyboard and setter input all end in SetValue(), which constrains the value, redraws
 * through ShowValue() and then tells the listener. The direction decides which axis is used and
 * which end counts as the maximum, so SetFromPoint(), KeyboardStep() and ShowValue() must agree on
 * it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Slider::Slider(std::string name) : Element(std::move(name)) {
    SetRaycastTarget(true);
    SetUseDragThreshold(false);
}

float Slider::Constrain(float value) const {
    value = std::clamp(value, min_, max_);
    if (!wholeNumbers_) return value;
    const float low = std::ceil(min_);
    const float high = std::floor(max_);
    // A range with no whole number in it (0.2..0.8) keeps the unrounded value inside the range.
    if (low > high) return value;
    // Rounding alone could leave the range, so the result is clamped to the whole numbers inside
    // it: in 0.5..3.5, the value 3.5 rounds to 4 and is brought back to 3.
    return std::clamp(std::round(value), low, high);
}

void Slider::SetRange(float min, float max, bool notify) {
    if (max < min) std::swap(min, max);
    min_ = min;
    max_ = max;
    // Shown first: the listener told about a value forced into the range may destroy us.
    ShowValue();
    // Returns early when the value still fits, so only the ShowValue() above moves the fill then:
    // value 5 goes from 0.5 to 0.25 when 0..10 becomes 0..20.
    SetValue(value_, notify);
}

void Slider::SetValue(float value, bool notify) {
    value = Constrain(value);
    if (value == value_) return;
    value_ = value;
    ShowValue();
    // Comes last, when the value and the visuals already agree, because a listener may destroy the
    // slider.
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
    // An empty range shows as 0 and avoids a division by zero.
    if (max_ <= min_) return 0.0f;
    return (value_ - min_) / (max_ - min_);
}

void Slider::SetNormalizedValue(float normalized, bool notify) {
    SetValue(min_ + (max_ - min_) * std::clamp(normalized, 0.0f, 1.0f), notify);
}

void Slider::SetWholeNumbers(bool whole, bool notify) {
    wholeNumbers_ = whole;
    SetValue(value_, notify);
}

void Slider::SetDirection(SliderDirection direction) {
    direction_ = direction;
    ShowValue();
}

void Slider::SetFill(Image* fill) {
    fill_ = fill;
    ShowValue();
}

void Slider::SetHandle(Element* handle) {
    handle_ = handle;
    ShowValue();
}

// Only arrows along the slider's axis count; others return false. Positive dy points down, so dy =
// -1 on a BottomToTop slider raises the value. An arrow pressed at the end of the range still
// returns true, though the value stays.
bool Slider::KeyboardStep(int dx, int dy) {
    int toward = 0;  // +1 toward the maximum
    switch (direction_) {
        case SliderDirection::LeftToRight:
            toward = dx;
            break;
        case SliderDirection::RightToLeft:
            toward = -dx;
            break;
        case SliderDirection::TopToBottom:
            toward = dy;
            break;
        case SliderDirection::BottomToTop:
            toward = -dy;
            break;
    }
    if (toward == 0 || !Interactable()) return false;
    const float step = wholeNumbers_ ? 1.0f : (max_ - min_) / 10.0f;
    SetValue(value_ + static_cast<float>(toward) * step);
    return true;
}

void Slider::SetFromPoint(Vec2 canvasPoint) {
    const std::optional<Vec2> local = WorldToLocal(canvasPoint);
    // Without a local position the value stays as it is.
    if (!local) return;
    const Rect r = LocalRect();
    float t = 0.0f;
    switch (direction_) {
        case SliderDirection::LeftToRight:
            t = r.width > 0.0f ? (local->x - r.x) / r.width : 0.0f;
            break;
        // Measured from the right edge: with x = 0 and width 200, a press at 50 gives 0.75. A
        // rectangle without width gives 0.
        case SliderDirection::RightToLeft:
            t = r.width > 0.0f ? (r.Right() - local->x) / r.width : 0.0f;
            break;
        case SliderDirection::TopToBottom:
            t = r.height > 0.0f ? (local->y - r.y) / r.height : 0.0f;
            break;
        case SliderDirection::BottomToTop:
            t = r.height > 0.0f ? (r.Bottom() - local->y) / r.height : 0.0f;
            break;
    }
    SetNormalizedValue(t);
}

void Slider::ShowValue() {
    const float t = NormalizedValue();
    const bool horizontal =
        direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
    if (Image* fill = fill_.Get()) {
        fill->SetFillMethod(horizontal ? FillMethod::Horizontal : FillMethod::Vertical);
        switch (direction_) {
            case SliderDirection::LeftToRight:
                fill->SetFillOrigin(FillOrigin::Left);
                break;
            case SliderDirection::RightToLeft:
                fill->SetFillOrigin(FillOrigin::Right);
                break;
            case SliderDirection::TopToBottom:
                fill->SetFillOrigin(FillOrigin::Top);
                break;
            case SliderDirection::BottomToTop:
                fill->SetFillOrigin(FillOrigin::Bottom);
                break;
        }
        fill->SetFillAmount(t);
    }
    if (Element* handle = handle_.Get()) {
        // Stays centred across the slider; only the axis of the direction follows the value.
        Vec2 anchor{0.5f, 0.5f};
        switch (direction_) {
            case SliderDirection::LeftToRight:
                anchor.x = t;
                break;
            case SliderDirection::RightToLeft:
                anchor.x = 1.0f - t;
                break;
            case SliderDirection::TopToBottom:
                anchor.y = t;
                break;
            case SliderDirection::BottomToTop:
                anchor.y = 1.0f - t;
                break;
        }
        handle->SetAnchor(anchor);
    }
}

}  // namespace engine::ui

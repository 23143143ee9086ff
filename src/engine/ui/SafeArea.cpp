/*
 * Reads the canvas's insets again on every update and stretches the element to leave them free, so
 * no change signal is needed; outside a canvas the last stretch stays.
 */
#include "engine/ui/SafeArea.h"

#include "engine/ui/Canvas.h"

namespace engine::ui {

SafeArea::SafeArea(std::string name, bool keepClearOfBanner)
    : Element(std::move(name)), keepClearOfBanner_(keepClearOfBanner) {
    Stretch();
}

void SafeArea::SetKeepClearOfBanner(bool keep) {
    keepClearOfBanner_ = keep;
    Refresh();
}

void SafeArea::Refresh() {
    const Canvas* canvas = GetCanvas();
    if (canvas == nullptr) return;
    const Padding insets = canvas->SafeInsets();
    const float banner = keepClearOfBanner_ ? canvas->BannerHeight() : 0.0f;
    // The bottom insets add up: 20 plus a banner of 50 leaves 70 clear.
    Stretch(insets.left, insets.top, insets.right, insets.bottom + banner);
}

void SafeArea::Update(float) {
    Refresh();  // Stretch only marks a change when the insets moved
}

}  // namespace engine::ui

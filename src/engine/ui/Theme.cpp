#include "engine/ui/Theme.h"

#include <algorithm>
#include <cmath>

namespace desktop::Theme {

namespace {

float Linear(float channel) {
    const float c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

float RelativeLuminance(const Color& color) {
    return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

float ContrastRatio(const Color& a, const Color& b) {
    const float la = RelativeLuminance(a);
    const float lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Over(const Color& top, const Color& bottom) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + bottom.r * (1 - a), top.g * a + bottom.g * (1 - a),
            top.b * a + bottom.b * (1 - a), 1.0f};
}

Color DarkenForText(const Color& background, const Color& text, float ratio) {
    Color c = background.WithAlpha(1.0f);
    for (int step = 0; step < 100 && ContrastRatio(c, text) < ratio; ++step) {
        c = {c.r * 0.97f, c.g * 0.97f, c.b * 0.97f, 1.0f};
    }
    return c.WithAlpha(background.a);
}

Color Highlight(int index) {
    const int count = static_cast<int>(kHighlights.size());
    const int i = ((index % count) + count) % count;
    return kHighlights[static_cast<size_t>(i)].WithAlpha(kHighlightAlpha);
}

}  // namespace desktop::Theme

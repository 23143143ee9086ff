/*
 * Sorts a height / width ratio into labelled bands and reduces them to two board shapes.
 * GetAspectRatio measures the engine's screen, and Classify does the sorting without touching the
 * engine.
 */
#include "content/CanvasAspectRatio.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Engine.h"

namespace WordSearch {

CanvasAspectRatio::Aspect CanvasAspectRatio::Classify(float ratio, const char** label) {
    const char* name;
    if (ratio >= 1.87f) {
        name = "19.5:9";
    } else if (ratio >= 1.74f) {
        name = "16:9";
    } else if (ratio > 1.6f) {
        name = "5:3";
    } else if (std::fabs(ratio - 1.6f) < std::numeric_limits<float>::denorm_min()) {
        // Only an exact 1.6f lands here, because no float lies between 0 and denorm_min: 1.61 has
        // already become 5:3, and 1.59 falls through to 3:2.
        name = "16:10";
    } else if (ratio >= 1.5f) {
        name = "3:2";
    } else {
        name = "4:3 or other";
    }
    if (label) *label = name;
    // Only the top band is rectangular: 2340 / 1080 is about 2.17 and gives Rectangle, while 1920
    // / 1080 is about 1.78 and gives Square.
    return ratio >= 1.87f ? Aspect::Rectangle : Aspect::Square;
}

CanvasAspectRatio::Aspect CanvasAspectRatio::GetAspectRatio() {
    auto& engine = engine::Engine::Get();
    // A screen without a width (a minimised window) classifies as square.
    const float width = engine.ScreenWidth();
    const float ratio = width > 0 ? engine.ScreenHeight() / width : 0.0f;
    char buffer[32];
    // to_chars writes no terminating zero, so the string below is built from the range up to
    // `end`.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, ratio).ptr;
    engine.Log().Log("Aspect Ratio:" + std::string(buffer, end));
    const char* label = nullptr;
    const Aspect aspect = Classify(ratio, &label);
    engine.Log().Log(label);
    return aspect;
}

}  // namespace WordSearch

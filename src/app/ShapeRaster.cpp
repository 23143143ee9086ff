/*
 * Fills pixel buffers with an anti-aliased rounded rectangle or with just its rim. Both image
 * functions visit the pixels row by row, take the pixel centre (index + 0.5), turn its distance
 * from the edge into a coverage and pack that into the alpha byte. Nothing is kept between calls.
 */
#include "app/ShapeRaster.h"

#include <algorithm>
#include <cmath>

namespace desktop::ShapeRaster {

float Coverage(float x, float y, float width, float height, float radius) {
    const float hw = width * 0.5f;
    const float hh = height * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min(hw, hh));
    // Signed distance to the rounded rectangle (negative inside).
    const float qx = std::fabs(x - hw) - (hw - r);
    // qx and qy measure from the rectangle shrunk by r on each side. Both are positive only in a
    // corner, where hypot gives the round arc; elsewhere the larger one decides.
    const float qy = std::fabs(y - hh) - (hh - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    const float distance = outside + std::min(std::max(qx, qy), 0.0f) - r;
    // The edge itself gives 0.5, and coverage runs from 1 to 0 over one pixel. With width 10 and
    // radius 0, halfway down, x = 0.5 has distance -0.5 and coverage 1, while x = 0 has 0.5.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

uint32_t PackArgb(const engine::ui::Color& color, float coverage) {
    auto byte = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return byte(color.a * coverage) << 24 | byte(color.r) << 16 | byte(color.g) << 8 |
           byte(color.b);
}

std::vector<uint32_t> RoundedRect(int width, int height, float radius,
                                  const engine::ui::Color& color) {
    std::vector<uint32_t> pixels(static_cast<size_t>(std::max(0, width) * std::max(0, height)));
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    const uint32_t solid = PackArgb(color, 1.0f);
    for (int y = 0; y < height; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        // Rows clear of the corners are solid except where the side edges cut a pixel.
        const bool inCornerBand = cy < r + 1.0f || cy > h - r - 1.0f;
        uint32_t* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            // These pixels are over one unit from each edge, so Coverage would return 1 as well;
            // the shortcut only saves time.
            if (!inCornerBand && cx > 1.0f && cx < w - 1.0f) {
                row[x] = solid;
            } else {
                row[x] = PackArgb(color, Coverage(cx, cy, w, h, r));
            }
        }
    }
    return pixels;
}

std::vector<uint32_t> RoundedRing(int width, int height, float radius, float thickness,
                                  const engine::ui::Color& color) {
    std::vector<uint32_t> pixels(static_cast<size_t>(std::max(0, width) * std::max(0, height)));
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    const float t = std::clamp(thickness, 0.0f, std::min(w, h) * 0.5f);
    for (int y = 0; y < height; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        uint32_t* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            const float outer = Coverage(cx, cy, w, h, r);
            // The hole is the same shape inset by t, with its radius reduced by t to keep the arcs
            // concentric. With square corners and t = 2, halfway down the left side, cx = 1.5 is
            // outside the hole and fully drawn, while cx = 2.5 is inside it and clear.
            const float inner =
                Coverage(cx - t, cy - t, w - 2 * t, h - 2 * t, std::max(0.0f, r - t));
            row[x] = PackArgb(color, std::clamp(outer - inner, 0.0f, 1.0f));
        }
    }
    return pixels;
}

}  // namespace desktop::ShapeRaster

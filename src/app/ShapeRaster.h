#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/Types.h"

namespace desktop {

// Pixels of rounded rectangles for textures, anti-aliased by the distance of each pixel centre to
// the shape's edge. Pixels are 32-bit ARGB (SDL_PIXELFORMAT_ARGB8888), straight alpha.
namespace ShapeRaster {

// How much of the pixel whose centre is (x, y) lies inside a width x height rounded rectangle
// with its top-left corner at the origin: 0..1.
float Coverage(float x, float y, float width, float height, float radius);

uint32_t PackArgb(const engine::ui::Color& color, float coverage);

// A width x height image of the rounded rectangle that fills it, in the colour (its alpha
// multiplies the coverage), row after row.
std::vector<uint32_t> RoundedRect(int width, int height, float radius,
                                  const engine::ui::Color& color);

// The outline of that rounded rectangle, `thickness` pixels wide inside its edge.
std::vector<uint32_t> RoundedRing(int width, int height, float radius, float thickness,
                                  const engine::ui::Color& color);

}  // namespace ShapeRaster
}  // namespace desktop

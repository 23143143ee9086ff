/*
 * Geometry and colour helpers for the UI: rectangle overlap, hex colour parsing and printing, 2D
 * affine transforms, and the mapping between window and canvas points. Input that has no usable
 * answer gets a defined fallback rather than an error, such as an empty optional or a zero-size
 * rectangle. The viewport methods keep no cached state: both conversions derive scale and offset
 * anew from the two sizes, so they stay inverses of each other.
 */
#include "engine/ui/Types.h"

#include <algorithm>
#include <cstdio>
#include <numbers>

namespace engine::ui {

Rect Rect::Intersect(const Rect& o) const {
    const float left = std::max(x, o.x);
    const float top = std::max(y, o.y);
    const float right = std::min(Right(), o.Right());
    const float bottom = std::min(Bottom(), o.Bottom());
    // Rectangles that merely touch count as disjoint; returning zero size here keeps width and
    // height from going negative.
    if (right <= left || bottom <= top) return {left, top, 0.0f, 0.0f};
    return {left, top, right - left, bottom - top};
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> Color::TryFromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 1, so a six-digit string gives an opaque colour.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i]);
        const int lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Two digits make one channel: "80" is 8 * 16 + 0 = 128, or about 0.502.
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color Color::FromHex(std::string_view hex) {
    return TryFromHex(hex).value_or(Color{1.0f, 0.0f, 1.0f, 1.0f});
}

std::string Color::ToHex() const {
    auto byte = [](float v) {
        // Clamping first keeps each channel to two digits, so the text and its terminator exactly
        // fill the buffer.
        return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return buffer;
}

Affine Affine::Rotation(float degrees) {
    const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const auto cosine = static_cast<float>(std::cos(radians));
    const auto sine = static_cast<float>(std::sin(radians));
    // With y pointing down, a counter-clockwise turn takes (1, 0) to (cos, -sin).
    return {cosine, -sine, sine, cosine, 0.0f, 0.0f};
}

std::optional<Affine> Affine::Inverse() const {
    const float det = Determinant();
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    const float inv = 1.0f / det;
    Affine r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Uses the inverted linear part, so r.a to r.d must be set before this.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

// The product applies o first, then this transform: a move by 10 times a scale by 2 takes x = 1 to
// 12, not 22.
Affine Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Rect Affine::TransformBounds(const Rect& r) const {
    const Vec2 corners[4] = {
        TransformPoint({r.Left(), r.Top()}), TransformPoint({r.Right(), r.Top()}),
        TransformPoint({r.Right(), r.Bottom()}), TransformPoint({r.Left(), r.Bottom()})};
    Vec2 min = corners[0];
    Vec2 max = corners[0];
    // After a rotation any corner can be the extreme one, so all four are checked.
    for (const Vec2& c : corners) {
        min = {std::min(min.x, c.x), std::min(min.y, c.y)};
        max = {std::max(max.x, c.x), std::max(max.y, c.y)};
    }
    return Rect::FromMinMax(min, max);
}

float CanvasViewport::Scale() const {
    if (canvasSize.x <= 0.0f || canvasSize.y <= 0.0f) return 1.0f;
    // The smaller ratio fits the whole canvas: 1920x1080 in a 1600x1200 window gives 0.833,
    // leaving bars of 150 above and below through Offset().
    return std::min(windowSize.x / canvasSize.x, windowSize.y / canvasSize.y);
}

Vec2 CanvasViewport::Offset() const {
    return (windowSize - canvasSize * Scale()) * 0.5f;
}

Vec2 CanvasViewport::WindowToCanvas(Vec2 windowPoint) const {
    const float scale = Scale();
    // A window with no width or height scales to 0, which must not reach the division.
    if (scale <= 0.0f) return {};
    return (windowPoint - Offset()) / scale;
}

Vec2 CanvasViewport::CanvasToWindow(Vec2 canvasPoint) const {
    return canvasPoint * Scale() + Offset();
}

}  // namespace engine::ui

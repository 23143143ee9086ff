#pragma once

#include <array>

#include "engine/ui/Types.h"

namespace desktop {

// The colours of the quick-play screen. Everything that carries text is chosen so the text keeps
// a WCAG AA contrast (4.5:1) against what it is drawn on; ThemeTest checks every pair.
namespace Theme {

using engine::ui::Color;

inline constexpr Color kInk{0.122f, 0.161f, 0.216f};       // letters and words (#1F2937)
inline constexpr Color kInkSoft{0.216f, 0.255f, 0.318f};   // secondary labels (#374151)
inline constexpr Color kFoundInk{0.380f, 0.410f, 0.460f};  // found words (#616975)
inline constexpr Color kCell{1.0f, 1.0f, 1.0f};
inline constexpr Color kPanel{1.0f, 1.0f, 1.0f, 0.62f};
inline constexpr Color kBar{1.0f, 1.0f, 1.0f, 0.92f};
inline constexpr Color kCellShadow{0.0f, 0.0f, 0.0f, 0.07f};
inline constexpr Color kButtonText{1.0f, 1.0f, 1.0f};
// The window outside the letterboxed canvas.
inline constexpr Color kLetterbox{0.16f, 0.18f, 0.22f};

// Opacity of a found word's capsule: letters stay readable through it.
inline constexpr float kHighlightAlpha = 0.5f;
inline constexpr std::array<Color, 8> kHighlights = {{
    {1.00f, 0.42f, 0.42f},  // coral
    {1.00f, 0.71f, 0.28f},  // amber
    {0.30f, 0.76f, 0.54f},  // green
    {0.23f, 0.66f, 0.96f},  // blue
    {0.61f, 0.48f, 1.00f},  // violet
    {1.00f, 0.48f, 0.78f},  // pink
    {0.18f, 0.77f, 0.71f},  // teal
    {0.94f, 0.55f, 0.29f},  // orange
}};

// The colour of the capsule under the finger.
inline constexpr Color kSelecting{0.36f, 0.55f, 0.98f, 0.45f};

// WCAG relative luminance of an sRGB colour (alpha ignored).
float RelativeLuminance(const Color& color);
// WCAG contrast ratio, 1..21.
float ContrastRatio(const Color& a, const Color& b);
// `top` drawn with its alpha over the opaque `bottom`.
Color Over(const Color& top, const Color& bottom);
// The colour darkened (towards black, hue kept) just enough that light `text` on it reaches
// `ratio` (button faces under white labels).
Color DarkenForText(const Color& background, const Color& text, float ratio = 4.5f);
// A highlight colour by index, cycling through the palette, with the highlight alpha.
Color Highlight(int index);

}  // namespace Theme
}  // namespace desktop

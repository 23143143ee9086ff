#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Types.h"

namespace engine::ui {

// A font by role: the renderer's font id (empty = the default font) and a size in canvas units.
struct FontStyle {
    std::string font;
    float size = 40.0f;
    bool operator==(const FontStyle&) const = default;
};

// The look of the screens as data: colours, fonts, corner radii and sizes (spacing, padding,
// strip heights) by role name. Screens ask the canvas's theme for a role instead of keeping
// constants, and elements bound to roles (Graphic::SetColorRole, Text::SetFontRole,
// Image::SetRadiusRole) follow when the theme is replaced, so a theme bought in the shop
// restyles the screens already built.
//
// JSON form (every section optional):
//   {"name": "Dusk", "colors": {"ink": "#1F2937", "panel": "#FFFFFF9E"},
//    "fonts": {"title": {"font": "", "size": 64}}, "radii": {"panel": 32},
//    "sizes": {"spacing": 24}}
class Theme {
  public:
    // Shown where a role is missing, so the gap is seen rather than guessed at.
    static constexpr Color kMissingColor{1.0f, 0.0f, 1.0f, 1.0f};

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Color GetColor(std::string_view role) const;
    FontStyle Font(std::string_view role) const;  // a missing role: the default font, size 40
    float Radius(std::string_view role) const;    // a missing role: 0
    float Size(std::string_view role, float fallback = 0.0f) const;
    bool HasColor(std::string_view role) const { return colors_.count(std::string(role)) != 0; }

    void SetColor(std::string role, Color color) { colors_[std::move(role)] = color; }
    void SetFont(std::string role, FontStyle font) { fonts_[std::move(role)] = std::move(font); }
    void SetRadius(std::string role, float radius) { radii_[std::move(role)] = radius; }
    void SetSize(std::string role, float size) { sizes_[std::move(role)] = size; }

    // This theme with every role `over` names replaced by its value.
    Theme Merged(const Theme& over) const;

    // nullopt, with the reason in `error`, for text that is not such an object or has a value of
    // the wrong kind (a colour that is not "#RRGGBB[AA]", a size that is not a finite number).
    static std::optional<Theme> FromJson(std::string_view json, std::string& error);

    bool operator==(const Theme&) const = default;

  private:
    std::string name_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, FontStyle, std::less<>> fonts_;
    std::map<std::string, float, std::less<>> radii_;
    std::map<std::string, float, std::less<>> sizes_;
};

}  // namespace engine::ui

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

// The palette above as a theme record (the canvas's theme until another is set). Roles:
// colours "ink", "inkSoft", "foundInk", "cell", "panel", "bar", "cellShadow", "buttonText",
// "letterbox", "selecting", "highlight0".."highlight7", "focusRing"; fonts "body", "title",
// "button"; radii "panel", "button", "cell"; sizes "spacing", "padding", "focusRingWidth".
engine::ui::Theme Record();

}  // namespace Theme
}  // namespace desktop

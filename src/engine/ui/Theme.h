#pragma once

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

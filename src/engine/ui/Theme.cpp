#include "engine/ui/Theme.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine::ui {

namespace {

template <typename Map>
auto Lookup(const Map& map, std::string_view role) -> const typename Map::mapped_type* {
    const auto it = map.find(role);
    return it == map.end() ? nullptr : &it->second;
}

// A finite number no screen could mistake for a broken layout.
std::optional<float> Number(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    const double v = value.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > 1e6) return std::nullopt;
    return static_cast<float>(v);
}

}  // namespace

Color Theme::GetColor(std::string_view role) const {
    const Color* color = Lookup(colors_, role);
    return color != nullptr ? *color : kMissingColor;
}

FontStyle Theme::Font(std::string_view role) const {
    const FontStyle* font = Lookup(fonts_, role);
    return font != nullptr ? *font : FontStyle{};
}

float Theme::Radius(std::string_view role) const {
    const float* radius = Lookup(radii_, role);
    return radius != nullptr ? *radius : 0.0f;
}

float Theme::Size(std::string_view role, float fallback) const {
    const float* size = Lookup(sizes_, role);
    return size != nullptr ? *size : fallback;
}

Theme Theme::Merged(const Theme& over) const {
    Theme merged = *this;
    if (!over.name_.empty()) merged.name_ = over.name_;
    for (const auto& [role, value] : over.colors_) merged.colors_[role] = value;
    for (const auto& [role, value] : over.fonts_) merged.fonts_[role] = value;
    for (const auto& [role, value] : over.radii_) merged.radii_[role] = value;
    for (const auto& [role, value] : over.sizes_) merged.sizes_[role] = value;
    return merged;
}

std::optional<Theme> Theme::FromJson(std::string_view json, std::string& error) {
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    Theme theme;
    auto section = [&](const char* name) -> const nlohmann::json* {
        const auto it = root.find(name);
        if (it == root.end()) return nullptr;
        if (!it->is_object()) {
            error = std::string("\"") + name + "\" is not an object";
            return nullptr;
        }
        return &*it;
    };
    if (const auto it = root.find("name"); it != root.end()) {
        if (!it->is_string()) {
            error = "\"name\" is not a text";
            return std::nullopt;
        }
        theme.name_ = it->get<std::string>();
    }
    if (const nlohmann::json* colors = section("colors")) {
        for (const auto& [role, value] : colors->items()) {
            const auto color =
                value.is_string() ? Color::TryFromHex(value.get<std::string>()) : std::nullopt;
            if (!color) {
                error = "colour \"" + role + "\" is not #RRGGBB or #RRGGBBAA";
                return std::nullopt;
            }
            theme.colors_[role] = *color;
        }
    }
    if (const nlohmann::json* fonts = section("fonts")) {
        for (const auto& [role, value] : fonts->items()) {
            FontStyle style;
            const auto size = value.is_object() && value.contains("size")
                                  ? Number(value["size"])
                                  : std::optional<float>(style.size);
            const bool fontOk =
                !value.is_object() || !value.contains("font") || value["font"].is_string();
            if (!value.is_object() || !size || *size <= 0.0f || !fontOk) {
                error = "font \"" + role + "\" needs a text \"font\" and a positive \"size\"";
                return std::nullopt;
            }
            if (value.contains("font")) style.font = value["font"].get<std::string>();
            style.size = *size;
            theme.fonts_[role] = style;
        }
    }
    for (const char* name : {"radii", "sizes"}) {
        const nlohmann::json* values = section(name);
        if (values == nullptr) continue;
        auto& target = std::string_view(name) == "radii" ? theme.radii_ : theme.sizes_;
        for (const auto& [role, value] : values->items()) {
            const auto number = Number(value);
            if (!number || *number < 0.0f) {
                error = std::string(name) + " \"" + role + "\" is not a number of 0 or more";
                return std::nullopt;
            }
            target[role] = *number;
        }
    }
    if (!error.empty()) return std::nullopt;  // a section that was not an object
    return theme;
}

}  // namespace engine::ui

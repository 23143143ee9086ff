#include "engine/ui/Theme.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

namespace engine::ui {

namespace {

// Finds a role without building a std::string, which works because the maps compare with the
// transparent std::less<>. The result points into the map, so it holds just as long as that entry
// does; the getters below copy the value out at once.
template <typename Map>
auto Lookup(const Map& map, std::string_view role) -> const typename Map::mapped_type* {
    const auto it = map.find(role);
    return it == map.end() ? nullptr : &it->second;
}

// A finite number no screen could mistake for a broken layout.
std::optional<float> Number(const nlohmann::json& value) {
    // is_number() accepts integers and decimals but not booleans or numbers in quotes. The sign is
    // not looked at here: negative values pass, and the callers set their own lower limit.
    if (!value.is_number()) return std::nullopt;
    const double v = value.get<double>();
    // The range is tested while the value is still a double, before the narrowing to float. The
    // limit itself is allowed: 1000000 passes and 1000001 does not.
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

// A role stored as 0 and a role that is missing give the same answer, square corners.
float Theme::Radius(std::string_view role) const {
    const float* radius = Lookup(radii_, role);
    return radius != nullptr ? *radius : 0.0f;
}

// The fallback is for an absent role only. A theme that stores 0 for "spacing" gets 0 from
// Size("spacing", 24), not 24.
float Theme::Size(std::string_view role, float fallback) const {
    const float* size = Lookup(sizes_, role);
    return size != nullptr ? *size : fallback;
}

// Starts from a copy of this theme, so neither input changes. Roles found only in `over` are added
// too, and an empty name in `over` keeps the current one. Fonts are replaced whole, not field by
// field: laying {"size": 70}, parsed by FromJson, over {"bold", 64} gives the default font at 70,
// since the parsed style carries an empty font id.
Theme Theme::Merged(const Theme& over) const {
    Theme merged = *this;
    if (!over.name_.empty()) merged.name_ = over.name_;
    for (const auto& [role, value] : over.colors_) merged.colors_[role] = value;
    for (const auto& [role, value] : over.fonts_) merged.fonts_[role] = value;
    for (const auto& [role, value] : over.radii_) merged.radii_[role] = value;
    for (const auto& [role, value] : over.sizes_) merged.sizes_[role] = value;
    return merged;
}

// Stops at the first bad value and returns no partly filled theme. `error` must be empty on entry,
// because the check at the end takes any text in it as a failure. Keys other than the name and the
// four sections are ignored.
std::optional<Theme> Theme::FromJson(std::string_view json, std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test turns into an ordinary error.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    Theme theme;
    // Returns nullptr both for a section that is absent, which is fine, and for one of the wrong
    // kind, which is not; only `error` tells them apart. Parsing goes on after a wrong kind, so a
    // later bad value may overwrite the message, and the final check refuses the theme either way.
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
            // The kind is tested first because get<std::string>() throws on a value that is not a
            // string, and this function reports failures through `error` instead.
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
            // An object without a "size" keeps the FontStyle default, so {"font": "bold"} means
            // bold at 40. A size that is present but unusable becomes nullopt and is refused
            // below. contains() has to come before the subscript, since reading a missing key from
            // a const JSON object is undefined.
            const auto size = value.is_object() && value.contains("size")
                                  ? Number(value["size"])
                                  : std::optional<float>(style.size);
            const bool fontOk =
                !value.is_object() || !value.contains("font") || value["font"].is_string();
            // A font size must be above 0, unlike the radii and sizes further down, where 0 is a
            // valid value.
            if (!value.is_object() || !size || *size <= 0.0f || !fontOk) {
                error = "font \"" + role + "\" needs a text \"font\" and a positive \"size\"";
                return std::nullopt;
            }
            if (value.contains("font")) style.font = value["font"].get<std::string>();
            style.size = *size;
            theme.fonts_[role] = style;
        }
    }
    // Both sections hold plain numbers under one rule, so they share a loop and differ only in the
    // map they fill.
    for (const char* name : {"radii", "sizes"}) {
        const nlohmann::json* values = section(name);
        if (values == nullptr) continue;
        // The string_view makes this compare characters; two const char* would compare addresses.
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

namespace desktop::Theme {

namespace {

// Undoes the sRGB transfer curve, which is a straight line near black and a power curve above it.
// For example 0.5 becomes about 0.21. The clamp keeps the result within 0..1 for channels outside
// that range.
float Linear(float channel) {
    const float c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

// The weights add up to 1, so white gives 1 and black 0.
float RelativeLuminance(const Color& color) {
    return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

// Taking the larger luminance on top makes the order of the arguments irrelevant. White against
// black gives 1.05 / 0.05 = 21, and equal colours give 1. Alpha plays no part, so flatten a
// translucent colour with Over() first.
float ContrastRatio(const Color& a, const Color& b) {
    const float la = RelativeLuminance(a);
    const float lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The alpha of `bottom` is ignored and the result is opaque. White at 0.62 over black gives a grey
// of 0.62.
Color Over(const Color& top, const Color& bottom) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + bottom.r * (1 - a), top.g * a + bottom.g * (1 - a),
            top.b * a + bottom.b * (1 - a), 1.0f};
}

// Takes 3% off each channel per step until the contrast is reached; equal scaling is what keeps
// the hue. The "accent" blue starts near 3.4:1 against white and passes 4.5 after six steps, at
// about 83% of its brightness. A colour that already passes is not darkened. The limit of 100
// steps ends the loop when darkening cannot help, as with dark text, and leaves a nearly black
// colour.
Color DarkenForText(const Color& background, const Color& text, float ratio) {
    Color c = background.WithAlpha(1.0f);
    for (int step = 0; step < 100 && ContrastRatio(c, text) < ratio; ++step) {
        c = {c.r * 0.97f, c.g * 0.97f, c.b * 0.97f, 1.0f};
    }
    // The contrast was measured on an opaque copy; the caller's alpha is put back only now.
    return c.WithAlpha(background.a);
}

// Adding the count before the second remainder keeps negative indexes in range, because % keeps
// the sign in C++: with eight colours, -1 becomes 7 and 8 becomes 0.
Color Highlight(int index) {
    const int count = static_cast<int>(kHighlights.size());
    const int i = ((index % count) + count) % count;
    return kHighlights[static_cast<size_t>(i)].WithAlpha(kHighlightAlpha);
}

engine::ui::Theme Record() {
    engine::ui::Theme theme;
    theme.SetName("Default");
    theme.SetColor("ink", kInk);
    theme.SetColor("inkSoft", kInkSoft);
    theme.SetColor("foundInk", kFoundInk);
    theme.SetColor("cell", kCell);
    theme.SetColor("panel", kPanel);
    theme.SetColor("bar", kBar);
    theme.SetColor("cellShadow", kCellShadow);
    theme.SetColor("buttonText", kButtonText);
    theme.SetColor("letterbox", kLetterbox);
    theme.SetColor("selecting", kSelecting);
    // The role names follow the palette's length, and the stored colours already carry the
    // highlight alpha, so it must not be applied again when drawing.
    for (size_t i = 0; i < kHighlights.size(); ++i)
        theme.SetColor("highlight" + std::to_string(i), Highlight(static_cast<int>(i)));
    theme.SetColor("focusRing", {0.15f, 0.45f, 0.95f});
    // The line through a found word and hinted letters, until a theme gives its own.
    theme.SetColor("wordFoundLine", {0.0f, 1.0f, 0.0f, 1.0f});
    theme.SetColor("hintHighlight", {0.0f, 0.5f, 1.0f, 1.0f});
    // A tile of the theme shop on its card, and the corners of the theme's picture in it.
    theme.SetColor("themeTile", {0.94f, 0.95f, 0.97f});
    theme.SetRadius("themePreview", 24.0f);
    theme.SetFont("body", {"", 40.0f});
    theme.SetFont("title", {"", 64.0f});
    theme.SetFont("button", {"", 44.0f});
    theme.SetRadius("panel", 32.0f);
    theme.SetRadius("button", 24.0f);
    theme.SetRadius("cell", 12.0f);
    theme.SetSize("spacing", 24.0f);
    theme.SetSize("padding", 32.0f);
    theme.SetSize("focusRingWidth", 6.0f);

    // Roles of the main screen and the popups.
    theme.SetColor("screenBackground", {0.90f, 0.94f, 0.98f});
    // Button faces under white labels, darkened to keep the labels readable.
    theme.SetColor("accent", DarkenForText({0.25f, 0.55f, 0.90f}, kButtonText));
    theme.SetColor("adButton", DarkenForText({0.30f, 0.76f, 0.54f}, kButtonText));
    theme.SetColor("secondaryButton", kInkSoft);
    theme.SetColor("card", kCell);
    theme.SetColor("scrim", {0.0f, 0.0f, 0.0f, 0.55f});
    theme.SetColor("price", kInk);
    theme.SetColor("danger", {0.78f, 0.09f, 0.09f});  // a price the player cannot pay
    // The coin, wherever it is drawn (prices, balances, the surprise badge).
    theme.SetColor("coin", {0.99f, 0.80f, 0.22f, 1.0f});
    theme.SetColor("coinRim", {0.85f, 0.58f, 0.08f, 1.0f});
    theme.SetColor("key", {0.85f, 0.60f, 0.10f});
    theme.SetColor("loadingRing", {0.36f, 0.55f, 0.98f});
    theme.SetColor("loadingTrack", Color{0.36f, 0.55f, 0.98f}.WithAlpha(0.22f));
    theme.SetFont("popupTitle", {"bold", 64.0f});
    theme.SetFont("popupButton", {"bold", 56.0f});
    theme.SetFont("popupAmount", {"bold", 56.0f});
    theme.SetFont("popupPrice", {"bold", 64.0f});
    theme.SetFont("popupBalance", {"bold", 44.0f});
    theme.SetFont("unlockTitle", {"bold", 60.0f});
    theme.SetFont("unlockPrice", {"bold", 72.0f});
    theme.SetFont("adCounter", {"bold", 52.0f});
    theme.SetFont("mainButton", {"bold", 56.0f});
    theme.SetFont("tileName", {"bold", 60.0f});
    theme.SetFont("tileText", {"", 46.0f});
    theme.SetFont("tileLevel", {"bold", 46.0f});
    theme.SetFont("tileButton", {"bold", 48.0f});
    theme.SetFont("cardTitle", {"bold", 56.0f});
    theme.SetFont("cardDetail", {"", 40.0f});
    theme.SetFont("cardButton", {"bold", 48.0f});
    theme.SetFont("loadingLabel", {"", 42.0f});
    theme.SetRadius("card", 44.0f);
    theme.SetRadius("tile", 36.0f);
    theme.SetSize("popupPadding", 60.0f);
    theme.SetSize("popupSpacing", 30.0f);
    theme.SetSize("popupRow", 110.0f);
    theme.SetSize("popupButtonHeight", 150.0f);
    theme.SetSize("priceIcon", 72.0f);
    theme.SetSize("balanceIcon", 48.0f);
    // The close button of a popup card: a soft grey disc, an ink cross.
    theme.SetColor("closeButton", {0.92f, 0.93f, 0.95f});
    theme.SetColor("closeMark", kInkSoft);
    theme.SetSize("closeButton", 96.0f);

    // Roles of the game screen and the top bar.
    // Faces under white labels are darkened here, once, so their labels keep AA contrast.
    theme.SetRadius("barCard", 40.0f);
    theme.SetColor("barTimePill", {0.93f, 0.945f, 0.96f});
    theme.SetFont("barTitle", {"bold", 84.0f});
    theme.SetFont("barCategory", {"bold", 50.0f});
    theme.SetFont("barFound", {"", 36.0f});
    theme.SetFont("barTime", {"bold", 44.0f});
    theme.SetColor("timerPill", kCell);
    // kInkSoft already stands at about 10:1 against white, so it comes back unchanged; the call
    // matters only if that constant is made lighter.
    theme.SetColor("timerToggle", DarkenForText(kInkSoft, kButtonText));
    theme.SetFont("timer", {"bold", 52.0f});
    theme.SetFont("timerToggle", {"bold", 30.0f});
    // The timed event's clock in its last seconds and when time is given back, and the
    // extra-time offer's bonus and answer bar.
    theme.SetColor("timerLow", {0.78f, 0.09f, 0.09f});
    // Measured against kCell, the colour "timerPill" gets above. Contrast is the same both ways
    // round, so the function also serves for a dark colour on a white ground.
    theme.SetColor("timerAdd", DarkenForText({0.16f, 0.62f, 0.42f}, kCell));
    theme.SetColor("answerTrack", kInkSoft.WithAlpha(0.18f));
    theme.SetColor("answerFill", {0.96f, 0.62f, 0.11f});
    theme.SetFont("eventBonus", {"bold", 96.0f});
    theme.SetColor("hintButton", DarkenForText({0.96f, 0.62f, 0.11f, 1.0f}, kButtonText));
    theme.SetColor("hintFill", {1.0f, 1.0f, 1.0f, 0.45f});
    theme.SetColor("alert", {0.86f, 0.15f, 0.15f, 1.0f});
    theme.SetFont("hintSign", {"bold", 84.0f});
    theme.SetFont("hintPlus", {"bold", 52.0f});
    theme.SetRadius("boardPanel", 44.0f);
    theme.SetColor("bubble", Color::White());
    theme.SetColor("notice", kInk.WithAlpha(0.88f));
    theme.SetFont("notice", {"", 34.0f});
    theme.SetColor("rewardRing", {1.0f, 1.0f, 1.0f, 0.18f});
    theme.SetFont("rewardAmount", {"bold", 52.0f});
    theme.SetFont("rewardEffect", {"bold", 64.0f});
    theme.SetColor("surpriseHints", DarkenForText({0.49f, 0.34f, 0.86f, 1.0f}, kButtonText));
    theme.SetColor("surpriseCoins", DarkenForText({0.16f, 0.62f, 0.42f, 1.0f}, kButtonText));
    theme.SetColor("surpriseHalo", {1.0f, 1.0f, 1.0f, 0.55f});
    theme.SetColor("surpriseMark", Color::White());
    // Repeats the "coinRim" colour at a lower alpha as separate numbers, so a change to one has to
    // be made in the other too.
    theme.SetColor("coinRing", Color{0.85f, 0.58f, 0.08f, 1.0f}.WithAlpha(0.55f));
    theme.SetFont("surpriseAmount", {"bold", 58.0f});
    theme.SetFont("surpriseTag", {"bold", 30.0f});
    theme.SetFont("surpriseSign", {"bold", 44.0f});
    // The tint of the stars that fly to the score (white: the picture's own colours).
    theme.SetColor("flyingStar", Color::White());
    // The game selector: the chosen tab stands out in the accent, the others sit back in slate;
    // each difficulty has a colour of its own, from calm to warm.
    theme.SetColor("tabEnabled", DarkenForText({0.25f, 0.55f, 0.90f}, kButtonText));
    theme.SetColor("tabDisabled", DarkenForText({0.58f, 0.63f, 0.71f}, kButtonText));
    theme.SetColor("difficultyEasy", DarkenForText({0.22f, 0.70f, 0.45f}, kButtonText));
    // Starts from the same blue as "accent" and "tabEnabled" but is a role of its own: a theme
    // that replaces "accent" leaves this one as it is.
    theme.SetColor("difficultyNormal", DarkenForText({0.25f, 0.55f, 0.90f}, kButtonText));
    theme.SetColor("difficultyHard", DarkenForText({0.92f, 0.45f, 0.20f}, kButtonText));
    theme.SetFont("tabTitle", {"bold", 44.0f});
    theme.SetFont("tabTimer", {"", 32.0f});
    theme.SetFont("selectorText", {"", 42.0f});
    theme.SetFont("selectorTimer", {"bold", 46.0f});
    theme.SetRadius("tab", 32.0f);
    theme.SetSize("tabHeight", 170.0f);

    // Roles of the main menu, the event board and the welcome.
    theme.SetColor("menuContinue", DarkenForText({0.20f, 0.62f, 0.62f}, kButtonText));
    theme.SetColor("menuEvent", DarkenForText({0.55f, 0.36f, 0.85f}, kButtonText));
    theme.SetColor("menuLevels", DarkenForText({0.93f, 0.52f, 0.16f}, kButtonText));
    theme.SetColor("menuRound", kCell);
    theme.SetColor("welcomeDemo", {0.93f, 0.95f, 0.98f});
    theme.SetColor("stepNumber", kInkSoft);
    theme.SetFont("menuButton", {"bold", 58.0f});
    theme.SetFont("menuSmall", {"bold", 32.0f});
    theme.SetFont("menuWallet", {"bold", 52.0f});
    theme.SetFont("menuTime", {"bold", 40.0f});
    theme.SetFont("menuBadge", {"bold", 34.0f});
    theme.SetFont("welcomeBody", {"", 44.0f});
    theme.SetFont("welcomeLetter", {"bold", 64.0f});
    theme.SetFont("stepNumber", {"bold", 40.0f});
    theme.SetSize("menuButtonHeight", 160.0f);
    theme.SetSize("menuPlayHeight", 200.0f);
    theme.SetSize("menuSpacing", 30.0f);
    // A size, stored apart from the "menuRound" colour set above.
    theme.SetSize("menuRound", 130.0f);

    // Roles of the completion screen and the reward panel.
    // The database board: the rank discs of the first three and of the player's own row.
    theme.SetColor("rankGold", {1.0f, 0.80f, 0.24f});
    theme.SetColor("rankSilver", {0.76f, 0.79f, 0.84f});
    theme.SetColor("rankBronze", {0.86f, 0.58f, 0.36f});
    theme.SetColor("rankMe", {0.45f, 0.82f, 0.52f});
    theme.SetFont("boardName", {"bold", 46.0f});
    theme.SetFont("boardScore", {"", 40.0f});
    theme.SetFont("boardRank", {"bold", 44.0f});
    theme.SetFont("boardCountry", {"bold", 28.0f});
    theme.SetFont("boardNote", {"", 46.0f});
    theme.SetColor("runeSlot", {0.90f, 0.92f, 0.97f});
    theme.SetFont("completeTitle", {"bold", 84.0f});
    theme.SetFont("completeHints", {"bold", 72.0f});
    theme.SetFont("completeCaption", {"", 42.0f});
    theme.SetFont("completeCode", {"bold", 46.0f});
    theme.SetFont("lootAmount", {"bold", 88.0f});
    theme.SetSize("completeSpacing", 44.0f);

    // Roles of the settings and language screens: the volume sliders, the automatic-hints switch
    // (green when on, dark grey when off) and the rows' texts.
    theme.SetColor("sliderTrack", {0.86f, 0.89f, 0.94f});
    theme.SetColor("sliderKnob", Color::White());
    theme.SetColor("sliderHandle", {0.16f, 0.38f, 0.72f});
    // These channels are 8-bit values divided by 255: 0.7372549 is 188 / 255 and 0.14901961 is 38
    // / 255.
    theme.SetColor("autoHintOn", {0.0f, 0.7372549f, 0.14117648f});
    theme.SetColor("autoHintOnB", {0.02745098f, 0.7372549f, 0.0f});
    theme.SetColor("autoHintOff", {0.14901961f, 0.14901961f, 0.14901961f});
    theme.SetFont("settingsLabel", {"bold", 50.0f});
    theme.SetFont("settingsButton", {"bold", 44.0f});
    theme.SetFont("settingsSmall", {"", 32.0f});
    theme.SetFont("settingsStatus", {"", 34.0f});
    theme.SetFont("settingsField", {"bold", 46.0f});

    return theme;
}

}  // namespace desktop::Theme

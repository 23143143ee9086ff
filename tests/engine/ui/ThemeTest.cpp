/*
 * Checks that the theme's colours stay readable, using the WCAG contrast ratio as the measure. The
 * ratio function is first checked against known values, because the later tests rely on it.
 * Translucent colours are blended with Theme::Over onto what lies beneath them before they are
 * measured, and button colours pass through DarkenForText first. Category colours come from the
 * content file, so a category added there is covered without a change here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "TempDir.h"
#include "engine/ui/Theme.h"

namespace {

using engine::ui::Color;
namespace Theme = desktop::Theme;

constexpr float kAA = 4.5f;  // WCAG AA for normal text

TEST(AppTheme, ContrastRatioFollowsWcag) {
    struct Pair {
        Color a;
        Color b;
        float ratio;
    } pairs[] = {
        {Color::Black(), Color::White(), 21.0f},     {Color::White(), Color::White(), 1.0f},
        {{0.5f, 0.5f, 0.5f}, Color::White(), 3.98f},  // mid grey on white
        {{0.0f, 0.0f, 1.0f}, Color::White(), 8.59f},  // pure blue
        {Color::White(), {0.0f, 0.0f, 1.0f}, 8.59f},  // the order does not matter
    };
    // The ratio is (lighter + 0.05) / (darker + 0.05) on relative luminance, so black and white
    // give 1.05 / 0.05 = 21. The tolerance covers expected values rounded to two decimals.
    for (const Pair& p : pairs) EXPECT_NEAR(Theme::ContrastRatio(p.a, p.b), p.ratio, 0.02f);
}

TEST(AppTheme, DarkenForTextReachesTheRatioAndKeepsTheHue) {
    // The dark blue already passes against white and must come back unchanged. White itself starts
    // at a ratio of 1 and has to be darkened.
    for (const Color& c : {Color{0.96f, 0.65f, 0.25f}, Color{0.4f, 0.72f, 0.3f},
                           Color{1.0f, 1.0f, 1.0f}, Color{0.1f, 0.35f, 0.65f}}) {
        const Color dark = Theme::DarkenForText(c, Color::White());
        EXPECT_GE(Theme::ContrastRatio(dark, Color::White()), kAA);
        // Darkening scales the channels together; colours that pass already stay as they are.
        if (Theme::ContrastRatio(c, Color::White()) >= kAA) {
            EXPECT_EQ(dark, c);
        }
        // Equal green to red ratios show that both channels were scaled by the same factor. A zero
        // red would divide by zero.
        if (c.r > 0.0f) {
            EXPECT_NEAR(dark.g / dark.r, c.g / c.r, 1e-3f);
        }
    }
}

// Every text colour against what it is drawn on, for every shipped category's background.
TEST(AppTheme, TextKeepsAaContrastOnEveryCategory) {
    std::ifstream file(engine::testing::ContentDir() / "categories.json");
    ASSERT_TRUE(file.good());
    const auto json = nlohmann::json::parse(file);
    const auto& categories = json.at("categories");
    // An empty list would let the loop below pass without checking a single colour.
    ASSERT_FALSE(categories.empty());
    // Reads three channels, and at() throws on a short array, so a malformed colour fails the
    // test.
    auto color = [](const nlohmann::json& v) {
        return Color{v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()};
    };
    for (const auto& category : categories) {
        const std::string name = category.at("categoryName");
        const Color background = color(category.at("colorBackground"));
        const Color panel = Theme::Over(Theme::kPanel, background);
        const Color bar = Theme::Over(Theme::kBar, background);
        EXPECT_GE(Theme::ContrastRatio(Theme::kInk, panel), kAA) << name << ": words";
        EXPECT_GE(Theme::ContrastRatio(Theme::kFoundInk, panel), kAA) << name << ": found words";
        EXPECT_GE(Theme::ContrastRatio(Theme::kInk, bar), kAA) << name << ": category name";
        EXPECT_GE(Theme::ContrastRatio(Theme::kInkSoft, bar), kAA) << name << ": found count";
        // The icon colour is darkened against the button's text colour, since that is the pair
        // measured below.
        const Color button =
            Theme::DarkenForText(color(category.at("colorIcon")), Theme::kButtonText);
        EXPECT_GE(Theme::ContrastRatio(Theme::kButtonText, button), kAA) << name << ": button";
    }
}

TEST(AppTheme, LettersStayReadableUnderEveryHighlight) {
    EXPECT_GE(Theme::ContrastRatio(Theme::kInk, Theme::kCell), kAA);
    for (int i = 0; i < static_cast<int>(Theme::kHighlights.size()); ++i) {
        // The highlight is blended onto the cell first, and the crossing adds the next highlight
        // on top of that result. For the last i, Highlight(i + 1) wraps round to the first colour.
        const Color under = Theme::Over(Theme::Highlight(i), Theme::kCell);
        EXPECT_GE(Theme::ContrastRatio(Theme::kInk, under), kAA) << "highlight " << i;
        // Where two words cross, two capsules lie on the cell.
        const Color crossed = Theme::Over(Theme::Highlight(i + 1), under);
        EXPECT_GE(Theme::ContrastRatio(Theme::kInk, crossed), kAA) << "crossing at " << i;
        // The capsule under the finger as well.
        EXPECT_GE(Theme::ContrastRatio(Theme::kInk, Theme::Over(Theme::kSelecting, under)), kAA);
    }
}

TEST(AppTheme, HighlightsCycleThroughThePalette) {
    const int n = static_cast<int>(Theme::kHighlights.size());
    EXPECT_EQ(Theme::Highlight(0), Theme::Highlight(n));
    // Negative indices wrap too. A bare % would give -1 here, because the remainder in C++ takes
    // the sign of the dividend.
    EXPECT_EQ(Theme::Highlight(-1), Theme::Highlight(n - 1));
    EXPECT_NE(Theme::Highlight(0), Theme::Highlight(1));
    EXPECT_FLOAT_EQ(Theme::Highlight(3).a, Theme::kHighlightAlpha);
}

}  // namespace

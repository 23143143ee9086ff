#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ColourVision.h"
#include "PuzzleFakes.h"
#include "boardview/BoardPalette.h"
#include "engine/ui/Theme.h"

namespace WordSearch {
namespace {

using engine::ui::Color;
using testing::FakePuzzle;
using testing::GridRig;
using testing::MakeBoard;
using testing::SeenDifference;
using testing::Vision;
using testing::VisionName;

// The colours of a palette that must be told apart, as they are drawn: capsules over the cells,
// the hinted letters, the clock's last seconds, the cells themselves and the ordinary ink.
struct Swatch {
    std::string name;
    Color color;
};
std::vector<Swatch> SwatchesOf(const BoardPalette& palette) {
    std::vector<Swatch> swatches;
    for (size_t i = 0; i < palette.highlights.size(); ++i)
        swatches.push_back({"found word " + std::to_string(i), palette.HighlightOnCell(i)});
    swatches.push_back({"hint", palette.hint});
    swatches.push_back({"low time", palette.lowTime});
    swatches.push_back({"cell", palette.cell});
    swatches.push_back({"ink", palette.ink});
    return swatches;
}

// The closest pair of a palette's swatches, over the four kinds of vision.
struct ClosestPair {
    double distance = 1e9;
    std::string what;
};
ClosestPair Closest(const BoardPalette& palette) {
    const std::vector<Swatch> swatches = SwatchesOf(palette);
    ClosestPair closest;
    for (const Vision vision : testing::kVisions)
        for (size_t i = 0; i < swatches.size(); ++i)
            for (size_t j = i + 1; j < swatches.size(); ++j) {
                const double d = SeenDifference(swatches[i].color, swatches[j].color, vision);
                if (d < closest.distance)
                    closest = {d, swatches[i].name + " / " + swatches[j].name + " under " +
                                      VisionName(vision)};
            }
    return closest;
}

// CIE76 distance that two colours must keep for every kind of vision (about 2.3 is the least a
// viewer notices side by side; capsules are told apart across the board).
constexpr double kMinDistance = 15.0;

TEST(ColourVision, TheSimulationMatchesPublishedValuesAndMergesWhatDichromatsConfuse) {
    // A primary through a matrix is that matrix's column (linear light), clamped and encoded
    // as sRGB.
    struct Case {
        Vision vision;
        Color in;
        double r, g, b;
    };
    const Case cases[] = {
        {Vision::Protanopia, {1, 0, 0, 1}, 0.4266, 0.3727, 0.0},
        {Vision::Deuteranopia, {0, 1, 0, 1}, 0.9361, 0.8392, 0.2292},
        {Vision::Tritanopia, {0, 0, 1, 1}, 0.0, 0.4204, 0.5873},
        {Vision::Normal, {0.2f, 0.4f, 0.6f, 1}, 0.2, 0.4, 0.6},
    };
    for (const auto& c : cases) {
        const testing::Rgb seen = testing::Simulate(c.in, c.vision);
        EXPECT_NEAR(seen.r, c.r, 2e-3) << VisionName(c.vision);
        EXPECT_NEAR(seen.g, c.g, 2e-3) << VisionName(c.vision);
        EXPECT_NEAR(seen.b, c.b, 2e-3) << VisionName(c.vision);
    }
    // Red against a dark green: far apart for most viewers, close for a deuteranope.
    const Color red{1, 0, 0, 1}, green{0, 0.5f, 0, 1};
    EXPECT_GT(SeenDifference(red, green, Vision::Normal), 100.0);
    EXPECT_LT(SeenDifference(red, green, Vision::Deuteranopia), 30.0);
    // White and the ink keep their distance whatever the vision.
    for (const Vision vision : testing::kVisions)
        EXPECT_GT(SeenDifference(desktop::Theme::kCell, desktop::Theme::kInk, vision), 80.0)
            << VisionName(vision);
}

TEST(BoardPalette, TheColourBlindPaletteStaysApartForEveryKindOfVision) {
    const BoardPalette& safe = BoardPalette::ColourBlindSafe();
    ASSERT_GE(safe.highlights.size(), 6u);
    const ClosestPair closest = Closest(safe);
    EXPECT_GE(closest.distance, kMinDistance) << closest.what;
    // The standard palette is the one this check is about: several of its capsules merge for a
    // dichromat.
    EXPECT_LT(Closest(BoardPalette::Standard()).distance, kMinDistance);
}

TEST(BoardPalette, TheColourBlindPaletteKeepsTheBoardReadableAndOutlinesFoundWords) {
    const BoardPalette& safe = BoardPalette::ColourBlindSafe();
    // Letters on every capsule, hinted letters and the clock on the white cells.
    for (size_t i = 0; i < safe.highlights.size(); ++i)
        EXPECT_GE(desktop::Theme::ContrastRatio(safe.ink, safe.HighlightOnCell(i)), 4.5f) << i;
    EXPECT_GE(desktop::Theme::ContrastRatio(safe.hint, safe.cell), 4.5f);
    EXPECT_GE(desktop::Theme::ContrastRatio(safe.lowTime, safe.cell), 4.5f);
    // Colour is not the only cue: every found word is outlined.
    EXPECT_GT(safe.outlineWidth, 0.0f);
    EXPECT_GT(safe.outline.a, 0.5f);
    EXPECT_GE(desktop::Theme::ContrastRatio(safe.outline.WithAlpha(1.0f), safe.cell), 4.5f);
}

TEST(BoardPalette, SwitchingRestylesTheFoundWordsAtOnceAndLaterOnesFollow) {
    GridRig rig;
    rig.grid->ApplyPalette(BoardPalette::Standard());
    rig.Show(MakeBoard({u"catx", u"xgxx", u"xxox", u"xxxd"}, {u"cat", u"dog"},
                       {{u"cat", 0, 0, 0, 1}, {u"dog", 3, 3, -1, -1}}));
    rig.Drag(0, 0, 0, 2);
    ASSERT_EQ(rig.grid->highlights.size(), 1u);
    engine::ui::Image* first = rig.grid->highlights[0].Get();
    const BoardPalette& standard = BoardPalette::Standard();
    EXPECT_EQ(first->GetColor(), standard.highlights[0].WithAlpha(standard.highlightAlpha));
    EXPECT_EQ(first->BorderWidth(), 0.0f);

    const BoardPalette& safe = BoardPalette::ColourBlindSafe();
    rig.grid->ApplyPalette(safe);
    EXPECT_EQ(first->GetColor(), safe.highlights[0].WithAlpha(safe.highlightAlpha));
    // The outline is as wide on screen as the palette says at this board's cell size.
    EXPECT_NEAR(first->BorderWidth() * first->Scale().x, safe.outlineWidth * rig.grid->currentScale,
                1e-3f);
    EXPECT_EQ(first->BorderColor(), safe.outline);

    rig.Drag(3, 3, 1, 1);
    ASSERT_EQ(rig.grid->highlights.size(), 2u);
    engine::ui::Image* second = rig.grid->highlights[1].Get();
    EXPECT_EQ(second->GetColor(), safe.highlights[1].WithAlpha(safe.highlightAlpha));
    EXPECT_GT(second->BorderWidth(), 0.0f);

    // Hinted letters take the palette's hint colour whatever the puzzle asks for.
    rig.grid->ShowLetterHint({1, 1}, Color{1, 0, 0, 1});
    EXPECT_EQ(rig.grid->ItemAt(1, 1)->characterText->GetColor(), safe.hint);

    // And back: the same words in the standard colours, without outlines, and hinted letters in
    // the colour the puzzle asks for (the equipped theme's).
    rig.grid->ApplyPalette(standard);
    EXPECT_EQ(first->GetColor(), standard.highlights[0].WithAlpha(standard.highlightAlpha));
    EXPECT_EQ(second->GetColor(), standard.highlights[1].WithAlpha(standard.highlightAlpha));
    EXPECT_EQ(second->BorderWidth(), 0.0f);
    const Color themed{0.2f, 0.6f, 0.3f, 1.0f};
    rig.grid->ShowLetterHint({2, 2}, themed);
    EXPECT_EQ(rig.grid->ItemAt(2, 2)->characterText->GetColor(), themed);
}

}  // namespace
}  // namespace WordSearch

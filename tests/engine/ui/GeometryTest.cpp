/*
 * Checks the arithmetic that turns anchors, pivots, sizes, rotation and scale into canvas
 * coordinates, along with colour parsing and the mapping between window and canvas. The geometry
 * tests build a small element tree under a new Canvas, set the transform through setters, then
 * read back world bounds, points or hit results without ticking the canvas. Expected numbers rest
 * on the default 1080 x 1920 canvas, whose centre is (540, 960), with y growing downwards. Colour
 * and viewport cases are plain values and need no tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestUtil.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

using testing::Near;

TEST(UiGeometry, CanvasLocalSpaceIsScreenSpace) {
    Canvas canvas;
    EXPECT_TRUE(Near(canvas.Size(), {1080, 1920}));
    EXPECT_TRUE(Near(canvas.LocalToWorld({10, 20}), {10, 20}));
    EXPECT_TRUE(Near(canvas.WorldBounds(), {0, 0, 1080, 1920}));
}

// A 400 x 200 panel centred on the canvas (so its top-left corner is at (340, 860)), and a child
// laid out in different ways.
TEST(UiGeometry, RectTransformPlacesChildInParent) {
    // The pivot of the child sits at its anchor point plus anchoredPosition, and its size is the
    // anchor span plus sizeDelta. In the second case the pivot lands at (540 + 30, 960 + 40) =
    // (570, 1000), and half of 100 x 50 back from there gives (520, 975). In the stretched case
    // the span is the full 400 x 200, so the size is 380 x 160.
    struct Case {
        std::string name;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected;  // canvas space
    };
    const std::vector<Case> cases = {
        {"centred by default",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {490, 935, 100, 50}},
        {"offset from the centre, y down",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {30, 40},
         {100, 50},
         {520, 975, 100, 50}},
        {"top-left anchor and pivot",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         {350, 880, 100, 50}},
        {"bottom-right anchor and pivot",
         {1, 1},
         {1, 1},
         {1, 1},
         {0, 0},
         {100, 50},
         {640, 1010, 100, 50}},
        {"stretched with a size delta",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {350, 880, 380, 160}},
        {"top strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 30}, {340, 860, 400, 30}},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        Element* panel = canvas.Create<Element>("Panel");
        panel->SetSize(400, 200);
        Element* child = panel->Create<Element>("Child");
        child->SetAnchors(c.anchorMin, c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetAnchoredPosition(c.anchoredPosition);
        child->SetSizeDelta(c.sizeDelta);
        EXPECT_TRUE(Near(child->WorldBounds(), c.expected)) << c.name;
    }
}

TEST(UiGeometry, StretchAndSetSizeHonourParentSize) {
    Canvas canvas;
    Element* panel = canvas.Create<Element>("Panel");
    panel->SetSize(400, 200);
    Element* fill = panel->Create<Element>("Fill");
    fill->SetPivot({0.25f, 0.75f});  // Stretch must not depend on the pivot
    // The insets run left, top, right, bottom: x is 340 + 10, y is 860 + 20, the width 400 - 10 -
    // 30 and the height 200 - 20 - 40.
    fill->Stretch(10, 20, 30, 40);
    EXPECT_TRUE(Near(fill->WorldBounds(), {350, 880, 360, 140}));

    fill->SetSize(100, 100);  // stretched anchors: the size delta absorbs the parent's size
    EXPECT_TRUE(Near(fill->Size(), {100, 100}));
    // The size delta was fixed at (100 - 400, 100 - 200) = (-300, -100), so a 600 x 300 parent
    // leaves 300 x 200.
    panel->SetSize(600, 300);  // ... and the child grows with the parent from there
    EXPECT_TRUE(Near(fill->Size(), {300, 200}));
}

TEST(UiGeometry, RotationIsCounterClockwiseOnScreen) {
    Canvas canvas;
    Element* bar = canvas.Create<Element>("Bar");
    bar->SetSize(200, 20);
    bar->SetRotation(90);
    // The bar's local +x (its right end) now points up the screen (y decreasing).
    EXPECT_TRUE(Near(bar->LocalToWorld({100, 0}), {540, 860}));
    EXPECT_TRUE(Near(bar->WorldBounds(), {530, 860, 20, 200}));
    // This point is 80 above the centre, beyond the unturned half height of 10, so it is a hit
    // only if the test takes rotation into account.
    EXPECT_TRUE(bar->Contains({540, 880}));   // above the centre, inside the turned bar
    EXPECT_FALSE(bar->Contains({620, 960}));  // where the unturned bar would have been
}

TEST(UiGeometry, NestedRotationAndScaleRoundTrip) {
    Canvas canvas;
    Element* parent = canvas.Create<Element>("Parent");
    parent->SetSize(300, 300);
    parent->SetAnchoredPosition(-120, 75);
    parent->SetRotation(30);
    // Uneven scale above a rotated child produces shear, so the way back needs a true matrix
    // inverse; undoing a single combined angle and scale would miss.
    parent->SetScale({2.0f, 0.5f});
    Element* child = parent->Create<Element>("Child");
    child->SetSize(80, 40);
    child->SetPivot({0.2f, 0.9f});
    child->SetAnchoredPosition(25, -10);
    child->SetRotation(-75);
    child->SetScale(1.5f);

    // Local coordinates start at the pivot. With size 80 x 40 and pivot (0.2, 0.9) they span x
    // -16..64 and y -36..4, so the second and third points are opposite corners.
    for (Vec2 local : {Vec2{0, 0}, Vec2{-16, -36}, Vec2{64, 4}, Vec2{33.3f, -12.5f}}) {
        const Vec2 world = child->LocalToWorld(local);
        const std::optional<Vec2> back = child->WorldToLocal(world);
        ASSERT_TRUE(back.has_value());
        EXPECT_TRUE(Near(*back, local, 2e-3f)) << "local " << local.x << "," << local.y;
    }
    // And a screen point to local and back.
    const Vec2 screen{401.0f, 1012.0f};
    EXPECT_TRUE(Near(child->LocalToWorld(*child->WorldToLocal(screen)), screen, 2e-3f));

    // Scale doubles distances along the parent's turned x axis: 10 local units along the
    // parent's x axis land 20 canvas units away, 30 degrees above the horizontal.
    const Vec2 origin = parent->LocalToWorld({0, 0});
    // Subtracting the mapped origin cancels the translation and leaves only rotation and scale.
    const Vec2 along = parent->LocalToWorld({10, 0}) - origin;
    EXPECT_TRUE(Near(along, {20.0f * std::cos(0.5235988f), -20.0f * std::sin(0.5235988f)}));
}

TEST(UiGeometry, ContainsFollowsTransformAndCollapsedElementsHoldNothing) {
    Canvas canvas;
    Element* box = canvas.Create<Element>("Box");
    box->SetSize(100, 100);
    box->SetScale(0.5f);
    // Half the width after scaling is 50 * 0.5 = 25, so 24 falls inside the edge and 26 outside.
    EXPECT_TRUE(box->Contains({540 + 24, 960}));
    EXPECT_FALSE(box->Contains({540 + 26, 960}));

    // A zero scale on one axis flattens the box to a line, which has no inverse, so even its own
    // centre is not a hit.
    box->SetScale({0.0f, 1.0f});
    EXPECT_FALSE(box->WorldToLocal({540, 960}).has_value());
    EXPECT_FALSE(box->Contains({540, 960}));
}

TEST(UiGeometry, SetWorldPositionLandsPivotUnderTransformedParent) {
    Canvas canvas;
    Element* parent = canvas.Create<Element>("Parent");
    parent->SetSize(500, 500);
    parent->SetRotation(-40);
    parent->SetScale(1.7f);
    Element* child = parent->Create<Element>("Child");
    // An off-centre anchor lies at (-200, 200) from the parent's centre, so the setter has to
    // subtract that offset after undoing the parent's rotation and scale.
    child->SetAnchor({0.1f, 0.9f});
    child->SetWorldPosition({123, 456});
    EXPECT_TRUE(Near(child->WorldPosition(), {123, 456}, 2e-3f));
}

TEST(UiGeometry, ColorFromHex) {
    // Six or eight digits parse, with or without the leading #. Alpha comes last and is 1 when
    // omitted; an empty expected value means the text must be rejected.
    struct Case {
        std::string text;
        std::optional<Color> expected;
    };
    const std::vector<Case> cases = {
        {"#FF8000", Color{1.0f, 128 / 255.0f, 0.0f, 1.0f}},
        {"ff800040", Color{1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f}},
        {"#00000000", Color{0, 0, 0, 0}},
        {"#FFF", std::nullopt},
        {"#GG0000", std::nullopt},
        {"", std::nullopt},
        {"#FF00000", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Color> parsed = Color::TryFromHex(c.text);
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
        if (!parsed) {
            // FromHex has no way to report failure, so bad text yields opaque magenta. The
            // continue keeps the checks below from reading an empty optional.
            EXPECT_EQ(Color::FromHex(c.text), Color(1, 0, 1, 1)) << c.text;
            continue;
        }
        EXPECT_NEAR(parsed->r, c.expected->r, 1e-6f) << c.text;
        EXPECT_NEAR(parsed->g, c.expected->g, 1e-6f) << c.text;
        EXPECT_NEAR(parsed->b, c.expected->b, 1e-6f) << c.text;
        EXPECT_NEAR(parsed->a, c.expected->a, 1e-6f) << c.text;
    }
    EXPECT_EQ(Color::FromHex("#12aBcD80").ToHex(), "#12ABCD80");
    // Alpha is blended like the other channels: 1 + (0 - 1) * 0.25 = 0.75.
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White().WithAlpha(0), 0.25f),
              Color(0.25f, 0.25f, 0.25f, 0.75f));
}

// The smaller of the two window-to-canvas ratios sets the scale, and the spare room is split
// evenly. For 1000 x 960 that is min(0.926, 0.5) = 0.5, so the canvas is 540 wide and each side
// bar is (1000 - 540) / 2 = 230.
TEST(UiGeometry, ViewportLetterboxesCanvasInWindow) {
    struct Case {
        Vec2 window;
        Vec2 windowPoint;
        Vec2 canvasPoint;
    };
    const std::vector<Case> cases = {
        {{540, 960}, {270, 480}, {540, 960}},  // exact half size
        {{1000, 960}, {230, 0}, {0, 0}},       // wide window: bars left and right
        {{540, 1200}, {0, 120}, {0, 0}},       // tall window: bars top and bottom
        {{540, 1200}, {540, 1080}, {1080, 1920}},
    };
    for (const Case& c : cases) {
        CanvasViewport viewport{{1080, 1920}, c.window};
        EXPECT_TRUE(Near(viewport.WindowToCanvas(c.windowPoint), c.canvasPoint))
            << c.window.x << "x" << c.window.y;
        // The same pair is checked in the opposite direction, so the two mappings must stay
        // inverses, bars included.
        EXPECT_TRUE(Near(viewport.CanvasToWindow(c.canvasPoint), c.windowPoint));
    }
}

}  // namespace
}  // namespace engine::ui

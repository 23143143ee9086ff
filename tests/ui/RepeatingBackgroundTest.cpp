/*
 * Tests a background strip that drifts sideways and back, measured by the horizontal pivot of the
 * strip, which goes from about 0 to 1 and returns. Time is advanced by hand and the pivot, the
 * speed factor and the strip's bounds are read between moves. Pausing and resuming arrive through
 * a global event, not through a call on the background.
 */
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/ui/Canvas.h"
#include "profile/BackgroundGlobal.h"
#include "ui/RepeatingBackground.h"

namespace Zalvo {
namespace {

using engine::testing::TestEngine;

struct BackgroundRig {
    TestEngine t;
    engine::ui::Element* screen = nullptr;
    RepeatingBackground* background = nullptr;

    BackgroundRig() {
        screen = t->Canvas().Create<engine::ui::Element>("Screen");
        screen->Stretch();
        background = RepeatingBackground::CreatePattern(t.Get(), *screen, 0);
        t.Step();
    }
    engine::ui::Element* Strip() const { return screen->ChildAt(0); }
    float Pivot() const { return Strip()->Pivot().x; }
};

TEST(RepeatingBackground, DriftsAcrossAndBackOverScrollTimeAndAlwaysCoversItsScreen) {
    BackgroundRig rig;
    // 3 s is one way, so the pivot is at 0.5 after 1.5 s, 1 after 3 s and back at the start after
    // 6 s. One frame moves it by 1/90, so the tolerance of 0.03 is under three frames.
    rig.background->ScrollTime = 3.0f;
    const float start = rig.Pivot();
    rig.t.Advance(1.5);
    EXPECT_NEAR(rig.Pivot(), 0.5f, 0.03f);
    rig.t.Advance(1.5);
    EXPECT_NEAR(rig.Pivot(), 1.0f, 0.03f);
    rig.t.Advance(1.5);
    EXPECT_NEAR(rig.Pivot(), 0.5f, 0.03f) << "and back";
    rig.t.Advance(1.5);
    EXPECT_NEAR(rig.Pivot(), start, 0.03f);
    // Wherever it is, the strip covers the screen from edge to edge.
    for (int i = 0; i < 12; ++i) {
        rig.t.Advance(0.5);
        const engine::ui::Rect bounds = rig.Strip()->WorldBounds();
        EXPECT_LE(bounds.x, 0.01f);
        EXPECT_GE(bounds.x + bounds.width, 1079.99f);
    }
}

TEST(RepeatingBackground, ThePauseEasesTheDriftToAStopAndResumingBringsItBack) {
    BackgroundRig rig;
    rig.t.Advance(2.0);
    Lexmill::BackgroundGlobal::BackgroundPaused().Invoke(true);
    rig.t.Advance(1.0);
    EXPECT_GT(rig.background->Speed(), 0.0f) << "slowing, not stopped at once";
    EXPECT_LT(rig.background->Speed(), 0.5f);
    const float slowing = rig.Pivot();
    // Together with the first second this makes 2.05 s, just past the end of the slowdown.
    rig.t.Advance(1.05);
    EXPECT_EQ(rig.background->Speed(), 0.0f) << "still after 2 s";
    EXPECT_GT(rig.Pivot(), slowing) << "it went on drifting while it slowed";
    const float still = rig.Pivot();
    rig.t.Advance(3.0);
    // Compared exactly: at zero speed the pivot must not change at all.
    EXPECT_EQ(rig.Pivot(), still);

    Lexmill::BackgroundGlobal::BackgroundPaused().Invoke(false);
    rig.t.Advance(0.5);
    EXPECT_GT(rig.background->Speed(), 0.0f);
    EXPECT_LT(rig.background->Speed(), 1.0f);
    rig.t.Advance(0.55);
    EXPECT_FLOAT_EQ(rig.background->Speed(), 1.0f) << "full speed after 1 s";
    const float moving = rig.Pivot();
    rig.t.Advance(1.0);
    // ScrollTime keeps its default here, and the whole test lasts well under 30 s, so the strip is
    // still on its outward way and the difference is positive.
    EXPECT_NEAR(rig.Pivot() - moving, 1.0f / 30.0f, 0.005f) << "1 s of a 30 s drift";
}

}  // namespace
}  // namespace Zalvo

/*
 * Walks one gate through a chain of frames, each judged against the last one passed to Drawn, so
 * the order of steps matters.
 */
#include <gtest/gtest.h>

#include "app/RedrawGate.h"

namespace {

using desktop::RedrawGate;

TEST(RedrawGate, DrawsOnlyWhenThePictureCanHaveChanged) {
    RedrawGate gate;
    RedrawGate::Frame still{7, 3, 2, 0, false, false};
    ASSERT_TRUE(gate.ShouldDraw(still));  // the first frame always
    gate.Drawn(still);
    EXPECT_FALSE(gate.ShouldDraw(still));
    EXPECT_FALSE(gate.ShouldDraw(still));

    struct Case {
        const char* what;
        RedrawGate::Frame frame;
    };
    // Counters stay raised from row to row, {8, 3, 2} then {8, 4, 2}, so each row differs from the
    // quiet frame before it in one field only.
    const Case causes[] = {
        {"tree changed", {8, 3, 2, 0, false, false}},
        {"routine ran", {8, 4, 2, 0, false, false}},
        {"delayed call ran", {8, 4, 3, 0, false, false}},
        {"tween running", {8, 4, 3, 1, false, false}},
        {"input", {8, 4, 3, 0, true, false}},
        {"last frame", {8, 4, 3, 0, false, true}},
    };
    RedrawGate::Frame previous = still;
    for (const Case& c : causes) {
        EXPECT_TRUE(gate.ShouldDraw(c.frame)) << c.what;
        gate.Drawn(c.frame);
        previous = c.frame;
        previous.input = false;
        previous.last = false;
        // Dropping back from 1 tween to 0 must not ask for a draw by itself.
        previous.runningTweens = 0;
        EXPECT_FALSE(gate.ShouldDraw(previous)) << "after " << c.what;
    }
    // A change while the frame was not drawn (minimised) is still drawn later.
    RedrawGate::Frame changed = previous;
    changed.treeRevision += 1;
    // Asks without calling Drawn: the question alone must not use up the change.
    gate.ShouldDraw(changed);
    EXPECT_TRUE(gate.ShouldDraw(changed));
}

}  // namespace

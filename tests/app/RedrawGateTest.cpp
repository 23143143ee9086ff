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
        previous.runningTweens = 0;
        EXPECT_FALSE(gate.ShouldDraw(previous)) << "after " << c.what;
    }
    // Only a changed tree is a calm frame; anything lively with it is not.
    RedrawGate::Frame drift = previous;
    drift.treeRevision += 1;
    EXPECT_TRUE(gate.ShouldDraw(drift));
    EXPECT_TRUE(gate.Calm());
    gate.Drawn(drift);
    EXPECT_FALSE(gate.ShouldDraw(drift));
    EXPECT_FALSE(gate.Calm()) << "nothing changed at all";
    struct Lively {
        const char* what;
        void (*make)(RedrawGate::Frame&);
    };
    const Lively livelyCauses[] = {
        {"routine ran", [](RedrawGate::Frame& f) { f.routineResumes += 1; }},
        {"delayed call ran", [](RedrawGate::Frame& f) { f.delayedCalls += 1; }},
        {"tween running", [](RedrawGate::Frame& f) { f.runningTweens = 1; }},
        {"input", [](RedrawGate::Frame& f) { f.input = true; }},
    };
    for (const Lively& c : livelyCauses) {
        RedrawGate::Frame frame = drift;
        frame.treeRevision += 1;
        c.make(frame);
        EXPECT_TRUE(gate.ShouldDraw(frame)) << c.what;
        EXPECT_FALSE(gate.Calm()) << c.what;
        gate.Drawn(frame);
        drift = frame;
        drift.runningTweens = 0;
        drift.input = false;
    }
    previous = drift;
    // A change while the frame was not drawn (minimised) is still drawn later.
    RedrawGate::Frame changed = previous;
    changed.treeRevision += 1;
    gate.ShouldDraw(changed);
    EXPECT_TRUE(gate.ShouldDraw(changed));
}

}  // namespace

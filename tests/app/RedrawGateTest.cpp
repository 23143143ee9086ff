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
        void (*make)(RedrawGate::Frame&);
        bool draws;
    };
    // Routines, delayed calls and tweens change the picture only through the tree: on their own
    // (a wait, a volume fade) they draw nothing.
    const Case causes[] = {
        {"tree changed", [](RedrawGate::Frame& f) { f.treeRevision += 1; }, true},
        {"routine ran", [](RedrawGate::Frame& f) { f.routineResumes += 1; }, false},
        {"delayed call ran", [](RedrawGate::Frame& f) { f.delayedCalls += 1; }, false},
        {"tween running", [](RedrawGate::Frame& f) { f.runningTweens = 1; }, false},
        {"input", [](RedrawGate::Frame& f) { f.input = true; }, true},
        {"last frame", [](RedrawGate::Frame& f) { f.last = true; }, true},
    };
    RedrawGate::Frame previous = still;
    for (const Case& c : causes) {
        RedrawGate::Frame frame = previous;
        c.make(frame);
        EXPECT_EQ(gate.ShouldDraw(frame), c.draws) << c.what;
        gate.Drawn(frame);
        previous = frame;
        previous.input = false;
        previous.last = false;
        previous.runningTweens = 0;
        EXPECT_FALSE(gate.ShouldDraw(previous)) << "after " << c.what;
    }

    // Only a changed tree with nothing else going on is a calm frame.
    RedrawGate::Frame drift = previous;
    drift.treeRevision += 1;
    EXPECT_TRUE(gate.ShouldDraw(drift));
    EXPECT_TRUE(gate.Calm());
    gate.Drawn(drift);
    EXPECT_FALSE(gate.ShouldDraw(drift));
    EXPECT_FALSE(gate.Calm()) << "nothing changed at all";
    for (const Case& c : causes) {
        if (c.make == causes[0].make || c.make == causes[5].make) continue;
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

    // A change while the frame was not drawn (minimised) is still drawn later.
    RedrawGate::Frame changed = drift;
    changed.treeRevision += 1;
    gate.ShouldDraw(changed);
    EXPECT_TRUE(gate.ShouldDraw(changed));
}

}  // namespace

#include <gtest/gtest.h>

#include "app/FramePacer.h"

namespace {

using desktop::FramePacer;

constexpr double kPeriod = 1.0 / 30.0;

TEST(AppFramePacer, SleepsTheRestOfTheFrame) {
    FramePacer pacer;
    double now = 10.0;
    EXPECT_NEAR(pacer.BeginFrame(now, 30), kPeriod, 1e-9);  // the first frame simulates one period
    // Each frame works for 10 ms; the loop sleeps until the next one is due.
    for (int frame = 0; frame < 5; ++frame) {
        now += 0.010;
        const double sleep = pacer.SleepBeforeNext(now, 30);
        EXPECT_NEAR(sleep, kPeriod - 0.010, 1e-9) << frame;
        now += sleep;
        EXPECT_NEAR(pacer.BeginFrame(now, 30), kPeriod, 1e-9) << frame;
    }
}

TEST(AppFramePacer, OversleepIsMadeUpByTheNextFrame) {
    // SDL_Delay wakes late by up to a millisecond; the schedule, not the wake-up, sets the next
    // deadline, so the average rate stays at 30.
    FramePacer pacer;
    double now = 0.0;
    pacer.BeginFrame(now, 30);
    now += 0.005;
    now += pacer.SleepBeforeNext(now, 30) + 0.002;  // woke 2 ms late
    pacer.BeginFrame(now, 30);
    now += 0.005;
    EXPECT_NEAR(pacer.SleepBeforeNext(now, 30), kPeriod - 0.005 - 0.002, 1e-9);
}

TEST(AppFramePacer, AStallIsClampedAndNotFollowedByABurst) {
    FramePacer pacer(0.1);
    double now = 0.0;
    pacer.BeginFrame(now, 30);
    now += 2.0;  // the window was dragged for two seconds
    EXPECT_EQ(pacer.SleepBeforeNext(now, 30), 0.0);
    EXPECT_NEAR(pacer.BeginFrame(now, 30), 0.1, 1e-12);
    // The schedule starts again from now: the next frame is one period later, not at once.
    now += 0.004;
    EXPECT_NEAR(pacer.SleepBeforeNext(now, 30), kPeriod - 0.004, 1e-9);
}

TEST(AppFramePacer, ASlowFrameCatchesUpWithoutSleeping) {
    FramePacer pacer;
    double now = 0.0;
    pacer.BeginFrame(now, 30);
    now += kPeriod * 1.5;  // one frame took a period and a half
    EXPECT_EQ(pacer.SleepBeforeNext(now, 30), 0.0);
    pacer.BeginFrame(now, 30);
    now += 0.001;
    // Back on the original schedule: the next frame is due two periods after the first.
    EXPECT_NEAR(pacer.SleepBeforeNext(now, 30), 2 * kPeriod - (kPeriod * 1.5 + 0.001), 1e-9);
}

TEST(AppFramePacer, NoCapMeansNoSleepAndTimeNeverRunsBackwards) {
    FramePacer pacer;
    pacer.BeginFrame(5.0, 0);
    EXPECT_EQ(pacer.SleepBeforeNext(5.001, 0), 0.0);
    EXPECT_EQ(pacer.BeginFrame(4.0, 0), 0.0);  // a clock that jumps back simulates nothing
}

}  // namespace

namespace {

// While nothing moves the loop waits for input up to the next scheduled thing or the still rate,
// and the frame after the wait simulates all of it (a stall's clamp would slow the game's clocks).
TEST(AppFramePacer, AStillWaitEndsAtTheNextDueThingAndIsSimulatedWhole) {
    struct Case {
        const char* what;
        std::optional<double> due;
        double expectedWait;
    };
    const Case cases[] = {
        {"nothing scheduled: the still rate", std::nullopt, 0.25},
        {"a call due sooner", 0.05, 0.05},
        {"a call due later", 3.0, 0.25},
        {"something due at once", 0.0, 0.0},
        {"overdue", -1.0, 0.0},
    };
    for (const Case& c : cases) {
        FramePacer pacer(0.1);
        double now = 5.0;
        pacer.BeginFrame(now, 30);
        now += 0.002;
        const double wait = pacer.StillWait(now, 4, c.due);
        EXPECT_NEAR(wait, c.expectedWait, 1e-12) << c.what;
        now += wait;
        EXPECT_NEAR(pacer.BeginFrame(now, 30), wait + 0.002, 1e-9) << c.what;
        // Back to the frame rate from there.
        now += 0.004;
        EXPECT_NEAR(pacer.SleepBeforeNext(now, 30), kPeriod - 0.004, 1e-9) << c.what;
    }
    // Input that ends the wait early gives a short frame; a stall after it is clamped again.
    FramePacer pacer(0.1);
    double now = 0.0;
    pacer.BeginFrame(now, 30);
    pacer.StillWait(now, 4, std::nullopt);
    now += 0.03;
    EXPECT_NEAR(pacer.BeginFrame(now, 30), 0.03, 1e-12);
    now += 2.0;
    EXPECT_NEAR(pacer.BeginFrame(now, 30), 0.1, 1e-12);
}

}  // namespace

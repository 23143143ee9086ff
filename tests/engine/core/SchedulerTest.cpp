#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scheduler.h"

namespace engine {
namespace {

// Drives a scheduler the way the engine does: routines, delayed calls, then end of frame.
struct Frames {
    Scheduler scheduler;
    uint64_t frame = 0;
    void Step(double dt, double timeScale = 1.0) {
        ++frame;
        scheduler.BeginFrame(frame, dt * timeScale, dt);
        scheduler.RunRoutines();
        scheduler.RunDelayedCalls();
        scheduler.RunEndOfFrame();
    }
};

Routine WaitThenMark(double seconds, int* resumedOnFrame, const uint64_t* frame) {
    co_await Wait::Seconds(seconds);
    *resumedOnFrame = static_cast<int>(*frame);
}

TEST(SchedulerWaits, SecondsDoNotLoseAFrameToRounding) {
    struct Case {
        double seconds;
        double fps;
        int expectedFrame;
    };
    const Case cases[] = {{0.25, 60, 15}, {0.3, 10, 3}, {1.0, 30, 30}, {0.1, 30, 3}, {0.7, 30, 21}};
    for (const auto& c : cases) {
        Frames f;
        int resumed = -1;
        f.scheduler.Start(WaitThenMark(c.seconds, &resumed, &f.frame), 1);
        for (int i = 0; i < 200 && resumed < 0; ++i) f.Step(1.0 / c.fps);
        EXPECT_EQ(resumed, c.expectedFrame) << c.seconds << " s at " << c.fps << " fps";
    }
}

Routine Sequence(std::vector<std::string>* log) {
    log->push_back("start");
    co_await Wait::Frames(2);
    log->push_back("frames");
    co_await Wait::EndOfFrame();
    log->push_back("eof");
    co_await Wait::RealSeconds(0.5);
    log->push_back("real");
}

TEST(SchedulerWaits, RunsSynchronouslyToFirstWaitThenByFrame) {
    Frames f;
    std::vector<std::string> log;
    f.scheduler.Start(Sequence(&log), 1);
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    f.Step(0.1);
    EXPECT_EQ(log.size(), 1u);
    f.Step(0.1);  // second frame: frames wait over, then end-of-frame of the same frame
    EXPECT_EQ(log, (std::vector<std::string>{"start", "frames", "eof"}));
    for (int i = 0; i < 4; ++i) f.Step(0.1, 0.0);  // real time runs even with time scale 0
    EXPECT_EQ(log.size(), 3u);
    f.Step(0.1, 0.0);
    EXPECT_EQ(log.back(), "real");
    EXPECT_EQ(f.scheduler.RunningCount(), 0u);
}

TEST(SchedulerWaits, GameTimeFreezesUnderTimeScaleZero) {
    Frames f;
    int resumed = -1;
    bool called = false;
    f.scheduler.Start(WaitThenMark(0.5, &resumed, &f.frame), 1);
    f.scheduler.DelayedCall(0.5, [&] { called = true; });
    for (int i = 0; i < 100; ++i) f.Step(0.1, 0.0);
    EXPECT_EQ(resumed, -1);
    EXPECT_FALSE(called);
    for (int i = 0; i < 5; ++i) f.Step(0.1);
    EXPECT_EQ(resumed, 105);
    EXPECT_TRUE(called);
}

Routine Until(const bool* flag, int* done) {
    co_await Wait::Until([flag] { return *flag; });
    ++*done;
}

TEST(SchedulerWaits, UntilChecksFromTheNextFrame) {
    Frames f;
    bool flag = true;
    int done = 0;
    f.scheduler.Start(Until(&flag, &done), 1);
    EXPECT_EQ(done, 0);
    f.Step(0.1);
    EXPECT_EQ(done, 1);
    flag = false;
    f.scheduler.Start(Until(&flag, &done), 1);
    f.Step(0.1);
    f.Step(0.1);
    EXPECT_EQ(done, 1);
    flag = true;
    f.Step(0.1);
    EXPECT_EQ(done, 2);
}

Routine Child(std::vector<std::string>* log) {
    log->push_back("child start");
    co_await Wait::Frames(1);
    log->push_back("child end");
}
Routine Parent(std::vector<std::string>* log) {
    co_await Child(log);
    log->push_back("parent end");
}

TEST(SchedulerWaits, NestedRoutineRunsToItsEndFirst) {
    Frames f;
    std::vector<std::string> log;
    f.scheduler.Start(Parent(&log), 1);
    EXPECT_EQ(log, std::vector<std::string>{"child start"});
    f.Step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"child start", "child end", "parent end"}));
}

struct Tracker {
    int* destroyed;
    ~Tracker() { ++*destroyed; }
};
Routine Forever(int* destroyed, int* ticks) {
    Tracker t{destroyed};
    while (true) {
        ++*ticks;
        co_await Wait::Frames(1);
    }
}

TEST(SchedulerOwners, StoppingAnOwnerEndsItsRoutinesAndCalls) {
    Frames f;
    int destroyed = 0, ticks = 0;
    bool called = false;
    f.scheduler.Start(Forever(&destroyed, &ticks), 7);
    f.scheduler.Start(Forever(&destroyed, &ticks), 8);
    f.scheduler.DelayedCall(
        0.2, [&] { called = true; }, 7);
    f.Step(0.1);
    EXPECT_EQ(ticks, 4);
    f.scheduler.StopOwner(7);
    EXPECT_EQ(destroyed, 1);  // locals of the stopped routine are destroyed
    f.Step(0.1);
    f.Step(0.1);
    EXPECT_EQ(ticks, 6);
    EXPECT_FALSE(called);
    f.scheduler.Clear();
    EXPECT_EQ(destroyed, 2);
}

Routine StopsItself(Scheduler* scheduler, int* after) {
    co_await Wait::Frames(1);
    scheduler->StopOwner(3);  // stopping the running routine must wait until it suspends
    ++*after;
    co_await Wait::Frames(1);
    ++*after;
}

TEST(SchedulerOwners, ARoutineMayStopItsOwnOwner) {
    Frames f;
    int after = 0;
    f.scheduler.Start(StopsItself(&f.scheduler, &after), 3);
    f.Step(0.1);
    f.Step(0.1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(f.scheduler.RunningCount(), 0u);
}

TEST(SchedulerCalls, DelayedCallsFireOnceAndMayScheduleMore) {
    Frames f;
    std::vector<int> fired;
    f.scheduler.DelayedCall(0.2, [&] {
        fired.push_back(1);
        f.scheduler.DelayedCall(0.1, [&] { fired.push_back(2); });
    });
    const auto cancelled = f.scheduler.DelayedCall(0.1, [&] { fired.push_back(3); });
    f.scheduler.Cancel(cancelled);
    f.Step(0.1);
    EXPECT_TRUE(fired.empty());
    f.Step(0.1);
    EXPECT_EQ(fired, std::vector<int>{1});
    f.Step(0.1);
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
    f.Step(0.1);
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_EQ(f.scheduler.PendingCalls(), 0u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

Routine WaitRealThenGame(double real, double game) {
    co_await Wait::RealSeconds(real);
    co_await Wait::Seconds(game);
}

Routine WaitUntilNever() {
    co_await Wait::Until([] { return false; });
}

Routine WaitFrames() {
    co_await Wait::Frames(3);
}

Routine AwaitChild(double seconds) {
    co_await WaitRealThenGame(seconds, 100.0);
}

// What a front end sleeps for while nothing moves: the nearest timed wait or call, at the game's
// time scale; frame-counted waits are due at once; conditions and frozen game time are not timed.
TEST(SchedulerDue, TellsWhenTheNextTimedThingIsDue) {
    Frames f;
    EXPECT_FALSE(f.scheduler.SecondsUntilDue(1.0).has_value()) << "nothing scheduled";

    f.scheduler.Start(WaitUntilNever(), 1);
    EXPECT_FALSE(f.scheduler.SecondsUntilDue(1.0).has_value()) << "a condition is not timed";

    f.scheduler.DelayedCall(
        4.0, [] {}, 2);
    EXPECT_DOUBLE_EQ(*f.scheduler.SecondsUntilDue(1.0), 4.0);
    EXPECT_DOUBLE_EQ(*f.scheduler.SecondsUntilDue(2.0), 2.0) << "game time runs twice as fast";
    EXPECT_FALSE(f.scheduler.SecondsUntilDue(0.0).has_value()) << "game time stands still";

    f.scheduler.DelayedCall(
        3.0, [] {}, 2, /*realTime=*/true);
    EXPECT_DOUBLE_EQ(*f.scheduler.SecondsUntilDue(0.0), 3.0) << "real time runs while paused";

    // A nested routine's own wait counts, and the time already waited is taken off.
    f.scheduler.Start(AwaitChild(2.5), 3);
    f.Step(0.5);
    EXPECT_NEAR(*f.scheduler.SecondsUntilDue(1.0), 2.0, 1e-9);
    f.Step(0.5);
    EXPECT_NEAR(*f.scheduler.SecondsUntilDue(1.0), 1.5, 1e-9);

    f.scheduler.Start(WaitFrames(), 4);
    EXPECT_DOUBLE_EQ(*f.scheduler.SecondsUntilDue(1.0), 0.0) << "frames are counted one by one";
    f.scheduler.StopOwner(4);
    EXPECT_NEAR(*f.scheduler.SecondsUntilDue(1.0), 1.5, 1e-9) << "a stopped routine is not due";

    f.scheduler.StopOwner(3);
    f.scheduler.StopOwner(2);
    EXPECT_FALSE(f.scheduler.SecondsUntilDue(1.0).has_value()) << "cancelled calls are not due";
}

}  // namespace
}  // namespace engine

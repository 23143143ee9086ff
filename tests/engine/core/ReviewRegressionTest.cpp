#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scheduler.h"

namespace engine {
namespace {

struct Frames {
    Scheduler scheduler;
    uint64_t frame = 0;
    void Step(double dt) {
        ++frame;
        scheduler.BeginFrame(frame, dt, dt);
        scheduler.RunRoutines();
        scheduler.RunDelayedCalls();
        scheduler.RunEndOfFrame();
    }
};

struct Alive {
    int* count;
    explicit Alive(int* c) : count(c) { ++*count; }
    ~Alive() { --*count; }
};

// Stops its own owner before it ever waits, as a component does that switches itself off in the
// first step of a routine.
Routine StopsOwnerBeforeWaiting(Scheduler* scheduler, uint64_t owner, int* steps, int* alive) {
    Alive guard(alive);
    scheduler->StopOwner(owner);
    while (true) {
        co_await Wait::Frames(1);
        ++*steps;
    }
}

TEST(SchedulerReview, StoppingTheOwnerBeforeTheFirstWaitEndsTheRoutine) {
    Frames f;
    int steps = 0, alive = 0;
    const RoutineId id =
        f.scheduler.Start(StopsOwnerBeforeWaiting(&f.scheduler, 4, &steps, &alive), 4);
    for (int i = 0; i < 3; ++i) f.Step(0.1);
    EXPECT_EQ(steps, 0);
    EXPECT_FALSE(f.scheduler.IsRunning(id));
    EXPECT_EQ(f.scheduler.RunningCount(), 0u);
    EXPECT_EQ(alive, 0);  // its frame is gone, locals included

    // Routines of other owners started the same way keep running.
    int otherSteps = 0, otherAlive = 0;
    f.scheduler.Start(StopsOwnerBeforeWaiting(&f.scheduler, 99, &otherSteps, &otherAlive), 5);
    f.Step(0.1);
    f.Step(0.1);
    EXPECT_EQ(otherSteps, 2);
    EXPECT_EQ(otherAlive, 1);
}

// An event that lives inside an object its own listener may destroy (a one-shot client whose
// completion handler drops the client).
struct Client {
    Event<int> done;
};

TEST(EventReview, AListenerMayDestroyTheObjectThatOwnsTheEvent) {
    auto client = std::make_unique<Client>();
    std::vector<int> got;
    const int owner = 0;
    client->done.Add(&owner, 1, [&](int value) {
        got.push_back(value);
        client.reset();
    });
    client->done.Invoke(7);
    EXPECT_EQ(client, nullptr);
    EXPECT_EQ(got, std::vector<int>{7});
}

TEST(EventReview, AListenerReplacingItselfKeepsRunningOnItsOwnState) {
    Event<int> event;
    std::vector<std::string> seen;
    const int owner = 0;
    // Large enough that the handler lives on the heap rather than inside std::function.
    const std::string label(64, 'x');
    event.Add(&owner, 3, [&event, &seen, &owner, label](int) {
        event.Add(&owner, 3, [&seen](int) { seen.push_back("replacement"); });
        seen.push_back(label);  // still this handler's own copy
    });
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(seen, (std::vector<std::string>{label, "replacement"}));
    EXPECT_EQ(event.Count(), 1u);
}

}  // namespace
}  // namespace engine

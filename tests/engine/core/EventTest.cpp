#include <gtest/gtest.h>

#include "engine/core/Event.h"

namespace engine {
namespace {

struct Listener {
    int calls = 0;
    int sum = 0;
    Event<int>* event = nullptr;
    void OnValue(int v) {
        ++calls;
        sum += v;
    }
    void OnOther(int) { ++calls; }
    void RemoveSelf(int) {
        ++calls;
        event->Remove(this, &Listener::RemoveSelf);
    }
};

TEST(EventSubscriptions, SameHandlerNeverDoubles) {
    Event<int> event;
    Listener a;
    event.Add(&a, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);
    event.Remove(&a, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);
    event.Add(&a, &Listener::OnOther);  // another member of the same object is its own handler
    event.Invoke(5);
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(a.sum, 5);
    EXPECT_EQ(event.Count(), 2u);
}

TEST(EventSubscriptions, DistinctObjectsAndLambdaTags) {
    Event<int> event;
    Listener a, b;
    int lambdaCalls = 0;
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnValue);
    event.Add(&a, 1, [&](int) { ++lambdaCalls; });
    event.Add(&a, 1, [&](int) { ++lambdaCalls; });
    event.Invoke(1);
    EXPECT_EQ(a.calls + b.calls, 2);
    EXPECT_EQ(lambdaCalls, 1);
    event.RemoveAll(&a);
    event.Invoke(1);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 2);
    EXPECT_EQ(lambdaCalls, 1);
}

TEST(EventSubscriptions, ChangesDuringInvocationAreSafe) {
    Event<int> event;
    Listener self, late, removed;
    self.event = &event;
    event.Add(&self, &Listener::RemoveSelf);
    event.Add(&event, 0, [&](int) {
        event.Add(&late, &Listener::OnValue);  // added now, called from the next invocation
        event.Remove(&removed, &Listener::OnValue);
    });
    event.Add(&removed, &Listener::OnValue);
    event.Invoke(1);
    EXPECT_EQ(self.calls, 1);
    EXPECT_EQ(late.calls, 0);
    EXPECT_EQ(removed.calls, 0);
    event.Invoke(1);
    EXPECT_EQ(self.calls, 1);
    EXPECT_EQ(late.calls, 1);
}

}  // namespace
}  // namespace engine

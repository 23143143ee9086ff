#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/ComponentRef.h"
#include "engine/Engine.h"

namespace engine {
namespace {

using testing::TestEngine;

// An interface a component implements, held by a handle of the interface's type.
struct Counter {
    virtual ~Counter() = default;
    virtual int Count() const = 0;
};

struct CountingComponent : Component, Counter {
    int Count() const override { return 3; }
};

// Not a component: nothing can tell when it goes.
struct PlainCounter : Counter {
    int Count() const override { return 1; }
};

TEST(ComponentRef, GoesEmptyAsSoonAsItsComponentIsDestroyed) {
    TestEngine t;
    auto* component = t->AddComponent<CountingComponent>("counter");
    const ComponentRef<CountingComponent> direct(component);
    const ComponentRef<Counter> viaInterface(static_cast<Counter*>(component));
    const ComponentRef<CountingComponent> other(t->AddComponent<CountingComponent>("other"));
    ASSERT_EQ(direct.Get(), component);
    ASSERT_NE(viaInterface.Get(), nullptr);
    EXPECT_EQ(viaInterface.Get()->Count(), 3);
    EXPECT_EQ(viaInterface.Id(), component->Id());

    component->Destroy();
    // Already during the frame in which it was destroyed, not only once it is gone.
    EXPECT_EQ(direct.Get(), nullptr);
    EXPECT_FALSE(viaInterface);
    t.Step();
    EXPECT_EQ(direct.Get(), nullptr);
    EXPECT_EQ(viaInterface.Get(), nullptr);
    // A handle to another component does not follow it.
    EXPECT_NE(other.Get(), nullptr);
}

TEST(ComponentRef, HoldsNothingButComponentsOfAnEngine) {
    TestEngine t;
    PlainCounter plain;
    CountingComponent unregistered;
    const ComponentRef<Counter> fromNull(nullptr);
    const ComponentRef<Counter> fromPlain(&plain);
    const ComponentRef<CountingComponent> fromUnregistered(&unregistered);
    EXPECT_EQ(fromNull.Get(), nullptr);
    EXPECT_EQ(fromPlain.Get(), nullptr);
    EXPECT_EQ(fromUnregistered.Get(), nullptr);
    EXPECT_EQ(fromPlain.Id(), 0u);

    ComponentRef<CountingComponent> reset(t->AddComponent<CountingComponent>("counter"));
    ASSERT_TRUE(reset);
    reset.Reset();
    EXPECT_EQ(reset.Get(), nullptr);
}

}  // namespace
}  // namespace engine

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/Engine.h"
#include "engine/ui/Tween.h"

namespace engine {
namespace {

using testing::TestEngine;

struct Journal : Component {
    std::vector<std::string>* log;
    explicit Journal(std::vector<std::string>* l) : log(l) {}
    void Awake() override { log->push_back("Awake"); }
    void OnEnable() override { log->push_back("OnEnable"); }
    void Start() override { log->push_back("Start"); }
    void Update() override { log->push_back("Update"); }
    void OnDisable() override { log->push_back("OnDisable"); }
    void OnDestroy() override { log->push_back("OnDestroy"); }
};

// A duplicate of a one-per-game component removes itself in Awake; another one starts switched
// off. Neither was ever enabled, so neither may be told it is disabled.
struct DestroyedInAwake : Journal {
    using Journal::Journal;
    void Awake() override {
        Journal::Awake();
        Destroy();
    }
};
struct OffFromAwake : Journal {
    using Journal::Journal;
    void Awake() override {
        Journal::Awake();
        SetActive(false);
    }
};

TEST(EngineReview, OnDisableOnlyFollowsAnOnEnable) {
    std::vector<std::string> destroyed, off;  // outlive the engine, whose teardown still logs
    TestEngine t;
    t->AddComponent<DestroyedInAwake>("duplicate", &destroyed);
    t.Step();
    EXPECT_EQ(destroyed, (std::vector<std::string>{"Awake", "OnDestroy"}));

    auto* later = t->AddComponent<OffFromAwake>("later", &off);
    t.Step();
    EXPECT_EQ(off, std::vector<std::string>{"Awake"});
    later->SetActive(true);
    t.Step();
    later->Destroy();
    t.Step();
    EXPECT_EQ(off, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "OnDisable",
                                             "OnDestroy"}));
}

struct Counted : Component {};

// Its destructor asks the engine about the other components, as code does that reaches a
// singleton service while it tears down.
struct AsksOnTeardown : Component {
    size_t* seen;
    explicit AsksOnTeardown(size_t* s) : seen(s) {}
    ~AsksOnTeardown() override { *seen = GetEngine().FindComponents<Counted>().size(); }
};

TEST(EngineReview, ADestructorMayLookUpComponentsDuringDeferredDestroy) {
    size_t seen = 99;
    TestEngine t;
    auto* asking = t->AddComponent<AsksOnTeardown>("asking", &seen);
    t->AddComponent<Counted>("a");
    t->AddComponent<Counted>("b");
    asking->Destroy();
    t.Step();
    EXPECT_EQ(seen, 2u);
    EXPECT_EQ(t->ComponentCount(), 2u);
    EXPECT_EQ(t->FindComponents<Counted>().size(), 2u);
}

// A component that switches itself off in the first step of its routine.
struct Hider : Component {
    int steps = 0;
    Routine HideThenCount() {
        SetActive(false);
        while (true) {
            co_await Wait::Frames(1);
            ++steps;
        }
    }
};

TEST(EngineReview, ARoutineThatDisablesItsComponentAtOnceStops) {
    TestEngine t;
    auto* hider = t->AddComponent<Hider>("hider");
    hider->StartRoutine(hider->HideThenCount());
    t.Step(3);
    EXPECT_FALSE(hider->IsActive());
    EXPECT_EQ(hider->steps, 0);
    EXPECT_EQ(t->GetScheduler().RunningCount(), 0u);
}

// Mistakes in building a sequence are only ever seen in the log: the engine's own tween manager
// must write them to the engine's log.
TEST(EngineReview, TheEnginesTweensReportSequenceMistakes) {
    TestEngine t;
    ui::TweenManager& tweens = t->Tweens();
    float value = 0;
    ui::Tween started = tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    t.Step();  // it is playing now
    tweens.CreateSequence().Append(started);
    EXPECT_TRUE(t.Log().Contains(LogLevel::Warning, "it has already started"));
}

}  // namespace
}  // namespace engine

/*
 * Checks the engine's core rules: the order of component callbacks, routines and their waits, game
 * time against real time, and state kept per engine. Small components write their callbacks into a
 * shared log or count their ticks. The tests step or advance a TestEngine and compare the log or
 * the count with an exact expectation, so an extra call fails as well as a missing one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/Engine.h"

namespace engine {
namespace {

using testing::TestEngine;

struct Recorder : Component {
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    void Awake() override { log->push_back(Name() + ".Awake"); }
    void OnEnable() override { log->push_back(Name() + ".OnEnable"); }
    void Start() override { log->push_back(Name() + ".Start"); }
    void Update() override { log->push_back(Name() + ".Update"); }
    void OnDisable() override { log->push_back(Name() + ".OnDisable"); }
    void OnApplicationPause(bool p) override {
        log->push_back(Name() + (p ? ".Pause" : ".Resume"));
    }
    void OnApplicationQuit() override { log->push_back(Name() + ".Quit"); }
    void OnDestroy() override { log->push_back(Name() + ".OnDestroy"); }
};

TEST(EngineLifecycle, CallbacksRunInTheirOrder) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    TestEngine t;
    auto* a = t->AddComponent<Recorder>("a", &log);
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first
    // step.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    t.Step();
    t->SetApplicationPaused(true);
    t->SetApplicationPaused(true);  // a repeated state is no new event
    t->SetApplicationPaused(false);
    a->SetActive(false);
    t.Step();  // inactive: no update
    a->Destroy();
    EXPECT_FALSE(t->IsAlive(a->Id()));
    t.Step();
    // The component was already inactive when it was destroyed, so OnDisable appears once and
    // OnDestroy follows without a second one.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update",
                                             "a.Pause", "a.Resume", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(t->ComponentCount(), 0u);
}

struct Spawner : Component {
    std::vector<std::string>* log;
    explicit Spawner(std::vector<std::string>* l) : log(l) {}
    void Update() override {
        // The check on the frame number makes the spawner add a single component, in the first
        // frame; otherwise each update would add another.
        if (GetEngine().FrameCount() == 1) GetEngine().AddComponent<Recorder>("late", log);
    }
};

TEST(EngineLifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    TestEngine t;
    t->AddComponent<Spawner>("spawner", &log);
    t.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    t.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start",
                                             "late.Update"}));
}

struct Ticker : Component {
    int ticks = 0;
    // The count goes up before the wait, so a started routine ticks once immediately and then
    // every 0.1 seconds of game time.
    Routine Count() {
        while (true) {
            ++ticks;
            co_await Wait::Seconds(0.1);
        }
    }
};

TEST(EngineRoutines, ARoutineDiesWithItsComponent) {
    TestEngine t;
    auto* ticker = t->AddComponent<Ticker>("ticker");
    ticker->StartRoutine(ticker->Count());
    t.Advance(0.3);
    // One tick at the start and one each at 0.1, 0.2 and 0.3 seconds make four.
    EXPECT_EQ(ticker->ticks, 4);
    ticker->SetActive(false);  // deactivating stops routines, as in the engine we stand in for
    t.Advance(0.3);
    EXPECT_EQ(ticker->ticks, 4);
    ticker->SetActive(true);
    ticker->StartRoutine(ticker->Count());
    // No time has passed since the routine was started, so the fifth tick is the one it makes
    // before its first wait.
    EXPECT_EQ(ticker->ticks, 5);
    ticker->Destroy();
    t.Step();
    EXPECT_EQ(t->GetScheduler().RunningCount(), 0u);
}

struct Ordered : Component {
    std::vector<std::string>* log;
    explicit Ordered(std::vector<std::string>* l) : log(l) {}
    Routine Watch() {
        while (true) {
            // Waiting first keeps the log empty until a frame runs. After the end of the frame the
            // loop comes back here and waits for the next one, so a single step logs each phase
            // once.
            co_await Wait::Frames(1);
            log->push_back("routine");
            co_await Wait::EndOfFrame();
            log->push_back("end of frame");
        }
    }
    void Update() override { log->push_back("update"); }
};

TEST(EngineRoutines, FramePhasesRunInOrder) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    TestEngine t;
    auto* c = t->AddComponent<Ordered>("ordered", &log);
    c->StartRoutine(c->Watch());
    t->QueueInput([&] { log.push_back("input"); });
    t.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"input", "update", "routine", "end of frame"}));
}

TEST(EngineTime, TimeScaleZeroStopsGameTimeOnly) {
    TestEngine t;
    auto* ticker = t->AddComponent<Ticker>("ticker");
    ticker->StartRoutine(ticker->Count());
    bool gameCall = false, realCall = false;
    ticker->Invoke(0.2, [&] { gameCall = true; });
    // The last argument makes this call run on real time, so it is due even while game time stands
    // still; the call above waits for game time.
    ticker->Invoke(
        0.2, [&] { realCall = true; }, true);
    t->SetTimeScale(0);
    t.Advance(1.0);
    // Only the tick made on starting the routine has happened, as its wait of 0.1 seconds can't
    // elapse at scale 0.
    EXPECT_EQ(ticker->ticks, 1);
    EXPECT_FALSE(gameCall);
    EXPECT_TRUE(realCall);
    EXPECT_DOUBLE_EQ(t->Time(), 0.0);
    EXPECT_NEAR(t->RealTime(), 1.0, 1e-9);
    t->SetTimeScale(1);
    t.Advance(0.2);
    EXPECT_TRUE(gameCall);
    // The 0.2 seconds of resumed game time add the ticks at 0.1 and 0.2 to the first one, and also
    // bring the delayed game call due.
    EXPECT_EQ(ticker->ticks, 3);
}

struct SlotState {
    int value = 0;
};

TEST(EngineSlots, ServiceStateIsPerEngine) {
    {
        // The first engine is destroyed at the end of this block, before the second one exists. A
        // value of 5 in the second would mean that the slot outlived its engine.
        TestEngine first;
        first->Slot<SlotState>().value = 5;
        EXPECT_EQ(Engine::Current(), &first.Get());
    }
    TestEngine second;
    EXPECT_EQ(second->Slot<SlotState>().value, 0);
}

}  // namespace
}  // namespace engine

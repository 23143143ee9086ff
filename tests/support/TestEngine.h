#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <thread>

#include "TempDir.h"
#include "engine/Engine.h"
#include "engine/platform/scripted/ScriptedPlatform.h"

namespace engine::testing {

struct TestEngineOptions {
    uint64_t seed = 12345;
    double frameTime = 1.0 / 30.0;
    // The fake wall clock moves with the frames unless a test drives it by hand.
    bool clockFollowsFrames = true;
    float screenWidth = 1080;
    float screenHeight = 1920;
    // Log lines are captured; these levels are also printed (errors by default).
    LogLevel printLevel = LogLevel::Error;
};

// An engine for tests: fake clock, fixed frame time, temporary data folder, seeded random source,
// captured log. Restart() simulates quitting and starting the game again on the same data folder.
class TestEngine {
  public:
    explicit TestEngine(TestEngineOptions options = {});
    ~TestEngine();

    Engine& Get() { return *engine_; }
    Engine* operator->() { return engine_.get(); }
    Engine& operator*() { return *engine_; }
    FakeClock& Clock() { return *clock_; }
    Logger& Log() { return engine_->Log(); }
    const std::filesystem::path& DataPath() const { return data_.Path(); }
    // The scripted platform layers installed in the engine (new ones after each Restart).
    platform::scripted::ScriptedPlatform& Platform() { return platform_; }

    void Step(int frames = 1);
    // Steps whole frames until at least `seconds` of frame time passed.
    void Advance(double seconds);
    // Runs frames until the predicate holds (at most maxFrames); true when it held.
    template <typename Predicate>
    bool StepUntil(Predicate predicate, int maxFrames = 10000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (predicate()) return true;
            Step();
        }
        return predicate();
    }
    // For work on other threads (a local server, a worker): steps frames with a short sleep
    // between them until the predicate holds or `seconds` of real time passed. Counting frames
    // alone would give up early on a busy machine.
    template <typename Predicate>
    bool StepUntilReal(Predicate predicate, double seconds = 10) {
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(seconds));
        while (!predicate()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Quits (OnApplicationQuit), destroys the engine and builds a new one on the same folders;
    // the wall clock keeps its time.
    void Restart();
    double FrameTime() const { return options_.frameTime; }

  private:
    void Create(double utcMs);

    TestEngineOptions options_;
    TempDir data_;
    FakeClock* clock_ = nullptr;
    std::unique_ptr<Engine> engine_;
    platform::scripted::ScriptedPlatform platform_;
};

}  // namespace engine::testing

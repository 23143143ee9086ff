/*
 * Builds an engine on a fake clock and moves it by frames of fixed length. Create does the wiring
 * for the constructor and for Restart, and the data folder outlives each engine, which carries
 * saved data over a restart.
 */
#include "TestEngine.h"

#include <cmath>
#include <cstdio>

namespace engine::testing {

TestEngine::TestEngine(TestEngineOptions options) : options_(options), data_("ws-data") {
    Create(1'798'000'000'000.0);  // a fixed moment in December 2026
}

TestEngine::~TestEngine() {
    platform_ = {};
    engine_.reset();
}

void TestEngine::Create(double utcMs) {
    EngineOptions o;
    o.dataDir = data_.Path();
    o.contentDir = ContentDir();
    auto clock = std::make_unique<FakeClock>(utcMs);
    // The engine owns the clock, so this pointer is good only until that engine is destroyed.
    clock_ = clock.get();
    o.clock = std::move(clock);
    o.seed = options_.seed;
    o.readUserSettings = false;
    o.screenWidth = options_.screenWidth;
    o.screenHeight = options_.screenHeight;
    engine_ = std::make_unique<Engine>(std::move(o));
    auto& log = engine_->Log();
    log.SetCapture(true);
    const LogLevel print = options_.printLevel;
    log.SetSink([print](LogLevel level, std::string_view text) {
        if (static_cast<int>(level) >= static_cast<int>(print))
            std::fprintf(stderr, "[log] %.*s\n", static_cast<int>(text.size()), text.data());
    });
    platform_ = platform::scripted::ScriptedPlatform::Install(engine_->Platform(), log);
}

void TestEngine::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so code run by the frame already sees the new time.
        if (options_.clockFollowsFrames) clock_->AdvanceSeconds(options_.frameTime);
        engine_->Tick(options_.frameTime);
    }
}

void TestEngine::Advance(double seconds) {
    // 1.1 s at 1/30 s are 33 frames; without the small subtraction a quotient a hair above 33
    // would give 34.
    const int frames = static_cast<int>(std::ceil(seconds / options_.frameTime - 1e-9));
    Step(frames);
}

void TestEngine::Restart() {
    // Read now, since the clock goes away with the engine.
    const double now = clock_->UtcNowMilliseconds();
    engine_->Quit();
    platform_ = {};
    engine_.reset();
    Create(now);
}

}  // namespace engine::testing

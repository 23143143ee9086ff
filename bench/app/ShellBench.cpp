// The game shell with SDL's software renderer at the default window size (540 x 960):
// - BM_StartupToMainScreen: a fresh data folder, the fonts, the renderer and an engine; the start
//   scene brings the services up and loads the main scene; frames run (1/30 s of game time each,
//   without the pacer's sleeps) and are drawn until the first frame that shows the main screen.
//   "frames" counts them; "paced_ms" adds the pacer's 1/30 s per frame before the last, which is
//   what the window shows in real time.
// - BM_MainScreenFrame: one frame of the settled main screen (category cards and the classic
//   board button): clear, draw the tree, flush.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "SoftwareTarget.h"
#include "app/GameScenes.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "ui/UIScreenController.h"

namespace {

constexpr double kFrame = 1.0 / 30.0;

struct Shell : bench::SoftwareTarget {
    int frames = 0;

    // Everything up to the start scene's load.
    Shell() : SoftwareTarget("shell_bench") {
        if (!ok) return;
        engine->SetTargetFrameRate(30);
        desktop::GameScenes::Start(*engine, {});
    }

    static bool OnMain(bool settled) {
        if (!WordSearch::UIScreenController::Exists()) return false;
        auto* screens = WordSearch::UIScreenController::Instance();
        return screens->CurrentScreenId() == WordSearch::UIScreenController::MainScreenId &&
               (!settled || !screens->isAnimating);
    }

    // Frames until one shows the main screen (false after 300).
    bool RunToMainScreen() {
        for (frames = 1; frames <= 300; ++frames) {
            engine->Tick(kFrame);
            Draw();
            if (OnMain(false)) return true;
        }
        return false;
    }
};

void BM_StartupToMainScreen(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        auto shell = std::make_unique<Shell>();
        if (!shell->ok || !shell->RunToMainScreen()) {
            state.SkipWithError("no fonts or renderer, or the main screen never came up");
            return;
        }
        frames = shell->frames;
        state.PauseTiming();
        shell.reset();  // the tear-down is not start-up
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["pacer_ms"] = (frames - 1) * kFrame * 1000.0;
}
BENCHMARK(BM_StartupToMainScreen)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_MainScreenFrame(benchmark::State& state) {
    Shell shell;
    if (!shell.ok || !shell.RunToMainScreen()) {
        state.SkipWithError("no fonts or renderer, or the main screen never came up");
        return;
    }
    for (int i = 0; i < 60 && !Shell::OnMain(true); ++i) {
        shell.engine->Tick(kFrame);
        shell.Draw();
    }
    shell.engine->Tick(1.0);  // fades and the list's first layout are over
    shell.Draw();             // the first frame bakes the text and shapes
    for (auto _ : state) shell.Draw();
    state.counters["quads"] = shell.renderer->LastFrame().quads;
}
BENCHMARK(BM_MainScreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_Init(SDL_INIT_VIDEO);
    TTF_Init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TTF_Quit();
    SDL_Quit();
    return 0;
}

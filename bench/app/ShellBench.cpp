// The game shell with SDL's software renderer at the default window size (540 x 960):
// - BM_StartupToMainScreen: a fresh data folder, the fonts, the renderer and an engine; the start
//   scene brings the services up and loads the main scene; frames run (1/30 s of game time each,
//   without the pacer's sleeps) and are drawn until the first frame that shows the main screen.
//   "frames" counts them; "paced_ms" adds the pacer's 1/30 s per frame before the last, which is
//   what the window shows in real time.
// - BM_MainScreenFrame: one frame of the settled main screen (category cards and the classic
//   board button): clear, draw the tree, flush.

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/FontLibrary.h"
#include "app/GameScenes.h"
#include "app/Renderer.h"
#include "app/TtfTextMeasurer.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "ui/UIScreenController.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr double kFrame = 1.0 / 30.0;

struct Shell {
    engine::Logger log;
    std::filesystem::path dataDir;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<desktop::FontLibrary> fonts;
    std::unique_ptr<desktop::TtfTextMeasurer> measurer;
    std::unique_ptr<desktop::Renderer> renderer;
    std::unique_ptr<engine::Engine> engine;
    bool ok = false;
    int frames = 0;

    // Everything up to the start scene's load.
    Shell() {
        log.SetMinimumLevel(engine::LogLevel::Error);
        char folder[] = "/tmp/shell_bench.XXXXXX";
        if (mkdtemp(folder) == nullptr) return;
        dataDir = folder;
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        fonts = std::make_unique<desktop::FontLibrary>(log);
        const std::string content = std::string(WS_SOURCE_DIR) + "/content";
        if (sdl == nullptr || !fonts->Locate(content)) return;
        measurer = std::make_unique<desktop::TtfTextMeasurer>(*fonts);
        renderer = std::make_unique<desktop::Renderer>(sdl, *fonts, content, log);
        engine::EngineOptions options;
        options.dataDir = dataDir;
        options.contentDir = content;
        options.seed = 7;
        options.readUserSettings = false;
        engine = std::make_unique<engine::Engine>(std::move(options));
        engine->Log().SetMinimumLevel(engine::LogLevel::Error);
        engine->SetTargetFrameRate(30);
        engine->Canvas().SetMeasurer(measurer.get());
        desktop::GameScenes::Start(*engine, {});
        ok = true;
    }

    ~Shell() {
        if (engine) engine->Quit();
        engine.reset();
        renderer.reset();
        measurer.reset();
        fonts.reset();
        if (sdl != nullptr) SDL_DestroyRenderer(sdl);
        if (surface != nullptr) SDL_FreeSurface(surface);
        std::error_code ignored;
        if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ignored);
    }

    static bool OnMain(bool settled) {
        if (!WordSearch::UIScreenController::Exists()) return false;
        auto* screens = WordSearch::UIScreenController::Instance();
        return screens->CurrentScreenId() == WordSearch::UIScreenController::MainScreenId &&
               (!settled || !screens->isAnimating);
    }

    void Draw() {
        SDL_SetRenderDrawColor(sdl, 40, 46, 56, 255);
        SDL_RenderClear(sdl);
        renderer->Draw(engine->Canvas(), engine::ui::CanvasViewport{{1080.0f, 1920.0f},
                                                                    {static_cast<float>(kWidth),
                                                                     static_cast<float>(kHeight)}});
        SDL_RenderFlush(sdl);
        renderer->EndFrame();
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

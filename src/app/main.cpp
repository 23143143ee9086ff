// The desktop game: an SDL2 window driving the engine's frame loop.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "content/LocalizationController.h"
#include "engine/Engine.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/Resources.h"

namespace {

struct Arguments {
    std::optional<std::string> dataDir;
    long frames = -1;  // quit after this many frames (testing aid); -1 runs until closed
};

bool Parse(int argc, char** argv, Arguments& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--data-dir") {
            const char* v = value();
            if (!v) return false;
            out.dataDir = v;
        } else if (arg == "--frames") {
            const char* v = value();
            char* end = nullptr;
            if (!v || (out.frames = std::strtol(v, &end, 10)) < 0 || *end) return false;
        } else {
            std::fprintf(stderr, "wordsearch: unknown argument '%s'\n", arg.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!Parse(argc, argv, args)) {
        std::fprintf(stderr, "usage: wordsearch [--data-dir DIR] [--frames N]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(
            stderr,
            "wordsearch: cannot open a window: %s\n"
            "The game needs a graphical display (set DISPLAY or WAYLAND_DISPLAY, or run it "
            "under Xvfb).\n",
            SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("Word Search", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!window || !renderer) {
        std::fprintf(stderr, "wordsearch: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_RenderSetLogicalSize(renderer, 1080, 1920);

    engine::EngineOptions options;
    options.dataDir = engine::DataDir::Resolve(args.dataDir);
    options.contentDir = engine::Resources::FindContentRoot(argv[0]);
    engine::Engine engine(std::move(options));
    engine.SetTargetFrameRate(30);
    Zalvo::LocalizationController::Init();

    Uint64 last = SDL_GetPerformanceCounter();
    long frame = 0;
    bool running = true;
    while (running && !engine.QuitRequested()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running = false;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        double dt =
            static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = now;
        if (dt > 0.1) dt = 0.1;  // a stalled or dragged window must not fast-forward timers
        engine.Tick(dt);

        // Soft themed background: a vertical gradient.
        for (int band = 0; band < 32; ++band) {
            const float t = static_cast<float>(band) / 31.f;
            SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(236 - 30 * t),
                                   static_cast<Uint8>(244 - 22 * t), 252, 255);
            SDL_Rect rect{0, band * 60, 1080, 61};
            SDL_RenderFillRect(renderer, &rect);
        }
        SDL_RenderPresent(renderer);
        if (args.frames >= 0 && ++frame >= args.frames) running = false;

        const double budget = 1.0 / (engine.TargetFrameRate() > 0 ? engine.TargetFrameRate() : 60);
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
    engine.Quit();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

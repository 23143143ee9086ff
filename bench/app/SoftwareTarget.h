#pragma once

// What both app benchmarks draw with: a software renderer into a surface the size of the default
// window, the game's fonts and text measurer, and an engine on a fresh temporary data folder
// whose canvas measures with them. `ok` is false when any of it could not be made.

#include <SDL.h>
#include <SDL_ttf.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/FontLibrary.h"
#include "app/Renderer.h"
#include "app/TtfTextMeasurer.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace bench {

struct SoftwareTarget {
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    engine::Logger log;
    std::filesystem::path dataDir;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<desktop::FontLibrary> fonts;
    std::unique_ptr<desktop::TtfTextMeasurer> measurer;
    std::unique_ptr<desktop::Renderer> renderer;
    std::unique_ptr<engine::Engine> engine;
    bool ok = false;

    explicit SoftwareTarget(const char* name) {
        log.SetMinimumLevel(engine::LogLevel::Error);
        // Counted by SDL_ttf: every target opens and closes its own use of it.
        if (TTF_Init() != 0) return;
        ttf_ = true;
        std::string folder = std::string("/tmp/") + name + ".XXXXXX";
        if (mkdtemp(folder.data()) == nullptr) return;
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
        engine->Canvas().SetMeasurer(measurer.get());
        ok = true;
    }

    ~SoftwareTarget() {
        if (engine) engine->Quit();
        engine.reset();
        renderer.reset();
        measurer.reset();
        fonts.reset();
        if (sdl != nullptr) SDL_DestroyRenderer(sdl);
        if (surface != nullptr) SDL_FreeSurface(surface);
        if (ttf_) TTF_Quit();
        std::error_code ignored;
        if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ignored);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    // One frame of the canvas: clear, draw the tree, flush (the software renderer draws when its
    // queue is flushed).
    void Draw() {
        SDL_SetRenderDrawColor(sdl, 40, 46, 56, 255);
        SDL_RenderClear(sdl);
        renderer->Draw(engine->Canvas(), engine::ui::CanvasViewport{{1080.0f, 1920.0f},
                                                                    {static_cast<float>(kWidth),
                                                                     static_cast<float>(kHeight)}});
        SDL_RenderFlush(sdl);
        renderer->EndFrame();
    }

  private:
    bool ttf_ = false;
};

}  // namespace bench

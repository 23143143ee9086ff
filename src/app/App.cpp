/*
 * Carries the desktop game from SDL start-up to its exit code. Each pass of the main loop feeds
 * SDL events through InputRouter, ticks the engine by the time FramePacer measured, and lets
 * RedrawGate decide whether Renderer draws the engine's canvas. GameScreenTarget shows the board
 * on screen to the Autoplayer, while TourGuide asks the loop for screenshots. Window, fonts,
 * measurer, renderer and engine lean on one another, so they are built and torn down in a fixed
 * order, with the libraries closed last.
 */
#include "app/App.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/Autoplayer.h"
#include "app/FontLibrary.h"
#include "app/FramePacer.h"
#include "app/GameScenes.h"
#include "app/HangupWatch.h"
#include "app/InputRouter.h"
#include "app/RedrawGate.h"
#include "app/Renderer.h"
#include "app/ServicesDemoScene.h"
#include "app/TourGuide.h"
#include "app/TtfTextMeasurer.h"
#include "app/Window.h"
#include "content/ContentConfig.h"
#include "engine/Engine.h"
#include "engine/core/Text.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/desktop/DesktopSharing.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Tween.h"
#include "game/screens/UIScreenGame.h"
#include "ui/UIScreenController.h"

namespace desktop {

namespace {

// Given to the engine at start, and used again by the loop whenever the engine's target is zero or
// less.
constexpr int kDefaultFrameRate = 30;
// While minimised nothing is drawn and the loop only keeps the game's clocks and services going.
constexpr int kMinimizedFrameRate = 10;

// Seconds on SDL's high-resolution counter. The starting point is arbitrary, so only the
// difference between two readings has a meaning.
double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// SDL, SDL_ttf and SDL_image for the life of the run.
struct Libraries {
    // Each flag is set only after its library has started, so an early return from Run closes just
    // what was opened.
    bool video = false;
    bool ttf = false;
    // SDL_Quit goes last because the other two libraries sit on SDL. Run declares this object
    // before the window and the fonts, so on an early return those are destroyed first.
    ~Libraries() {
        if (ttf) TTF_Quit();
        IMG_Quit();
        if (video) SDL_Quit();
    }
};

// The board of the game screen, whichever scene built it: the autoplayer plays what a player
// sees.
class GameScreenTarget final : public Lexmill::AutoplayTarget {
  public:
    explicit GameScreenTarget(engine::Engine& engine) : engine_(engine) {}
    // With no game screen there is no board. The queries below treat that case alike, answering
    // false or an empty position, so the autoplayer can ask at any time while the engine lives.
    const WordSearch::Board* PlayBoard() const override {
        const auto* screen = Screen();
        return screen ? screen->PlayBoard() : nullptr;
    }
    bool IsWordFound(size_t index) const override {
        const auto* screen = Screen();
        return screen && screen->IsWordFound(index);
    }
    bool BoardComplete() const override {
        const auto* screen = Screen();
        return screen && screen->BoardComplete();
    }
    bool CompletionShown() const override {
        const auto* screen = Screen();
        return screen && screen->CompletionShown();
    }
    bool BoardFailed() const override {
        const auto* screen = Screen();
        return screen && screen->BoardFailed();
    }
    std::optional<engine::ui::Vec2> CellOnCanvas(int row, int col) const override {
        const auto* screen = Screen();
        return screen ? screen->CellOnCanvas(row, col) : std::nullopt;
    }

  private:
    // Looked up on every call and not kept, because the screen is built by a scene and may not
    // exist yet when the target is made.
    const Lexmill::UIScreenGame* Screen() const {
        return engine_.FindComponent<Lexmill::UIScreenGame>();
    }
    // Borrowed from Run, which destroys the engine before this target goes out of scope; no query
    // may come after that.
    engine::Engine& engine_;
};

// Serves both the failure to start SDL's video and the failure to open the window, since a missing
// display can show up in either.
void NoWindow(const char* reason) {
    std::fprintf(stderr,
                 "wordsearch: cannot open a window: %s\n"
                 "The game needs a graphical display (set DISPLAY or WAYLAND_DISPLAY, or run it "
                 "under Xvfb; tests use SDL_VIDEODRIVER=dummy).\n",
                 reason);
}

}  // namespace

// Failures during set-up return at once. Once the loop runs, a failure is kept in exitCode and the
// first one kept wins: a failed screenshot (4) is not replaced by a later autoplay (3 or 6) or
// tour (5) result.
int App::Run() {
    // Read before any library starts, so the logged time to the main screen includes SDL, the
    // window and the fonts.
    const double startedAt = Now();
    Libraries libraries;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        NoWindow(SDL_GetError());
        return 1;
    }
    libraries.video = true;
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "wordsearch: cannot start the font renderer: %s\n", TTF_GetError());
        return 1;
    }
    libraries.ttf = true;
    IMG_Init(IMG_INIT_PNG);

    Window::Options windowOptions;
    if (options_.windowSize) {
        windowOptions.width = options_.windowSize->first;
        windowOptions.height = options_.windowSize->second;
    }
    std::string error;
    std::unique_ptr<Window> window = Window::Open(windowOptions, error);
    if (window == nullptr) {
        NoWindow(error.c_str());
        return 1;
    }

    engine::EngineOptions engineOptions;
    engineOptions.dataDir = engine::DataDir::Resolve(options_.dataDir);
    engineOptions.contentDir = engine::Resources::FindContentRoot(options_.program.c_str());
#ifdef WS_SOURCE_CONTENT_DIR
    std::error_code missing;
    // The source tree's content is a fallback for builds that define it, used only when the normal
    // search found nothing. The error_code form makes a missing path count as false instead of
    // throwing.
    if (engineOptions.contentDir.empty() &&
        std::filesystem::is_regular_file(
            std::filesystem::path(WS_SOURCE_CONTENT_DIR) / "categories.json", missing)) {
        engineOptions.contentDir = WS_SOURCE_CONTENT_DIR;
    }
#endif
    if (engineOptions.contentDir.empty()) {
        std::fprintf(stderr,
                     "wordsearch: the game's content folder was not found (looked beside the "
                     "program and in $WORDSEARCH_CONTENT_DIR)\n");
        return 1;
    }
    auto engine = std::make_unique<engine::Engine>(std::move(engineOptions));
    engine->SetTargetFrameRate(kDefaultFrameRate);
    // The data folder is looked at first, so a folder that cannot be used is the first thing said.
    engine->Data();
    auto fitScreen = [&] {
        // The engine's screen keeps the canvas width and follows the window's shape.
        const engine::ui::Vec2 points = window->SizeInPoints();
        // The width is fixed at 1080 units and the height follows the window: 540x960 points give
        // 1080 * 960 / 540 = 1920. A window without width is skipped, which avoids a division by
        // zero and keeps the last size.
        if (points.x > 0.0f) engine->SetScreenSize(1080.0f, 1080.0f * points.y / points.x);
    };
    fitScreen();

    ShellSettings settings;
    // The key is resolved before any scene starts, so a mistyped category ends the run with the
    // list of valid keys and not with a random board.
    if (options_.category) {
        const auto content = WordSearch::ContentConfig::Load(engine->GetResources(), engine->Log());
        settings.category = GameScenes::FindCategoryKey(content.categories, *options_.category);
        if (!settings.category) {
            std::string known;
            for (const auto& category : content.categories)
                known += (known.empty() ? "" : ", ") + category.categoryKey();
            std::fprintf(stderr, "wordsearch: there is no category '%s' (categories: %s)\n",
                         options_.category->c_str(), known.c_str());
            return 2;
        }
    }
    auto fonts = std::make_unique<FontLibrary>(engine->Log());
    if (!fonts->Locate(engine->ContentPath())) {
        std::fprintf(stderr, "wordsearch: no font to draw text with (see the error above)\n");
        return 1;
    }
    auto measurer = std::make_unique<TtfTextMeasurer>(*fonts);
    // The canvas keeps a plain pointer, so the measurer must stay alive as long as the engine
    // does.
    engine->Canvas().SetMeasurer(measurer.get());
    auto renderer = std::make_unique<Renderer>(window->Renderer(), *fonts, engine->ContentPath(),
                                               engine->Log());
    engine->Log().Log(engine::text::Format(
        "[App] Window {0}x{1} points, {2}x{3} pixels, renderer {4}, vsync {5}",
        static_cast<int>(window->SizeInPoints().x), static_cast<int>(window->SizeInPoints().y),
        static_cast<int>(window->SizeInPixels().x), static_cast<int>(window->SizeInPixels().y),
        window->RendererName(), window->VsyncActive() ? "on" : "off"));

    // A tour starts from the normal first screen even if other options ask for a board at once.
    settings.playAtOnce = options_.QuickPlay() && !options_.tourDir;
    // Copied only if the player named one; otherwise the default in ShellSettings stands, which an
    // unasked 0 would overwrite.
    if (options_.difficultyGiven) settings.difficulty = options_.difficulty;
    settings.boardSize = options_.boardSize;
    settings.language = options_.language;
    // The writer is installed only if the share service is the desktop one. SDL returns 0 on
    // success, hence the comparison.
    if (auto* sharing =
            dynamic_cast<engine::platform::desktop::DesktopSharing*>(&engine->Platform().Share()))
        sharing->SetClipboardWriter(
            [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
    ServicesDemoScene* demo = nullptr;
    // The demo scene takes the place of the game scenes. It receives the autoplay flag itself,
    // which is why no Autoplayer is added for it below.
    if (options_.servicesDemo)
        demo = engine->AddComponent<ServicesDemoScene>("ServicesDemo", options_.autoplay);
    else
        GameScenes::Start(*engine, settings);

    GameScreenTarget target(*engine);
    Autoplayer* autoplayer = nullptr;
    if (options_.autoplay && !options_.tourDir && demo == nullptr) {
        const Window& w = *window;
        // Cells are located in canvas units, so the autoplayer needs the conversion to window
        // points, the reverse of the one given to the InputRouter.
        autoplayer = engine->AddComponent<Autoplayer>(
            "Autoplay", target, [&w](engine::ui::Vec2 p) { return w.CanvasToPoint(p); }, w.Id());
    }
    TourGuide* tour = nullptr;
    if (options_.tourDir) {
        std::error_code made;
        // An error here is not reported at once; it surfaces when the first picture cannot be
        // saved, with exit code 4.
        std::filesystem::create_directories(*options_.tourDir, made);
        tour = engine->AddComponent<TourGuide>("Tour");
    }
    bool mainScreenSeen = false;

    const Window& w = *window;
    InputRouter router(
        *engine, [&w](engine::ui::Vec2 p) { return w.PointToCanvas(p); },
        [&w] { return w.SizeInPoints(); });
    FramePacer pacer;
    RedrawGate redraw;
    HangupWatch hangup;
    bool hangupHandled = false;
    // SDL can have text input switched on from the start. Stopping it makes the real state agree
    // with textInput, because the loop acts only when the wanted state changes.
    SDL_StopTextInput();
    bool textInput = false;
    int exitCode = 0;
    long frames = 0;
    long drawn = 0;
    for (long frame = 1;; ++frame) {
        frames = frame;
        const bool minimized = router.Minimized();
        // The same rate goes to BeginFrame and SleepBeforeNext within a frame, so a window
        // minimised by this frame's events slows down from the next one.
        const int fps = minimized ? kMinimizedFrameRate
                                  : (engine->TargetFrameRate() > 0 ? engine->TargetFrameRate()
                                                                   : kDefaultFrameRate);
        const double dt = pacer.BeginFrame(Now(), fps);
        SDL_Event event;
        bool input = false;
        // The queue is emptied before the tick, so the game sees all waiting input in this frame.
        // Every event counts as input for the redraw decision, even one the router has no use for.
        while (SDL_PollEvent(&event) != 0) {
            input = true;
            router.Handle(event);
            // Refitted before the tick, so this frame is already laid out for the new window
            // shape.
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                fitScreen();
        }
        // The second flag keeps the message and the Quit call to one time, should the request stay
        // set in later frames.
        if (hangup.Requested() && !hangupHandled) {
            hangupHandled = true;
            engine->Log().Log("[App] The terminal hung up: quitting");
            engine->Quit();
        }
        engine->Tick(dt);

        // The on-screen keyboard and input methods only while a text field has the focus.
        const bool wantText = engine->Canvas().Focused() != nullptr;
        // SDL is told only on a change of focus between a text field and none, not on every frame.
        if (wantText != textInput) {
            textInput = wantText;
            if (textInput) {
                SDL_StartTextInput();
            } else {
                SDL_StopTextInput();
            }
        }

        // Decided after the tick, so a quit asked for during it ends the loop on this very frame.
        // Frames count from 1: --frames 3 stops after the third, and a negative limit means none.
        const bool last =
            engine->QuitRequested() || (options_.frames >= 0 && frame >= options_.frames);
        // Only when the picture can have changed; --frames still counts every frame.
        const RedrawGate::Frame state{engine->Canvas().Revision(),
                                      engine->GetScheduler().Resumes(),
                                      engine->GetScheduler().CallsRun(),
                                      engine->Tweens().ActiveCount(),
                                      input,
                                      last};
        // A picture the tour waits for is drawn even when nothing moved since the last frame.
        const bool shotWanted = tour != nullptr && tour->WantedShot().has_value();
        // The minimised state is read afresh, since this frame's events may have changed it. The
        // last frame passes that test even when minimised, because --screenshot needs a picture to
        // save.
        if ((!router.Minimized() || last) && (redraw.ShouldDraw(state) || shotWanted)) {
            // Recorded only for frames that are drawn, so a change during skipped frames is still
            // measured against the last picture made.
            redraw.Drawn(state);
            ++drawn;
            SDL_Renderer* sdl = window->Renderer();
            // Theme channels run from 0 to 1 and SDL wants 0 to 255. The clear covers the whole
            // window, so whatever lies outside the viewport shows this colour.
            SDL_SetRenderDrawColor(sdl, static_cast<Uint8>(Theme::kLetterbox.r * 255),
                                   static_cast<Uint8>(Theme::kLetterbox.g * 255),
                                   static_cast<Uint8>(Theme::kLetterbox.b * 255), 255);
            SDL_RenderClear(sdl);
            renderer->Draw(engine->Canvas(), window->PixelViewport());
            // Exists is asked first because the services demo, for one, runs without the game's
            // scenes. The line is logged once, for the first drawn frame with that screen current.
            if (!mainScreenSeen && WordSearch::UIScreenController::Exists() &&
                WordSearch::UIScreenController::Instance()->CurrentScreenId() ==
                    WordSearch::UIScreenController::MainScreenId) {
                mainScreenSeen = true;
                engine->Log().Log(engine::text::Format(
                    "[App] First frame of the main screen {0} ms after start (frame {1})",
                    static_cast<int>(std::lround((Now() - startedAt) * 1000.0)), frame));
            }
            if (tour != nullptr && tour->WantedShot()) {
                const std::string file =
                    (std::filesystem::path(*options_.tourDir) / (*tour->WantedShot() + ".png"))
                        .string();
                // Pictures are saved before SDL_RenderPresent, after which the contents of the
                // back buffer can no longer be relied on.
                if (window->SaveScreenshot(file, error)) {
                    engine->Log().Log("[App] Screenshot " + file);
                } else {
                    std::fprintf(stderr, "wordsearch: cannot save the screenshot %s: %s\n",
                                 file.c_str(), error.c_str());
                    exitCode = 4;
                }
                // Reported after a failed save too, so the tour moves on and one bad file costs
                // only the exit code.
                tour->ShotTaken();
            }
            if (last && options_.screenshot) {
                if (window->SaveScreenshot(*options_.screenshot, error)) {
                    engine->Log().Log("[App] Screenshot " + *options_.screenshot);
                } else {
                    std::fprintf(stderr, "wordsearch: cannot save the screenshot %s: %s\n",
                                 options_.screenshot->c_str(), error.c_str());
                    exitCode = 4;
                }
            }
            SDL_RenderPresent(sdl);
            renderer->EndFrame();
        }
        // Leaving before the sleep spares a pointless wait at the end.
        if (last) break;
        const double sleep = pacer.SleepBeforeNext(Now(), fps);
        // Rounded down to whole milliseconds so that rounding does not lengthen the wait: 0.0129 s
        // becomes 12 ms.
        if (sleep > 0.0) SDL_Delay(static_cast<Uint32>(std::floor(sleep * 1000.0)));
    }
    engine->Log().Log(engine::text::Format("[App] {0} frames, {1} drawn", frames, drawn));
    // Leaving after the frame limit is a normal quit too: every quit handler runs.
    engine->Quit();
    // The autoplayer, tour and demo are components of the engine, so their results must be read
    // before the engine is destroyed below.
    if (autoplayer != nullptr && autoplayer->Failed() && exitCode == 0) {
        exitCode = autoplayer->NoBoard() ? 6 : 3;
        if (autoplayer->NoBoard())
            std::fprintf(stderr,
                         "wordsearch: --autoplay: no board could be made, nothing to solve\n");
    }
    if (tour != nullptr && tour->Failed() && exitCode == 0) exitCode = 5;
    if (demo != nullptr && demo->Failed() && exitCode == 0) exitCode = 3;

    // The renderer's textures go before their renderer; the canvas forgets the measurer with the
    // engine; the fonts go last.
    renderer.reset();
    // Everything that draws or measures text is gone before the fonts are closed, and the fonts
    // before the Libraries destructor shuts SDL_ttf down.
    engine.reset();
    measurer.reset();
    fonts.reset();
    window.reset();
    return exitCode;
}

}  // namespace desktop

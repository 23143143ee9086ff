#include "app/App.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/Autoplayer.h"
#include "app/FontLibrary.h"
#include "app/FramePacer.h"
#include "app/FramePainter.h"
#include "app/GameScenes.h"
#include "app/HangupWatch.h"
#include "app/InputRouter.h"
#include "app/QuitDeadline.h"
#include "app/RedrawCheck.h"
#include "app/RedrawGate.h"
#include "app/Renderer.h"
#include "app/SdlAudioMixer.h"
#include "app/ServicesDemoScene.h"
#include "app/TourGuide.h"
#include "app/TtfTextMeasurer.h"
#include "app/Window.h"
#include "app/WindowPlacement.h"
#include "content/ContentConfig.h"
#include "engine/Engine.h"
#include "engine/core/Text.h"
#include "engine/flow/UiFlow.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/desktop/DesktopSharing.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Tween.h"
#include "game/screens/UIPopupTimeIsUp.h"
#include "game/screens/UIScreenComplete.h"
#include "game/screens/UIScreenGame.h"
#include "profile/TimeController.h"
#include "services/GameReset.h"
#include "ui/ScreenIds.h"
#include "ui/ShowFPS.h"
#include "ui/UIScreenController.h"

namespace desktop {

namespace {

constexpr int kDefaultFrameRate = 30;
// While minimised nothing is drawn and the loop only keeps the game's clocks and services going.
constexpr int kMinimizedFrameRate = 10;
// After a frame that changed nothing the loop waits for input, the next scheduled call or routine,
// or this many frames a second for game logic that looks at the clock each frame (a round's timer
// turns its second at most a fifth of a second late). Each of these frames costs a walk over the
// whole tree: at 10 a still board took about 1.1 % of a core, at 5 about 0.8 %.
constexpr int kStillFrameRate = 5;
// Frames in which only the tree changed, with nothing lively (input, tweens, routines), as the
// menu's slowly drifting background: smooth enough at this rate.
constexpr int kCalmFrameRate = 20;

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
    // The completion screen is in front with its runes shown.
    bool CompletionShown() const override {
        const auto* complete = engine_.FindComponent<Lexmill::UIScreenComplete>();
        const auto* screens = WordSearch::UIScreenController::Instance();
        return complete != nullptr && screens != nullptr && !screens->isAnimating &&
               screens->CurrentScreenId() == Zalvo::Screens::Completion && complete->RunesShown();
    }
    bool BoardFailed() const override {
        const auto* screen = Screen();
        return screen && screen->BoardFailed();
    }
    std::optional<engine::ui::Vec2> CellOnCanvas(int row, int col) const override {
        const auto* screen = Screen();
        return screen ? screen->CellOnCanvas(row, col) : std::nullopt;
    }
    std::optional<KeyboardCursorState> KeyboardCursor() const override {
        const auto* screen = Screen();
        return screen ? screen->KeyboardCursor() : std::nullopt;
    }

    bool ExtraTimeOffered() const override {
        return engine_.Flow().IsShown(Zalvo::Screens::TimeIsUp);
    }
    std::optional<engine::ui::Vec2> ExtraTimeButtonOnCanvas() const override {
        const auto* offer = engine_.FindComponent<Lexmill::UIPopupTimeIsUp>();
        const engine::ui::Button* button = offer ? offer->ExtraTimeButton() : nullptr;
        if (!ExtraTimeOffered() || button == nullptr || !button->ActiveInHierarchy() ||
            !button->InteractableInHierarchy())
            return std::nullopt;
        return button->WorldBounds().Center();
    }
    bool EventVictoryShown() const override {
        if (!WordSearch::UIScreenController::Exists()) return false;
        const auto* screens = WordSearch::UIScreenController::Instance();
        return !screens->isAnimating && screens->CurrentScreenId() == Zalvo::Screens::VictoryEvent;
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

// The window's place from the last run, read before the engine (and its data folder) exists:
// only a regular file, never through a link or from a pipe.
std::optional<WindowPlacement::Place> ReadPlacement(const std::filesystem::path& file) {
    const int fd = engine::DataDir::OpenRegular(file, O_RDONLY);
    if (fd < 0) return std::nullopt;
    std::string text;
    std::array<char, 4096> buffer{};
    ssize_t got = 0;
    while (text.size() < 64 * 1024 && (got = read(fd, buffer.data(), buffer.size())) > 0)
        text.append(buffer.data(), static_cast<size_t>(got));
    close(fd);
    return WindowPlacement::Parse(text);
}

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

// What one run holds. The members are released in the reverse of this order (after Shutdown has
// released the renderer, engine, measurer, fonts and window in the order they need), SDL last.
struct App::Session {
    const double startedAt = Now();
    Libraries libraries;
    // Lives until the engine and its last saves are gone.
    std::optional<QuitDeadline> quitDeadline;
    std::unique_ptr<Window> window;
    std::unique_ptr<engine::Engine> engine;
    ShellSettings settings;
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<TtfTextMeasurer> measurer;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<FramePainter> painter;  // after the renderer it draws with
    std::unique_ptr<RedrawCheck> redrawCheck;

    ServicesDemoScene* demo = nullptr;
    std::optional<GameScreenTarget> target;
    Autoplayer* autoplayer = nullptr;
    TourGuide* tour = nullptr;
    bool mainScreenSeen = false;

    std::optional<InputRouter> router;
    FramePacer pacer;
    RedrawGate redraw;
    std::optional<HangupWatch> hangup;
    bool hangupHandled = false;
    bool textInput = false;

    int exitCode = 0;
    long frames = 0;
    long drawn = 0;
};

int App::Run() {
    Session session;
    if (auto failed = StartLibraries(session)) return *failed;
    if (auto failed = OpenWindow(session)) return *failed;
    if (auto failed = CreateEngine(session)) return *failed;
    if (auto failed = FindCategory(session)) return *failed;
    if (auto failed = CreateRenderer(session)) return *failed;
    StartScenes(session);
    StartInput(session);

    long frame = 1;
    while (RunFrame(session, frame)) ++frame;
    while (RestartAfterReset(session))
        while (RunFrame(session, ++frame)) {
        }

    SaveWindowPlace(session);
    const int exitCode = Finish(session);
    Shutdown(session);
    return exitCode;
}

std::optional<int> App::StartLibraries(Session& session) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        NoWindow(SDL_GetError());
        return 1;
    }
    session.libraries.video = true;
    // After SDL has turned SIGINT and SIGTERM into a quit event, and before anything opens the
    // data folder: a quit asked for during a hung save still ends the game.
    session.hangup.emplace();
    session.quitDeadline.emplace();
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "wordsearch: cannot start the font renderer: %s\n", TTF_GetError());
        return 1;
    }
    session.libraries.ttf = true;
    IMG_Init(IMG_INIT_PNG);
    return std::nullopt;
}

std::optional<int> App::OpenWindow(Session& session) const {
    Window::Options windowOptions;
    if (options_.windowSize) {
        windowOptions.width = options_.windowSize->first;
        windowOptions.height = options_.windowSize->second;
    } else {
        // Where the player left it, when that still fits the displays there are.
        const WindowPlacement::Place defaults{windowOptions.width, windowOptions.height, {}, {}};
        const WindowPlacement::Place place = WindowPlacement::Check(
            ReadPlacement(engine::DataDir::Resolve(options_.dataDir) / WindowPlacement::kFile),
            Window::Displays(), defaults, {defaults.width / 3, defaults.height / 3, {}, {}});
        windowOptions.width = place.width;
        windowOptions.height = place.height;
        windowOptions.x = place.x;
        windowOptions.y = place.y;
    }
    std::string error;
    session.window = Window::Open(windowOptions, error);
    if (session.window == nullptr) {
        NoWindow(error.c_str());
        return 1;
    }
    return std::nullopt;
}

std::optional<int> App::CreateEngine(Session& session) const {
    engine::EngineOptions engineOptions;
    engineOptions.dataDir = engine::DataDir::Resolve(options_.dataDir);
    engineOptions.contentDir = engine::Resources::FindContentRoot(options_.program.c_str());
#ifdef WS_SOURCE_CONTENT_DIR
    std::error_code missing;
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
    const std::string contentDir = engineOptions.contentDir.string();
    session.engine = std::make_unique<engine::Engine>(std::move(engineOptions));
    session.engine->Log().Log("[App] Content from " + contentDir);
    session.engine->SetTargetFrameRate(kDefaultFrameRate);
    // Game time only: the window, the input, the pacing of frames and the ads keep real time.
    Zalvo::TimeController::SetNormalTimeScale(static_cast<float>(options_.speed));
    if (options_.speed != 1)
        session.engine->Log().Log(
            engine::text::Format("[App] Game time runs {0} times faster", options_.speed));
    // The data folder is looked at first, so a folder that cannot be used is the first thing said.
    session.engine->Data();
    FitScreen(session);
    return std::nullopt;
}

void App::FitScreen(Session& session) {
    const engine::ui::Vec2 points = session.window->SizeInPoints();
    if (points.x > 0.0f) session.engine->SetScreenSize(1080.0f, 1080.0f * points.y / points.x);
}

std::optional<int> App::FindCategory(Session& session) const {
    if (!options_.category && !options_.board) return std::nullopt;
    engine::Engine& engine = *session.engine;
    const auto content = WordSearch::ContentConfig::Load(engine.GetResources(), engine.Log());
    if (options_.board) {
        const int index = options_.board->categoryIndex;
        if (index >= static_cast<int>(content.categories.size())) {
            std::fprintf(stderr,
                         "wordsearch: the board code names category %d, and the game has %zu\n",
                         index + 1, content.categories.size());
            return 2;
        }
        session.settings.board = options_.board;
        return std::nullopt;
    }
    session.settings.category = GameScenes::FindCategoryKey(content.categories, *options_.category);
    if (!session.settings.category) {
        std::string known;
        for (const auto& category : content.categories)
            known += (known.empty() ? "" : ", ") + category.categoryKey();
        std::fprintf(stderr, "wordsearch: there is no category '%s' (categories: %s)\n",
                     options_.category->c_str(), known.c_str());
        return 2;
    }
    return std::nullopt;
}

std::optional<int> App::CreateRenderer(Session& session) {
    engine::Engine& engine = *session.engine;
    const Window& window = *session.window;
    session.fonts = std::make_unique<FontLibrary>(engine.Log());
    if (!session.fonts->Locate(engine.ContentPath())) {
        std::fprintf(stderr, "wordsearch: no font to draw text with (see the error above)\n");
        return 1;
    }
    session.measurer = std::make_unique<TtfTextMeasurer>(*session.fonts);
    engine.Canvas().SetMeasurer(session.measurer.get());
    session.renderer = std::make_unique<Renderer>(window.Renderer(), *session.fonts,
                                                  engine.ContentPath(), engine.Log());
    session.painter = std::make_unique<FramePainter>(window.Renderer(), *session.renderer);
    // The installed icon's own drawing, for desktops that take the window's picture.
    if (!session.window->SetIcon((engine.ContentPath() / "ui" / "AppIcon.svg").string()))
        engine.Log().Warning("[App] The window's icon cannot be read: " +
                             std::string(IMG_GetError()));
    engine.Log().Log(engine::text::Format(
        "[App] Window {0}x{1} points, {2}x{3} pixels, renderer {4}, vsync {5}",
        static_cast<int>(window.SizeInPoints().x), static_cast<int>(window.SizeInPoints().y),
        static_cast<int>(window.SizeInPixels().x), static_cast<int>(window.SizeInPixels().y),
        window.RendererName(), window.VsyncActive() ? "on" : "off"));
    return std::nullopt;
}

void App::StartScenes(Session& session) const {
    if (options_.checkRedraw) {
        session.redrawCheck = std::make_unique<RedrawCheck>(
            session.window->Renderer(), *session.renderer, session.engine->Log());
        session.painter->SetCheck(session.redrawCheck.get());
    }
    engine::Engine& engine = *session.engine;
    ShellSettings& settings = session.settings;
    settings.playAtOnce = options_.QuickPlay() && !options_.tourDir;
    if (options_.difficultyGiven) settings.difficulty = options_.difficulty;
    settings.boardSize = options_.boardSize;
    settings.language = options_.language;
    settings.theme = options_.theme;
    settings.event = options_.mode == AppOptions::Mode::Event;
    settings.colourBlind = options_.colourBlind;
    if (auto* sharing =
            dynamic_cast<engine::platform::desktop::DesktopSharing*>(&engine.Platform().Share()))
        sharing->SetClipboardWriter(
            [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
    // Sound: a missing audio device leaves the game silent, not broken.
    settings.mixer = SdlAudioMixer::Open(engine.Log());
    if (options_.servicesDemo)
        session.demo = engine.AddComponent<ServicesDemoScene>("ServicesDemo", options_.autoplay);
    else
        GameScenes::Start(engine, settings);

    // The developer's frame-time overlay, over every scene (F3 shows and hides it).
    Zalvo::ShowFPS::CreateOverlay(engine, options_.fps);
    session.target.emplace(engine);
    if (options_.autoplay && !options_.tourDir && session.demo == nullptr) {
        const Window* w = session.window.get();
        session.autoplayer = engine.AddComponent<Autoplayer>(
            "Autoplay", *session.target, [w](engine::ui::Vec2 p) { return w->CanvasToPoint(p); },
            w->Id(), options_.mode == AppOptions::Mode::Event, options_.autoplayKeys);
    }
    if (options_.tourDir) {
        std::error_code made;
        std::filesystem::create_directories(*options_.tourDir, made);
        session.tour = engine.AddComponent<TourGuide>("Tour");
    }
}

void App::StartInput(Session& session) {
    const Window* w = session.window.get();
    session.router.emplace(
        *session.engine, [w](engine::ui::Vec2 p) { return w->PointToCanvas(p); },
        [w] { return w->SizeInPoints(); });
    SDL_StopTextInput();
    session.textInput = false;
}

bool App::RunFrame(Session& session, long frame) const {
    engine::Engine& engine = *session.engine;
    session.frames = frame;
    const bool minimized = session.router->Minimized();
    const int fps =
        minimized ? kMinimizedFrameRate
                  : (engine.TargetFrameRate() > 0 ? engine.TargetFrameRate() : kDefaultFrameRate);
    const double dt = session.pacer.BeginFrame(Now(), fps);
    const bool input = HandleEvents(session);
    HandleHangup(session);
    engine.Tick(dt);
    FollowTextFocus(session);

    const bool last = engine.QuitRequested() || (options_.frames >= 0 && frame >= options_.frames);
    const bool drawn = Render(session, frame, input, last);
    if (last) return false;
    // A running tween keeps the frame pace even when it draws nothing (a volume fade).
    if (!drawn && !input && engine.Tweens().ActiveCount() == 0) {
        WaitForInput(session, session.pacer.StillWait(
                                  Now(), kStillFrameRate,
                                  engine.GetScheduler().SecondsUntilDue(engine.TimeScale())));
        return true;
    }
    const double sleep = session.pacer.SleepBeforeNext(
        Now(), session.redraw.Calm() ? std::min(fps, kCalmFrameRate) : fps);
    if (sleep > 0.0) SDL_Delay(static_cast<Uint32>(std::floor(sleep * 1000.0)));
    return true;
}

void App::WaitForInput(const Session& session, double seconds) {
    const auto ms = static_cast<Uint32>(std::floor(seconds * 1000.0));
    if (ms == 0) return;
    // Without a display SDL can only poll for events every millisecond; a plain sleep is cheaper
    // and nothing but a quit can arrive there anyway.
    if (session.window->CanWaitForEvents())
        SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
    else
        SDL_Delay(ms);
}

bool App::HandleEvents(Session& session) {
    SDL_Event event;
    bool input = false;
    while (SDL_PollEvent(&event) != 0) {
        input = true;
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 &&
            event.key.repeat == 0) {
            session.window->ToggleFullscreen();
            continue;
        }
        if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET)
            session.painter->Invalidate();
        session.router->Handle(event);
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            FitScreen(session);
    }
    return input;
}

void App::HandleHangup(Session& session) {
    if (session.hangup->Requested() && !session.hangupHandled) {
        session.hangupHandled = true;
        session.engine->Log().Log("[App] The terminal hung up: quitting");
        session.engine->Quit();
    }
}

void App::FollowTextFocus(Session& session) {
    const bool wantText = session.engine->Canvas().Focused() != nullptr;
    if (wantText != session.textInput) {
        session.textInput = wantText;
        if (session.textInput) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
}

bool App::Render(Session& session, long frame, bool input, bool last) const {
    engine::Engine& engine = *session.engine;
    // Only when the picture can have changed; --frames still counts every frame.
    const RedrawGate::Frame state{engine.Canvas().Revision(),
                                  engine.GetScheduler().Resumes(),
                                  engine.GetScheduler().CallsRun(),
                                  engine.Tweens().ActiveCount(),
                                  input,
                                  last};
    // A picture the tour waits for is drawn even when nothing moved since the last frame.
    const bool shotWanted = session.tour != nullptr && session.tour->WantedShot().has_value();
    if (!((!session.router->Minimized() || last) &&
          (session.redraw.ShouldDraw(state) || shotWanted || session.painter->Unsettled())))
        return false;
    session.redraw.Drawn(state);
    ++session.drawn;
    SDL_Renderer* sdl = session.window->Renderer();
    session.painter->Paint(engine.Canvas(), session.window->PixelViewport(), Theme::kLetterbox);
    NoteFirstMainScreenFrame(session, frame);
    TakeTourShot(session);
    if (last) TakeFinalScreenshot(session);
    SDL_RenderPresent(sdl);
    session.renderer->EndFrame();
    return true;
}

void App::NoteFirstMainScreenFrame(Session& session, long frame) {
    if (!session.mainScreenSeen && WordSearch::UIScreenController::Exists() &&
        WordSearch::UIScreenController::Instance()->CurrentScreenId() ==
            WordSearch::UIScreenController::MainScreenId) {
        session.mainScreenSeen = true;
        session.engine->Log().Log(engine::text::Format(
            "[App] First frame of the main screen {0} ms after start (frame {1})",
            static_cast<int>(std::lround((Now() - session.startedAt) * 1000.0)), frame));
    }
}

void App::TakeTourShot(Session& session) const {
    if (session.tour == nullptr || !session.tour->WantedShot()) return;
    const std::string file =
        (std::filesystem::path(*options_.tourDir) / (*session.tour->WantedShot() + ".png"))
            .string();
    std::string error;
    if (session.window->SaveScreenshot(file, error)) {
        session.engine->Log().Log("[App] Screenshot " + file);
    } else {
        std::fprintf(stderr, "wordsearch: cannot save the screenshot %s: %s\n", file.c_str(),
                     error.c_str());
        session.exitCode = 4;
    }
    session.tour->ShotTaken();
}

void App::TakeFinalScreenshot(Session& session) const {
    if (!options_.screenshot) return;
    std::string error;
    if (session.window->SaveScreenshot(*options_.screenshot, error)) {
        session.engine->Log().Log("[App] Screenshot " + *options_.screenshot);
    } else {
        std::fprintf(stderr, "wordsearch: cannot save the screenshot %s: %s\n",
                     options_.screenshot->c_str(), error.c_str());
        session.exitCode = 4;
    }
}

bool App::RestartAfterReset(Session& session) const {
    if (session.engine == nullptr || !Zalvo::GameReset::RestartWanted(*session.engine))
        return false;
    // A frame limit that was reached, a hang-up, the tour and the demo end the game as asked.
    if (options_.tourDir || session.demo != nullptr || session.hangupHandled ||
        (options_.frames >= 0 && session.frames >= options_.frames))
        return false;
    session.engine->Log().Log("[App] Everything was reset: the game starts afresh");
    session.router.reset();
    session.target.reset();
    session.autoplayer = nullptr;
    Shutdown(session, false);
    session.mainScreenSeen = false;
    if (CreateEngine(session) || CreateRenderer(session)) return false;
    StartScenes(session);
    StartInput(session);
    return true;
}

void App::SaveWindowPlace(Session& session) const {
    // A size given on the command line is for that run only.
    if (options_.windowSize) return;
    session.engine->Data().WriteAtomic(WindowPlacement::kFile,
                                       WindowPlacement::Serialize(session.window->WindowedPlace()));
}

int App::Finish(Session& session) {
    session.engine->Log().Log(
        engine::text::Format("[App] {0} frames, {1} drawn", session.frames, session.drawn));
    // Leaving after the frame limit is a normal quit too: every quit handler runs.
    session.engine->Quit();
    int exitCode = session.exitCode;
    if (session.autoplayer != nullptr && session.autoplayer->Failed() && exitCode == 0) {
        exitCode = session.autoplayer->NoBoard() ? 6 : 3;
        if (session.autoplayer->NoBoard())
            std::fprintf(stderr,
                         "wordsearch: --autoplay: no board could be made, nothing to solve\n");
    }
    if (session.tour != nullptr && session.tour->Failed() && exitCode == 0) exitCode = 5;
    if (session.demo != nullptr && session.demo->Failed() && exitCode == 0) exitCode = 3;
    return exitCode;
}

void App::Shutdown(Session& session, bool window) {
    // The renderer's textures go before their renderer; the canvas forgets the measurer with the
    // engine; the fonts go last.
    if (session.redrawCheck != nullptr)
        session.engine->Log().Log(engine::text::Format(
            "[App] Redraw check: {0} partial frames compared, {1} with stale pixels",
            session.redrawCheck->Checked(), session.redrawCheck->Failed()));
    session.painter.reset();
    session.redrawCheck.reset();
    session.renderer.reset();
    session.engine.reset();
    // The audio device closes once the engine's audio controller let go of it.
    session.settings.mixer.reset();
    session.measurer.reset();
    session.fonts.reset();
    if (window) session.window.reset();
}

}  // namespace desktop

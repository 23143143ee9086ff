#pragma once

#include <optional>

#include "app/AppOptions.h"

namespace desktop {

// The desktop game, the composition root's host: opens the window, builds the engine, the
// renderer and the input, starts the start scene (which brings up the services and loads the
// main scene with the screens), and runs the main loop (events -> engine frame -> draw ->
// present, paced to the engine's frame rate) until the window is closed, the game quits, or the
// frame limit of the options is reached.
class App {
  public:
    explicit App(AppOptions options) : options_(std::move(options)) {}

    // The process exit code: 0 after a normal quit, 1 when no window (or no content, no font)
    // is available, 2 for a category that does not exist, 3 when autoplay could not solve the
    // board, 4 when a screenshot failed, 5 when the tour could not reach a screen, 6 when autoplay
    // had no board to solve (none could be made).
    int Run();

  private:
    // What one run holds, from the libraries to the main loop's state (defined in App.cpp).
    struct Session;

    // The set-up, step by step. A step that returns an exit code ends the run before the loop.
    // SDL, SDL_ttf and SDL_image.
    static std::optional<int> StartLibraries(Session& session);
    std::optional<int> OpenWindow(Session& session) const;
    // The engine on the data and content folders, its frame rate and screen size.
    std::optional<int> CreateEngine(Session& session) const;
    // The category of --category, when one is asked for.
    std::optional<int> FindCategory(Session& session) const;
    // Fonts, the text measurer and the renderer of the element tree.
    static std::optional<int> CreateRenderer(Session& session);
    // The start scene (or the services demo), and the autoplayer and the tour when asked for.
    void StartScenes(Session& session) const;
    // The input router, the hang-up watch and the text input state.
    static void StartInput(Session& session);

    // One frame of the main loop: input, the engine's frame, drawing, then the pacer's wait.
    // False after the last frame.
    bool RunFrame(Session& session, long frame) const;
    // Hands the window's events to the router; true when there was any.
    static bool HandleEvents(Session& session);
    // A terminal hang-up quits the game the normal way, once.
    static void HandleHangup(Session& session);
    // The on-screen keyboard and input methods only while a text field has the focus.
    static void FollowTextFocus(Session& session);
    // Sleeps until input arrives or `seconds` have passed.
    static void WaitForInput(const Session& session, double seconds);
    // Draws and presents the frame when the picture can have changed or the tour waits for one;
    // true when it did.
    bool Render(Session& session, long frame, bool input, bool last) const;
    static void NoteFirstMainScreenFrame(Session& session, long frame);
    // The tour's picture of the screen it waits for, and --screenshot after the last frame.
    void TakeTourShot(Session& session) const;
    void TakeFinalScreenshot(Session& session) const;

    // A run that ended in resetting everything starts again afresh in the same window, as the
    // player would find the game started anew. False (the game ends) otherwise.
    bool RestartAfterReset(Session& session) const;
    // The window's size and place for the next run, in the data folder.
    void SaveWindowPlace(Session& session) const;
    // After the loop: the quit handlers and the exit code of the autoplayer, tour or demo.
    static int Finish(Session& session);
    // Releases the renderer, engine, measurer, fonts and (unless kept) the window in the order
    // they need.
    static void Shutdown(Session& session, bool window = true);

    // The engine's screen keeps the canvas width and follows the window's shape.
    static void FitScreen(Session& session);

    AppOptions options_;
};

}  // namespace desktop

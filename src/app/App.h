#pragma once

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
    AppOptions options_;
};

}  // namespace desktop

#pragma once

#include "app/AppOptions.h"

namespace desktop {

// The desktop game: opens the window, builds the engine and the quick-play scene, and runs the
// main loop (events -> engine frame -> draw -> present, paced to the engine's frame rate) until
// the window is closed, the game quits, or the frame limit of the options is reached.
class App {
  public:
    explicit App(AppOptions options) : options_(std::move(options)) {}

    // The process exit code: 0 after a normal quit, 1 when no window (or no content, no font)
    // is available, 2 for a category that does not exist, 3 when autoplay could not solve the
    // board, 4 when the screenshot failed, 5 when autoplay had no board to solve (none could be
    // made).
    int Run();

  private:
    AppOptions options_;
};

}  // namespace desktop

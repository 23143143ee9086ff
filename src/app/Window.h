#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/WindowPlacement.h"
#include "engine/ui/Types.h"

namespace desktop {

// The game's window and its renderer: portrait, resizable, high-DPI aware. The logical canvas is
// scaled to fit the window's pixels and centred (letterboxed); this class owns that mapping, from
// window points (mouse and touch positions) and output pixels (drawing) to canvas units.
class Window {
  public:
    struct Options {
        std::string title = "Word Search";
        int width = 540;
        int height = 960;
        // Centred on the first display without a position.
        std::optional<int> x;
        std::optional<int> y;
        bool vsync = true;
        engine::ui::Vec2 canvasSize{1080.0f, 1920.0f};
    };

    // SDL's video subsystem must be initialised. nullptr (with the reason in `error`) when no
    // window or renderer can be made.
    static std::unique_ptr<Window> Open(const Options& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    Uint32 Id() const { return SDL_GetWindowID(window_); }
    // e.g. "software", "opengl".
    std::string RendererName() const;
    bool VsyncActive() const { return vsync_; }

    // The window's size in points (what mouse events report) and in output pixels.
    engine::ui::Vec2 SizeInPoints() const;
    engine::ui::Vec2 SizeInPixels() const;
    // Canvas units -> output pixels.
    engine::ui::CanvasViewport PixelViewport() const;
    engine::ui::Vec2 PointToCanvas(engine::ui::Vec2 windowPoint) const;
    engine::ui::Vec2 CanvasToPoint(engine::ui::Vec2 canvasPoint) const;
    bool Minimized() const;
    // False for the drivers without a display (dummy, offscreen), where SDL could only poll.
    bool CanWaitForEvents() const;

    // Full screen at the desktop's resolution, and back to the window as it was (F11).
    void ToggleFullscreen();
    bool Fullscreen() const;
    // The window's place as the player left it: while full screen, the place it had before.
    WindowPlacement::Place WindowedPlace() const;
    // The picture the desktop shows for the window (task bar, switcher); false when it cannot be
    // read.
    bool SetIcon(const std::string& pictureFile);
    // The bounds of every display there is now.
    static std::vector<WindowPlacement::Rect> Displays();

    // The last drawn frame (before it is presented) as a PNG file.
    bool SaveScreenshot(const std::string& path, std::string& error) const;

  private:
    Window(SDL_Window* window, SDL_Renderer* renderer, bool vsync, engine::ui::Vec2 canvasSize)
        : window_(window), renderer_(renderer), vsync_(vsync), canvasSize_(canvasSize) {}

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool vsync_;
    engine::ui::Vec2 canvasSize_;
    std::optional<WindowPlacement::Place> beforeFullscreen_;
};

}  // namespace desktop

#pragma once

#include <SDL.h>

#include <functional>
#include <map>

#include "engine/ui/Canvas.h"
#include "engine/ui/Types.h"

namespace engine {
class Engine;
}

namespace desktop {

// Turns SDL events into the engine's input, the way the game expects it on a phone:
// - the left mouse button and each finger are pointers (press, drag, release in canvas units;
//   the mouse is pointer 0, fingers 1, 2, ...); touches that SDL also reports as mouse events
//   are taken once, as touches;
// - the wheel scrolls what is under the mouse;
// - Escape, Backspace and the Android back key press the game's back button, except that
//   Backspace and Enter edit a focused text field and Escape ends its edit;
// - Tab and Shift+Tab move the keyboard focus, Enter or Space press the focused element;
// - typed text goes to the focused field;
// - every key and mouse button, going down and up, also reaches Canvas::RawInput;
// - losing focus or minimising pauses the application and releases every pointer, coming back
//   resumes it; closing the window quits the engine (every quit handler runs at once).
// Pointer, wheel, key and text events reach the canvas at the start of the next frame
// (Engine::QueueInput), in the order they came.
class InputRouter {
  public:
    using PointToCanvas = std::function<engine::ui::Vec2(engine::ui::Vec2 windowPoint)>;
    using WindowSize = std::function<engine::ui::Vec2()>;  // in points

    InputRouter(engine::Engine& engine, PointToCanvas pointToCanvas, WindowSize windowSize);

    void Handle(const SDL_Event& event);

    bool CloseRequested() const { return closeRequested_; }
    bool Focused() const { return focused_; }
    bool Minimized() const { return minimized_; }

  private:
    void Pointer(int id, engine::ui::Vec2 canvasPoint, Uint32 type);
    void Key(const SDL_KeyboardEvent& key);
    // Every key and mouse button, down and up, for the game's own listeners.
    void Raw(engine::ui::RawInputEvent::Type type, engine::ui::KeyCode key, int sdlButton,
             bool repeat);
    void Window(const SDL_WindowEvent& window);
    void UpdatePause();
    int FingerId(SDL_FingerID finger, bool create);

    engine::Engine& engine_;
    PointToCanvas pointToCanvas_;
    WindowSize windowSize_;
    bool mouseDown_ = false;
    engine::ui::Vec2 mouse_;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;
    bool focused_ = true;
    bool minimized_ = false;
    bool closeRequested_ = false;
};

}  // namespace desktop

/*
 * Each SDL event takes effect in two steps: the router's own state (held button, finger ids,
 * focus, close flag) changes at once inside Handle, while work on the canvas and the back button
 * is queued as closures that the engine runs later. The closures copy the event data they need and
 * hold the canvas or back button by reference, so those must outlive the queue. Window events feed
 * one pause decision in UpdatePause, which also forgets held pointers so that their late moves and
 * releases are dropped. Quitting and pausing go straight to the engine, not through the queue.
 */
#include "app/InputRouter.h"

#include <string>

#include "engine/Engine.h"
#include "engine/flow/BackButton.h"
#include "engine/ui/Canvas.h"

namespace desktop {

using engine::ui::Vec2;

InputRouter::InputRouter(engine::Engine& engine, PointToCanvas pointToCanvas, WindowSize windowSize)
    : engine_(engine),
      pointToCanvas_(std::move(pointToCanvas)),
      windowSize_(std::move(windowSize)) {}

// Takes a point already in canvas units. The default branch is the release, so callers must pass
// only button, motion or finger types; anything else would end the pointer.
void InputRouter::Pointer(int id, Vec2 point, Uint32 type) {
    engine::ui::Canvas& canvas = engine_.Canvas();
    switch (type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
            engine_.QueueInput([&canvas, id, point] { canvas.PointerDown(id, point); });
            break;
        case SDL_MOUSEMOTION:
        case SDL_FINGERMOTION:
            engine_.QueueInput([&canvas, id, point] { canvas.PointerMove(id, point); });
            break;
        default:
            engine_.QueueInput([&canvas, id, point] { canvas.PointerUp(id, point); });
            break;
    }
}

// Gives a finger its pointer id, made only on its press. Ids count up from 1 and are not reused,
// so 0 stays the mouse's and a new touch can't be confused with an older one still in the queue. A
// move or release of an unknown finger gives -1, which Handle drops.
int InputRouter::FingerId(SDL_FingerID finger, bool create) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!create) return -1;
    const int id = nextFinger_++;
    fingers_[finger] = id;
    return id;
}

void InputRouter::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // Closing the last window makes SDL send both a window close and SDL_QUIT. The flag,
            // shared with Window, lets only the first of them reach Quit.
            if (!closeRequested_) {
                closeRequested_ = true;
                engine_.Quit();
            }
            break;
        case SDL_WINDOWEVENT:
            Window(event.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            mouse_ = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
            // A release counts only after a press noted here, so one whose press UpdatePause has
            // forgotten doesn't reach the canvas.
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                mouseDown_ = true;
            } else if (!mouseDown_) {
                break;
            } else {
                mouseDown_ = false;
            }
            Pointer(0, pointToCanvas_(mouse_), event.type);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            mouse_ = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
            if (mouseDown_) Pointer(0, pointToCanvas_(mouse_), event.type);
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            float delta = event.wheel.preciseY;
            // SDL reports a flipped wheel with its sign reversed, so negating it gives the same
            // scroll direction on every setup. A purely sideways turn leaves delta at zero and is
            // dropped below.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
            if (delta == 0.0f) break;
            const Vec2 point = pointToCanvas_(
                {static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)});
            engine::ui::Canvas& canvas = engine_.Canvas();
            engine_.QueueInput([&canvas, point, delta] { canvas.Scroll(point, delta); });
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int id = FingerId(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (id < 0) break;
            // SDL gives finger positions as fractions of the window, unlike the mouse's window
            // coordinates, so they are scaled first: x = 0.25 in a window 400 points wide becomes
            // 100.
            const Vec2 size = windowSize_();
            Pointer(id, pointToCanvas_({event.tfinger.x * size.x, event.tfinger.y * size.y}),
                    event.type);
            // Forgotten only after the release is queued, since Pointer needs the id. SDL may
            // reuse its finger id, and the next touch then gets a fresh pointer id.
            if (event.type == SDL_FINGERUP) fingers_.erase(event.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
            Key(event.key);
            break;
        case SDL_TEXTINPUT: {
            // The text sits in a buffer inside the event, which may be gone when the closure runs,
            // so the closure owns a copy.
            std::string text = event.text.text;
            engine::ui::Canvas& canvas = engine_.Canvas();
            engine_.QueueInput([&canvas, text = std::move(text)] { canvas.TextInput(text); });
            break;
        }
        default:
            break;
    }
}

void InputRouter::Key(const SDL_KeyboardEvent& key) {
    engine::ui::Canvas& canvas = engine_.Canvas();
    engine::flow::BackButton& back = engine_.Back();
    const SDL_Keycode code = key.keysym.sym;
    const bool repeat = key.repeat != 0;
    // Whether a text field has the focus is decided when the key is delivered, as focus may
    // change with the input queued before it.
    if (code == SDLK_BACKSPACE) {
        // Holding the key keeps deleting in a text field, but goes back only once when no field
        // has the focus.
        engine_.QueueInput([&canvas, &back, repeat] {
            if (canvas.Focused() != nullptr) {
                canvas.Backspace();
            } else if (!repeat) {
                back.Press();
            }
        });
    } else if (code == SDLK_ESCAPE || code == SDLK_AC_BACK) {
        if (repeat) return;
        engine_.QueueInput([&canvas, &back] {
            if (canvas.Focused() != nullptr) {
                canvas.SetFocus(nullptr);
            } else {
                back.Press();
            }
        });
    } else if (code == SDLK_RETURN || code == SDLK_KP_ENTER) {
        engine_.QueueInput([&canvas, repeat] {
            if (canvas.Focused() != nullptr) {
                canvas.Submit();
            } else if (!repeat) {
                canvas.PressFocused();
            }
        });
    } else if (code == SDLK_SPACE) {
        // In a text field the space arrives as typed text.
        if (repeat) return;
        engine_.QueueInput([&canvas] {
            if (canvas.Focused() == nullptr) canvas.PressFocused();
        });
    } else if (code == SDLK_TAB) {
        const bool backward = (key.keysym.mod & KMOD_SHIFT) != 0;
        engine_.QueueInput([&canvas, backward] {
            canvas.SetFocus(nullptr);  // Tab leaves a text field for the next element
            canvas.MoveFocus(backward);
        });
    }
}

// Focus and visibility are tracked apart because either one alone pauses the game: a window
// restored without focus stays paused. Events that change neither return before UpdatePause.
void InputRouter::Window(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimized_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimized_ = false;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            if (!closeRequested_) {
                closeRequested_ = true;
                engine_.Quit();
            }
            return;
        default:
            return;
    }
    UpdatePause();
}

void InputRouter::UpdatePause() {
    const bool paused = !focused_ || minimized_;
    // Minimising often brings both a focus loss and a minimise event; the second finds the engine
    // already paused and does nothing, so pointers are cancelled once per pause.
    if (paused == engine_.ApplicationPaused()) return;
    if (paused) {
        // A finger or button held while the window goes away never comes up here.
        mouseDown_ = false;
        // Later moves or releases of these fingers now get -1 from FingerId and are ignored until
        // a new press.
        fingers_.clear();
        engine::ui::Canvas& canvas = engine_.Canvas();
        engine_.QueueInput([&canvas] { canvas.CancelAllPointers(); });
    }
    engine_.SetApplicationPaused(paused);
}

}  // namespace desktop

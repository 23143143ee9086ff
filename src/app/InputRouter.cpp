#include "app/InputRouter.h"

#include <string>

#include "engine/Engine.h"
#include "engine/flow/BackButton.h"
#include "engine/ui/Canvas.h"

namespace desktop {

using engine::ui::Vec2;
using RawType = engine::ui::RawInputEvent::Type;

namespace {

engine::ui::KeyCode CodeOf(SDL_Keycode code) {
    using engine::ui::KeyCode;
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_F1:
            return KeyCode::F1;
        case SDLK_F2:
            return KeyCode::F2;
        case SDLK_F3:
            return KeyCode::F3;
        case SDLK_F4:
            return KeyCode::F4;
        case SDLK_F5:
            return KeyCode::F5;
        case SDLK_F6:
            return KeyCode::F6;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_h:
            return KeyCode::H;
        case SDLK_j:
            return KeyCode::J;
        case SDLK_k:
            return KeyCode::K;
        case SDLK_l:
            return KeyCode::L;
        default:
            return KeyCode::Other;
    }
}

engine::ui::MouseButton ButtonOf(int sdlButton) {
    if (sdlButton == SDL_BUTTON_RIGHT) return engine::ui::MouseButton::Right;
    if (sdlButton == SDL_BUTTON_MIDDLE) return engine::ui::MouseButton::Middle;
    return engine::ui::MouseButton::Left;
}

}  // namespace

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

void InputRouter::Raw(engine::ui::RawInputEvent::Type type, engine::ui::KeyCode key, int sdlButton,
                      bool repeat) {
    engine::ui::Canvas& canvas = engine_.Canvas();
    const engine::ui::RawInputEvent raw{type, key, ButtonOf(sdlButton), repeat};
    engine_.QueueInput([&canvas, raw] { canvas.RawInput(raw); });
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
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            Raw(event.type == SDL_MOUSEBUTTONDOWN ? RawType::MouseButtonDown
                                                  : RawType::MouseButtonUp,
                engine::ui::KeyCode::Other, event.button.button, false);
            if (event.button.button != SDL_BUTTON_LEFT) break;
            mouse_ = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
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
            const Vec2 size = windowSize_();
            Pointer(id, pointToCanvas_({event.tfinger.x * size.x, event.tfinger.y * size.y}),
                    event.type);
            if (event.type == SDL_FINGERUP) fingers_.erase(event.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
            Raw(RawType::KeyDown, CodeOf(event.key.keysym.sym), 0, event.key.repeat != 0);
            Key(event.key);
            break;
        case SDL_KEYUP:
            Raw(RawType::KeyUp, CodeOf(event.key.keysym.sym), 0, false);
            break;
        case SDL_TEXTINPUT: {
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
    } else if (code == SDLK_LEFT || code == SDLK_RIGHT || code == SDLK_UP || code == SDLK_DOWN) {
        // A focused slider steps; on a board the arrows move its cursor (they came as raw keys).
        const int dx = code == SDLK_LEFT ? -1 : code == SDLK_RIGHT ? 1 : 0;
        const int dy = code == SDLK_UP ? -1 : code == SDLK_DOWN ? 1 : 0;
        engine_.QueueInput([&canvas, dx, dy] {
            if (canvas.Focused() == nullptr) canvas.StepFocused(dx, dy);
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

#pragma once

#include "engine/Engine.h"
#include "engine/core/Event.h"

namespace Lexmill {

// The game-wide background notifications: the equipped theme changed (every background element
// shows the new one), and the repeating background stops (true) or resumes (false) scrolling.
// Kept in the current engine.
class BackgroundGlobal {
  public:
    static engine::Event<>& BackgroundChanged() { return State().changed; }
    static engine::Event<bool>& BackgroundPaused() { return State().paused; }

  private:
    struct Slot {
        engine::Event<> changed;
        engine::Event<bool> paused;
    };
    static Slot& State() { return engine::Engine::Get().Slot<Slot>(); }
};

}  // namespace Lexmill

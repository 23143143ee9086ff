/*
 * Looks up the flags in the given engine's slot, or in the current engine's.
 */
#include "game/GameScreenFlags.h"

#include "engine/Engine.h"

namespace Lexmill {

GameScreenFlags& GameScreenFlags::Of(engine::Engine& engine) {
    return engine.Slot<GameScreenFlags>();
}

GameScreenFlags& GameScreenFlags::Current() {
    return Of(engine::Engine::Get());
}

}  // namespace Lexmill

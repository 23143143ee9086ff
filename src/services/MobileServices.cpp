/*
 * Keeps one flag in the current engine's slot and sets it before logging, so the start message is
 * written once however often a start is requested.
 */
#include "services/MobileServices.h"

#include "engine/Engine.h"

namespace Zalvo {

namespace {
struct State {
    bool initialized = false;
};
}  // namespace

bool MobileServices::IsInitialized() {
    return engine::Engine::Get().Slot<State>().initialized;
}

void MobileServices::Initialize() {
    auto& engine = engine::Engine::Get();
    auto& state = engine.Slot<State>();
    if (state.initialized) return;
    state.initialized = true;
    engine.Log().Log("Zalvo.MobileServices initialized");
}

}  // namespace Zalvo

/*
 * Turns a component's own state changes into flags and calls on its engine: switching on or off is
 * reported at once, while Destroy only raises a flag that Engine::DestroyPending acts on later.
 */
#include "engine/Component.h"

#include "engine/Engine.h"

namespace engine {

void Component::SetActive(bool active) {
    if (active == active_ || destroyed_) return;
    // Stored before the engine is told, so OnEnable or OnDisable already sees the new value.
    active_ = active;
    engine_->OnComponentActiveChanged(*this, active);
}

void Component::Destroy() {
    if (destroyPending_ || destroyed_) return;
    destroyPending_ = true;
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!active_ || IsDestroyed()) return 0;  // an inactive object cannot run routines
    return engine_->GetScheduler().Start(std::move(routine), id_);
}

void Component::StopRoutine(RoutineId id) {
    engine_->GetScheduler().Stop(id);
}

void Component::StopAllRoutines() {
    auto& scheduler = engine_->GetScheduler();
    scheduler.StopOwner(id_);
}

DelayedCallId Component::Invoke(double seconds, std::function<void()> action, bool realTime) {
    return engine_->GetScheduler().DelayedCall(seconds, std::move(action), id_, realTime);
}

}  // namespace engine

/*
 * Each spawner is stored with its engine id, so a burst can ask the engine whether the spawner
 * still lives before it uses the plain pointer.
 */
#include "ui/CanvasVFXSpawner.h"

namespace Zalvo {

CanvasVFXSpawner::CanvasVFXSpawner(ObjectSpawner* coins, ObjectSpawner* keys, ObjectSpawner* plus)
    : coins_(Hold(coins)), keys_(Hold(keys)), plus_(Hold(plus)) {}

CanvasVFXSpawner::Held CanvasVFXSpawner::Hold(ObjectSpawner* spawner) {
    return {spawner, spawner != nullptr ? spawner->Id() : 0};
}

int CanvasVFXSpawner::Burst(const Held& held, const engine::ui::Vec2* at) {
    // A null spawner has id 0 and is turned away before the engine is asked.
    if (held.spawner == nullptr || !GetEngine().IsAlive(held.id)) return 0;
    return at != nullptr ? held.spawner->SpawnBurstAt(*at) : held.spawner->SpawnBurst();
}

}  // namespace Zalvo

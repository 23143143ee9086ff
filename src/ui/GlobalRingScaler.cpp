#include "ui/GlobalRingScaler.h"

#include <cmath>

#include "engine/Engine.h"

namespace Zalvo {

GlobalRingScaler::Shared& GlobalRingScaler::Values(engine::Engine& engine) {
    return engine.Slot<Shared>();
}

void GlobalRingScaler::Update() {
    Shared& shared = Values(GetEngine());
    // Real time: the rings keep beating while the game is paused.
    phase_ += static_cast<float>(GetEngine().UnscaledDeltaTime()) * shared.Speed;
    const float length = 2.0f;
    const float f = std::fmod(phase_, length);
    const float t = f < 1.0f ? f : length - f;  // 0 -> 1 -> 0
    shared.CurrentScale = shared.EndScale + (shared.StartScale - shared.EndScale) * t;
}

}  // namespace Zalvo

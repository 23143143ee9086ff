/*
 * Counts down game time and, when an interval runs out, places a burst of pooled copies at one of
 * the spawn locations or at the pool's parent. Bursts can also be asked for directly, with or
 * without a point. Every path ends in Burst, which takes copies from the pool, places them,
 * activates them and reports how many it showed.
 */
#include "ui/ObjectSpawner.h"

#include <algorithm>

#include "engine/Engine.h"

namespace Zalvo {

ObjectSpawner::ObjectSpawner(ObjectPooler& pool) : pool_(pool), poolId_(pool.Id()) {}

void ObjectSpawner::Start() {
    untilNext_ = NextInterval();
}

float ObjectSpawner::NextInterval() {
    // A negative maximum turns the random range off and makes the minimum the fixed interval.
    if (SpawnTimeMax < 0.0f) return SpawnTimeMin;
    const float low = std::min(SpawnTimeMin, SpawnTimeMax);
    const float high = std::max(SpawnTimeMin, SpawnTimeMax);
    return low + (high - low) * GetEngine().GetRandom().Value();
}

int ObjectSpawner::BurstSize() {
    if (SpawnAmountMax < 0) return SpawnAmountMin;
    const int low = std::min(SpawnAmountMin, SpawnAmountMax);
    const int high = std::max(SpawnAmountMin, SpawnAmountMax);
    // Range leaves out its upper end, hence the + 1: amounts 2 and 5 call Range(2, 6) and give 2
    // to 5.
    return GetEngine().GetRandom().Range(low, high + 1);
}

void ObjectSpawner::Update() {
    if (!Spawning) return;
    untilNext_ -= static_cast<float>(GetEngine().DeltaTime());
    // A long frame may owe more than one burst.
    for (int guard = 0; untilNext_ <= 0.0f && guard < 8; ++guard) {
        SpawnBurst();
        // Adding to the remainder keeps the rhythm: with 0.1 s left, a 1.2 s frame and 0.5 s
        // intervals, it goes -1.1, -0.6, -0.1, 0.4, which is three bursts. The 0.01 floor makes
        // each pass move forward.
        untilNext_ += std::max(NextInterval(), 0.01f);
    }
    // Still owing after eight bursts: the rest is dropped, so it does not carry over into later
    // frames.
    if (untilNext_ <= 0.0f) untilNext_ = NextInterval();
}

int ObjectSpawner::SpawnBurst() {
    if (!GetEngine().IsAlive(poolId_)) return 0;
    std::erase_if(SpawnLocations, [](const auto& ref) { return ref.Get() == nullptr; });
    if (SpawnLocations.empty()) {
        engine::ui::Element* parent = pool_.Parent.Get();
        return Burst(parent != nullptr ? parent->WorldPosition() : engine::ui::Vec2{}, 0.0f);
    }
    // The list may have shrunk since the last burst, so the stored position is wrapped to its
    // present size.
    size_t index = nextLocation_ % SpawnLocations.size();
    if (RandomSpawns) {
        index = static_cast<size_t>(
            GetEngine().GetRandom().Range(0, static_cast<int>(SpawnLocations.size())));
    } else {
        nextLocation_ = index + 1;
    }
    const engine::ui::Element* location = SpawnLocations[index].Get();
    return Burst(location->WorldPosition(), location->Rotation());
}

int ObjectSpawner::SpawnBurstAt(engine::ui::Vec2 point) {
    return Burst(point, 0.0f);
}

int ObjectSpawner::Burst(engine::ui::Vec2 point, float rotation) {
    // Checked here as well because SpawnBurstAt comes straight to this method.
    if (!GetEngine().IsAlive(poolId_)) return 0;
    auto& random = GetEngine().GetRandom();
    // The radius is a share of the screen width: 0.1 on a width of 1000 scatters copies up to 100
    // either way on each axis, so over a square.
    const float radius = SpawnOffsetRadius * GetEngine().ScreenWidth();
    const int count = BurstSize();
    int shown = 0;
    for (int i = 0; i < count; ++i) {
        engine::ui::Element* copy = pool_.GetPooledObject();
        // The pool has no free copy and cannot supply a new one, so the burst ends short.
        if (copy == nullptr) break;
        const engine::ui::Vec2 offset{radius * (random.Value() * 2.0f - 1.0f),
                                      radius * (random.Value() * 2.0f - 1.0f)};
        copy->SetAsLastSibling();
        copy->SetWorldPosition(point + offset);
        if (MatchRotation) copy->SetRotation(rotation);
        // Must come before the next pass, or the pool would hand out this same copy again.
        copy->SetActive(true);
        ++shown;
        onSpawned.Invoke(*copy);
    }
    return shown;
}

}  // namespace Zalvo

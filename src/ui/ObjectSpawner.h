#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/Element.h"
#include "ui/ObjectPooler.h"

namespace Zalvo {

// Spawns bursts of pooled copies on a rhythm: every interval (uniform in [SpawnTimeMin,
// SpawnTimeMax], or exactly SpawnTimeMin when the maximum is negative) a burst of a random count
// in [SpawnAmountMin, SpawnAmountMax] (exactly SpawnAmountMin when the maximum is negative), at
// the next spawn location in turn (or a random one), offset by up to SpawnOffsetRadius (a fraction
// of the screen width) in x and y, optionally turned as the location is.
class ObjectSpawner : public engine::Component {
  public:
    explicit ObjectSpawner(ObjectPooler& pool);

    int SpawnAmountMin = 1;
    int SpawnAmountMax = -1;
    float SpawnTimeMin = 1.0f;
    float SpawnTimeMax = -1.0f;
    float SpawnOffsetRadius = 0.0f;
    std::vector<engine::ui::Ref<engine::ui::Element>> SpawnLocations;
    bool RandomSpawns = false;
    bool MatchRotation = false;
    bool Spawning = true;

    // One burst now, at the next location (or at `point` on the canvas); the copies shown.
    int SpawnBurst();
    int SpawnBurstAt(engine::ui::Vec2 point);
    // Each copy as it is shown, placed (the burst's effects set it up here).
    engine::ui::Callbacks<engine::ui::Element&> onSpawned;

    ObjectPooler& Pool() const { return pool_; }

  protected:
    void Start() override;
    void Update() override;

  private:
    float NextInterval();
    int BurstSize();
    int Burst(engine::ui::Vec2 point, float rotation);

    ObjectPooler& pool_;
    uint64_t poolId_;
    float untilNext_ = 0.0f;
    size_t nextLocation_ = 0;
};

}  // namespace Zalvo

#pragma once

#include "engine/SingletonComponent.h"
#include "engine/ui/Types.h"
#include "ui/ObjectSpawner.h"

namespace Zalvo {

// The one place that plays the reward bursts over the canvas: coins, keys and a "+". Each Start
// plays one burst of its spawner, at its spawn location or at a canvas point.
class CanvasVFXSpawner : public SingletonComponent<CanvasVFXSpawner> {
  public:
    CanvasVFXSpawner(ObjectSpawner* coins, ObjectSpawner* keys, ObjectSpawner* plus);

    // The number of pieces shown (0 when the spawner is gone).
    int StartCoinFX() { return Burst(coins_, nullptr); }
    int StartKeyFX() { return Burst(keys_, nullptr); }
    int StartPlusFX() { return Burst(plus_, nullptr); }
    int StartCoinFX(engine::ui::Vec2 at) { return Burst(coins_, &at); }
    int StartKeyFX(engine::ui::Vec2 at) { return Burst(keys_, &at); }
    int StartPlusFX(engine::ui::Vec2 at) { return Burst(plus_, &at); }

  private:
    struct Held {
        ObjectSpawner* spawner = nullptr;
        uint64_t id = 0;
    };
    static Held Hold(ObjectSpawner* spawner);
    int Burst(const Held& held, const engine::ui::Vec2* at);

    Held coins_;
    Held keys_;
    Held plus_;
};

}  // namespace Zalvo

#pragma once

#include <string>

#include "ui/ObjectPooler.h"

namespace engine {
class Engine;
}

namespace Zalvo {

// The copies the effect pools are made of, drawn from the item pictures and theme roles: each
// template makes one element and the components that move it.
struct VFXPieces {
    static constexpr float kStarSize = 84.0f;
    static constexpr float kSparkSize = 64.0f;
    static constexpr float kRingSize = 120.0f;

    // A star that the star spawner flies.
    static ObjectPooler::Template Star(engine::Engine& engine);
    // A spark with the picture of `item` ("i_coins", "i_keys", ...) that flies off under gravity
    // and fades (toward the element named `destination` when there is one on screen).
    static ObjectPooler::Template Spark(engine::Engine& engine, std::string item,
                                        std::string destination = "CopperIcon");
    // A "+" that rises and fades.
    static ObjectPooler::Template Plus(engine::Engine& engine);
    // A ring that grows and fades where a tap went down.
    static ObjectPooler::Template TapRing(engine::Engine& engine);
};

}  // namespace Zalvo

#pragma once

#include "engine/Component.h"

namespace Zalvo {

// Whether this is the player's first run: no profile yet, or nothing unlocked on its map.
class FirstRun {
  public:
    // No profile yet, or the profile's last unlocked map is 0 or less.
    static bool IsFirstRun();
    // The profile's last unlocked map; 0 without a profile.
    static int LastLevelUnlocked();
};

// Raises the game event "FirstRun" when it starts on a first run, otherwise "NotFirstRun".
class FirstRunComponent : public engine::Component {
  protected:
    void Start() override;
};

}  // namespace Zalvo

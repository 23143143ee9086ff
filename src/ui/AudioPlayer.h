#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace Zalvo {

// Starts a scene's sounds when it comes up: a random effect of audioClipsSFX and the music of
// audioClipsMusic, `Delay` seconds after it is created (with PlayOnAwake).
class AudioPlayer : public engine::Component {
  public:
    std::vector<std::string> audioClipsMusic;
    std::vector<std::string> audioClipsSFX;
    bool PlayOnAwake = true;
    float Delay = 0.0f;
    // Stops the controller's plain music source first.
    bool ForcePlay = false;

    AudioPlayer() = default;
    AudioPlayer(std::vector<std::string> music, std::vector<std::string> sfx, float delay = 0.0f);

    void StartSounds();

  protected:
    void Awake() override;
};

}  // namespace Zalvo

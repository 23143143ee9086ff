#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentRef.h"

namespace Zalvo {

class AudioController;

// Starts a scene's sounds when it comes up: a random effect of audioClipsSFX and the music of
// audioClipsMusic, `Delay` seconds after it is created (with PlayOnAwake), through the audio
// controller it is given (none: it stays quiet).
class AudioPlayer : public engine::Component {
  public:
    std::vector<std::string> audioClipsMusic;
    std::vector<std::string> audioClipsSFX;
    bool PlayOnAwake = true;
    float Delay = 0.0f;
    // Stops the controller's plain music source first.
    bool ForcePlay = false;

    AudioPlayer(AudioController* audio, std::vector<std::string> music,
                std::vector<std::string> sfx, float delay = 0.0f);

    void StartSounds();

  protected:
    void Awake() override;

  private:
    engine::ComponentRef<AudioController> audio_;
};

}  // namespace Zalvo

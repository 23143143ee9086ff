#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/AudioMixer.h"

struct Mix_Chunk;

namespace engine {
class Logger;
}

namespace desktop {

// The mixer on SDL2_mixer. Music channels 0 and 1 are reserved mixing channels that loop a whole
// clip each (two at once, for cross-fades); effects take any free channel of the rest, so they
// overlap. A channel's SDL volume is its own volume times the gains of "VolumeMaster" and of its
// group ("VolumeMusic" or "VolumeSFX").
//
// Pitch: SDL2_mixer cannot change a playing clip's pitch, so the pitch the game asks for is kept
// in the log but every clip plays at its own pitch (1).
class SdlAudioMixer final : public engine::AudioMixer {
  public:
    // Opens the audio device; null (with one log line) when there is none, and the game runs
    // silent.
    static std::shared_ptr<engine::AudioMixer> Open(engine::Logger& log);
    ~SdlAudioMixer() override;

    bool LoadClip(const std::string& clip, const std::filesystem::path& file) override;
    void PlayOneShot(const std::string& clip, float volume, float pitch) override;
    void PlayMusic(int channel, const std::string& clip, float volume) override;
    void SetMusicVolume(int channel, float volume) override;
    void SetParameter(const std::string& name, float decibels) override;

  private:
    SdlAudioMixer() = default;
    void ApplyMusic(int channel);
    void ApplyEffects();
    int SdlVolume(float volume, const char* group) const;

    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, float> gains_;
    float musicVolume_[kMusicChannels] = {0.0f, 0.0f};
    // Own volume of the effect playing on each channel.
    std::map<int, float> effectVolume_;
};

}  // namespace desktop

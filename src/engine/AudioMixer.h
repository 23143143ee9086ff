#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

// The sound card as the game sees it: clips loaded by name, effects played one-shot (each on a
// voice of its own, so effects overlap), two looping music channels for cross-fades, and named
// volume parameters in decibels ("VolumeMaster", "VolumeMusic", "VolumeSFX") that scale what the
// channels play. The desktop build implements it on SDL2_mixer; tests use the recording one.
class AudioMixer {
  public:
    static constexpr int kMusicChannels = 2;
    static constexpr const char* kMaster = "VolumeMaster";
    static constexpr const char* kMusic = "VolumeMusic";
    static constexpr const char* kEffects = "VolumeSFX";
    // At or below this the mixer is silent.
    static constexpr float kSilentDecibels = -80.0f;

    virtual ~AudioMixer() = default;

    // Loads (or finds loaded) a clip under its name; false when the file is missing or unreadable.
    virtual bool LoadClip(const std::string& clip, const std::filesystem::path& file) = 0;
    // Plays a loaded clip once at a volume in [0, 1] (before the channel parameters).
    virtual void PlayOneShot(const std::string& clip, float volume, float pitch) = 0;
    // Loops a loaded clip on music channel 0 or 1 from its start; an empty clip stops the channel.
    virtual void PlayMusic(int channel, const std::string& clip, float volume) = 0;
    virtual void SetMusicVolume(int channel, float volume) = 0;
    virtual void SetParameter(const std::string& name, float decibels) = 0;

    // Amplitude factor of a decibel value: 1 at 0 dB, 0 at or below the silent level.
    static float Gain(float decibels);
};

// Plays nothing and records what it was asked: headless runs and tests. A clip loads when its file
// is a 16-bit PCM WAV with samples, as the real mixer would need.
class SilentMixer final : public AudioMixer {
  public:
    struct OneShot {
        std::string clip;
        float volume = 0;
        float pitch = 0;
    };
    struct Music {
        std::string clip;
        float volume = 0;
        int starts = 0;  // how often a clip was (re)started on the channel
    };

    std::vector<OneShot> oneShots;
    Music music[kMusicChannels];
    std::map<std::string, float> parameters;
    std::set<std::string> loaded;
    std::vector<std::string> loadAttempts;

    bool LoadClip(const std::string& clip, const std::filesystem::path& file) override;
    void PlayOneShot(const std::string& clip, float volume, float pitch) override;
    void PlayMusic(int channel, const std::string& clip, float volume) override;
    void SetMusicVolume(int channel, float volume) override;
    void SetParameter(const std::string& name, float decibels) override;

    // Sample count of a readable 16-bit PCM WAV file, 0 when it is not one.
    static long WavSamples(const std::filesystem::path& file);
};

}  // namespace engine

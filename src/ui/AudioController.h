#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/AudioMixer.h"
#include "engine/SingletonComponent.h"
#include "profile/OptionsController.h"
#include "ui/DoubleAudioSource.h"
#include "ui/SoundActions.h"

namespace Zalvo {

// A place a sound is played from: it may be missing (then nothing plays), and it remembers the
// clip and pitch it was last given.
struct AudioSource {
    bool exists = true;
    std::string clip;
    float pitch = 1.0f;
    void Stop() { clip.clear(); }
};

// Every sound of the game. Effects play one-shot on the one effects source (they overlap), music
// cross-fades on a pair of music sources, and three mixer channels carry the master, music and
// effects volumes in decibels. Sound actions draw a clip at random from their clip list. The
// controller is the engine's installed sound player, so game code that names a sound action or a
// clip is heard through it, and it keeps the two volumes for the options.
//
// The master channel starts silent and fades in over about 2.9 s when the controller starts
// (FadeInAtStart), so the first sounds of a run do not burst out.
class AudioController : public SingletonComponent<AudioController>, public AudioVolumes {
  public:
    static constexpr float kFadeInPerSecond = 0.35f;
    static constexpr double kMusicFadeSeconds = 1.0;

    // A null mixer plays nothing (and records it, as in tests).
    explicit AudioController(std::shared_ptr<engine::AudioMixer> mixer = nullptr);
    ~AudioController() override;

    std::shared_ptr<engine::AudioMixer> MasterMixer;
    DoubleAudioSource DoubleMusicSource;
    AudioSource SFXSource;
    // A plain music source: a scene player with ForcePlay stops it before its own music.
    AudioSource MusicSource;
    std::vector<std::string> PopupOpen;
    std::vector<std::string> PopupClose;
    // Clip lists by name (each action's list, the popup and music lists).
    std::map<std::string, std::vector<std::string>> ClipLists;
    bool Muted = false;
    bool FadeInAtStart = true;

    // Volume 0..1 to mixer decibels: (1 - v) x -40, and silence at or below -40.
    static float ToDecibels(float volume);

    void PlaySoundAction(SoundAction action, float pitchmin = 1.0f, float pitchmax = 1.0f);
    // By the action's value; one outside the table plays nothing.
    void PlaySoundAction(int action, float pitchmin = 1.0f, float pitchmax = 1.0f);
    void PlaySFX(const std::vector<std::string>& clips, float MinPitch, float MaxPitch);
    void PlaySFX(const std::string& clip, float MinPitch, float MaxPitch);
    void PlayMusic(const std::vector<std::string>& clips);
    void OnOpenPopup();
    void OnClosePopup();
    void Mute(bool bMute);
    void StartFadeIn();
    bool FadingIn() const { return fadingIn_; }

    // AudioVolumes
    float VolumeMusic() const override { return volumeMusic_; }
    float VolumeSFX() const override { return volumeSFX_; }
    void SetMusicVolume(float volume) override;
    void SetSFXVolume(float volume) override;

    const std::vector<std::string>* List(const std::string& name) const;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    class Front;

    bool Load(const std::string& clip);
    void SetParameter(const char* name, float decibels);
    std::string PlayFromList(const std::vector<std::string>& clips, float minPitch, float maxPitch);
    bool PlayClip(const std::string& clip, float minPitch, float maxPitch);
    void Said(const std::string& line);

    float volumeMusic_ = 0.0f;
    float volumeSFX_ = 1.0f;
    bool fadingIn_ = false;
    float fadeVolume_ = 0.0f;
    std::map<std::string, bool> loaded_;
    std::set<std::string> unknownActions_;
    std::shared_ptr<Front> front_;
};

}  // namespace Zalvo

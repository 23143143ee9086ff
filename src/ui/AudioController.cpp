/*
 * Turns requests for sounds into mixer calls and sets the levels of the master, music and effects
 * channels. Game code comes in through Front, which Awake installs in engine::Sounds; a request
 * that names a list has one clip drawn at random, and a clip is loaded on first use. Start sends
 * the initial levels, and Update has to run every frame because it advances both the music
 * cross-fade and the master fade-in. Volumes are kept as 0 to 1 and become decibels only on their
 * way to the mixer.
 */
#include "ui/AudioController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/Engine.h"
#include "engine/Sounds.h"

namespace Zalvo {

namespace {

// std::clamp would let NaN through, as every ordering comparison with it is false, so it is turned
// into 0 first.
float Clamp01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

std::string PitchText(float pitch) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(pitch));
    return text;
}

}  // namespace

// The face the controller shows the engine: game code plays through engine::Sounds, which holds
// this; it goes quiet once its controller is gone.
class AudioController::Front final : public engine::SoundPlayer {
  public:
    explicit Front(AudioController* owner) : owner_(owner) {}
    void Forget() { owner_ = nullptr; }

    void PlaySoundAction(const std::string& action) override {
        if (owner_ == nullptr) return;
        if (action == AudioClips::kPopupOpen) return owner_->OnOpenPopup();
        if (action == AudioClips::kPopupClose) return owner_->OnClosePopup();
        if (auto found = SoundActions::Find(action)) return owner_->PlaySoundAction(*found);
        // insert reports true only for a new name, so an unknown action is logged once per
        // controller and not on every call.
        if (owner_->unknownActions_.insert(action).second)
            owner_->Said("No sound action " + action + ": nothing plays");
    }
    void PlayEffect(const std::string& clip, float pitch) override {
        if (owner_ == nullptr) return;
        // A clip list wins over a single clip of the same name. Passing the pitch as both bounds
        // leaves no random spread.
        if (const auto* list = owner_->List(clip))
            owner_->PlaySFX(*list, pitch, pitch);
        else
            owner_->PlaySFX(clip, pitch, pitch);
    }

  private:
    AudioController* owner_;
};

// DoubleMusicSource is built from the member MasterMixer, because the argument may already have
// been moved from. This relies on MasterMixer being declared before it in the class.
AudioController::AudioController(std::shared_ptr<engine::AudioMixer> mixer)
    : MasterMixer(mixer ? std::move(mixer) : std::make_shared<engine::SilentMixer>()),
      DoubleMusicSource(MasterMixer),
      ClipLists(AudioClips::Lists()),
      front_(std::make_shared<Front>(this)) {
    PopupOpen = ClipLists[AudioClips::kPopupOpen];
    PopupClose = ClipLists[AudioClips::kPopupClose];
}

AudioController::~AudioController() {
    // engine::Sounds shares ownership of Front, so Front can outlive the controller; without this
    // its owner pointer would dangle. After OnDestroy has done the same, a second call changes
    // nothing.
    front_->Forget();
}

// For example, 0.5 gives -20 dB and 1 gives 0 dB, while 0 reaches -40 and is replaced by
// kSilentDecibels.
float AudioController::ToDecibels(float volume) {
    const float d = (1.0f - Clamp01(volume)) * -40.0f;
    return d <= -40.0f ? engine::AudioMixer::kSilentDecibels : d;
}

void AudioController::Awake() {
    SetInstance();
    GetEngine().DontDestroyOnLoad(*this);
    engine::Sounds::Set(front_);
    OptionsController::SetAudio(this);
}

void AudioController::Start() {
    // With FadeInAtStart off, the master channel stays silent until StartFadeIn or Mute(false) is
    // called.
    SetParameter(engine::AudioMixer::kMaster, engine::AudioMixer::kSilentDecibels);
    SetParameter(engine::AudioMixer::kMusic, ToDecibels(volumeMusic_));
    SetParameter(engine::AudioMixer::kEffects, ToDecibels(volumeSFX_));
    // Nothing else raises the master channel at the start of a run.
    if (FadeInAtStart) StartFadeIn();
}

void AudioController::Update() {
    engine::Engine& engine = GetEngine();
    // This comes before the early return so that music keeps cross-fading when no master fade is
    // running.
    DoubleMusicSource.Update(engine.RealTime());
    if (!fadingIn_) return;
    // Unscaled time lets the fade go on while game time is slowed or stopped. One second in, the
    // volume is 0.35, which is -26 dB; the cap keeps a long frame from going past 1.
    fadeVolume_ = std::min(
        1.0f, fadeVolume_ + kFadeInPerSecond * static_cast<float>(engine.UnscaledDeltaTime()));
    SetParameter(engine::AudioMixer::kMaster, ToDecibels(fadeVolume_));
    if (fadeVolume_ >= 1.0f) fadingIn_ = false;
}

void AudioController::OnDestroy() {
    front_->Forget();
    // The options were given a plain pointer to this controller in Awake, so it is withdrawn
    // before the controller goes.
    OptionsController::SetAudio(nullptr);
    SingletonComponent<AudioController>::OnDestroy();
}

void AudioController::StartFadeIn() {
    fadingIn_ = true;
    fadeVolume_ = 0.0f;
    SetParameter(engine::AudioMixer::kMaster, ToDecibels(fadeVolume_));
}

void AudioController::Mute(bool bMute) {
    Muted = bMute;
    // A fade left running would overwrite the master level at the next Update. Unmuting therefore
    // jumps to full volume and does not resume the fade.
    fadingIn_ = false;
    // Unmuted is full volume: 0 dB.
    SetParameter(engine::AudioMixer::kMaster, bMute ? engine::AudioMixer::kSilentDecibels : 0.0f);
}

void AudioController::SetMusicVolume(float volume) {
    // The clamped value is stored, so VolumeMusic() reports what the channel was given: 1.4 is
    // kept as 1.
    volumeMusic_ = Clamp01(volume);
    SetParameter(engine::AudioMixer::kMusic, ToDecibels(volumeMusic_));
}

void AudioController::SetSFXVolume(float volume) {
    volumeSFX_ = Clamp01(volume);
    SetParameter(engine::AudioMixer::kEffects, ToDecibels(volumeSFX_));
}

void AudioController::SetParameter(const char* name, float decibels) {
    if (MasterMixer) MasterMixer->SetParameter(name, decibels);
}

// The result points into ClipLists and must not be used after that entry is removed. An unknown
// name gives null and adds no entry.
const std::vector<std::string>* AudioController::List(const std::string& name) const {
    auto it = ClipLists.find(name);
    return it == ClipLists.end() ? nullptr : &it->second;
}

void AudioController::PlaySoundAction(SoundAction action, float pitchmin, float pitchmax) {
    PlaySoundAction(static_cast<int>(action), pitchmin, pitchmax);
}

void AudioController::PlaySoundAction(int action, float pitchmin, float pitchmax) {
    // Checked before the cast, so the table is asked only for rows 0 to kCount - 1.
    if (action < 0 || action >= SoundActions::kCount) return;
    const SoundActionRow& row = SoundActions::Row(static_cast<SoundAction>(action));
    const auto* list = List(row.clipList);
    if (list == nullptr) return;
    const std::string clip = PlayFromList(*list, pitchmin, pitchmax);
    if (!clip.empty())
        Said(std::string(row.name) + " plays " + clip + " at pitch " + PitchText(SFXSource.pitch));
}

void AudioController::PlaySFX(const std::vector<std::string>& clips, float MinPitch,
                              float MaxPitch) {
    const std::string clip = PlayFromList(clips, MinPitch, MaxPitch);
    if (!clip.empty()) Said("Effect " + clip + " at pitch " + PitchText(SFXSource.pitch));
}

void AudioController::PlaySFX(const std::string& clip, float MinPitch, float MaxPitch) {
    if (PlayClip(clip, MinPitch, MaxPitch))
        Said("Effect " + clip + " at pitch " + PitchText(SFXSource.pitch));
}

std::string AudioController::PlayFromList(const std::vector<std::string>& clips, float minPitch,
                                          float maxPitch) {
    if (clips.empty()) return {};
    // The result is used directly as an index, so the upper bound has to be exclusive: three clips
    // give 0, 1 or 2.
    const int index = GetEngine().GetRandom().Range(0, static_cast<int>(clips.size()));
    const std::string& clip = clips[static_cast<size_t>(index)];
    return PlayClip(clip, minPitch, maxPitch) ? clip : std::string();
}

// Returns true only once the mixer has been given the clip, and only then changes SFXSource, so
// callers can log its pitch. The pitch is drawn before loading, so a clip that fails to load still
// uses up a random number.
bool AudioController::PlayClip(const std::string& clip, float minPitch, float maxPitch) {
    if (!SFXSource.exists || !MasterMixer || clip.empty()) return false;
    const float pitch = Clamp01(GetEngine().GetRandom().Range(minPitch, maxPitch));
    if (!Load(clip)) return false;
    SFXSource.pitch = pitch;
    SFXSource.clip = clip;
    // One-shot: the mixer gives the clip a voice of its own, earlier effects play on.
    MasterMixer->PlayOneShot(clip, 1.0f, pitch);
    return true;
}

void AudioController::PlayMusic(const std::vector<std::string>& clips) {
    if (clips.empty()) return;
    const int index = GetEngine().GetRandom().Range(0, static_cast<int>(clips.size()));
    const std::string& clip = clips[static_cast<size_t>(index)];
    if (!Load(clip)) return;
    // The turn is compared around the call, so a CrossFade that leaves it unchanged is not logged
    // as new music.
    const int turn = DoubleMusicSource.Turn();
    DoubleMusicSource.CrossFade(clip, 1.0f, kMusicFadeSeconds, 0.0, GetEngine().RealTime());
    if (DoubleMusicSource.Turn() != turn) Said("Music " + clip);
}

void AudioController::OnOpenPopup() {
    PlaySFX(PopupOpen, 0.9f, 1.1f);
}

void AudioController::OnClosePopup() {
    PlaySFX(PopupClose, 0.9f, 1.1f);
}

bool AudioController::Load(const std::string& clip) {
    auto it = loaded_.find(clip);
    // Failures are remembered too: a missing file is tried and warned about once, and later
    // requests for that clip return false at once.
    if (it != loaded_.end()) return it->second;
    const auto file = GetEngine().ContentPath() / "sounds" / (clip + ".wav");
    const bool ok = MasterMixer && MasterMixer->LoadClip(clip, file);
    if (!ok)
        GetEngine().Log().Warning("[AudioController] Cannot load the sound clip " + clip + " (" +
                                  file.string() + "): it plays nothing");
    loaded_[clip] = ok;
    return ok;
}

void AudioController::Said(const std::string& line) {
    GetEngine().Log().Log("[AudioController] " + line);
}

}  // namespace Zalvo

/*
 * Keeps the player's options in one state per engine and moves them between the preferences, the
 * audio controller and the profile's pause timer. Loading has to come first: until then a save
 * does nothing and an attaching controller is handed no volumes. Volumes are read from whichever
 * holder is current, the attached controller or the one kept here. For the interstitial pause, a
 * rewarded ad's completion stamps the timer, and the time left is worked out from that stamp
 * whenever it is asked for.
 */
#include "profile/OptionsController.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/Engine.h"
#include "engine/storage/Prefs.h"
#include "profile/AdsBridge.h"
#include "profile/TimeController.h"
#include "profile/UserController.h"

namespace Zalvo {

namespace {

// Volumes of an audio controller that is not there (yet): music silent until loaded, effects on.
class HeldVolumes final : public AudioVolumes {
  public:
    float VolumeMusic() const override { return music_; }
    float VolumeSFX() const override { return sfx_; }
    void SetMusicVolume(float volume) override { music_ = Clamp(volume); }
    void SetSFXVolume(float volume) override { sfx_ = Clamp(volume); }

  private:
    // NaN is tested first because every comparison with it is false, so it would otherwise pass
    // through unchanged. 1.7 gives 1 and -0.2 gives 0.
    static float Clamp(float v) { return std::isnan(v) ? 0.f : v < 0.f ? 0.f : v > 1.f ? 1.f : v; }
    float music_ = 0.f;
    float sfx_ = 1.f;
};

struct State {
    double DisableAdsTime = 3600;
    std::string _language;
    bool bPlayingAd = false;
    bool loaded = false;
    // Empty means not read yet, which lets the palette be asked for before LoadSave has run.
    std::optional<bool> colourBlind;
    engine::Event<bool> colourBlindChanged;
    HeldVolumes held;
    // Not owned: the controller has to detach through SetAudio before it is destroyed, or this
    // pointer dangles.
    AudioVolumes* audio = nullptr;

    AudioVolumes& Audio() { return audio ? *audio : held; }
};

State& GetState() {
    return engine::Engine::Get().Slot<State>();
}

// A volume read back from the preferences; anything that is not a number keeps the default.
float Sane(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

constexpr int kSubscriptionTag = 1;

}  // namespace

void OptionsController::Init() {
    engine::Engine::Get().Log().Log("Zalvo.Facebook Init 001");
    LoadSave();
    if (User* user = UserController::GetUser(0))
        user->SetTimerTotalTime(NoAdTimer, GetState().DisableAdsTime);
}

void OptionsController::LoadSave() {
    auto& state = GetState();
    auto& prefs = engine::Engine::Get().GetPrefs();
    AudioVolumes& audio = state.Audio();
    // The current volume serves twice: as the default for a missing key and as the replacement for
    // a stored NaN or infinity.
    const float music =
        Sane(prefs.GetFloat(kVolumeMusicKey, audio.VolumeMusic()), audio.VolumeMusic());
    const float sfx = Sane(prefs.GetFloat(kVolumeSFXKey, audio.VolumeSFX()), audio.VolumeSFX());
    state._language = prefs.GetString(kLanguageKey, "");
    state.colourBlind = prefs.GetBool(kColourBlindPaletteKey, false);
    // Both holders get the loaded values. With no controller attached, `audio` is `held` itself
    // and the second pair of calls only repeats the first.
    state.held.SetMusicVolume(music);
    state.held.SetSFXVolume(sfx);
    audio.SetMusicVolume(music);
    audio.SetSFXVolume(sfx);
    state.loaded = true;
}

void OptionsController::Save() {
    auto& state = GetState();
    // The palette is not written here; SetColourBlindPalette stores it on its own.
    if (!UserController::CanSave() || !state.loaded) return;
    auto& prefs = engine::Engine::Get().GetPrefs();
    const AudioVolumes& audio = state.Audio();
    prefs.SetFloat(kVolumeMusicKey, audio.VolumeMusic());
    prefs.SetFloat(kVolumeSFXKey, audio.VolumeSFX());
    prefs.SetString(kLanguageKey, state._language);
    prefs.Save();
}

double OptionsController::DisableAdsTime() {
    return GetState().DisableAdsTime;
}
void OptionsController::DisableAdsTime(double seconds) {
    GetState().DisableAdsTime = seconds;
}

const std::string& OptionsController::Language() {
    return GetState()._language;
}

void OptionsController::Language(const std::string& code) {
    GetState()._language = code;
    Save();
}

bool OptionsController::ColourBlindPalette() {
    auto& state = GetState();
    if (!state.colourBlind)
        state.colourBlind = engine::Engine::Get().GetPrefs().GetBool(kColourBlindPaletteKey, false);
    return *state.colourBlind;
}

void OptionsController::SetColourBlindPalette(bool on) {
    // Read through the getter, not the field, so that a first call compares with the stored choice
    // and not with an empty optional.
    const bool was = ColourBlindPalette();
    auto& state = GetState();
    state.colourBlind = on;
    if (UserController::CanSave()) {
        auto& prefs = engine::Engine::Get().GetPrefs();
        prefs.SetBool(kColourBlindPaletteKey, on);
        prefs.Save();
    }
    // Raised last, so a listener that asks for the palette already sees the new value. Setting the
    // same value again saves but raises nothing.
    if (was != on) state.colourBlindChanged.Invoke(on);
}

engine::Event<bool>& OptionsController::ColourBlindPaletteChanged() {
    return GetState().colourBlindChanged;
}

bool OptionsController::InterstitialAdsEnabled() {
    const AdsBridge* ads = AdsBridge::Current();
    if (ads && ads->IsPackageAdsRemoved()) return false;
    if (UserController::GetItemAmount(0, "NOADS") > 0) return false;
    return DisabledAdsTimeLeft() <= 0;
}

void OptionsController::InterstitialAdsEnabled(bool enabled) {
    User* user = UserController::GetUser(0);
    if (!user) return;
    if (enabled) {
        // A start of 0 lies so far before the present that the time left falls below the int
        // range, and DisabledAdsTimeLeft returns the lowest int: no pause.
        user->SetTimerStartDate(0, NoAdTimer);
    } else {
        user->SetTimerStartDate(NoAdTimer);
        Save();
    }
}

int OptionsController::DisabledAdsTimeLeft() {
    const User* user = UserController::GetUser(0);
    const double start = user ? user->GetTimerStartDate(NoAdTimer) : User::kMissingTimer;
    const double total = GetState().DisableAdsTime;
    // With a total of 3600 and a start 1000 s ago, 2600 s are left. Without a user the start is
    // -666, which reads as a pause long over.
    double left = total - (TimeController::NowSec() - start);
    // A clock set back after the pause started must not stretch a one-hour pause into days.
    if (left > total) left = total;
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    // Written as a negation so that NaN ends here too. Both limits are checked before the cast
    // because converting a double outside the int range is undefined.
    if (!(left > kMin)) return std::numeric_limits<int>::min();
    if (left >= kMax) return std::numeric_limits<int>::max();
    // The cast drops the fraction, so 0.4 s left reads as 0 and interstitials are already enabled
    // again.
    return static_cast<int>(left);
}

void OptionsController::DisableInterstitialAds() {
    if (DisabledAdsTimeLeft() > 0) return;
    AdsBridge* ads = AdsBridge::Current();
    if (!ads || !ads->IsRewardedAdLoaded("")) return;
    auto& state = GetState();
    // The flag and the subscription are in place before the ad is shown: the handler ignores
    // completions while the flag is false, and one raised during ShowRewardedAd would otherwise be
    // lost.
    state.bPlayingAd = true;
    AdsBridge::RewardedAdComplete().Add(&state, kSubscriptionTag, [](const std::string& location) {
        RewardedAdCompletedHandler(location);
    });
    ads->ShowRewardedAd("", "DisableAds");
}

void OptionsController::RewardedAdCompletedHandler(const std::string& location) {
    auto& state = GetState();
    if (!state.bPlayingAd) return;
    AdsBridge::RewardedAdComplete().Remove(&state, kSubscriptionTag);
    state.bPlayingAd = false;
    if (location.empty()) InterstitialAdsEnabled(false);
}

bool OptionsController::bPlayingAd() {
    return GetState().bPlayingAd;
}

void OptionsController::SetAudio(AudioVolumes* audio) {
    auto& state = GetState();
    // The controller going away hands its volumes back, so the next save still writes them.
    if (state.audio && state.audio != audio) {
        state.held.SetMusicVolume(state.audio->VolumeMusic());
        state.held.SetSFXVolume(state.audio->VolumeSFX());
    }
    state.audio = audio;
    // Before loading, the controller keeps its own volumes and LoadSave sets them later. When one
    // controller replaces another, the old one's volumes reach the new one through `held`.
    if (audio && state.loaded) {
        audio->SetMusicVolume(state.held.VolumeMusic());
        audio->SetSFXVolume(state.held.VolumeSFX());
    }
}

float OptionsController::VolumeMusic() {
    return GetState().Audio().VolumeMusic();
}
float OptionsController::VolumeSFX() {
    return GetState().Audio().VolumeSFX();
}

void OptionsController::SetMusicVolume(float volume) {
    auto& state = GetState();
    // Without a controller this is the only copy. Moved before loading, it also becomes the
    // default LoadSave uses when the key is missing.
    state.held.SetMusicVolume(volume);
    if (state.audio) state.audio->SetMusicVolume(volume);
}

void OptionsController::SetSFXVolume(float volume) {
    auto& state = GetState();
    state.held.SetSFXVolume(volume);
    if (state.audio) state.audio->SetSFXVolume(volume);
}

}  // namespace Zalvo

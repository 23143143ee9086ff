#pragma once

#include <string>

#include "engine/core/Event.h"

namespace Zalvo {

// The two volumes the options keep in the preferences. The audio controller implements this and
// attaches itself to the options; until one is attached the options hold the volumes themselves.
class AudioVolumes {
  public:
    virtual ~AudioVolumes() = default;
    virtual float VolumeMusic() const = 0;
    virtual float VolumeSFX() const = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void SetSFXVolume(float volume) = 0;
};

// The player's options: music and effects volumes ("VolumeMusic", "VolumeSFX"), the chosen
// interface language ("_language"), the colour-blind palette ("ColourBlindPalette"), and the
// interstitial pause a player buys by watching a rewarded ad (profile timer "noadtimer"). The
// bootstrap component calls Init 0.01 s after start and Save when the application pauses or quits
// and when it is disabled. State lives in the current engine.
class OptionsController {
  public:
    static constexpr const char* NoAdTimer = "noadtimer";
    static constexpr const char* kVolumeMusicKey = "VolumeMusic";
    static constexpr const char* kVolumeSFXKey = "VolumeSFX";
    static constexpr const char* kLanguageKey = "_language";
    static constexpr const char* kColourBlindPaletteKey = "ColourBlindPalette";

    static void Init();
    static void LoadSave();
    // Stores the volumes and the language (only while the profile layer may save, and only once
    // they were loaded, so an early save cannot replace the player's values with defaults).
    static void Save();

    // Length of the interstitial pause in seconds.
    static double DisableAdsTime();
    static void DisableAdsTime(double seconds);

    // The language code the player chose; "" = none yet. Setting it saves.
    static const std::string& Language();
    static void Language(const std::string& code);

    // The board's colour-blind-safe palette instead of the theme's colours (kept in the
    // preferences, off by default). Setting it saves it and tells ColourBlindPaletteChanged, so
    // a board on show restyles at once.
    static bool ColourBlindPalette();
    static void SetColourBlindPalette(bool on);
    static engine::Event<bool>& ColourBlindPaletteChanged();

    // True when neither the ad package nor the profile ("NOADS") removed ads and no pause runs.
    static bool InterstitialAdsEnabled();
    // true ends the pause, false starts it now; both save the profile, false also the options.
    static void InterstitialAdsEnabled(bool enabled);
    // Seconds left of the pause (0 or less: none running), never more than DisableAdsTime.
    static int DisabledAdsTimeLeft();
    // Plays a rewarded ad that starts the pause once it completes; does nothing while a pause
    // runs or no rewarded ad is loaded.
    static void DisableInterstitialAds();
    static void RewardedAdCompletedHandler(const std::string& location);
    static bool bPlayingAd();

    // The audio controller attaches itself (and detaches with null before it goes away). An
    // attach after the options were loaded hands it the loaded volumes.
    static void SetAudio(AudioVolumes* audio);
    static float VolumeMusic();
    static float VolumeSFX();
    // The settings' sliders: sets the volume on the attached audio controller (or holds it until
    // one attaches); the next Save stores it.
    static void SetMusicVolume(float volume);
    static void SetSFXVolume(float volume);
};

}  // namespace Zalvo

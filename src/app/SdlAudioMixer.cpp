/*
 * Plays looping music and one-shot effects through SDL_mixer. Open brings up the audio subsystem,
 * then the device, then the channels, and the destructor closes the device before the subsystem. A
 * clip has to be loaded under its name before it can play. Each channel's own volume is remembered
 * apart from the group gains, so a later gain change can recompute what SDL was told.
 */
#include "app/SdlAudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace desktop {

namespace {
constexpr int kChannels = 16;
constexpr int kRate = 44100;
}  // namespace

std::shared_ptr<engine::AudioMixer> SdlAudioMixer::Open(engine::Logger& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Log(std::string("[SdlAudioMixer] No audio: ") + SDL_GetError() +
                "; the game runs silent");
        return nullptr;
    }
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        log.Log(std::string("[SdlAudioMixer] No audio device: ") + Mix_GetError() +
                "; the game runs silent");
        // Balances the successful init above, since no mixer object will exist to do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    // Reserves the lowest-numbered channels, so a music index is also its SDL channel number and
    // the search for a free effect channel skips it.
    Mix_ReserveChannels(kMusicChannels);
    const char* driver = SDL_GetCurrentAudioDriver();
    log.Log(std::string("[SdlAudioMixer] Audio on ") + (driver ? driver : "?") + ", " +
            std::to_string(kRate) + " Hz");
    auto mixer = std::shared_ptr<SdlAudioMixer>(new SdlAudioMixer());
    mixer->gains_[kMaster] = 0.0f;
    mixer->gains_[kMusic] = 1.0f;
    mixer->gains_[kEffects] = 1.0f;
    return mixer;
}

SdlAudioMixer::~SdlAudioMixer() {
    // Playing channels read the chunks' samples, so they stop before the chunks are freed.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioMixer::LoadClip(const std::string& clip, const std::filesystem::path& file) {
    // A name keeps the first file loaded for it; a failed load stores nothing and can be tried
    // again.
    if (chunks_.count(clip) != 0) return true;
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (chunk == nullptr) return false;
    chunks_[clip] = chunk;
    return true;
}

int SdlAudioMixer::SdlVolume(float volume, const char* group) const {
    auto gain = [this](const char* name) {
        auto it = gains_.find(name);
        return it == gains_.end() ? 1.0f : it->second;
    };
    // Only the clip's own volume is clamped. Volume 0.5 with a master gain of 0.5 and a group gain
    // of 1 gives 0.25, which is 32 of SDL's 128.
    const float v = std::clamp(volume, 0.0f, 1.0f) * gain(kMaster) * gain(group);
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

void SdlAudioMixer::PlayOneShot(const std::string& clip, float volume, float /*pitch*/) {
    auto it = chunks_.find(clip);
    if (it == chunks_.end()) return;
    // Any free channel past the reserved music channels; none free: the effect is dropped.
    const int channel = Mix_PlayChannel(-1, it->second, 0);
    if (channel < 0) return;
    // The entry outlives the effect and is overwritten when the channel is reused, hence the
    // Mix_Playing test in ApplyEffects.
    effectVolume_[channel] = volume;
    Mix_Volume(channel, SdlVolume(volume, kEffects));
}

void SdlAudioMixer::PlayMusic(int channel, const std::string& clip, float volume) {
    if (channel < 0 || channel >= kMusicChannels) return;
    musicVolume_[channel] = volume;
    if (clip.empty()) {
        Mix_HaltChannel(channel);
        return;
    }
    auto it = chunks_.find(clip);
    if (it == chunks_.end()) return;
    Mix_Volume(channel, SdlVolume(volume, kMusic));
    Mix_PlayChannel(channel, it->second, -1);
}

void SdlAudioMixer::SetMusicVolume(int channel, float volume) {
    if (channel < 0 || channel >= kMusicChannels) return;
    musicVolume_[channel] = volume;
    ApplyMusic(channel);
}

void SdlAudioMixer::SetParameter(const std::string& name, float decibels) {
    gains_[name] = Gain(decibels);
    // SDL keeps the final product per channel, so a new gain is heard only once each volume is set
    // again.
    for (int channel = 0; channel < kMusicChannels; ++channel) ApplyMusic(channel);
    ApplyEffects();
}

void SdlAudioMixer::ApplyMusic(int channel) {
    Mix_Volume(channel, SdlVolume(musicVolume_[channel], kMusic));
}

void SdlAudioMixer::ApplyEffects() {
    for (auto& [channel, volume] : effectVolume_)
        if (Mix_Playing(channel)) Mix_Volume(channel, SdlVolume(volume, kEffects));
}

}  // namespace desktop

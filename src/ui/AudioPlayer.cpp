/*
 * Waits out the delay after waking, then passes its effect and music lists to the audio
 * controller, which draws the clips.
 */
#include "ui/AudioPlayer.h"

#include <utility>

#include "ui/AudioController.h"

namespace Zalvo {

AudioPlayer::AudioPlayer(AudioController* audio, std::vector<std::string> music,
                         std::vector<std::string> sfx, float delay)
    : audioClipsMusic(std::move(music)),
      audioClipsSFX(std::move(sfx)),
      Delay(delay),
      audio_(audio) {}

void AudioPlayer::Awake() {
    if (PlayOnAwake) Invoke(Delay, [this] { StartSounds(); });
}

void AudioPlayer::StartSounds() {
    // Resolved when the sounds start and not earlier, since the controller may be gone after the
    // delay.
    AudioController* audio = audio_.Get();
    if (audio == nullptr) return;
    if (!audioClipsSFX.empty()) audio->PlaySFX(audioClipsSFX, 0.85f, 1.15f);
    if (!audioClipsMusic.empty()) {
        if (ForcePlay) audio->MusicSource.Stop();
        audio->PlayMusic(audioClipsMusic);
    }
}

}  // namespace Zalvo

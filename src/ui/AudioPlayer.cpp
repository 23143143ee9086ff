#include "ui/AudioPlayer.h"

#include <utility>

#include "ui/AudioController.h"

namespace Zalvo {

AudioPlayer::AudioPlayer(std::vector<std::string> music, std::vector<std::string> sfx, float delay)
    : audioClipsMusic(std::move(music)), audioClipsSFX(std::move(sfx)), Delay(delay) {}

void AudioPlayer::Awake() {
    if (PlayOnAwake) Invoke(Delay, [this] { StartSounds(); });
}

void AudioPlayer::StartSounds() {
    if (!AudioController::Exists()) return;
    AudioController* audio = AudioController::Instance();
    if (!audioClipsSFX.empty()) audio->PlaySFX(audioClipsSFX, 0.85f, 1.15f);
    if (!audioClipsMusic.empty()) {
        if (ForcePlay) audio->MusicSource.Stop();
        audio->PlayMusic(audioClipsMusic);
    }
}

}  // namespace Zalvo

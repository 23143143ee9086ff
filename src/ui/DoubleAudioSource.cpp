#include "ui/DoubleAudioSource.h"

#include <algorithm>
#include <utility>

#include "engine/AudioMixer.h"

namespace Zalvo {

DoubleAudioSource::DoubleAudioSource(std::shared_ptr<engine::AudioMixer> mixer)
    : mixer_(std::move(mixer)) {}

void DoubleAudioSource::CrossFade(const std::string& playMe, float maxVolume, double fadingTime,
                                  double delay_before_crossFade, double now) {
    if (delay_before_crossFade > 0.0) {
        pending_ = true;
        pendingAt_ = now + delay_before_crossFade;
        pendingClip_ = playMe;
        pendingVolume_ = maxVolume;
        pendingTime_ = fadingTime;
        return;
    }
    pending_ = false;
    StartCrossFade(playMe, maxVolume, fadingTime, now);
}

void DoubleAudioSource::StartCrossFade(const std::string& playMe, float maxVolume,
                                       double fadingTime, double now) {
    const int turn = Turn();
    Source& source = sources_[turn];
    // The piece asked for already plays on the source started last: it plays on. The source whose
    // turn it is may still hold it from before (faded out): then it starts again there, so going
    // from one piece to another and back brings the first one back.
    if (sources_[1 - turn].clip == playMe && sources_[1 - turn].fadeTo > 0.0f) return;
    source.clip = playMe;
    source.volume = 0.0f;
    if (mixer_) mixer_->PlayMusic(turn, playMe, 0.0f);
    Fade(turn, maxVolume, fadingTime, now);
    Fade(1 - turn, 0.0f, fadingTime, now);
    firstsTurn_ = !firstsTurn_;
}

void DoubleAudioSource::Fade(int index, float to, double duration, double now) {
    Source& source = sources_[index];
    source.fading = true;
    source.fadeStart = now;
    source.fadeFrom = source.volume;
    source.fadeTo = to;
    source.fadeDuration = duration;
    Update(now);
}

void DoubleAudioSource::Update(double now) {
    if (pending_ && now >= pendingAt_) {
        pending_ = false;
        StartCrossFade(pendingClip_, pendingVolume_, pendingTime_, now);
    }
    for (int i = 0; i < 2; ++i) {
        Source& source = sources_[i];
        if (!source.fading) continue;
        const double t = source.fadeDuration <= 0.0
                             ? 1.0
                             : std::clamp((now - source.fadeStart) / source.fadeDuration, 0.0, 1.0);
        source.volume = source.fadeFrom + (source.fadeTo - source.fadeFrom) * static_cast<float>(t);
        if (t >= 1.0) {
            source.volume = source.fadeTo;
            source.fading = false;
        }
        if (mixer_) mixer_->SetMusicVolume(i, source.volume);
    }
}

}  // namespace Zalvo

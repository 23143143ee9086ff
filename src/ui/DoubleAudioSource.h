#pragma once

#include <memory>
#include <string>

namespace engine {
class AudioMixer;
}

namespace Zalvo {

// Two music sources used in turn, so a new piece fades in on one while the old one fades out on
// the other. Fades are linear over time; Update(now) moves them and hands the volumes to the
// mixer's two music channels.
class DoubleAudioSource {
  public:
    struct Source {
        std::string clip;
        float volume = 0.0f;
        // The running fade, if any.
        bool fading = false;
        double fadeStart = 0.0;
        float fadeFrom = 0.0f;
        float fadeTo = 0.0f;
        double fadeDuration = 0.0;
    };

    explicit DoubleAudioSource(std::shared_ptr<engine::AudioMixer> mixer);

    // Starts playMe on the source whose turn it is (unless it is what already plays), fading it
    // to maxVolume and the other source to 0 over fadingTime, after `delay` seconds when
    // positive.
    void CrossFade(const std::string& playMe, float maxVolume, double fadingTime,
                   double delay_before_crossFade, double now);
    void Update(double now);

    const Source& At(int index) const { return sources_[index]; }
    // The source the next cross-fade plays on.
    int Turn() const { return firstsTurn_ ? 0 : 1; }

  private:
    void StartCrossFade(const std::string& playMe, float maxVolume, double fadingTime, double now);
    void Fade(int index, float to, double duration, double now);

    std::shared_ptr<engine::AudioMixer> mixer_;
    Source sources_[2];
    bool firstsTurn_ = true;
    // A cross-fade waiting for its delay.
    bool pending_ = false;
    double pendingAt_ = 0.0;
    std::string pendingClip_;
    float pendingVolume_ = 1.0f;
    double pendingTime_ = 0.0;
};

}  // namespace Zalvo

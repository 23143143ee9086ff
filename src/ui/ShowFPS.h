#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ui/Text.h"

namespace engine {
class Engine;
}

namespace Zalvo {

// A developer overlay: the frame time and rate, smoothed, as "{0:0.0} ms ({1:0.} fps)" (one
// decimal of milliseconds, whole frames a second). Each frame moves the smoothed frame time by
// kSmoothing of the way to the frame just measured (real time, so a paused game still shows).
class ShowFPS : public engine::Component {
  public:
    static constexpr float kSmoothing = 0.1f;

    explicit ShowFPS(engine::ui::Text* label) : label_(label) {}

    // The developer overlay: a small label at the top right of the canvas's overlay layer (over
    // every screen and popup), shown from the start when asked, switched on and off by F3.
    static ShowFPS* CreateOverlay(engine::Engine& engine, bool shown);
    void Toggle();
    bool Shown() const;

    // "33.3 ms (30 fps)" for a frame time in seconds.
    static std::string TextFor(double frameSeconds);
    double SmoothedFrameTime() const { return smoothed_; }

  protected:
    void Update() override;

  protected:
    void OnDestroy() override;

  private:
    engine::ui::Ref<engine::ui::Text> label_;
    engine::ui::Ref<engine::ui::Element> panel_;
    uint64_t keyId_ = 0;
    double smoothed_ = 0.0;
};

}  // namespace Zalvo

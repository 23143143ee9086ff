/*
 * Measures the step from the last frame's start and the sleep from a separate schedule.
 */
#include "app/FramePacer.h"

#include <algorithm>

namespace desktop {

double FramePacer::BeginFrame(double now, int targetFps) {
    const double period = targetFps > 0 ? 1.0 / targetFps : 1.0 / 60.0;
    if (!started_) {
        started_ = true;
        lastBegin_ = now;
        scheduled_ = now;
        return std::min(period, maxFrameSeconds_);
    }
    const double delta = std::clamp(now - lastBegin_, 0.0, maxFrameSeconds_);
    lastBegin_ = now;
    return delta;
}

double FramePacer::SleepBeforeNext(double now, int targetFps) {
    if (targetFps <= 0) return 0.0;
    const double period = 1.0 / targetFps;
    // At 50 fps, a frame due at 1.00 puts the next at 1.02; asked at 1.015, the sleep is 0.005 s.
    scheduled_ += period;
    if (now - scheduled_ > period) scheduled_ = now;  // fell behind: no catching up
    return std::max(0.0, scheduled_ - now);
}

}  // namespace desktop

/*
 * Turns clock readings into a step to simulate and a time to sleep; the caller reads the clock and
 * does the sleeping. StillWait leaves its wait for the next BeginFrame, which uses it once, and
 * moves the schedule SleepBeforeNext counts from.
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
    // After a chosen wait of 0.5 s with a 0.1 s cap, a step may reach 0.6 s.
    const double limit = std::max(maxFrameSeconds_, waitAllowed_ + maxFrameSeconds_);
    waitAllowed_ = 0.0;
    const double delta = std::clamp(now - lastBegin_, 0.0, limit);
    lastBegin_ = now;
    return delta;
}

double FramePacer::StillWait(double now, int stillFps, std::optional<double> due) {
    double wait = stillFps > 0 ? 1.0 / stillFps : maxFrameSeconds_;
    if (due) wait = std::min(wait, std::max(0.0, *due));
    // The schedule starts again after the wait; frames that follow are paced from there.
    scheduled_ = now + wait;
    waitAllowed_ = wait;
    return wait;
}

double FramePacer::SleepBeforeNext(double now, int targetFps) {
    if (targetFps <= 0) return 0.0;
    const double period = 1.0 / targetFps;
    scheduled_ += period;
    if (now - scheduled_ > period) scheduled_ = now;  // fell behind: no catching up
    return std::max(0.0, scheduled_ - now);
}

}  // namespace desktop

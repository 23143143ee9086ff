#pragma once

#include <optional>

namespace desktop {

// Frame timing of the main loop, on a clock in seconds.
//
// BeginFrame gives the time to simulate: the time since the previous frame began, clamped so a
// stall (a dragged window, a debugger, a slow disk) does not fast-forward the game's timers.
// SleepBeforeNext says how long to sleep so frames begin 1/fps apart on average; when the loop
// has fallen behind by more than a frame it starts a fresh schedule instead of rushing through a
// burst of frames.
class FramePacer {
  public:
    static constexpr double kMaxFrameSeconds = 0.1;

    explicit FramePacer(double maxFrameSeconds = kMaxFrameSeconds)
        : maxFrameSeconds_(maxFrameSeconds) {}

    double BeginFrame(double now, int targetFps);
    // 0 when the next frame is due already; fps <= 0 means no cap.
    double SleepBeforeNext(double now, int targetFps);
    // After a frame in which nothing moved: how long the loop may wait for input before the next
    // frame. Until the next scheduled thing (`due`, seconds from now; nullopt when nothing is),
    // and no longer than 1/stillFps, so game logic that looks at the clock every frame (a round's
    // timer) still runs at that rate. The frame after the wait simulates the whole wait, not a
    // stall's clamped share of it.
    double StillWait(double now, int stillFps, std::optional<double> due);

  private:
    double maxFrameSeconds_;
    double waitAllowed_ = 0.0;  // a wait the loop chose, which the next frame may span
    bool started_ = false;
    double lastBegin_ = 0.0;
    double scheduled_ = 0.0;  // when the current frame was due
};

}  // namespace desktop

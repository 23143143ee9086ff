#pragma once

#include <cstdint>

namespace desktop {

// Whether the main loop draws this frame: only when the picture can have changed. A still board
// is then not redrawn 30 times a second; the loop keeps its pace (the game's clocks, timers and
// services run every frame) and only the drawing is skipped.
class RedrawGate {
  public:
    // What the loop knows after the frame's Engine::Tick.
    struct Frame {
        uint64_t treeRevision = 0;    // Canvas::Revision
        uint64_t routineResumes = 0;  // Scheduler::Resumes
        uint64_t delayedCalls = 0;    // Scheduler::CallsRun
        int runningTweens = 0;        // TweenManager::ActiveCount
        bool input = false;           // any window, pointer or key event this frame
        bool last = false;            // the final frame (its picture may be saved)
    };

    // True for the first frame, the last one, a frame with input, and when the tree changed.
    // A routine, delayed call or tween that changes nothing in the tree draws nothing.
    bool ShouldDraw(const Frame& frame);
    // After the frame was drawn.
    void Drawn(const Frame& frame);
    // True when the last frame asked about changed the tree with nothing else going on: no
    // input, tween, routine or delayed call, as when a slow drift moves one element a little
    // each frame. Such a frame can come at a lower rate than one with something lively in it.
    bool Calm() const { return calm_; }

  private:
    bool drawnOnce_ = false;
    bool calm_ = false;
    uint64_t revision_ = 0;
    uint64_t resumes_ = 0;
    uint64_t calls_ = 0;
};

}  // namespace desktop

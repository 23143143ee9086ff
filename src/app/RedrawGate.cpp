#include "app/RedrawGate.h"

namespace desktop {

bool RedrawGate::ShouldDraw(const Frame& frame) {
    const bool ran = frame.routineResumes != resumes_ || frame.delayedCalls != calls_;
    resumes_ = frame.routineResumes;
    calls_ = frame.delayedCalls;
    // Routines, delayed calls and tweens reach the picture only through the tree, whose revision
    // every visible change bumps; what they do elsewhere (a volume fade, a wait) draws nothing.
    const bool changed = frame.treeRevision != revision_;
    const bool lively = frame.input || frame.runningTweens > 0 || ran;
    calm_ = changed && !lively;
    return !drawnOnce_ || frame.last || frame.input || changed;
}

void RedrawGate::Drawn(const Frame& frame) {
    drawnOnce_ = true;
    revision_ = frame.treeRevision;
}

}  // namespace desktop

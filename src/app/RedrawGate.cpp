#include "app/RedrawGate.h"

namespace desktop {

bool RedrawGate::ShouldDraw(const Frame& frame) {
    const bool ran = frame.routineResumes != resumes_ || frame.delayedCalls != calls_;
    // Counted whether the frame is drawn or not: a routine that ran once is one redraw.
    resumes_ = frame.routineResumes;
    calls_ = frame.delayedCalls;
    const bool lively = !drawnOnce_ || frame.last || frame.input || frame.runningTweens > 0 || ran;
    calm_ = !lively && frame.treeRevision != revision_;
    return lively || frame.treeRevision != revision_;
}

void RedrawGate::Drawn(const Frame& frame) {
    drawnOnce_ = true;
    revision_ = frame.treeRevision;
}

}  // namespace desktop

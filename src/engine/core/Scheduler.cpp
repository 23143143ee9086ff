/*
 * Steps coroutines and counts down delayed calls, one pass per frame phase. BeginFrame stores the
 * frame number and the deltas that waits are counted down with, so it comes before the Run methods
 * in a frame. Stopping or cancelling only sets a flag; Compact erases flagged entries and destroys
 * their coroutine frames. It holds off while depth_ is above 0, because a routine may stop itself
 * or its owner while its own frame is still executing.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Waits compare against a small tolerance so that a sum of frame times that should equal the
// duration (15 frames of 1/60 s for 0.25 s) never costs an extra frame to rounding.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

Scheduler::~Scheduler() {
    Clear();
}

RoutineId Scheduler::Start(Routine routine, uint64_t owner) {
    Routine::Handle handle = routine.Release();
    if (!handle) return 0;
    // Listed before its first step, so a stop of its owner during that step reaches it too.
    const RoutineId id = nextId_++;
    // Shared ownership keeps the entry alive after it leaves entries_, so its stopped flag can
    // still be read once the first step returns.
    const auto entry = std::make_shared<Entry>(Entry{id, owner, handle, false});
    entries_.push_back(entry);
    ++depth_;
    Resume(handle);
    --depth_;
    if (handle.done() || entry->stopped) {
        // Suspended or finished, never running here: its frame can go at once.
        std::erase(entries_, entry);
        Routine::DestroyChain(handle);
        return 0;
    }
    return id;
}

// Called from inside a routine or delayed call, this only sets the flag: the routine takes no
// further steps, and its frame is freed by a later Compact.
void Scheduler::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e->id == id) e->stopped = true;
    Compact();
}

void Scheduler::StopOwner(uint64_t owner) {
    for (auto& e : entries_)
        if (e->owner == owner) e->stopped = true;
    // Delayed calls go too, whereas CancelOwner leaves the owner's routines running.
    for (auto& c : calls_)
        if (c->owner == owner) c->cancelled = true;
    Compact();
}

bool Scheduler::IsRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const auto& e) { return e->id == id && !e->stopped; });
}

// Stopped entries can stay listed until Compact runs, so they are left out of the count.
size_t Scheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

DelayedCallId Scheduler::DelayedCall(double seconds, std::function<void()> action, uint64_t owner,
                                     bool realTime) {
    // Routines and calls draw from one counter that starts at 1, so their ids never coincide and 0
    // stays free to mean that no routine is running.
    const DelayedCallId id = nextId_++;
    // Stamping the current frame keeps RunDelayedCalls from charging this frame's delta to a call
    // that was made partway through it.
    calls_.push_back(std::make_shared<Call>(
        Call{id, owner, seconds, realTime, frame_, std::move(action), false}));
    return id;
}

void Scheduler::Cancel(DelayedCallId id) {
    for (auto& c : calls_)
        if (c->id == id) c->cancelled = true;
    Compact();
}

void Scheduler::CancelOwner(uint64_t owner) {
    for (auto& c : calls_)
        if (c->owner == owner) c->cancelled = true;
    Compact();
}

size_t Scheduler::PendingCalls() const {
    return static_cast<size_t>(
        std::count_if(calls_.begin(), calls_.end(), [](const auto& c) { return !c->cancelled; }));
}

std::optional<double> Scheduler::SecondsUntilDue(double timeScale) const {
    std::optional<double> due;
    const auto consider = [&due](double seconds) { due = due ? std::min(*due, seconds) : seconds; };
    // Converts game time left into real time: 2 seconds left at a time scale of 0.5 come due in 4
    // real seconds.
    const auto gameSeconds = [timeScale, &consider](double remaining) {
        // Game time that stands still never comes due.
        if (timeScale > 0.0) consider(std::max(0.0, remaining) / timeScale);
    };
    for (const auto& entry : entries_) {
        if (entry->stopped) continue;
        Routine::Handle handle = entry->handle;
        // Only the innermost routine of a chain holds a wait that can come due; the routines above
        // it just wait for their child.
        while (handle && handle.promise().wait.kind == WaitState::Kind::Child &&
               handle.promise().child)
            handle = handle.promise().child;
        if (!handle) continue;
        const WaitState& wait = handle.promise().wait;
        switch (wait.kind) {
            case WaitState::Kind::Seconds:
                gameSeconds(wait.remaining);
                break;
            case WaitState::Kind::RealSeconds:
                consider(std::max(0.0, wait.remaining));
                break;
            case WaitState::Kind::Until:
                break;
            default:
                consider(0.0);
                break;
        }
    }
    for (const auto& call : calls_) {
        if (call->cancelled) continue;
        if (call->realTime)
            consider(std::max(0.0, call->remaining));
        else
            gameSeconds(call->remaining);
    }
    return due;
}

void Scheduler::BeginFrame(uint64_t frame, double gameDelta, double realDelta) {
    frame_ = frame;
    gameDelta_ = gameDelta;
    realDelta_ = realDelta;
}

void Scheduler::RunRoutines() {
    // Start can append to entries_ and erase from it even while depth_ is above 0, so the loop
    // walks a copy. A routine started during the loop is not visited in this pass.
    const auto snapshot = entries_;
    ++depth_;
    for (const auto& entry : snapshot) {
        if (entry->stopped) continue;
        if (Step(entry->handle, false)) entry->stopped = true;
    }
    --depth_;
    Compact();
}

void Scheduler::RunEndOfFrame() {
    const auto snapshot = entries_;
    ++depth_;
    for (const auto& entry : snapshot) {
        if (entry->stopped) continue;
        if (Step(entry->handle, true)) entry->stopped = true;
    }
    --depth_;
    Compact();
}

void Scheduler::RunDelayedCalls() {
    const auto snapshot = calls_;
    ++depth_;
    for (const auto& call : snapshot) {
        if (call->cancelled || call->setOnFrame == frame_) continue;
        call->remaining -= call->realTime ? realDelta_ : gameDelta_;
        if (call->remaining <= kTimeTolerance) {
            // Flagged before the action runs, so inside the action this call no longer counts as
            // pending, and Compact drops it afterwards.
            call->cancelled = true;
            auto action = std::move(call->action);
            ++callsRun_;
            if (action) action();
        }
    }
    --depth_;
    Compact();
}

void Scheduler::Clear() {
    for (auto& e : entries_) e->stopped = true;
    for (auto& c : calls_) c->cancelled = true;
    const int depth = depth_;
    depth_ = 0;
    Compact();
    depth_ = depth;
}

// Works from the inside out: the awaited child is stepped first, and once it has finished it is
// freed and its parent resumes in the same step. A chain of nested routines therefore unwinds
// without costing a frame per level.
bool Scheduler::Step(Routine::Handle handle, bool endOfFramePhase) {
    auto& promise = handle.promise();
    if (promise.wait.kind == WaitState::Kind::Child) {
        Routine::Handle child = promise.child;
        if (child && !Step(child, endOfFramePhase)) return false;
        if (child) {
            Routine::DestroyChain(child);
            promise.child = {};
        }
        promise.wait = {};
        Resume(handle);
        return handle.done();
    }
    if (WaitOver(promise.wait, endOfFramePhase)) {
        // Cleared before resuming, because the routine's next co_await writes its new wait into
        // this same field.
        promise.wait = {};
        Resume(handle);
    }
    return handle.done();
}

bool Scheduler::WaitOver(WaitState& wait, bool endOfFramePhase) {
    using Kind = WaitState::Kind;
    if (wait.kind == Kind::EndOfFrame) return endOfFramePhase;
    // Timed, frame and condition waits advance in RunRoutines only; counting them in the
    // end-of-frame pass as well would charge each frame twice.
    if (endOfFramePhase) return false;
    // A wait set during frame 10 is first counted in frame 11, which is also where Frames(1)
    // resumes.
    if (wait.setOnFrame == frame_) return false;
    switch (wait.kind) {
        case Kind::Seconds:
            wait.remaining -= gameDelta_;
            return wait.remaining <= kTimeTolerance;
        case Kind::RealSeconds:
            wait.remaining -= realDelta_;
            return wait.remaining <= kTimeTolerance;
        case Kind::Frames:
            wait.remaining -= 1;
            // The count is a whole number held in a double, and 0.5 separates 1 from 0: Frames(3)
            // goes 2, 1, 0 and is over on the third step.
            return wait.remaining <= 0.5;
        case Kind::Until:
            return !wait.predicate || wait.predicate();
        default:
            return true;
    }
}

// Runs the routine until it ends or its chain reaches a wait that needs a later frame. Routines
// are created suspended, so a newly awaited child gets its first step here; if it ends without
// waiting, it is freed and the parent goes on in the same loop.
void Scheduler::Resume(Routine::Handle handle) {
    ++resumes_;
    handle.resume();
    while (!handle.done()) {
        auto& promise = handle.promise();
        promise.wait.setOnFrame = frame_;
        if (promise.wait.kind != WaitState::Kind::Child) return;
        Routine::Handle child = promise.child;
        if (!child) {
            promise.wait = {};
            handle.resume();
            continue;
        }
        Resume(child);
        if (!child.done()) return;
        Routine::DestroyChain(child);
        promise.child = {};
        promise.wait = {};
        handle.resume();
    }
}

void Scheduler::Compact() {
    if (depth_ > 0) return;
    std::vector<Routine::Handle> finished;
    std::erase_if(entries_, [&](const auto& e) {
        if (!e->stopped) return false;
        finished.push_back(e->handle);
        return true;
    });
    std::erase_if(calls_, [](const auto& c) { return c->cancelled; });
    // Destroying a frame can run destructors that touch the scheduler; do it after erasing.
    for (auto handle : finished) Routine::DestroyChain(handle);
}

}  // namespace engine

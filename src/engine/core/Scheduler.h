#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

using RoutineId = uint64_t;
using DelayedCallId = uint64_t;

// Runs routines and one-shot delayed calls for the engine. Owners are opaque ids (a component's
// id); stopping an owner stops everything it started.
class Scheduler {
  public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine at once up to its first wait, as a routine started from game code does.
    // Returns 0 when the routine finished without waiting, or was stopped before its first wait.
    RoutineId Start(Routine routine, uint64_t owner);
    void Stop(RoutineId id);
    void StopOwner(uint64_t owner);
    bool IsRunning(RoutineId id) const;
    size_t RunningCount() const;

    // Calls `action` once after `seconds` of game time (or real time).
    DelayedCallId DelayedCall(double seconds, std::function<void()> action, uint64_t owner = 0,
                              bool realTime = false);
    void Cancel(DelayedCallId id);
    void CancelOwner(uint64_t owner);
    size_t PendingCalls() const;
    // Real seconds until the next timed wait or delayed call is due, at the given game time
    // scale: 0 when something waits for the next frame (a frame count, the end of a frame),
    // nullopt when nothing is timed. A routine that waits on a condition counts as untimed: a
    // front end that runs frames less often while nothing moves still polls it then.
    std::optional<double> SecondsUntilDue(double timeScale) const;

    // Frame phases, called by the engine in its frame order.
    void BeginFrame(uint64_t frame, double gameDelta, double realDelta);
    void RunRoutines();
    void RunDelayedCalls();
    void RunEndOfFrame();
    // Stops everything (engine shutdown).
    void Clear();

    // How many times a routine went on from a wait, and how many delayed calls ran, since the
    // scheduler was made: a front end redraws when they move.
    uint64_t Resumes() const { return resumes_; }
    uint64_t CallsRun() const { return callsRun_; }

  private:
    struct Entry {
        RoutineId id;
        uint64_t owner;
        Routine::Handle handle;
        bool stopped = false;
    };
    struct Call {
        DelayedCallId id;
        uint64_t owner;
        double remaining;
        bool realTime;
        uint64_t setOnFrame;
        std::function<void()> action;
        bool cancelled = false;
    };

    // Resumes the innermost routine of a chain when its wait is over; true when the chain ended.
    bool Step(Routine::Handle handle, bool endOfFramePhase);
    bool WaitOver(WaitState& wait, bool endOfFramePhase);
    void Resume(Routine::Handle handle);
    void Compact();

    std::vector<std::shared_ptr<Entry>> entries_;
    std::vector<std::shared_ptr<Call>> calls_;
    uint64_t nextId_ = 1;
    uint64_t frame_ = 0;
    uint64_t resumes_ = 0;
    uint64_t callsRun_ = 0;
    double gameDelta_ = 0;
    double realDelta_ = 0;
    int depth_ = 0;  // > 0 while a routine or call runs: frames are freed only after
};

}  // namespace engine

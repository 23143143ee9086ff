#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Engine;

// A piece of game behaviour the engine drives, with the life cycle of a scene object:
// Awake and OnEnable at creation, Start before its first Update, Update every frame while active,
// OnDisable when deactivated, OnApplicationPause/OnApplicationQuit, and OnDestroy at the end of the
// frame in which Destroy() was called. Create components with Engine::AddComponent.
class Component {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Engine& GetEngine() const { return *engine_; }
    const std::string& Name() const { return name_; }
    uint64_t Id() const { return id_; }

    bool IsActive() const { return active_; }
    // Deactivating calls OnDisable and stops the component's routines and delayed calls.
    void SetActive(bool active);
    // Deferred to the end of the frame; the component gets no Update after this call.
    void Destroy();
    bool IsDestroyed() const { return destroyPending_ || destroyed_; }
    bool IsStarted() const { return started_; }

    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    // A one-shot call after game-time seconds (or real time), cancelled with the component.
    DelayedCallId Invoke(double seconds, std::function<void()> action, bool realTime = false);

  protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

  private:
    friend class Engine;
    Engine* engine_ = nullptr;
    std::string name_;
    uint64_t id_ = 0;
    bool active_ = true;
    bool enabled_ = false;  // OnEnable ran and OnDisable has not yet: the two always pair up
    bool started_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
};

}  // namespace engine

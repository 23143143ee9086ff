#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Event.h"
#include "engine/ui/Element.h"

namespace engine {

class Engine;
class SceneManager;

using SceneId = uint64_t;

// Single: every loaded scene is unloaded first (components marked with DontDestroyOnLoad stay).
// Additive: the scene joins those already loaded.
enum class LoadSceneMode { Single, Additive };

// A loaded scene: a name, the components created while it was built (or while it was the active
// scene) and, when asked for, a UI root under the engine's canvas. Unloading the scene destroys
// all of them except the components that were marked to survive.
class Scene {
  public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    SceneId Id() const { return id_; }
    bool IsLoaded() const { return loaded_; }
    Engine& GetEngine() const { return *engine_; }

    // The scene's own element under the engine's canvas (stretched over it, made on first use,
    // named after the scene): what is built under it is destroyed with the scene. Later scenes'
    // roots are drawn on top of earlier ones.
    ui::Element& UiRoot();
    bool HasUiRoot() const { return static_cast<bool>(uiRoot_); }

  private:
    friend class SceneManager;
    Scene(Engine& engine, std::string name, SceneId id)
        : engine_(&engine), name_(std::move(name)), id_(id) {}

    Engine* engine_;
    std::string name_;
    SceneId id_;
    bool loaded_ = false;
    ui::Ref<ui::Element> uiRoot_;
};

// The progress of a LoadSceneAsync or UnloadSceneAsync request. `completed` is raised once, in
// the frame that finishes it, after the scene-loaded or scene-unloaded notification.
class SceneOperation {
  public:
    const std::string& SceneName() const { return sceneName_; }
    bool IsDone() const { return done_; }
    // The frame in which the operation finished (0 while it has not).
    uint64_t DoneFrame() const { return doneFrame_; }
    Event<> completed;

    explicit SceneOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

  private:
    friend class SceneManager;
    std::string sceneName_;
    bool done_ = false;
    uint64_t doneFrame_ = 0;
};

}  // namespace engine

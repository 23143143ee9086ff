#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Scene.h"
#include "engine/core/Event.h"

namespace engine {

class Component;
class Engine;

// Scenes by name, built by code: a builder registered under a name creates the scene's
// components (and UI under Scene::UiRoot()) when the scene loads. No scene files.
//
//   engine.Scenes().Register("Main", [](Scene& scene) {
//       scene.GetEngine().AddComponent<GameController>("GameController");
//   });
//   engine.Scenes().LoadScene("Start");                 // now: the first scene of a run
//   engine.Scenes().LoadSceneAsync("Main", LoadSceneMode::Additive);  // on the next frame
//
// Ownership: a component belongs to the scene being built when it is created (also when a
// builder's component creates more in its Awake or OnEnable), otherwise to the active scene,
// otherwise to no scene (components made before any scene loads are never unloaded).
// DontDestroyOnLoad() moves a component out of its scene so no unload destroys it.
//
// Timing: an asynchronous request made during frame N is carried out in frame N+1, right after
// that frame's input and before the Start of new components, in the order of the requests. A load
// builds the scene (Awake and OnEnable of its components run), marks it loaded and raises
// `sceneLoaded`; its components Start in the same frame. An unload destroys the scene's components
// (OnDisable, OnDestroy) and its UI root at once, then raises `sceneUnloaded`. A Single load
// unloads the other scenes (each raising `sceneUnloaded`) before building the new one, which
// becomes the active scene; an additive load leaves the active scene as it is (the first scene
// loaded is active until SetActiveScene says otherwise).
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;
    using OperationPtr = std::shared_ptr<SceneOperation>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Registering a name again replaces its builder (scenes already loaded stay as they are).
    void Register(std::string name, Builder builder);
    bool IsRegistered(std::string_view name) const;

    // Builds the scene now (the start scene of a run). false, with a warning, for an unknown name.
    bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads on the next frame. null, with a warning, for an unknown name. The same scene may be
    // loaded more than once; each load makes a scene of its own.
    OperationPtr LoadSceneAsync(std::string_view name,
                                LoadSceneMode mode = LoadSceneMode::Additive);
    // Unloads the first loaded scene of that name on the next frame. null, with a warning, when
    // no scene of that name is loaded or already due to unload.
    OperationPtr UnloadSceneAsync(std::string_view name);

    // Scenes loaded now (the keeper of DontDestroyOnLoad components is not one of them).
    int SceneCount() const { return static_cast<int>(loaded_.size()); }
    // In load order; null outside [0, SceneCount()).
    Scene* GetSceneAt(int index) const;
    // The first loaded scene of that name, or null.
    Scene* GetSceneByName(std::string_view name) const;
    // Where components created outside a builder go; null when no scene is loaded.
    Scene* ActiveScene() const;
    // false for null or a scene that is not loaded.
    bool SetActiveScene(Scene* scene);

    // The component survives every later unload (its scene's and those of Single loads).
    void DontDestroyOnLoad(Component& component);
    bool IsDontDestroyOnLoad(const Component& component) const;
    // The loaded scene the component belongs to; null for survivors and scene-less components.
    Scene* SceneOf(const Component& component) const;

    // After a scene was built, with the mode it was loaded in.
    Event<Scene&, LoadSceneMode> sceneLoaded;
    // After a scene's components were destroyed; the scene is valid during the call only.
    Event<const Scene&> sceneUnloaded;

    // --- Engine side -----------------------------------------------------------------------
    // A component was created: it joins the scene being built, else the active scene.
    void Adopt(const Component& component);
    // A component was destroyed.
    void Forget(uint64_t componentId);
    // Carries out the requests made before `frame`.
    void BeginFrame(uint64_t frame);

  private:
    struct Request {
        bool load = true;
        std::string name;
        LoadSceneMode mode = LoadSceneMode::Additive;
        uint64_t requestedFrame = 0;
        OperationPtr operation;
        SceneId target = 0;  // unloads: the scene chosen when asked
    };

    Scene* Build(std::string_view name, LoadSceneMode mode);
    void Unload(Scene& scene);
    static void Finish(SceneOperation& operation, uint64_t frame);

    Engine& engine_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::vector<Scene*> building_;  // innermost last
    Scene* active_ = nullptr;
    std::deque<Request> requests_;
    std::unordered_map<uint64_t, SceneId> owners_;  // component id -> scene id (0: survivor)
    SceneId nextSceneId_ = 1;
};

}  // namespace engine

/*
 * Loads scenes on top of each other, unloads the others on request and passes the engine's scene
 * reports on to its own events. A load sets the parameters, queues the unloads, announces the
 * start and then asks the engine for the scene; when the scene arrives, SceneLoaded hands the
 * parameters current at that time to the listeners. The loading overlay is polled: setters only
 * change a flag in an engine slot, and Update applies it once it differs from the last applied
 * state.
 */
#include "game/SceneController.h"

#include "engine/Engine.h"
#include "engine/SceneManager.h"

namespace Zalvo {

namespace {
struct LoadingWish {
    bool show = true;
};

bool NeverUnloads(const std::string& name) {
    return name == SceneController::kNeverUnload || name == SceneController::kNeverUnloadDebug;
}
}  // namespace

bool& SceneController::ShowLoadingScreen() {
    return engine::Engine::Get().Slot<LoadingWish>().show;
}

void SceneController::Awake() {
    SetInstance();
    auto& scenes = GetEngine().Scenes();
    scenes.sceneLoaded.Add(this, &SceneController::SceneLoaded);
    scenes.sceneUnloaded.Add(this, &SceneController::SceneUnloaded);
    // The scenes are counted when the delay ends, not now, so one opened in the meantime still
    // prevents the load.
    Invoke(kMainSceneDelay, [this] {
        // Started with the main scene already there (two scenes), nothing is loaded again.
        if (GetEngine().Scenes().SceneCount() <= 1 && !MainScene.empty())
            LoadScene(MainScene, &SceneParameters::Parameters(), true);
    });
}

void SceneController::OnDestroy() {
    auto& scenes = GetEngine().Scenes();
    scenes.sceneLoaded.Remove(this, &SceneController::SceneLoaded);
    scenes.sceneUnloaded.Remove(this, &SceneController::SceneUnloaded);
    SingletonComponent<SceneController>::OnDestroy();
}

// Hands SetParameters the current dictionary itself, which empties it, so the main scene starts
// without parameters.
void SceneController::LoadMainScene() {
    LoadScene(MainScene, &SceneParameters::Parameters(), true);
}

void SceneController::SetParameters(const SceneParameters::Dictionary* parameters) {
    SceneParameters::SetParameters(parameters);
}

void SceneController::LoadScene(const std::string& scene,
                                const SceneParameters::Dictionary* parameters, bool bUnloadOther) {
    SetParameters(parameters);
    // The names to unload are gathered before the new load is requested, so the list holds just
    // the scenes present at this point.
    if (bUnloadOther) UnloadAllScenes();
    OnStartLoad.Invoke();
    GetEngine().Scenes().LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
}

void SceneController::UnloadScene(const std::string& scene) {
    GetEngine().Scenes().UnloadSceneAsync(scene);
}

void SceneController::UnloadAllScenes() {
    auto& scenes = GetEngine().Scenes();
    // Names are copied because the unloading happens on later frames, when the scene list has
    // already changed.
    std::vector<std::string> names;
    for (int i = 0; i < scenes.SceneCount(); ++i) {
        const std::string& name = scenes.GetSceneAt(i)->Name();
        if (!NeverUnloads(name)) names.push_back(name);
    }
    if (!names.empty()) StartRoutine(UnloadOneAFrame(std::move(names)));
}

// Takes the list by value so that the coroutine owns it; a reference would dangle after the first
// wait, once the caller has returned. Waiting before each unload spreads three scenes over three
// frames.
engine::Routine SceneController::UnloadOneAFrame(std::vector<std::string> scenes) {
    for (const std::string& name : scenes) {
        co_await engine::Wait::NextFrame();
        GetEngine().Scenes().UnloadSceneAsync(name);
    }
}

void SceneController::SceneLoaded(engine::Scene& scene, engine::LoadSceneMode /*mode*/) {
    // The start scene's own arrival is not the end of a requested load, so neither event is raised
    // for it. NeverUnloadDebug has no such exception.
    if (scene.Name() == kNeverUnload) return;
    OnSceneLoaded.Invoke(scene.Name(), SceneParameters::Parameters());
    OnEndLoad.Invoke();
}

void SceneController::SceneUnloaded(const engine::Scene& scene) {
    if (OnSceneUnLoaded.Count() > 0) OnSceneUnLoaded.Invoke(scene.Name());
}

void SceneController::SetLoadingScreen(bool active) {
    ShowLoadingScreen() = active;
}

void SceneController::Update() {
    ApplyLoadingScreen();
}

void SceneController::ApplyLoadingScreen() {
    const bool wish = ShowLoadingScreen();
    // Both flags start as true, so the containers keep their initial state until the wish first
    // changes. A container added between changes is likewise left alone until the next one.
    if (wish == showLoadingScreen) return;
    showLoadingScreen = wish;
    for (auto& container : LoadingContainers) {
        auto* element = container.Get();
        // A container whose element is gone is skipped, and the rest are still switched.
        if (element == nullptr) continue;
        element->SetActive(wish);
        // Over every screen, also those of scenes loaded after the overlay was made.
        if (wish) element->SetAsLastSibling();
    }
}

}  // namespace Zalvo

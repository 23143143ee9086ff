/*
 * Builds scenes from registered builder functions and takes them down again, using a table from
 * component id to scene id to know what goes with which scene. Loads end in Build and unloads in
 * Unload, either directly or through the request queue that BeginFrame works off early in a frame.
 * The engine keeps the table current by calling Adopt for each new component once the manager
 * exists, and Forget for each destroyed one. A component without an entry belongs to no scene, so
 * no unload touches it.
 */
#include "engine/SceneManager.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// The owner recorded for components that survive every unload.
constexpr SceneId kSurvivors = 0;
}  // namespace

ui::Element& Scene::UiRoot() {
    if (ui::Element* root = uiRoot_.Get()) return *root;
    auto* root = engine_->Canvas().Create<ui::Element>(name_);
    root->Stretch();
    uiRoot_ = root;
    return *root;
}

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, Builder builder) {
    // A second registration under the same name replaces the builder; scenes already loaded from
    // the old one stay as they are.
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        engine_.Log().Warning("[SceneManager] No scene is registered as '" + std::string(name) +
                              "'.");
        return false;
    }
    // The scene is complete when this returns. False also comes back when Build refuses a Single
    // load asked for from inside a builder.
    return Build(name, mode) != nullptr;
}

SceneManager::OperationPtr SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        engine_.Log().Warning("[SceneManager] No scene is registered as '" + std::string(name) +
                              "'.");
        return nullptr;
    }
    auto operation = std::make_shared<SceneOperation>(std::string(name));
    // The current frame number goes with the request, and BeginFrame waits for a higher one: asked
    // for in frame 7, the scene is built in frame 8. The last field, the scene to unload, has no
    // use for a load.
    requests_.push_back({true, std::string(name), mode, engine_.FrameCount(), operation, 0});
    return operation;
}

SceneManager::OperationPtr SceneManager::UnloadSceneAsync(std::string_view name) {
    // Scenes already waiting to be unloaded are passed over. With two loaded scenes of the same
    // name, two requests take one each, the older first, and a third gets null.
    const auto dueToUnload = [this](SceneId id) {
        return std::any_of(requests_.begin(), requests_.end(),
                           [id](const Request& r) { return !r.load && r.target == id; });
    };
    for (const auto& scene : loaded_) {
        if (scene->Name() != name || dueToUnload(scene->Id())) continue;
        auto operation = std::make_shared<SceneOperation>(std::string(name));
        requests_.push_back({false, std::string(name), LoadSceneMode::Additive,
                             engine_.FrameCount(), operation, scene->Id()});
        return operation;
    }
    engine_.Log().Warning("[SceneManager] No loaded scene '" + std::string(name) + "' to unload.");
    return nullptr;
}

Scene* SceneManager::GetSceneAt(int index) const {
    if (index < 0 || index >= SceneCount()) return nullptr;
    return loaded_[static_cast<size_t>(index)].get();
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    // The earliest loaded match wins. A scene whose builder is still running is found too, with
    // IsLoaded() still false.
    for (const auto& scene : loaded_)
        if (scene->Name() == name) return scene.get();
    return nullptr;
}

Scene* SceneManager::ActiveScene() const {
    return active_;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    // This also refuses a scene that is still being built, as its loaded flag is set after the
    // builder returns.
    if (scene == nullptr || !scene->IsLoaded()) return false;
    active_ = scene;
    return true;
}

void SceneManager::DontDestroyOnLoad(Component& component) {
    // Overwrites the scene's id, so the unload of that scene no longer counts the component as a
    // member.
    owners_[component.Id()] = kSurvivors;
}

bool SceneManager::IsDontDestroyOnLoad(const Component& component) const {
    const auto it = owners_.find(component.Id());
    return it != owners_.end() && it->second == kSurvivors;
}

Scene* SceneManager::SceneOf(const Component& component) const {
    const auto it = owners_.find(component.Id());
    if (it == owners_.end() || it->second == kSurvivors) return nullptr;
    for (const auto& scene : loaded_)
        if (scene->Id() == it->second) return scene.get();
    return nullptr;
}

void SceneManager::Adopt(const Component& component) {
    // The innermost scene being built comes before the active one, so components land in the scene
    // whose builder makes them.
    Scene* owner = !building_.empty() ? building_.back() : active_;
    if (owner != nullptr) owners_[component.Id()] = owner->Id();
}

void SceneManager::Forget(uint64_t componentId) {
    owners_.erase(componentId);
}

void SceneManager::BeginFrame(uint64_t frame) {
    // Requests made while these run (by builders, OnDestroy, notifications) wait for the next
    // frame.
    while (!requests_.empty() && requests_.front().requestedFrame < frame) {
        // Taken off the queue before it runs, because builders and callbacks may add requests of
        // their own.
        Request request = std::move(requests_.front());
        requests_.pop_front();
        if (request.load) {
            Build(request.name, request.mode);
        } else {
            // A Single load may have taken the scene down already; the request is still done.
            const auto it = std::find_if(loaded_.begin(), loaded_.end(),
                                         [&](const auto& s) { return s->Id() == request.target; });
            // Matched by id, not by name, so a newer scene with the same name is not unloaded by
            // mistake.
            if (it != loaded_.end()) Unload(**it);
        }
        Finish(*request.operation, frame);
    }
}

Scene* SceneManager::Build(std::string_view name, LoadSceneMode mode) {
    const auto builder = builders_.find(name);
    if (builder == builders_.end()) {
        engine_.Log().Warning("[SceneManager] No scene is registered as '" + std::string(name) +
                              "'.");
        return nullptr;
    }
    if (mode == LoadSceneMode::Single) {
        if (!building_.empty()) {
            // It would unload the scene whose builder is running.
            engine_.Log().Warning("[SceneManager] '" + std::string(name) +
                                  "' cannot replace every scene while a scene is being built.");
            return nullptr;
        }
        while (!loaded_.empty()) Unload(*loaded_.back());
    }
    // Listed before its builder runs, so that lookups find it meanwhile. Scene's constructor is
    // private, which rules out make_unique.
    loaded_.push_back(
        std::unique_ptr<Scene>(new Scene(engine_, std::string(name), nextSceneId_++)));
    Scene* scene = loaded_.back().get();
    // Kept by value: the builder may replace itself through Register.
    const Builder build = builder->second;
    // A stack, because a builder may load another scene additively. While A builds B it holds A, B
    // and new components go to B; after the pop they go to A again.
    building_.push_back(scene);
    build(*scene);
    building_.pop_back();
    scene->loaded_ = true;
    // An additive scene becomes active just when there is none: a popup loaded over a menu leaves
    // the menu active.
    if (mode == LoadSceneMode::Single || active_ == nullptr) active_ = scene;
    sceneLoaded(*scene, mode);
    return scene;
}

void SceneManager::Unload(Scene& scene) {
    const SceneId id = scene.Id();
    // Ids are copied out first, since destroying the members erases their entries from owners_
    // through Forget.
    std::vector<uint64_t> members;
    for (const auto& [componentId, owner] : owners_)
        if (owner == id) members.push_back(componentId);
    for (const auto& component : engine_.components_)
        if (std::find(members.begin(), members.end(), component->Id()) != members.end())
            component->Destroy();
    // Carried out now, not at the end of the frame, so OnDestroy still finds the scene in the list
    // and its UI root in place. Destroys already pending on other components are carried out as
    // well.
    engine_.DestroyPending();
    if (ui::Element* root = scene.uiRoot_.Get()) root->Destroy();

    // Searched for after the callbacks, as an OnDestroy may have changed the list.
    const auto it = std::find_if(loaded_.begin(), loaded_.end(),
                                 [&](const auto& s) { return s.get() == &scene; });
    // Held here so the scene outlives its list entry and sceneUnloaded can still be handed a valid
    // object.
    std::unique_ptr<Scene> gone = std::move(*it);
    loaded_.erase(it);
    gone->loaded_ = false;
    if (active_ == gone.get()) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
    // Entries left at this point are for components the scene adopted during its own unload, such
    // as one added by an OnDestroy while it was active. They live on without a scene.
    for (auto owner = owners_.begin(); owner != owners_.end();)
        owner = owner->second == id ? owners_.erase(owner) : std::next(owner);
    sceneUnloaded(*gone);
}

void SceneManager::Finish(SceneOperation& operation, uint64_t frame) {
    // Both fields are set before the event, so its handlers see the operation as done.
    operation.done_ = true;
    operation.doneFrame_ = frame;
    operation.completed();
}

}  // namespace engine

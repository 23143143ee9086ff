#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Prefs;
class DataDir;
class Resources;
class LocalizationTable;
class Settings;
class Http;
class SceneManager;
namespace ui {
class Canvas;
class TweenManager;
class TextMeasurer;
}  // namespace ui
namespace flow {
class EventBus;
class UiFlow;
class BackButton;
}  // namespace flow
namespace platform {
class PlatformServices;
}  // namespace platform

struct EngineOptions {
    std::filesystem::path dataDir;     // the player's data folder (created when missing)
    std::filesystem::path contentDir;  // shipped content (word lists, tables, settings defaults)
    std::unique_ptr<Clock> clock;      // null: the system clock
    std::optional<uint64_t> seed;      // null: a random seed
    bool readUserSettings = true;      // user settings file and WORDSEARCH_* variables
    float screenWidth = 1080;
    float screenHeight = 1920;
};

// Everything an engine and its platform own for the game: components and their life cycle, frame
// time and time scale, routines, prefs, the data folder, content, localisation tables, tweens, the
// UI tree and flow, HTTP, the random source and the slots of the game's static services.
// There is one current engine (the newest); each test makes its own.
class Engine {
  public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The current engine, or null when none exists.
    static Engine* Current();
    // The current engine; aborts with a message when there is none (a programming error).
    static Engine& Get();

    // One frame: input -> scene loads and unloads asked for earlier -> Start of new components ->
    // Update -> routines and delayed calls -> tweens -> HTTP completions -> end-of-frame waits ->
    // deferred destroys.
    void Tick(double deltaSeconds);
    // Queued input is delivered at the start of the next frame, in order.
    void QueueInput(std::function<void()> event);

    // Components.
    template <typename T, typename... Args>
    T* AddComponent(std::string name, Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Register(std::move(component), std::move(name));
        return raw;
    }
    // The first live component of that type, or null.
    template <typename T>
    T* FindComponent() const {
        for (const auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    bool IsAlive(uint64_t componentId) const;
    // Scenes built by code, loaded and unloaded by name (see SceneManager).
    SceneManager& Scenes();
    // The component survives every later scene unload.
    void DontDestroyOnLoad(Component& component);
    size_t ComponentCount() const { return components_.size(); }

    // Application life cycle.
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return paused_; }
    // Runs OnApplicationQuit on every component once and marks the engine as quitting.
    void Quit();
    bool QuitRequested() const { return quitting_; }

    // Time.
    double DeltaTime() const { return deltaTime_; }
    double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    double Time() const { return time_; }
    double RealTime() const { return realTime_; }
    uint64_t FrameCount() const { return frame_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    float ScreenWidth() const { return screenWidth_; }
    float ScreenHeight() const { return screenHeight_; }
    void SetScreenSize(float width, float height);
    // Half the visible height of the main orthographic camera, in world units.
    float CameraHalfHeight() const { return cameraHalfHeight_; }
    void SetCameraHalfHeight(float halfHeight) { cameraHalfHeight_ = halfHeight; }

    // Services.
    Logger& Log() { return log_; }
    Random& GetRandom() { return random_; }
    Clock& GetClock() { return *clock_; }
    Scheduler& GetScheduler() { return scheduler_; }
    Prefs& GetPrefs();
    DataDir& Data();
    Resources& GetResources();
    LocalizationTable& Localization();
    Settings& GetSettings();
    Http& GetHttp();
    ui::Canvas& Canvas();
    ui::TweenManager& Tweens();
    flow::EventBus& Events();
    flow::UiFlow& Flow();
    flow::BackButton& Back();
    // Ad network, store, notifications, dialogs, game services... (desktop layers unless a test
    // installs its own).
    platform::PlatformServices& Platform();

    // State of a static service class of the game, created on first use and dropped with the
    // engine, so no service state outlives the engine that holds it.
    template <typename T>
    T& Slot() {
        auto it = slots_.find(std::type_index(typeid(T)));
        if (it == slots_.end())
            it = slots_.emplace(std::type_index(typeid(T)), std::make_shared<T>()).first;
        return *static_cast<T*>(it->second.get());
    }
    template <typename T>
    bool HasSlot() const {
        return slots_.count(std::type_index(typeid(T))) > 0;
    }

    const std::filesystem::path& DataPath() const { return dataPath_; }
    const std::filesystem::path& ContentPath() const { return contentPath_; }

  private:
    void Register(std::unique_ptr<Component> component, std::string name);
    void DestroyPending();
    void DestroyNow(Component& component);
    friend class Component;
    friend class SceneManager;
    void OnComponentActiveChanged(Component& component, bool active);

    Logger log_;
    Random random_;
    std::unique_ptr<Clock> clock_;
    Scheduler scheduler_;
    std::filesystem::path dataPath_;
    std::filesystem::path contentPath_;
    bool readUserSettings_;

    std::unique_ptr<DataDir> dataDir_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<LocalizationTable> localization_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Http> http_;
    std::unique_ptr<ui::Canvas> canvas_;
    std::unique_ptr<ui::TweenManager> tweens_;
    // Declared before the flow, which refers to both, so they are destroyed after it.
    std::unique_ptr<flow::EventBus> events_;
    std::unique_ptr<flow::BackButton> back_;
    std::unique_ptr<flow::UiFlow> flow_;
    std::unique_ptr<SceneManager> scenes_;
    // Last, so its layers go first: they draw into the canvas and write through the data folder.
    std::unique_ptr<platform::PlatformServices> platform_;

    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::function<void()>> input_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> slots_;
    uint64_t nextComponentId_ = 1;

    uint64_t frame_ = 0;
    double deltaTime_ = 0;
    double unscaledDeltaTime_ = 0;
    double time_ = 0;
    double realTime_ = 0;
    float timeScale_ = 1;
    int targetFrameRate_ = 60;
    float screenWidth_;
    float screenHeight_;
    float cameraHalfHeight_ = 5;
    bool paused_ = false;
    bool quitting_ = false;
    bool shuttingDown_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace engine

/*
 * Owns the components and the services around them and drives both frame by frame. Register puts a
 * component in the list and wakes it; Tick then advances the clocks, delivers queued input, runs
 * Start and Update, lets the scheduler and services work, and finally removes what was destroyed.
 * Services are built on first request by their accessors, and Tick only touches those that exist
 * by then. Callbacks may add or destroy components at almost any point, so the loops go by index
 * and removal from the list waits for the end of the frame.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "engine/SceneManager.h"
#include "engine/flow/BackButton.h"
#include "engine/flow/EventBus.h"
#include "engine/flow/UiFlow.h"
#include "engine/net/Http.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/desktop/DesktopPlatform.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Tween.h"

namespace engine {

namespace {
// Live engines, newest last; the newest is the current one.
std::vector<Engine*>& LiveEngines() {
    // A function-local static is built on first use, so an engine constructed during static
    // initialisation finds the list ready.
    static std::vector<Engine*> engines;
    return engines;
}
}  // namespace

Engine::Engine(EngineOptions options)
    : random_(options.seed ? *options.seed : std::random_device{}()),
      clock_(options.clock ? std::move(options.clock) : std::make_unique<SystemClock>()),
      dataPath_(std::move(options.dataDir)),
      contentPath_(std::move(options.contentDir)),
      readUserSettings_(options.readUserSettings),
      screenWidth_(options.screenWidth),
      screenHeight_(options.screenHeight) {
    LiveEngines().push_back(this);
}

Engine::~Engine() {
    shuttingDown_ = true;
    // Components go first (their OnDestroy may still save through the services), newest first.
    while (!components_.empty()) {
        // Taken off the list before its callbacks run, so IsAlive already denies it during its own
        // OnDestroy. The loop tests the list afresh each time, so a component added by OnDestroy
        // is torn down too.
        std::unique_ptr<Component> component = std::move(components_.back());
        components_.pop_back();
        if (!component->destroyed_) DestroyNow(*component);
    }
    // The platform's context holds references to the log, clock and random source and callbacks
    // into this engine, so it goes while those members still exist.
    platform_.reset();
    scheduler_.Clear();
    if (tweens_) tweens_.reset();
    auto& engines = LiveEngines();
    // Removes this engine wherever it stands, so engines may end in any order; if it was the
    // newest, the one created before it becomes current again.
    engines.erase(std::remove(engines.begin(), engines.end(), this), engines.end());
}

Engine* Engine::Current() {
    auto& engines = LiveEngines();
    return engines.empty() ? nullptr : engines.back();
}

Engine& Engine::Get() {
    Engine* engine = Current();
    if (!engine) {
        std::fprintf(stderr, "fatal: no engine exists (create an engine before game objects)\n");
        std::abort();
    }
    return *engine;
}

void Engine::Register(std::unique_ptr<Component> component, std::string name) {
    Component& c = *component;
    c.engine_ = this;
    c.name_ = std::move(name);
    c.id_ = nextComponentId_++;
    // Listed before Awake, so IsAlive and handles made inside Awake already work. The reference c
    // stays valid when Awake adds components, because the list may reallocate but the component
    // itself does not move.
    components_.push_back(std::move(component));
    if (scenes_) scenes_->Adopt(c);
    c.Awake();
    // Awake may have deactivated or destroyed the component, or already enabled it by switching it
    // off and on; OnEnable must not run in the first two cases nor a second time in the last.
    if (c.active_ && !c.IsDestroyed() && !c.enabled_) {
        c.enabled_ = true;
        c.OnEnable();
    }
}

bool Engine::IsAlive(uint64_t componentId) const {
    return std::any_of(components_.begin(), components_.end(),
                       [&](const auto& c) { return c->id_ == componentId && !c->IsDestroyed(); });
}

void Engine::OnComponentActiveChanged(Component& component, bool active) {
    if (active) {
        if (component.enabled_) return;
        component.enabled_ = true;
        component.OnEnable();
    } else {
        // Switched off in Awake, before it was ever enabled: nothing to undo.
        if (component.enabled_) {
            // The flag changes before the callback, so a nested deactivation from OnDisable
            // doesn't call it again.
            component.enabled_ = false;
            component.OnDisable();
        }
        // Comes after OnDisable so that routines or delayed calls started there are stopped as
        // well.
        scheduler_.StopOwner(component.id_);
    }
}

void Engine::QueueInput(std::function<void()> event) {
    input_.push_back(std::move(event));
}

void Engine::Tick(double deltaSeconds) {
    // A negative step counts as zero, so real time never runs backwards.
    if (deltaSeconds < 0) deltaSeconds = 0;
    ++frame_;
    unscaledDeltaTime_ = deltaSeconds;
    // Game time is scaled and real time is not: a 0.02 s step at a time scale of 0.5 adds 0.01 to
    // time_ and 0.02 to realTime_.
    deltaTime_ = deltaSeconds * timeScale_;
    time_ += deltaTime_;
    realTime_ += deltaSeconds;
    scheduler_.BeginFrame(frame_, deltaTime_, unscaledDeltaTime_);

    // The queue is emptied before the events run, so an event that queues another one defers it to
    // the next tick instead of growing the vector being walked.
    auto input = std::move(input_);
    input_.clear();
    for (auto& event : input) event();
    if (scenes_) scenes_->BeginFrame(frame_);

    // The size is read again on each pass, so a component added by an input event or by another's
    // Start is started in this same frame, ahead of the first Update.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->started_ && c->active_ && !c->IsDestroyed()) {
            c->started_ = true;
            c->Start();
        }
    }
    // The count is fixed here: a component added during Update sits beyond it and waits for the
    // next frame, where it gets Start first. The flags are tested just before each call because an
    // earlier Update may have deactivated or destroyed a later component.
    const size_t count = components_.size();
    for (size_t i = 0; i < count && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->started_ && c->active_ && !c->IsDestroyed()) c->Update();
    }

    scheduler_.RunRoutines();
    scheduler_.RunDelayedCalls();
    if (tweens_) tweens_->Update(static_cast<float>(deltaTime_), static_cast<float>(deltaSeconds));
    // List inertia and the caret blink follow real time, so they keep working while paused.
    if (canvas_) canvas_->Tick(static_cast<float>(deltaSeconds));
    if (http_) http_->Poll();
    if (platform_) platform_->Tick(deltaSeconds);
    scheduler_.RunEndOfFrame();
    // Last in the frame, so component pointers used by the steps above stay valid even after
    // Destroy() was called.
    DestroyPending();
}

void Engine::DestroyPending() {
    // OnDestroy may destroy further components; keep going until none is pending.
    bool any = true;
    while (any) {
        any = false;
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->destroyPending_ && !c->destroyed_) {
                any = true;
                DestroyNow(*c);
            }
        }
    }
    // Out of the list first, then freed: a destructor that asks the engine about components
    // must find a whole list of live ones.
    const auto firstDead = std::stable_partition(components_.begin(), components_.end(),
                                                 [](const auto& c) { return !c->destroyed_; });
    std::vector<std::unique_ptr<Component>> dead(std::make_move_iterator(firstDead),
                                                 std::make_move_iterator(components_.end()));
    components_.erase(firstDead, components_.end());
    dead.clear();
}

// Runs the end of a component's life without freeing it; the caller does that. OnDisable comes
// first and only if OnEnable had run. destroyed_ is set before OnDestroy so the component already
// counts as dead there and DestroyPending won't pick it again. The scheduler is cleaned
// afterwards, which also catches routines started in OnDestroy.
void Engine::DestroyNow(Component& component) {
    if (component.enabled_) {
        component.enabled_ = false;
        component.OnDisable();
    }
    component.destroyed_ = true;
    component.OnDestroy();
    scheduler_.StopOwner(component.id_);
    if (scenes_) scenes_->Forget(component.id_);
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == paused_) return;
    // Stored before the handlers run, so a handler repeating the same state returns at once.
    // Inactive components are notified too.
    paused_ = paused;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->IsDestroyed()) c->OnApplicationPause(paused);
    }
}

void Engine::Quit() {
    if (quitting_) return;
    // Set first, so the handlers run once even if one of them calls Quit again.
    quitting_ = true;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->IsDestroyed()) c->OnApplicationQuit();
    }
}

void Engine::SetScreenSize(float width, float height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

DataDir& Engine::Data() {
    if (!dataDir_) dataDir_ = std::make_unique<DataDir>(dataPath_, log_);
    return *dataDir_;
}

Prefs& Engine::GetPrefs() {
    // Going through Data() creates the data directory object first when nothing has asked for it
    // yet.
    if (!prefs_) prefs_ = std::make_unique<Prefs>(Data().PathOf("prefs.sqlite"), log_);
    return *prefs_;
}

Resources& Engine::GetResources() {
    if (!resources_) resources_ = std::make_unique<Resources>(contentPath_);
    return *resources_;
}

LocalizationTable& Engine::Localization() {
    if (!localization_) localization_ = std::make_unique<LocalizationTable>(log_);
    return *localization_;
}

Settings& Engine::GetSettings() {
    if (!settings_) {
        settings_ = std::make_unique<Settings>(
            Settings::Load(contentPath_ / "settings.json", log_, readUserSettings_));
    }
    return *settings_;
}

Http& Engine::GetHttp() {
    if (!http_) http_ = std::make_unique<Http>(log_);
    return *http_;
}

SceneManager& Engine::Scenes() {
    if (!scenes_) scenes_ = std::make_unique<SceneManager>(*this);
    return *scenes_;
}

void Engine::DontDestroyOnLoad(Component& component) {
    Scenes().DontDestroyOnLoad(component);
}

ui::Canvas& Engine::Canvas() {
    if (!canvas_) {
        canvas_ = std::make_unique<ui::Canvas>(ui::Vec2{1080, 1920});
        // Localised labels read the engine's table and follow its language.
        ui::Canvas* canvas = canvas_.get();
        // The lookups fetch the table on each call, so labels read whatever language it holds at
        // that moment.
        canvas->SetTextLookup([this](std::string_view key) { return Localization().Get(key); },
                              [this] { return Localization().Language(); });
        // Registering the handler creates the localization table along with the canvas if it
        // didn't exist.
        Localization().languageChanged.Add(canvas, 0,
                                           [canvas] { canvas->NotifyLanguageChanged(); });
    }
    return *canvas_;
}

ui::TweenManager& Engine::Tweens() {
    if (!tweens_) tweens_ = std::make_unique<ui::TweenManager>(log_);
    return *tweens_;
}

flow::EventBus& Engine::Events() {
    if (!events_) events_ = std::make_unique<flow::EventBus>();
    return *events_;
}

flow::UiFlow& Engine::Flow() {
    if (!flow_) flow_ = std::make_unique<flow::UiFlow>(Events(), log_, &Back());
    return *flow_;
}

flow::BackButton& Engine::Back() {
    if (!back_) back_ = std::make_unique<flow::BackButton>();
    return *back_;
}

platform::PlatformServices& Engine::Platform() {
    if (!platform_) {
        // Log, clock and random source are passed as references, but the services as callbacks, so
        // creating the platform doesn't by itself build settings, HTTP or a canvas; each appears
        // when first asked for.
        platform::desktop::DesktopContext context{log_,
                                                  *clock_,
                                                  random_,
                                                  [this]() -> Settings& { return GetSettings(); },
                                                  [this]() -> DataDir& { return Data(); },
                                                  [this]() -> Http& { return GetHttp(); },
                                                  [this]() -> ui::Canvas& { return Canvas(); },
                                                  [this]() -> flow::BackButton& { return Back(); }};
        platform_ = std::make_unique<platform::PlatformServices>(
            std::make_unique<platform::desktop::DesktopPlatform>(std::move(context)));
    }
    return *platform_;
}

}  // namespace engine

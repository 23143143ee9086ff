#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/Engine.h"

namespace Zalvo {

// The short class name of a type, as the singleton warnings print it ("WordSearchController").
template <typename T>
std::string TypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
    const size_t template_start = name.find('<');
    const size_t last_colon = name.rfind("::", template_start);
    return last_colon == std::string::npos ? name : name.substr(last_colon + 2);
}

// One instance per controller type. The instance lives in a slot of the current engine, so every
// engine (every test) starts without one.
template <typename T>
class SingletonComponent : public engine::Component {
  public:
    // The registered instance; otherwise the first live component of type T, which becomes the
    // instance; otherwise null with a warning.
    static T* Instance() {
        engine::Engine* engine = engine::Engine::Current();
        if (!engine) return nullptr;
        auto& slot = engine->Slot<InstanceSlot>();
        if (slot.instance && !engine->IsAlive(slot.id)) slot = {};
        if (!slot.instance) {
            if (T* found = engine->FindComponent<T>()) slot = {found, found->Id()};
        }
        if (!slot.instance) {
            engine->Log().Warning(
                "[SingletonComponent] Returning null instance for component of type " +
                TypeName<T>() + ".");
        }
        return slot.instance;
    }

    static bool Exists() {
        engine::Engine* engine = engine::Engine::Current();
        return engine != nullptr && RegisteredIn(*engine) != nullptr;
    }

    // The registered, live instance of `engine`, else null (quietly: having none is an answer).
    // For code that holds its engine, such as a screen through its context.
    static T* RegisteredIn(engine::Engine& engine) {
        if (!engine.HasSlot<InstanceSlot>()) return nullptr;
        auto& slot = engine.template Slot<InstanceSlot>();
        return slot.instance && engine.IsAlive(slot.id) ? slot.instance : nullptr;
    }

    // Registers this component; a second one logs a warning, stays alive and is not the instance.
    bool SetInstance() {
        auto& engine = GetEngine();
        auto& slot = engine.template Slot<InstanceSlot>();
        T* self = dynamic_cast<T*>(this);
        if (slot.instance && engine.IsAlive(slot.id) && slot.instance != self) {
            engine.Log().Warning("[SingletonComponent] Instance already set for type " +
                                 TypeName<T>());
            return false;
        }
        slot = {self, Id()};
        return true;
    }

  protected:
    // Subclasses that override Awake call this first.
    void Awake() override { SetInstance(); }
    void OnDestroy() override {
        auto& slot = GetEngine().template Slot<InstanceSlot>();
        if (slot.instance == dynamic_cast<T*>(this)) slot = {};
    }

  private:
    struct InstanceSlot {
        T* instance = nullptr;
        uint64_t id = 0;
    };
};

}  // namespace Zalvo

namespace WordSearch {
template <typename T>
using SingletonComponent = Zalvo::SingletonComponent<T>;
}  // namespace WordSearch

#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/Component.h"
#include "engine/Engine.h"

namespace engine {

// A weak handle to a component, or to an interface a component implements: Get() gives nullptr
// from the moment the component is destroyed (Destroy() called, even before the end of the frame).
// What ui::Ref is to elements. Make it from a component the engine holds already (after
// AddComponent, not inside the component's constructor); anything else gives an empty handle.
template <typename T>
class ComponentRef {
  public:
    ComponentRef() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): handles are made from pointers everywhere.
    ComponentRef(T* target) {
        const Component* component = nullptr;
        if constexpr (std::is_base_of_v<Component, T>) {
            component = target;
        } else {
            component = dynamic_cast<const Component*>(target);
        }
        if (component == nullptr || component->Id() == 0) return;
        target_ = target;
        id_ = component->Id();
        engine_ = &component->GetEngine();
    }

    T* Get() const { return target_ != nullptr && engine_->IsAlive(id_) ? target_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    // The component's id (0 for an empty handle).
    uint64_t Id() const { return id_; }
    void Reset() { *this = ComponentRef(); }

  private:
    T* target_ = nullptr;
    uint64_t id_ = 0;
    Engine* engine_ = nullptr;
};

}  // namespace engine

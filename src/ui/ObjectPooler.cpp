/*
 * Keeps weak references to copies made by the template and uses their active flag as the only
 * record of which are free. The pool fills on waking, a frame later or on request, and may grow
 * when a copy is asked for. Copies destroyed elsewhere are dropped before the pool is filled or
 * searched.
 */
#include "ui/ObjectPooler.h"

#include <algorithm>

#include "engine/Engine.h"

namespace Zalvo {

ObjectPooler::ObjectPooler(Template templateObject, engine::ui::Element* parent)
    : ObjectPooler(std::move(templateObject), parent, Options{}) {}

ObjectPooler::ObjectPooler(Template templateObject, engine::ui::Element* parent, Options options)
    : pooledAmount(options.pooledAmount),
      willGrow(options.willGrow),
      bAwakeSetupPool(options.bAwakeSetupPool),
      bAwakeSetupPooltimed(options.bAwakeSetupPooltimed),
      Parent(parent),
      template_(std::move(templateObject)) {}

void ObjectPooler::Awake() {
    if (!bAwakeSetupPool) return;
    if (bAwakeSetupPooltimed) {
        StartRoutine(SetupNextFrame());
    } else {
        SetupPool();
    }
}

engine::Routine ObjectPooler::SetupNextFrame() {
    co_await engine::Wait::NextFrame();
    SetupPool();
}

void ObjectPooler::SetupPool() {
    DropDestroyed();
    // A failed copy must end the loop: the size would stay below pooledAmount and the loop would
    // never finish.
    while (PoolSize() < pooledAmount)
        if (AddCopy() == nullptr) return;
}

engine::ui::Element* ObjectPooler::AddCopy() {
    engine::ui::Element* parent = Parent.Get();
    if (parent == nullptr || !template_) {
        GetEngine().Log().Warning("[ObjectPooler] " + Name() +
                                  " has no parent or template to make copies from");
        return nullptr;
    }
    engine::ui::Element* copy = template_(*parent);
    if (copy == nullptr) return nullptr;
    // Inactive means free, so a new copy can be handed out from here on.
    copy->SetActive(false);
    pool_.emplace_back(copy);
    return copy;
}

engine::ui::Element* ObjectPooler::GetPooledObject() {
    // The loop below uses each reference without a null check, which holds because the dead ones
    // are removed first.
    DropDestroyed();
    for (const auto& ref : pool_) {
        engine::ui::Element* copy = ref.Get();
        if (copy->ActiveSelf()) continue;
        if (engine::ui::Element* parent = Parent.Get();
            parent != nullptr && copy->Parent() != parent)
            copy->SetParent(parent);
        // Nothing marks the copy as taken: until the caller activates it, another call returns the
        // same one.
        return copy;
    }
    // Growth has no upper limit here; pooledAmount only sets how far SetupPool fills.
    return willGrow ? AddCopy() : nullptr;
}

int ObjectPooler::PoolSize() const {
    return static_cast<int>(std::count_if(pool_.begin(), pool_.end(),
                                          [](const auto& ref) { return ref.Get() != nullptr; }));
}

int ObjectPooler::ActiveCount() const {
    return static_cast<int>(std::count_if(pool_.begin(), pool_.end(), [](const auto& ref) {
        return ref.Get() != nullptr && ref.Get()->ActiveSelf();
    }));
}

void ObjectPooler::DropDestroyed() {
    std::erase_if(pool_, [](const auto& ref) { return ref.Get() == nullptr; });
}

void ObjectPooler::OnDestroy() {
    // The pooler owns its copies: active ones are destroyed too, even if they were moved to
    // another parent.
    for (const auto& ref : pool_)
        if (engine::ui::Element* copy = ref.Get()) copy->Destroy();
    pool_.clear();
}

}  // namespace Zalvo

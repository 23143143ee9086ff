#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Element.h"

namespace Zalvo {

// A pool of inactive copies of one template element, so effects that come and go (sparks, stars,
// tap rings) reuse elements instead of making new ones every time. A copy is free while it is
// inactive: the effect that uses it hides it when it is done.
class ObjectPooler : public engine::Component {
  public:
    // Makes one copy of the template under `parent`; the pooler hides it at once.
    using Template = std::function<engine::ui::Element*(engine::ui::Element& parent)>;

    struct Options {
        int pooledAmount = 5;
        bool willGrow = true;
        bool bAwakeSetupPool = true;        // fill the pool when the pooler is made
        bool bAwakeSetupPooltimed = false;  // ... one frame later instead of at once
    };

    ObjectPooler(Template templateObject, engine::ui::Element* parent);
    ObjectPooler(Template templateObject, engine::ui::Element* parent, Options options);

    int pooledAmount;
    bool willGrow;
    bool bAwakeSetupPool;
    bool bAwakeSetupPooltimed;
    // Where copies live and where a handed-out copy is put back.
    engine::ui::Ref<engine::ui::Element> Parent;

    // Adds copies until the pool holds pooledAmount of them.
    void SetupPool();
    // The first free copy, moved under Parent; with none free, a new one when willGrow is set
    // (left inactive like the others), else null. The caller activates it.
    engine::ui::Element* GetPooledObject();

    int PoolSize() const;
    int ActiveCount() const;
    const std::vector<engine::ui::Ref<engine::ui::Element>>& Pool() const { return pool_; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine SetupNextFrame();
    engine::ui::Element* AddCopy();
    void DropDestroyed();

    Template template_;
    std::vector<engine::ui::Ref<engine::ui::Element>> pool_;
};

}  // namespace Zalvo

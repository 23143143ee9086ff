#pragma once

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/ui/Element.h"

namespace Zalvo {

// A component that drives one element: it plays from the start each time its element becomes
// shown (a pooled copy handed out again starts afresh), does nothing while the element is hidden,
// and ends itself once the element is destroyed.
class UIEffect : public engine::Component {
  public:
    explicit UIEffect(engine::ui::Element* target) : target_(target) {}

    engine::ui::Element* Target() const { return target_.Get(); }

  protected:
    // The element has just become shown (also on the first frame when it already is).
    virtual void OnShown() {}
    // Every frame while the element is shown.
    virtual void Tick(float deltaTime) { (void)deltaTime; }
    // Game time by default; effects that run while the game is paused use real time.
    bool useRealTime = false;

    // The effect is over: the element hides and goes back to its pool, and plays afresh the next
    // time it is shown, even within this frame.
    void Hide() {
        shown_ = false;
        if (engine::ui::Element* target = target_.Get()) target->SetActive(false);
    }

    void Update() override {
        engine::ui::Element* target = target_.Get();
        if (target == nullptr) {
            Destroy();
            return;
        }
        const bool shown = target->ActiveInHierarchy();
        if (shown && !shown_) {
            shown_ = true;
            OnShown();
        }
        shown_ = shown;
        if (!shown) return;
        const auto& engine = GetEngine();
        Tick(static_cast<float>(useRealTime ? engine.UnscaledDeltaTime() : engine.DeltaTime()));
    }

  private:
    engine::ui::Ref<engine::ui::Element> target_;
    bool shown_ = false;
};

}  // namespace Zalvo

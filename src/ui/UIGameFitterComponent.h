#pragma once

#include "engine/Component.h"
#include "engine/ui/Layout.h"

namespace Zalvo {

// Lets a panel grow with its content only where there is room for it: one frame after start, on
// tall screens (19.5:9 and taller) the layout group fits its preferred height; on every other
// screen it keeps MinimumHeight (by default the height it was laid out with).
class UIGameFitterComponent : public engine::Component {
  public:
    explicit UIGameFitterComponent(engine::ui::LayoutGroup* group) : group_(group) {}

    float MinimumHeight = -1.0f;  // < 0: the group's height at start
    bool Applied() const { return applied_; }

  protected:
    void Start() override;

  private:
    engine::Routine ApplyNextFrame();

    engine::ui::Ref<engine::ui::LayoutGroup> group_;
    bool applied_ = false;
};

}  // namespace Zalvo

#include "ui/UIRandomScale.h"

#include "engine/Engine.h"

namespace Zalvo {

void UIRandomScale::Apply() {
    engine::ui::Element* target = Target();
    if (target == nullptr) return;
    // A pooled copy shown again is scaled from its own size, not from the last draw.
    if (!hasBase_) {
        base_ = target->Scale();
        hasBase_ = true;
    }
    target->SetScale(base_ * GetEngine().GetRandom().Range(Min, Max));
}

}  // namespace Zalvo

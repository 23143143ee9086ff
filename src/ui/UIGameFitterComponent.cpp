/*
 * Lets a layout group set its own height on tall canvases and holds it at a fixed minimum on
 * others.
 */
#include "ui/UIGameFitterComponent.h"

#include "content/CanvasAspectRatio.h"

namespace Zalvo {

void UIGameFitterComponent::Start() {
    // Read before the routine changes fitting; a MinimumHeight set beforehand, zero included, is
    // kept.
    if (engine::ui::LayoutGroup* group = group_.Get(); group != nullptr && MinimumHeight < 0.0f)
        MinimumHeight = group->Size().y;
    StartRoutine(ApplyNextFrame());
}

engine::Routine UIGameFitterComponent::ApplyNextFrame() {
    co_await engine::Wait::NextFrame();
    engine::ui::LayoutGroup* group = group_.Get();
    if (group == nullptr) co_return;
    using Aspect = WordSearch::CanvasAspectRatio::Aspect;
    const bool tall = WordSearch::CanvasAspectRatio::GetAspectRatio() == Aspect::Rectangle;
    group->SetFit(group->FitWidth(), tall);
    if (!tall) group->SetSize({group->Size().x, MinimumHeight});
    applied_ = true;
}

}  // namespace Zalvo

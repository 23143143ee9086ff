#include "ui/UIMover.h"

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"

namespace Zalvo {

engine::ui::Element* UIMover::FindDestination() const {
    if (engine::ui::Element* given = Destination.Get()) return given;
    engine::ui::Canvas* canvas = Target()->GetCanvas();
    return canvas != nullptr ? canvas->FindDescendant(kDefaultDestination) : nullptr;
}

void UIMover::OnShown() {
    arrived_ = false;
    moving_ = false;
    const engine::ui::Element* destination = FindDestination();
    if (destination == nullptr) {
        GetEngine().Log().Warning("[UIMover] " + Target()->Path() + " has no destination");
        return;
    }
    goal_ = destination->WorldPosition();
    left_ = TravelTime;
    if (left_ <= 0.0f) {
        Target()->SetWorldPosition(goal_);
        arrived_ = true;
        return;
    }
    velocity_ = (goal_ - Target()->WorldPosition()) * (1.0f / left_);
    moving_ = true;
}

void UIMover::Tick(float deltaTime) {
    if (!moving_) return;
    engine::ui::Element* target = Target();
    // Within a hair of the end counts as there: frame times do not sum exactly.
    if (deltaTime >= left_ - 1e-4f) {
        // The last step lands exactly, whatever the frame times summed to.
        target->SetWorldPosition(goal_);
        moving_ = false;
        arrived_ = true;
        return;
    }
    left_ -= deltaTime;
    target->SetWorldPosition(target->WorldPosition() + velocity_ * deltaTime);
}

}  // namespace Zalvo

/*
 * Moves one element in two phases: free flight, then a fading trip to a destination. OnShown
 * resets the state of both, so the same element can be shown again and again. Tick adds up
 * velocity until the random delay runs out, notes where the element is and starts the second phase
 * in that same frame.
 */
#include "ui/UI_Velocity.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Ease.h"

namespace Zalvo {

void UI_Velocity::OnShown() {
    auto& random = GetEngine().GetRandom();
    velocity_ = {random.Range(VelocityMin.x, VelocityMax.x),
                 random.Range(VelocityMin.y, VelocityMax.y)};
    // The max keeps the range in order when DelayFadeOutMax is set below DelayFadeOut.
    untilFade_ = random.Range(DelayFadeOut, std::max(DelayFadeOut, DelayFadeOutMax));
    travelling_ = false;
    travelled_ = 0.0f;
    Target()->SetAlpha(1.0f);
}

engine::ui::Element* UI_Velocity::FindDestination() {
    if (engine::ui::Element* given = Destination.Get()) return given;
    if (TagDestination.empty()) return nullptr;
    engine::ui::Canvas* canvas = Target()->GetCanvas();
    engine::ui::Element* found =
        canvas != nullptr ? canvas->FindDescendant(TagDestination) : nullptr;
    // Only a destination that is on screen: a hidden one would pull sparks to nowhere.
    return found != nullptr && found->ActiveInHierarchy() ? found : nullptr;
}

void UI_Velocity::Tick(float deltaTime) {
    engine::ui::Element* target = Target();
    if (!travelling_) {
        // Velocity changes before the position does. A frame of 1/60 s at GravityMult 1 adds 40
        // units a second downwards.
        if (UseGravity) velocity_.y += kGravity * GravityMult * deltaTime;
        target->SetWorldPosition(target->WorldPosition() + velocity_ * deltaTime);
        untilFade_ -= deltaTime;
        if (untilFade_ > 0.0f) return;
        travelling_ = true;
        travelFrom_ = target->WorldPosition();
    }
    travelled_ += deltaTime;
    // Looked up again each frame, so a moving destination is followed; if it goes away, the spark
    // stays where it is and goes on fading.
    if (engine::ui::Element* destination = FindDestination()) {
        // A travel time of zero or less jumps straight to the destination instead of dividing by
        // it.
        const float t = TraveToDestination > 0.0f ? travelled_ / TraveToDestination : 1.0f;
        const float eased = engine::ui::Evaluate(engine::ui::Ease::InQuad, std::min(t, 1.0f));
        target->SetWorldPosition(
            engine::ui::Vec2::Lerp(travelFrom_, destination->WorldPosition(), eased));
    }
    // A fixed step for each tick, not scaled by time: 0.05 takes about 20 ticks from full opacity
    // at any frame rate.
    target->SetAlpha(std::max(0.0f, target->Alpha() - AlphaReduction));
    if (target->Alpha() <= 0.0f) {
        Hide();
        target->SetAlpha(1.0f);
    }
}

}  // namespace Zalvo

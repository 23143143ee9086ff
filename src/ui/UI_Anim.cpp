/*
 * Plays one of three tweened moves, with a fade where there is a group element, around a
 * remembered resting position. Play stops its earlier tweens and sets the start position from that
 * rest, so it can be called again in mid-flight without the element drifting.
 */
#include "ui/UI_Anim.h"

#include "engine/Engine.h"

namespace Zalvo {

using engine::ui::Ease;
using engine::ui::Vec2;

void UI_Anim::Play() {
    engine::ui::Element* moving = moving_.Get();
    engine::ui::Element* group = group_.Get();
    if (moving == nullptr) return;
    auto& tweens = GetEngine().Tweens();
    move_.Kill();
    fade_.Kill();
    // Read once only: after a FallOut the element lies a screen height away, and reading again
    // would make that its resting place.
    if (!hasRest_) {
        rest_ = moving->AnchoredPosition();
        hasRest_ = true;
    }
    const float screen = GetEngine().ScreenHeight();
    switch (type) {
        case Type::DropIn:
            // Y grows downwards, so subtracting starts higher: a rest at y 300 starts at 180.
            moving->SetAnchoredPosition(rest_ - Vec2{0.0f, kDropHeight});
            move_ = tweens.Move(moving, rest_, kDropSeconds).SetEase(Ease::InQuad);
            if (group != nullptr) fade_ = tweens.Fade(group, 1.0f, kDropSeconds).From(0.0f);
            break;
        case Type::FallIn:
            moving->SetAnchoredPosition(rest_ - Vec2{0.0f, screen});
            move_ = tweens.Move(moving, rest_, kFallInSeconds).SetEase(Ease::OutBounce);
            // FallIn has no fade, so the opacity an earlier FallOut took to 0 is put back here.
            if (group != nullptr) group->SetAlpha(1.0f);
            break;
        case Type::FallOut: {
            const engine::ui::Element* from =
                centre.Get() != nullptr ? centre.Get() : moving->Parent();
            // World positions are compared because the two elements may have different parents.
            Vec2 away = from != nullptr ? moving->WorldPosition() - from->WorldPosition()
                                        : Vec2{0.0f, 1.0f};
            const float length = away.Length();
            // Scaled to length 1: (30, 40) becomes (0.6, 0.8), which on a screen 1000 high moves
            // the element by (600, 800). An element at the centre itself has no direction and
            // falls straight down.
            away = length > 0.001f ? away * (1.0f / length) : Vec2{0.0f, 1.0f};
            moving->SetAnchoredPosition(rest_);
            move_ =
                tweens.Move(moving, rest_ + away * screen, kFallOutSeconds).SetEase(Ease::InQuad);
            if (group != nullptr) fade_ = tweens.Fade(group, 0.0f, kFallOutSeconds);
            break;
        }
    }
}

void UI_Anim::OnDestroy() {
    move_.Kill();
    fade_.Kill();
}

}  // namespace Zalvo

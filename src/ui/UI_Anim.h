#pragma once

#include "engine/Component.h"
#include "engine/ui/Element.h"
#include "engine/ui/Tween.h"

namespace Zalvo {

// Entrance and exit animations of grid elements: the moving object moves, the group-opacity
// element fades.
// - DropIn: drops the last kDropHeight into place under gravity while fading in, 0.35 s;
// - FallIn: falls into place from a screen height above, 1.5 s;
// - FallOut: falls out of place away from the grid's centre, fading out, 1 s.
class UI_Anim : public engine::Component {
  public:
    enum class Type { DropIn, FallIn, FallOut };
    static constexpr float kDropSeconds = 0.35f;
    static constexpr float kDropHeight = 120.0f;
    static constexpr float kFallInSeconds = 1.5f;
    static constexpr float kFallOutSeconds = 1.0f;

    UI_Anim(engine::ui::Element* group, engine::ui::Element* moving, Type type = Type::DropIn)
        : type(type), group_(group), moving_(moving) {}

    Type type;

    // The grid's centre the fall-out leaves from (default: the moving object's parent).
    engine::ui::Ref<engine::ui::Element> centre;

    // Plays the animation of `type` from the moving object's resting place (its position when
    // the component first played).
    void Play();

  protected:
    void OnDestroy() override;

  private:
    engine::ui::Ref<engine::ui::Element> group_;
    engine::ui::Ref<engine::ui::Element> moving_;
    engine::ui::Tween move_;
    engine::ui::Tween fade_;
    bool hasRest_ = false;
    engine::ui::Vec2 rest_;
};

}  // namespace Zalvo

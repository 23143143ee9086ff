/*
 * Makes the templates that effect pools build their copies from. Each function returns a closure
 * that creates one element under the given parent, makes it deaf to input and, where the piece
 * moves by itself, attaches the components that move it. Those closures hold the engine by
 * reference, so it must outlive them.
 */
#include "ui/VFXPieces.h"

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ItemIcon.h"
#include "ui/UIRandomScale.h"
#include "ui/UIScaleImage.h"
#include "ui/UI_Velocity.h"

namespace Zalvo {

using engine::ui::Element;

namespace {
// Effects take no input: a tap goes through them to what lies beneath.
void Passive(Element& element) {
    element.SetRaycastTarget(false);
    element.SetBlocksRaycasts(false);
    element.SetAnchor({0.0f, 0.0f});
}
}  // namespace

// No mover is attached, since the star spawner moves the star with tweens; that is why the engine
// goes unused.
ObjectPooler::Template VFXPieces::Star(engine::Engine&) {
    return [](Element& parent) -> Element* {
        engine::ui::Image* star = ItemIcon::Create(parent, "FlyingStar", "topscore", kStarSize);
        star->SetColorRole("flyingStar");
        Passive(*star);
        return star;
    };
}

ObjectPooler::Template VFXPieces::Spark(engine::Engine& engine, std::string item,
                                        std::string destination) {
    // The two strings are captured by value because the closure outlives this call.
    return [&engine, item, destination](Element& parent) -> Element* {
        engine::ui::Image* spark = ItemIcon::Create(parent, "Spark", item, kSparkSize);
        Passive(*spark);
        auto* flight = engine.AddComponent<UI_Velocity>("UI_Velocity", spark);
        flight->TagDestination = destination;
        // The default launch speed is at most 1300 upwards against a gravity of 2400, so a spark
        // reaches its top within about 0.54 s. The earliest delay of 0.6 s thus turns it toward
        // the destination only once it is falling.
        flight->DelayFadeOut = 0.6f;
        flight->DelayFadeOutMax = 0.9f;
        engine.AddComponent<UIRandomScale>("UIRandomScale", spark);
        return spark;
    };
}

ObjectPooler::Template VFXPieces::Plus(engine::Engine& engine) {
    return [&engine](Element& parent) -> Element* {
        auto* plus = parent.Create<engine::ui::Text>("Plus", "+");
        plus->SetSizeDelta({kSparkSize, kSparkSize});
        plus->SetFontRole("rewardEffect");
        plus->SetColorRole("accent");
        Passive(*plus);
        auto* flight = engine.AddComponent<UI_Velocity>("UI_Velocity", plus);
        // Without gravity the speed stays constant: 260 to 420 units a second for 0.4 to 0.7 s
        // lifts the sign by 104 to 294 units before it fades.
        flight->UseGravity = false;
        flight->VelocityMin = {-120.0f, -420.0f};
        flight->VelocityMax = {120.0f, -260.0f};
        // The default tag names a destination, so it must be cleared for the sign to fade in
        // place.
        flight->TagDestination.clear();
        flight->DelayFadeOut = 0.4f;
        flight->DelayFadeOutMax = 0.7f;
        return plus;
    };
}

ObjectPooler::Template VFXPieces::TapRing(engine::Engine& engine) {
    return [&engine](Element& parent) -> Element* {
        auto* ring = parent.Create<engine::ui::Image>("TapRing");
        ring->SetSizeDelta({kRingSize, kRingSize});
        // Rounded ends on a square make a circle. The fill is fully transparent, so only the
        // border shows.
        ring->SetCapsule(true);
        ring->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        ring->SetBorder(8.0f, {1.0f, 1.0f, 1.0f, 1.0f});
        ring->SetBorderColorRole("loadingRing");
        Passive(*ring);
        auto* grow = engine.AddComponent<UIScaleImage>("UIScaleImage", ring);
        // The ring grows from 24 to 120 units across while its opacity falls from 0.9 to 0.
        grow->startscale = 0.2f;
        grow->endscale = 1.0f;
        grow->speed = 7.0f;
        grow->start_alpha = 0.9f;
        grow->end_alpha = 0.0f;
        return ring;
    };
}

}  // namespace Zalvo

/*
 * Builds one step of the event board from two containers stacked in the same area, one for the
 * open face and one for the done face, and shows one of them at a time. The constructor fills both
 * according to the Face value, then calls SetClaimed, which toggles their visibility. No separate
 * flag is kept: IsClaimed reads the state back from the done container.
 */
#include "game/screens/UIEventElement.h"

#include "engine/ui/Text.h"

namespace Lexmill {

namespace {

engine::ui::Image* Layer(engine::ui::Element& parent, const char* name, const char* picture,
                         float inset) {
    auto* image = parent.Create<engine::ui::Image>(name);
    image->SetPicture(picture);
    image->SetPreserveAspect(true);
    image->Stretch(inset, inset, inset, inset);
    image->SetRaycastTarget(false);
    return image;
}

// The chest a step pays, as the reward panel will show it: box steps pay the diamond chest, gem
// steps the normal one.
const char* ChestPicture(UIEventElement::Face face) {
    return face == UIEventElement::Face::Box ? "ui/ChestDiamond" : "ui/ChestNormal";
}

}  // namespace

UIEventElement::UIEventElement(int index, Face face)
    : Image("Step" + std::to_string(index)), index_(index), face_(face) {
    SetRaycastTarget(false);
    // Alpha 0 keeps the element's own image invisible, so just the layers inside the containers
    // are seen.
    SetColor(engine::ui::Color{0, 0, 0, 0});

    auto* open = Create<engine::ui::Element>("Unclaimed");
    open->Stretch();
    open->SetRaycastTarget(false);
    _unclaimedContainer = open;
    auto* done = Create<engine::ui::Element>("Claimed");
    done->Stretch();
    done->SetRaycastTarget(false);
    _claimedContainer = done;

    if (face == Face::Normal) {
        Layer(*open, "Open", "ui/StepOpen", 6.0f);
        // The index counts from zero, the label from one: step 0 is named "Step0" but shows "1".
        auto* number = open->Create<engine::ui::Text>("Number", std::to_string(index + 1));
        number->Stretch();
        number->SetFontRole("stepNumber");
        number->SetColorRole("stepNumber");
        number->SetRaycastTarget(false);
        Layer(*done, "Done", "ui/StepDone", 6.0f);
    } else {
        // A chest step keeps its chest in sight once done, with the tick over its corner.
        Layer(*open, "Chest", ChestPicture(face), 0.0f);
        Layer(*done, "Chest", ChestPicture(face), 0.0f)->SetAlpha(0.45f);
        auto* tick = done->Create<engine::ui::Image>("Done");
        tick->SetPicture("ui/StepDone");
        // The anchors span the quarter from the centre to the far corner, and the zero size delta
        // adds nothing to it: on a 100 by 100 step the tick covers 50 to 100 both ways.
        tick->SetAnchors({0.5f, 0.5f}, {1.0f, 1.0f});
        tick->SetPivot({0.5f, 0.5f});
        tick->SetAnchoredPosition({0.0f, 0.0f});
        tick->SetSizeDelta({0.0f, 0.0f});
        tick->SetRaycastTarget(false);
    }
    SetClaimed(false);
}

void UIEventElement::SetClaimed(bool claimed) {
    if (auto* open = _unclaimedContainer.Get()) open->SetActive(!claimed);
    if (auto* done = _claimedContainer.Get()) done->SetActive(claimed);
}

bool UIEventElement::IsClaimed() const {
    // A container that no longer exists counts as not claimed.
    const auto* done = _claimedContainer.Get();
    return done != nullptr && done->ActiveSelf();
}

}  // namespace Lexmill

/*
 * A press turns into hints and a floating "+". ResetObject arms the button: the ring shows, the
 * label takes the current amount and presses are accepted. OnClick then swaps the looks, starts
 * the effect, books the hints with UserController and disarms the button, so a further press
 * grants nothing until ResetObject runs again.
 */
#include "game/screens/HintRewardButton.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Tween.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/UserController.h"
#include "ui/ScreenContext.h"

namespace Lexmill {

HintRewardButton::HintRewardButton(Zalvo::ScreenContext& context)
    : Element("HintRewardButton"), context_(context.Share()) {
    button = Create<engine::ui::Button>("Button");
    button->Stretch();
    button->SetCapsule(true);
    button->SetColorRole("adButton");
    button->onClick.Add([this] { OnClick(); });

    // The two looks sit under the label: a soft ring before the press, a full face after.
    auto* inactive = button->Create<engine::ui::Image>("Inactive");
    inactive->Stretch(8.0f, 8.0f, 8.0f, 8.0f);
    inactive->SetCapsule(true);
    inactive->SetColorRole("rewardRing");
    inactive->SetRaycastTarget(false);
    inactiveContainer = inactive;
    auto* active = button->Create<engine::ui::Image>("Active");
    active->Stretch();
    active->SetCapsule(true);
    active->SetColorRole("foundInk");
    active->SetRaycastTarget(false);
    activateContainer = active;

    amountLabel_ = button->Create<engine::ui::LocalizedText>("Amount");
    amountText = amountLabel_;
    amountText->Stretch();
    amountText->SetFontRole("rewardAmount");
    amountText->SetColorRole("buttonText");
    amountText->SetRaycastTarget(false);
    // Comes last because ResetObject uses the containers, the label and the button made above.
    ResetObject();
}

int HintRewardButton::amount() const {
    return overrideAmount > 0 ? overrideAmount : FirebaseRemoteSettings::Complete_HintRward();
}

void HintRewardButton::ResetObject() {
    inactiveContainer->SetActive(true);
    activateContainer->SetActive(false);
    // The label is written here only, so a change of overrideAmount after a reset needs another
    // ResetObject to show. OnClick asks amount() afresh.
    amountLabel_->SetCount("Count.Hints", amount());
    button->SetInteractable(true);
}

void HintRewardButton::OnClick() {
    // One use until the next reset, whatever calls it.
    if (!button->Interactable()) return;
    // Read once, so the "+" shown and the hints booked are the same number even if the remote
    // value changes later.
    const int granted = amount();
    activateContainer->SetActive(true);
    inactiveContainer->SetActive(false);
    PlayEffect(granted);
    Zalvo::UserController::AddItemAmount(granted, 0, kHints);
    button->SetInteractable(false);
}

void HintRewardButton::PlayEffect(int granted) {
    engine::ui::Text* effect = effect_.Get();
    // Made on the first press and reused after; a label that has since been destroyed reads as
    // null here and is made again.
    if (effect == nullptr) {
        effect = Create<engine::ui::Text>("PlusEffect");
        effect->SetFontRole("rewardEffect");
        effect->SetColorRole("ink");
        effect->SetRaycastTarget(false);
        effect->SetAnchor({0.5f, 0.0f});
        effect->SetPivot({0.5f, 1.0f});
        effect->SetSizeDelta({400.0f, 90.0f});
        effect_ = effect;
    }
    auto& tweens = context_->Tweens();
    // A reset and a second press can come within the 0.6 seconds of the last effect. Its tweens
    // have to end first, or they would go on moving and fading the label restarted below.
    tweens.KillTarget(effect);
    effect->SetText("+" + std::to_string(granted));
    effect->SetActive(true);
    effect->SetAlpha(1.0f);
    effect->SetAnchoredPosition(0.0f, 0.0f);
    // Negative y is up: the label rises 120 units from the button's top edge while it fades over
    // the same time.
    tweens.MoveY(effect, -kEffectRise, kEffectSeconds);
    // The callback holds a Ref, not the raw pointer, because the label may be gone when the fade
    // ends.
    engine::ui::Ref<engine::ui::Text> handle(effect);
    tweens.Fade(effect, 0.0f, kEffectSeconds).OnComplete([handle] {
        if (auto* shown = handle.Get()) shown->SetActive(false);
    });
}

}  // namespace Lexmill

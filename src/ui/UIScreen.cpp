/*
 * Shows and hides one element subtree through the opacity and input flags of its group element,
 * and takes down what the screen owns when it is destroyed. SetActive stops a running fade, then
 * either starts FadeIn and raises OnShow, or blanks the group and raises OnHide. Initialize has to
 * run first: without a group, SetActive only records the flag and stops the fade.
 */
#include "ui/UIScreen.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Sounds.h"
#include "engine/net/Http.h"
#include "engine/ui/Tween.h"
#include "profile/TimeController.h"

namespace Zalvo {

UIScreen::UIScreen(std::string screenId, engine::ui::Element* root)
    : id(std::move(screenId)), root_(root) {}

void UIScreen::Initialize() {
    fadeGroup = root_;
}

void UIScreen::StopFade() {
    if (fade_ != 0) StopRoutine(fade_);
    fade_ = 0;
}

void UIScreen::SetActive(bool bActive) {
    ActiveScreen = bActive;
    StopFade();
    engine::ui::Element* group = fadeGroup.Get();
    if (group == nullptr) return;

    if (!bSupressSounds) {
        // The hide that the screen controller does at its start uses up the silent call, so the
        // next show is heard.
        if (soundcount > 0)
            engine::Sounds::Get().PlaySoundAction(bActive ? kPopupOpenSound : kPopupCloseSound);
        ++soundcount;
    }

    if (bActive) {
        if (UseFadeIn) {
            group->SetAlpha(0.0f);
            fade_ = StartRoutine(FadeIn());
        } else {
            group->SetAlpha(defaultAlpha);
        }
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
        for (auto& raise : OnShow)
            if (raise) raise();
    } else {
        LastClosed = TimeController::NowTicks();
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
        OnHiding();
        for (auto& raise : OnHide)
            if (raise) raise();
    }
}

engine::Routine UIScreen::FadeIn() {
    float elapsed = 0.0f;
    while (true) {
        co_await engine::Wait::NextFrame();
        // A hide in between leaves the opacity where the hide put it.
        if (!ActiveScreen) break;
        engine::ui::Element* group = fadeGroup.Get();
        if (group == nullptr) break;
        elapsed += static_cast<float>(GetEngine().DeltaTime());
        if (elapsed >= kFadeSeconds) {
            group->SetAlpha(defaultAlpha);
            break;
        }
        // At 0.1 s of the 0.25 s the opacity is 0.4 of defaultAlpha.
        group->SetAlpha(defaultAlpha * (elapsed / kFadeSeconds));
    }
    fade_ = 0;
}

bool UIScreen::IsActive() const {
    // A screen that fades in still counts as inactive right after SetActive(true), because its
    // opacity starts at 0; ActiveScreen is already true then.
    return Alpha() > 0.0f;
}

float UIScreen::Alpha() const {
    const engine::ui::Element* group = fadeGroup.Get();
    return group != nullptr ? group->Alpha() : 0.0f;
}

void UIScreen::Alpha(float alpha) {
    if (engine::ui::Element* group = fadeGroup.Get()) group->SetAlpha(alpha);
}

void UIScreen::HideSelf() {
    // Only notifies: the opacity stays as it is unless a subscriber hides the screen.
    OnHideSelf.Invoke();
}

void UIScreen::EscapePressed() {
    if (IsPopup && bClosePopupOnEsc) HideSelf();
    OnEscKey.Invoke();
}

void UIScreen::OnShowing(const std::any& /*data*/) {}

void UIScreen::OnHiding() {}

void UIScreen::OnDestroy() {
    // The screen's parts go with it: its components, then its subtree (their tweens end with
    // their elements).
    auto& engine = GetEngine();
    // Subscriptions and requests end first, so neither calls into parts that are already
    // destroyed.
    kept_.clear();
    for (const uint64_t request : requests_) engine.GetHttp().Abort(request);
    requests_.clear();
    // Owned components are kept by id, so one that is already gone is simply not found.
    for (auto& component : engine.FindComponents<engine::Component>())
        if (std::find(owned_.begin(), owned_.end(), component->Id()) != owned_.end())
            component->Destroy();
    owned_.clear();
    if (engine::ui::Element* root = root_.Get()) {
        engine.Tweens().KillTarget(root);
        root->Destroy();
    }
    for (auto& object : worldObjects)
        if (engine::ui::Element* element = object.Get()) element->Destroy();
}

}  // namespace Zalvo

/*
 * Reads a named profile timer at a fixed interval, writes its remaining time to the label and
 * turns its state changes into events. Update paces Refresh, which keeps bTriggered,
 * bTriggeredNotFound and bFirstRun so that an event fires on a change of state and not at every
 * refresh.
 */
#include "ui/TimerDisplayComponent.h"

#include <utility>

#include "engine/Engine.h"
#include "profile/TimeController.h"
#include "profile/User.h"
#include "profile/UserController.h"

namespace Zalvo {

TimerDisplayComponent::TimerDisplayComponent(engine::ui::Text* text, TimerDisplaySettings settings)
    : TimerDisplaySettings(std::move(settings)), text_(text) {}

bool TimerDisplayComponent::bShow() const {
    const auto* label = text_.Get();
    return label != nullptr && label->Alpha() > 0.f;
}

void TimerDisplayComponent::SetShow(bool show) {
    if (auto* label = text_.Get()) label->SetAlpha(show ? 1.f : 0.f);
}

void TimerDisplayComponent::SetHidden(bool bHide) {
    if (bHide == Hidden) return;
    Hidden = bHide;
    SetShow(!Hidden);
}

std::string TimerDisplayComponent::GetDisplayString(double time) const {
    return TimeController::GetTimeDisplay(time, FullFormat);
}

void TimerDisplayComponent::Start() {
    SetShow(!Hidden);
}

void TimerDisplayComponent::Update() {
    _timeCounter -= static_cast<float>(GetEngine().DeltaTime());
    if (_timeCounter > 0.f) return;
    // The counter starts at 0, so the first Update refreshes at once; a long frame still gives a
    // single refresh.
    _timeCounter = kRefreshSeconds;
    Refresh();
}

void TimerDisplayComponent::Refresh() {
    const User* user = UserController::GetUser(UserID);
    if (user == nullptr) return;
    // Logs the missing-timer warning itself when the timer has no duration.
    const double remaining = user->GetTimerTimeRemaining(TimerID);

    if (remaining == User::kMissingTimer) {
        if (!bTriggeredNotFound) {
            bTriggeredNotFound = true;
            TimerNotFound.Invoke();
        }
        return;
    }
    bTriggeredNotFound = false;

    if (auto* label = text_.Get()) label->SetText(GetDisplayString(remaining));
    // Exactly 0 left still counts as running.
    const bool ended = remaining < 0;
    if (HideOnEnd && Hidden != ended) {
        Hidden = ended;
        SetShow(!Hidden);
    }

    // A timer found already over fires CompleteEvent; started again, it fires TimerInProgress
    // because bTriggered is still set. A timer first seen running does so because bFirstRun is
    // false.
    if (ended) {
        if (!bTriggered) {
            bTriggered = true;
            CompleteEvent.Invoke();
            bFirstRun = true;
        }
    } else if (bTriggered || !bFirstRun) {
        bTriggered = false;
        TimerInProgress.Invoke();
        bFirstRun = true;
    }
}

}  // namespace Zalvo

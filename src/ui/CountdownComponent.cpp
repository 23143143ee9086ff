#include "ui/CountdownComponent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/Engine.h"
#include "online/RemoteConfigService.h"

namespace Zalvo {

CountdownComponent::CountdownComponent(CountdownSettings settings)
    : CountdownSettings(std::move(settings)) {}

void CountdownComponent::Awake() {
    auto& service = RemoteConfigService::Of(GetEngine());
    service.FetchCompleted.Remove(this, &CountdownComponent::HandleRemoteSettings);
    service.FetchCompleted.Add(this, &CountdownComponent::HandleRemoteSettings);
    // The remote values arrive once per run, usually before this countdown exists: take them now
    // rather than waiting for a report that will not come again.
    ApplyRemoteTime();
}

void CountdownComponent::OnDestroy() {
    if (auto* service = RemoteConfigService::Find(GetEngine()))
        service->FetchCompleted.Remove(this, &CountdownComponent::HandleRemoteSettings);
}

void CountdownComponent::HandleRemoteSettings(bool /*wasUpdatedFromServer*/,
                                              bool /*settingsChanged*/, int /*serverResponse*/) {
    ApplyRemoteTime();
}

void CountdownComponent::ApplyRemoteTime() {
    if (Time_Remote == "none") return;
    auto* service = RemoteConfigService::Find(GetEngine());
    if (service == nullptr) return;
    const float remote = service->GetFloat(Time_Remote, Time);
    if (!(remote >= 0.f)) {
        GetEngine().Log().Warning("[CountdownComponent] remote " + Time_Remote +
                                  " is negative; keeping " + std::to_string(Time));
        return;
    }
    Time = remote;
}

void CountdownComponent::OnEnable() {
    if (bAutoStart) StartCountdown();
}

void CountdownComponent::StartCountdown() {
    floatTimeStart = GetEngine().Time();
    hasFinished = false;
    bEnabled = true;
}

void CountdownComponent::StopCountdown() {
    bEnabled = false;
}

void CountdownComponent::Fillimage(float value) {
    if (auto* image = FillImg.Get()) image->SetFillAmount(std::clamp(value, 0.f, 1.f));
}

void CountdownComponent::Update() {
    if (!bEnabled || hasFinished) return;
    const double elapsed = GetEngine().Time() - floatTimeStart;
    if (auto* label = Text.Get()) {
        // Halves go to the even neighbour; -0.4 shows as 0, not -0. Written from the double
        // itself: a remote length may be far beyond what any integer type holds.
        const double shown = std::nearbyint(static_cast<double>(Time) - elapsed) + 0.0;
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.0f", shown);
        label->SetText(buffer);
    }
    if (FillImg) {
        // A countdown of no length is over from the start.
        const double progress = Time > 0.f ? elapsed / Time : 1.0;
        const double fill = bFillForward ? progress : 1.0 - progress;
        Fillimage(static_cast<float>(std::clamp(fill, 0.0, 1.0)));
    }
    if (elapsed > Time) {
        hasFinished = true;
        // A handler may add or remove end events, or stop or destroy the countdown.
        EndEvents.Invoke();
        // An end event that stopped or destroyed the countdown wins over the loop.
        if (bLoop && hasFinished && bEnabled && !IsDestroyed()) StartCountdown();
    }
}

}  // namespace Zalvo

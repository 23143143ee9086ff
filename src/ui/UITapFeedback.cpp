/*
 * Counts taps on the canvas, answers each counted one with an effect and keeps the running total
 * in the preferences. While the component is enabled, a canvas subscription passes every press to
 * OnTap, which marks the count dirty. Write stores it once the write interval has passed, called
 * either by OnTap itself or by Update for taps still waiting. Pause, quit and destruction call
 * Write without looking at the interval.
 */
#include "ui/UITapFeedback.h"

#include "engine/Engine.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "profile/UserController.h"

namespace Zalvo {

// The ids are kept beside the pointers so that IsAlive can tell a destroyed spawner before its
// pointer is used.
UITapFeedback::UITapFeedback(ObjectSpawner* tapEffects, ObjectSpawner* coinEffects)
    : taps_(tapEffects),
      coins_(coinEffects),
      tapsId_(tapEffects != nullptr ? tapEffects->Id() : 0),
      coinsId_(coinEffects != nullptr ? coinEffects->Id() : 0) {}

void UITapFeedback::Awake() {
    clicks_ = GetEngine().GetPrefs().GetInt64(kClicksPref, 0);
    DrawCoinSpacing();
}

void UITapFeedback::DrawCoinSpacing() {
    // With a draw of 10, nine counted taps show the tap effect and the tenth shows coins.
    untilCoins_ = GetEngine().GetRandom().Range(kCoinEveryMin, kCoinEveryMax + 1);
}

void UITapFeedback::OnEnable() {
    listening_ = GetEngine().Canvas().onAnyPointerDown.Subscribe(
        [this](const engine::ui::PointerEvent& event) { OnTap(event.position); });
}

void UITapFeedback::OnDisable() {
    listening_.Release();
}

void UITapFeedback::OnTap(engine::ui::Vec2 point) {
    const double now = GetEngine().RealTime();
    // A negative lastTap_ means no tap yet. A refused tap leaves lastTap_ alone: with a delay of
    // 0.1, taps at 0, 0.06 and 0.12 s count the first and the third.
    if (lastTap_ >= 0.0 && now - lastTap_ < delay) return;
    lastTap_ = now;
    ++clicks_;
    dirty_ = true;
    // The spacing is drawn again even when the coin spawner is gone; that tap then shows nothing.
    if (--untilCoins_ <= 0) {
        DrawCoinSpacing();
        if (coins_ != nullptr && GetEngine().IsAlive(coinsId_)) coins_->SpawnBurstAt(point);
    } else if (taps_ != nullptr && GetEngine().IsAlive(tapsId_)) {
        taps_->SpawnBurstAt(point);
    }
    // The first tap after a quiet second is written at once; the rest wait for Update.
    if (lastWrite_ < 0.0 || now - lastWrite_ >= kWriteSeconds) Write();
}

void UITapFeedback::Update() {
    if (dirty_ && GetEngine().RealTime() - lastWrite_ >= kWriteSeconds) Write();
}

void UITapFeedback::Write() {
    // Set before the checks, so a refused save is also tried again only after the interval, with
    // dirty_ still set.
    lastWrite_ = GetEngine().RealTime();
    if (!dirty_) return;
    // After a reset of everything nothing is written again in this run.
    if (!UserController::CanSave()) return;
    dirty_ = false;
    engine::Prefs& prefs = GetEngine().GetPrefs();
    prefs.SetInt64(kClicksPref, clicks_);
    prefs.Save();
}

void UITapFeedback::OnApplicationPause(bool paused) {
    if (paused) Write();
}

void UITapFeedback::OnApplicationQuit() {
    Write();
}

void UITapFeedback::OnDestroy() {
    listening_.Release();
    Write();
}

}  // namespace Zalvo

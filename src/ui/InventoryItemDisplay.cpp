/*
 * Polls one amount every frame once activated and moves the shown number towards it. Start
 * activates the display at once or after Delay; from then on Update compares the amount with
 * target_, snaps to the first difference and counts to later ones. StartCount fixes distance and
 * length, Step advances a float sum and writes the label through Render, and Pulse shakes
 * tweenParent alongside. target_ is where the number is heading, displayed_ what has been reached.
 */
#include "ui/InventoryItemDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>

#include "engine/Engine.h"
#include "engine/storage/LocalizationTable.h"
#include "profile/UserController.h"

namespace Zalvo {

namespace {

constexpr float kShortCount = 0.25f;  // length of a count by 1 or 2
constexpr float kRefireDelay = 1.f;
constexpr float kPunch = 0.5f;
constexpr float kPunchLength = 1.f;
constexpr int kPunchVibrato = 10;

}  // namespace

InventoryItemDisplay::InventoryItemDisplay(engine::ui::Text* label) : label_(label) {}

void InventoryItemDisplay::Start() {
    if (Delay > 0) {
        Invoke(Delay, [this] { Activate(); });
    } else {
        Activate();
    }
}

void InventoryItemDisplay::Activate() {
    active_ = true;
    if (auto* label = label_.Get()) label->SetActive(!Hidden);
    if (auto* parent = tweenParent.Get()) {
        initialScale_ = parent->Scale();
        hasInitialScale_ = true;
    }
    language_ = GetEngine().Localization().Language();
    Render();
}

int InventoryItemDisplay::CurrentValue() const {
    int value = bExternalValueSet ? ExternalValue
                : GetScore        ? UserController::GetScoreAmount(userID, InventoryID)
                                  : UserController::GetItemAmount(userID, InventoryID);
    return value < 0 ? 0 : value;
}

void InventoryItemDisplay::Update() {
    if (!active_) return;
    const float frameTime = static_cast<float>(GetEngine().DeltaTime());

    // Without a text key the label is a bare number and does not depend on the language.
    if (!PreLocalizationID.empty() || !PostLocalizationID.empty()) {
        const std::string& language = GetEngine().Localization().Language();
        if (language != language_) {
            language_ = language;
            Render();
        }
    }

    const int value = CurrentValue();
    if (value != target_) {
        // Taken before target_ is overwritten, and from the old target rather than the shown
        // number: 10 to 12 gives 2, a short count, even while the label still shows 4.
        const int diff = std::abs(std::abs(target_) - value);
        target_ = value;
        // A change inside the refire delay is not reported later. Handlers run with target_
        // already new and displayed_ still old.
        if (!ValueChangedEvents.Empty() && refireDelay_ <= 0) {
            ValueChangedEvents.Invoke();
            refireDelay_ = kRefireDelay;
        }
        if (firstChange_) {
            // The first amount seen is where the display starts, not a change to celebrate.
            firstChange_ = false;
            counting_ = false;
            displayed_ = target_;
            Render();
        } else {
            StartCount(diff);
        }
    }
    if (refireDelay_ > 0) refireDelay_ -= frameTime;
    if (counting_) Step(frameTime);
}

void InventoryItemDisplay::StartCount(int diff) {
    length_ = diff < 3 ? kShortCount : duration;
    // A restart in mid-count goes on from the number now shown. From 10 to 110 in 2.5 s, step_ is
    // 100 and a frame of 0.025 s adds 1.
    step_ = static_cast<float>(target_ - displayed_);
    sum_ = static_cast<float>(displayed_);
    counting_ = true;
    Pulse();
}

void InventoryItemDisplay::Step(float frameTime) {
    sum_ += length_ > 0 ? step_ * (frameTime / length_) : step_;
    // Held at the target in float before it becomes an int: near the top of the range the sum
    // passes what an int holds (a long frame overshoots, and float rounds the largest amounts
    // up), and converting such a float is undefined.
    const float target = static_cast<float>(target_);
    const bool arrived = step_ >= 0 ? sum_ >= target : sum_ <= target;
    // The cast cuts the fraction, so a downward count ends a little early: from 10 to 7, a sum of
    // 7.9 already shows 7 and completes.
    const int next = arrived ? target_ : static_cast<int>(sum_);
    displayed_ = std::max(next, 0);
    Render();
    if (displayed_ == target_) {
        counting_ = false;
        CompleteEvents.Invoke();
    }
}

void InventoryItemDisplay::Pulse() {
    auto* parent = tweenParent.Get();
    if (!parent) return;
    if (!hasInitialScale_) {
        initialScale_ = parent->Scale();
        hasInitialScale_ = true;
    }
    auto& tweens = GetEngine().Tweens();
    // An earlier pulse would otherwise go on writing the scale alongside the new one.
    tweens.KillTarget(parent);
    parent->SetScale(initialScale_);
    // A punch: a shake around the initial scale that dies away and ends exactly on it.
    auto progress = std::make_shared<float>(0.f);
    const engine::ui::Vec2 base = initialScale_;
    engine::ui::Ref<engine::ui::Element> target(parent);
    pulse_ = tweens
                 .To([progress] { return *progress; },
                     [progress, target, base](float t) {
                         *progress = t;
                         auto* element = target.Get();
                         if (!element) return;
                         const float wave = std::sin(t * std::numbers::pi_v<float> * kPunchVibrato);
                         // At t = 0.05 the wave is at its peak of 1 and the offset is 0.5 * 0.95 =
                         // 0.475.
                         const float offset = kPunch * (1.f - t) * wave;
                         element->SetScale({base.x + offset, base.y + offset});
                     },
                     1.f, kPunchLength)
                 .SetEase(engine::ui::Ease::Linear)
                 .SetTarget(parent);
}

std::string InventoryItemDisplay::TextFor(int value) const {
    // Only the text is clamped, not the count. The upper bound is raised to MinValue when it lies
    // below, since std::clamp is undefined for reversed bounds: with 5 and 0 the text shows 5.
    if (bClampValue) value = std::clamp(value, MinValue, std::max(MinValue, MaxValue));
    auto& table = GetEngine().Localization();
    std::string text;
    if (!PreLocalizationID.empty()) text += table.Get(PreLocalizationID) + " ";
    text += std::to_string(value);
    if (!PostLocalizationID.empty()) text += " " + table.Get(PostLocalizationID);
    return text;
}

void InventoryItemDisplay::Render() {
    if (auto* label = label_.Get()) label->SetText(TextFor(displayed_));
}

void InventoryItemDisplay::OnDestroy() {
    pulse_.Kill();
}

}  // namespace Zalvo

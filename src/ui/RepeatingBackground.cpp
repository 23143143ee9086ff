/*
 * Scrolls a strip by moving its pivot and anchors together, and builds the lettered strip itself.
 * Start records the initial pivot and subscribes to the pause; a pause change tweens speed_, which
 * Update multiplies into each frame's advance of phase_. CreatePattern lays out the letters and
 * attaches the component to them.
 */
#include "ui/RepeatingBackground.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "profile/BackgroundGlobal.h"

namespace Zalvo {

using engine::ui::Element;
using engine::ui::Vec2;

void RepeatingBackground::Start() {
    if (Element* strip = strip_.Get()) start_ = strip->Pivot().x;
    paused_ = Lexmill::BackgroundGlobal::BackgroundPaused().Subscribe(
        [this](bool paused) { SetPaused(paused); });
}

void RepeatingBackground::SetPaused(bool paused) {
    // Killed before the comparison, so a resume during a pause never leaves two tweens writing
    // speed_.
    easing_.Kill();
    const float to = paused ? 0.0f : 1.0f;
    if (speed_ == to) return;
    easing_ = GetEngine()
                  .Tweens()
                  .To([this] { return speed_; }, [this](float v) { speed_ = v; }, to,
                      paused ? kPauseSeconds : kResumeSeconds)
                  .SetEase(paused ? engine::ui::Ease::OutQuad : engine::ui::Ease::InOutQuad);
}

void RepeatingBackground::Update() {
    Element* strip = strip_.Get();
    // At speed 0 phase_ is kept, so the drift resumes where it stopped; the ScrollTime test also
    // guards the division below.
    if (strip == nullptr || ScrollTime <= 0.0f || speed_ <= 0.0f) return;
    // One leg lasts ScrollTime at full speed: with 30 s and a start of 0, phase_ is 1.5 after 45
    // s, so t and x are 0.5 on the way back.
    phase_ =
        std::fmod(phase_ + static_cast<float>(GetEngine().DeltaTime()) * speed_ / ScrollTime, 2.0f);
    const float t = phase_ < 1.0f ? phase_ : 2.0f - phase_;
    const float x = start_ + (1.0f - start_) * t;
    strip->SetPivot({x, strip->Pivot().y});
    // With pivot and anchor at the same x, left edges meet at 0 and right edges at 1, so a strip
    // at least as wide as its parent leaves no gap between.
    strip->SetAnchors({x, strip->AnchorMin().y}, {x, strip->AnchorMax().y});
}

void RepeatingBackground::OnDestroy() {
    // The tween's callbacks hold this component's pointer, so it must stop before the component
    // goes.
    easing_.Kill();
    paused_.Release();
}

RepeatingBackground* RepeatingBackground::CreatePattern(engine::Engine& engine, Element& parent,
                                                        int index) {
    auto* strip = parent.Create<Element>("RepeatingBackground");
    strip->SetSiblingIndex(index);
    strip->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    strip->SetPivot({0.0f, 0.5f});
    strip->SetSizeDelta({kStripWidth, 0.0f});
    strip->SetRaycastTarget(false);
    strip->SetBlocksRaycasts(false);
    // Faint enough to stay a texture: the panels and labels above it keep their contrast.
    strip->SetAlpha(0.07f);
    constexpr float kStep = 180.0f;
    constexpr int kColumns = static_cast<int>(kStripWidth / kStep);
    constexpr int kRows = 12;
    const std::string letters = "WORDSEARCHLXMTKQVYZBFGJIPNU";
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // A fixed scatter (no draw from the game's random source), the same on every run.
            const unsigned hash =
                static_cast<unsigned>(row * 7919 + column * 104729 + 17) * 2654435761u;
            auto* letter = strip->Create<engine::ui::Text>(
                "Letter", std::string(1, letters[hash % letters.size()]));
            letter->SetAnchor({0.0f, 0.0f});
            // Odd rows move half a step: column 0 is placed at 90 in even rows and at 180 in odd
            // ones.
            const float shift = row % 2 == 0 ? 0.0f : kStep * 0.5f;
            letter->SetAnchoredPosition(
                {column * kStep + shift + kStep * 0.5f, row * kStep + kStep * 0.5f});
            letter->SetSizeDelta({kStep, kStep});
            letter->SetFont("bold");
            letter->SetFontSize(hash % 3 == 0 ? 96.0f : 72.0f);
            letter->SetColorRole("ink");
            // Remainders 0 to 30 become -15 to 15; the cast to int comes first because unsigned
            // subtraction would wrap below zero.
            letter->SetRotation(static_cast<float>(static_cast<int>((hash >> 8) % 31) - 15));
            letter->SetRaycastTarget(false);
        }
    }
    auto* scroller = engine.AddComponent<RepeatingBackground>("RepeatingBackground", strip);
    return scroller;
}

}  // namespace Zalvo

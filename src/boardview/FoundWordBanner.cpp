/*
 * Builds two stacked labels, word and score, inside one group and fades them on a timeline when a
 * word is found. The group has its own timer, started by ShowScore, while the sequence swaps the
 * two labels inside it. Fades go through FadeBanner, and a new word first resets both labels so
 * that the swap starts from a known state.
 */
#include "boardview/FoundWordBanner.h"

namespace WordSearch {

using engine::ui::Element;

FoundWordBanner::FoundWordBanner(Element* parent, engine::ui::TweenManager& tweens)
    : tweens_(tweens) {
    auto* group = parent->Create<Element>("FoundWordBanner");
    group->Stretch();
    group->SetBlocksRaycasts(false);
    auto* word = group->Create<Element>("Word");
    word->Stretch();
    auto* wordText = word->Create<engine::ui::Text>("WordText");
    wordText->Stretch();
    wordText->SetRaycastTarget(false);
    auto* score = group->Create<Element>("Score");
    score->Stretch();
    auto* scoreText = score->Create<engine::ui::Text>("ScoreText");
    scoreText->Stretch();
    scoreText->SetRaycastTarget(false);
    // Nothing to show before the first word.
    group->SetAlpha(0.0f);
    score->SetAlpha(0.0f);
    _scoreFadeGroup = group;
    lowerWordContainerCanvas = word;
    lowerWordScoreContainerCanvas = score;
    lowerWordText = wordText;
    lowerWordScoreText = scoreText;
}

// Both timelines hold callbacks that capture this, so they must stop before the object goes. The
// elements belong to the parent and stay there.
FoundWordBanner::~FoundWordBanner() {
    sequence_.Kill();
    hideScore_.Kill();
}

void FoundWordBanner::FadeBanner(const engine::ui::Ref<Element>& banner, float alpha) {
    Element* shown = banner.Get();
    if (shown == nullptr) return;
    // An older fade still running on the same element would pull its alpha towards another value.
    tweens_.KillTarget(shown);
    tweens_.Fade(shown, alpha, kFadeSeconds);
}

void FoundWordBanner::ShowScore() {
    FadeBanner(_scoreFadeGroup, 1.0f);
    // A later word restarts the time the score area stays.
    hideScore_.Kill();
    hideScore_ = tweens_.DelayedCall(kScoreAreaSeconds, [this] { HideScore(); });
}

void FoundWordBanner::HideScore() {
    FadeBanner(_scoreFadeGroup, 0.0f);
}

void FoundWordBanner::ResetLowerDecks() {
    // The sequence goes first: a step still waiting in it would start a new fade after the alphas
    // are set below.
    sequence_.Kill();
    if (Element* word = lowerWordContainerCanvas.Get()) {
        tweens_.KillTarget(word);
        word->SetAlpha(1.0f);
    }
    if (Element* score = lowerWordScoreContainerCanvas.Get()) {
        tweens_.KillTarget(score);
        score->SetAlpha(0.0f);
    }
}

void FoundWordBanner::DoFoundWordContainerAnim(const std::string& wordText,
                                               const std::string& scoreText) {
    ShowScore();
    ResetLowerDecks();
    if (engine::ui::Text* word = lowerWordText.Get()) word->SetText(wordText);
    if (engine::ui::Text* score = lowerWordScoreText.Get()) score->SetText(scoreText);
    // Each step starts when the previous one ends; a newer word replaces the whole sequence.
    sequence_ = tweens_.CreateSequence();
    // Callbacks take no time of their own, so each interval covers the fade just started plus the
    // pause after it. The word fades from 0 s, the score appears at 0.25 + 0.15 = 0.4 s, leaves at
    // 0.4 + 0.25 + 1.15 = 1.8 s, and the word returns at 2.2 s, fully visible at 2.45 s, just
    // before the group starts to hide at 2.5 s.
    sequence_.AppendCallback([this] { FadeBanner(lowerWordContainerCanvas, 0.0f); })
        .AppendInterval(kFadeSeconds + kGapSeconds)
        .AppendCallback([this] { FadeBanner(lowerWordScoreContainerCanvas, 1.0f); })
        .AppendInterval(kFadeSeconds + timeShow)
        .AppendCallback([this] { FadeBanner(lowerWordScoreContainerCanvas, 0.0f); })
        .AppendInterval(kFadeSeconds + kGapSeconds)
        .AppendCallback([this] { FadeBanner(lowerWordContainerCanvas, 1.0f); });
}

}  // namespace WordSearch

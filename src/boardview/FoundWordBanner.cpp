#include "boardview/FoundWordBanner.h"

namespace WordSearch {

using engine::ui::Element;

FoundWordBanner::FoundWordBanner(Element* parent, engine::ui::TweenManager& tweens)
    : tweens_(tweens) {
    _scoreFadeGroup = parent->Create<Element>("FoundWordBanner");
    _scoreFadeGroup->Stretch();
    _scoreFadeGroup->SetBlocksRaycasts(false);
    lowerWordContainerCanvas = _scoreFadeGroup->Create<Element>("Word");
    lowerWordContainerCanvas->Stretch();
    lowerWordText = lowerWordContainerCanvas->Create<engine::ui::Text>("WordText");
    lowerWordText->Stretch();
    lowerWordText->SetRaycastTarget(false);
    lowerWordScoreContainerCanvas = _scoreFadeGroup->Create<Element>("Score");
    lowerWordScoreContainerCanvas->Stretch();
    lowerWordScoreText = lowerWordScoreContainerCanvas->Create<engine::ui::Text>("ScoreText");
    lowerWordScoreText->Stretch();
    lowerWordScoreText->SetRaycastTarget(false);
    // Nothing to show before the first word.
    _scoreFadeGroup->SetAlpha(0.0f);
    lowerWordScoreContainerCanvas->SetAlpha(0.0f);
}

FoundWordBanner::~FoundWordBanner() {
    sequence_.Kill();
    hideScore_.Kill();
}

void FoundWordBanner::FadeBanner(Element* banner, float alpha) {
    tweens_.KillTarget(banner);
    tweens_.Fade(banner, alpha, kFadeSeconds);
}

void FoundWordBanner::ShowScore() {
    tweens_.KillTarget(_scoreFadeGroup);
    tweens_.Fade(_scoreFadeGroup, 1.0f, kFadeSeconds);
    // A later word restarts the time the score area stays.
    hideScore_.Kill();
    hideScore_ = tweens_.DelayedCall(kScoreAreaSeconds, [this] { HideScore(); });
}

void FoundWordBanner::HideScore() {
    tweens_.KillTarget(_scoreFadeGroup);
    tweens_.Fade(_scoreFadeGroup, 0.0f, kFadeSeconds);
}

void FoundWordBanner::ResetLowerDecks() {
    sequence_.Kill();
    tweens_.KillTarget(lowerWordContainerCanvas);
    tweens_.KillTarget(lowerWordScoreContainerCanvas);
    lowerWordContainerCanvas->SetAlpha(1.0f);
    lowerWordScoreContainerCanvas->SetAlpha(0.0f);
}

void FoundWordBanner::DoFoundWordContainerAnim(const std::string& wordText,
                                               const std::string& scoreText) {
    ShowScore();
    ResetLowerDecks();
    lowerWordText->SetText(wordText);
    lowerWordScoreText->SetText(scoreText);
    // Each step starts when the previous one ends; a newer word replaces the whole sequence.
    sequence_ = tweens_.CreateSequence();
    sequence_.AppendCallback([this] { FadeBanner(lowerWordContainerCanvas, 0.0f); })
        .AppendInterval(kFadeSeconds + kGapSeconds)
        .AppendCallback([this] { FadeBanner(lowerWordScoreContainerCanvas, 1.0f); })
        .AppendInterval(kFadeSeconds + timeShow)
        .AppendCallback([this] { FadeBanner(lowerWordScoreContainerCanvas, 0.0f); })
        .AppendInterval(kFadeSeconds + kGapSeconds)
        .AppendCallback([this] { FadeBanner(lowerWordContainerCanvas, 1.0f); });
}

}  // namespace WordSearch

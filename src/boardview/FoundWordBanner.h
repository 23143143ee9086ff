#pragma once

#include <string>

#include "core/PuzzleView.h"
#include "engine/ui/Element.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"

namespace WordSearch {

// The banner under the grid that celebrates a found word: the word fades out, "+5 Score" fades
// in, holds, fades out, and the word banner comes back; the score area shows for a few seconds.
class FoundWordBanner : public FoundWordView {
  public:
    // Builds the banner under `parent`.
    FoundWordBanner(engine::ui::Element* parent, engine::ui::TweenManager& tweens);
    // Stops the banner's timeline, which calls back into it.
    ~FoundWordBanner() override;
    FoundWordBanner(const FoundWordBanner&) = delete;
    FoundWordBanner& operator=(const FoundWordBanner&) = delete;

    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kGapSeconds = 0.15f;
    static constexpr float kScoreAreaSeconds = 2.5f;

    // Weak handles: a banner whose area is destroyed does nothing.
    engine::ui::Ref<engine::ui::Element> _scoreFadeGroup;
    engine::ui::Ref<engine::ui::Element> lowerWordContainerCanvas;
    engine::ui::Ref<engine::ui::Element> lowerWordScoreContainerCanvas;
    engine::ui::Ref<engine::ui::Text> lowerWordText;
    engine::ui::Ref<engine::ui::Text> lowerWordScoreText;
    // How long the score holds. It stays at 1.15 s: the banner keeps one rhythm however many
    // words are found in a row.
    float timeShow = 1.15f;

    // Runs the banner for a found word (already upper-cased) and its score text.
    void DoFoundWordContainerAnim(const std::string& wordText,
                                  const std::string& scoreText) override;
    void ShowScore() override;
    void HideScore() override;
    // Word banner fully visible, score banner invisible.
    void ResetLowerDecks() override;

  private:
    void FadeBanner(const engine::ui::Ref<engine::ui::Element>& banner, float alpha);

    engine::ui::TweenManager& tweens_;
    engine::ui::Sequence sequence_;
    engine::ui::Tween hideScore_;
};

}  // namespace WordSearch

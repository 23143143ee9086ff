/*
 * Checks the timed opacity changes of the found-word banner: the word gives way to its score,
 * returns, and then the whole area fades out. The tests start the animation, run frames up to
 * absolute game times with AdvanceTo, and compare the alphas of the word, the score and the group
 * around them.
 */
#include <gtest/gtest.h>

#include "PuzzleFakes.h"
#include "boardview/FoundWordBanner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Tween.h"

namespace WordSearch {
namespace {

TEST(PuzzleBanner, WordMakesWayForTheScoreAndComesBack) {
    engine::testing::TestEngine t;
    auto* area = t->Canvas().Create<engine::ui::Element>("BannerArea");
    FoundWordBanner banner(area, t->Tweens());
    EXPECT_EQ(banner._scoreFadeGroup.Get()->Alpha(), 0.0f);
    banner.ResetLowerDecks();
    const double start = t->Time();
    banner.DoFoundWordContainerAnim("HORSE", "+5 Score");
    EXPECT_EQ(banner.lowerWordText.Get()->GetText(), "HORSE");
    EXPECT_EQ(banner.lowerWordScoreText.Get()->GetText(), "+5 Score");

    auto* word = banner.lowerWordContainerCanvas.Get();
    auto* score = banner.lowerWordScoreContainerCanvas.Get();
    // Expected opacities over time: word out (0.25 s), pause 0.15 s, score in (0.25 s), hold
    // 1.15 s, score out (0.25 s), pause 0.15 s, word in (0.25 s).
    struct Sample {
        double at;
        float word, score, area;
    };
    // Each sample falls at rest, after one fade has ended and before the next has moved far. The
    // phases add up to 2.45 s, so at 2.47 s the word is back; the area is gone by 2.85 s.
    const Sample samples[] = {
        {0.30, 0.0f, 0.0f, 1.0f}, {0.70, 0.0f, 1.0f, 1.0f}, {1.80, 0.0f, 1.0f, 1.0f},
        {2.10, 0.0f, 0.0f, 1.0f}, {2.47, 1.0f, 0.0f, 1.0f}, {2.85, 1.0f, 0.0f, 0.0f},
    };
    for (const auto& s : samples) {
        testing::AdvanceTo(t, start + s.at);
        EXPECT_NEAR(word->Alpha(), s.word, 0.02f) << "word at " << s.at;
        EXPECT_NEAR(score->Alpha(), s.score, 0.02f) << "score at " << s.at;
        EXPECT_NEAR(banner._scoreFadeGroup.Get()->Alpha(), s.area, 0.02f) << "area at " << s.at;
    }
}

TEST(PuzzleBanner, ANewWordRestartsTheBanner) {
    engine::testing::TestEngine t;
    auto* area = t->Canvas().Create<engine::ui::Element>("BannerArea");
    FoundWordBanner banner(area, t->Tweens());
    banner.DoFoundWordContainerAnim("CAT", "+3 Score");
    // At 2.0 s the first run is fading its score out, so the word is hidden when the second call
    // arrives. The next two checks run before any frame, so that call itself must restore the
    // starting opacities.
    testing::AdvanceTo(t, t->Time() + 2.0);
    const double second = t->Time();
    banner.DoFoundWordContainerAnim("HORSE", "+5 Score");
    EXPECT_EQ(banner.lowerWordContainerCanvas.Get()->Alpha(), 1.0f);
    EXPECT_EQ(banner.lowerWordScoreContainerCanvas.Get()->Alpha(), 0.0f);
    // The first word's schedule is gone: at 2.6 s it would have hidden the score area.
    testing::AdvanceTo(t, second + 0.7);
    EXPECT_NEAR(banner.lowerWordScoreContainerCanvas.Get()->Alpha(), 1.0f, 0.02f);
    EXPECT_NEAR(banner._scoreFadeGroup.Get()->Alpha(), 1.0f, 0.02f);
    testing::AdvanceTo(t, second + 1.7);
    EXPECT_NEAR(banner._scoreFadeGroup.Get()->Alpha(), 1.0f, 0.02f);
    // The second run still has to end by its own schedule, counted from the second call.
    testing::AdvanceTo(t, second + 2.85);
    EXPECT_NEAR(banner._scoreFadeGroup.Get()->Alpha(), 0.0f, 0.02f);
}

}  // namespace
}  // namespace WordSearch

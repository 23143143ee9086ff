/*
 * Tests what the desktop game services and store review keep in storage: best scores and the times
 * of rating requests. Both tests of persistence follow the same path: act, drop the object,
 * restart the engine, open a new object on the same data and read the result back. The game
 * services tests collect callbacks as short strings in one list, so their order is checked along
 * with their number. The review test moves the test clock by days to cross the yearly limit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlatformRig.h"
#include "engine/platform/desktop/DesktopGameServices.h"
#include "engine/platform/desktop/DesktopStoreReview.h"

namespace engine::platform {
namespace {

using desktop::DesktopGameServices;
using desktop::DesktopGameServicesSettings;
using desktop::DesktopStoreReview;
using desktop::DesktopStoreReviewSettings;
using testing::PlatformRig;

class GameServicesTest : public ::testing::Test {
  protected:
    // Builds a new service over whatever the data directory holds and registers it with the
    // engine. It does not sign in: a test must call Initialize and let time pass before scores are
    // accepted.
    std::shared_ptr<DesktopGameServices> Open(bool loginFails = false) {
        games.reset();
        DesktopGameServicesSettings settings;
        settings.loginFails = loginFails;
        games = std::make_shared<DesktopGameServices>(rig.eng.Log(), rig.Data(), rig.Canvas(),
                                                      settings);
        rig.Services().SetGameServices(games);
        games->LoginSucceeded.Add(this, 0, [this] { events.push_back("signed in"); });
        games->LoginFailed.Add(this, 0, [this](const std::string&) { events.push_back("failed"); });
        return games;
    }
    void Report(const std::string& board, int64_t score) {
        games->ReportScore(board, score,
                           [this](bool ok) { events.push_back(ok ? "ok" : "refused"); });
        // Covers a callback that comes from a tick, so the answer is in the list when Report
        // returns.
        rig.eng.Step();
    }

    PlatformRig rig;
    std::shared_ptr<DesktopGameServices> games;
    std::vector<std::string> events;
};

TEST_F(GameServicesTest, BestScoresSurviveARestartAndShowInTheLeaderboard) {
    Open();
    Report("Top Scores", 10);
    EXPECT_EQ(events, (std::vector<std::string>{"refused"})) << "not signed in yet";
    games->Initialize();
    rig.eng.Advance(1);
    const int64_t big = 5'000'000'000;  // beyond 32 bits
    Report("Top Scores", big);
    // A lower score is still answered with "ok", but it must not replace the best one.
    Report("Top Scores", 7);
    EXPECT_EQ(events, (std::vector<std::string>{"refused", "signed in", "ok", "ok"}));
    // The fixture lets go of the old service before the restart, so the score read afterwards has
    // to come from storage.
    games.reset();
    rig.eng.Restart();
    Open();
    // Initialize has not been called since the restart: the stored best can be read before signing
    // in.
    EXPECT_EQ(games->BestScore("Top Scores"), big) << "the best one is kept";
    games->ShowLeaderboardUI();
    auto* overlay = rig.FindOverlay("LeaderboardOverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(PlatformRig::HasText(*overlay, "5000000000"));
    EXPECT_TRUE(rig.Tap("Close"));
    EXPECT_FALSE(games->LeaderboardShowing());
}

TEST_F(GameServicesTest, SignInFailsWhenTheSettingSaysSo) {
    Open(true);
    games->Initialize();
    rig.eng.Advance(1);
    EXPECT_EQ(events, (std::vector<std::string>{"failed"}));
    EXPECT_FALSE(games->IsInitialized());
}

TEST_F(GameServicesTest, DamagedFileIsSetAsideAndScoresStartEmpty) {
    // In turn: a score that is text, bytes that are not JSON, "best" as a number instead of an
    // object, and 2^64 - 1, which is above the int64_t maximum of 9223372036854775807.
    for (const std::string bytes : {"{\"best\": {\"Top Scores\": \"lots\"}}", "{{", "{\"best\": 3}",
                                    "{\"best\": {\"Top Scores\": 18446744073709551615}}"}) {
        rig.eng->Data().WriteAtomic(DesktopGameServices::kFileName, bytes);
        // Without this, the warning from the previous case would satisfy the check below.
        rig.eng.Log().ClearCaptured();
        Open();
        EXPECT_FALSE(games->BestScore("Top Scores").has_value()) << bytes;
        EXPECT_TRUE(rig.eng.Log().Contains(LogLevel::Warning, "game_services.json is damaged"))
            << bytes;
    }
}

TEST(StoreReviewTest, RatingRequestsStopAtTheYearlyLimitAndComeBackAYearLater) {
    PlatformRig rig;
    DesktopStoreReviewSettings settings;
    settings.maxRequestsPerYear = 2;
    settings.storePageUrl = "https://example.org/store";
    // Makes a review object with the same settings each time, so after a restart the only thing
    // that can limit it is the stored history.
    auto open = [&] {
        auto review = std::make_shared<DesktopStoreReview>(rig.eng.Log(), rig.eng->GetClock(),
                                                           rig.Data(), rig.Canvas(),
                                                           &*rig.eng.Platform().links, settings);
        rig.Services().SetStoreReview(review);
        return review;
    };
    auto review = open();
    ASSERT_TRUE(review->CanRequestReview());
    review->RequestReview();
    ASSERT_TRUE(review->DialogShowing());
    EXPECT_TRUE(rig.Tap("Star4"));
    EXPECT_EQ(review->LastRating(), 4);
    EXPECT_FALSE(review->DialogShowing());
    // The second request comes one day after the first, so both count against the limit of 2
    // within the same year.
    rig.eng.Clock().AdvanceSeconds(86400);
    review->RequestReview();
    EXPECT_TRUE(rig.Tap("StorePage")) << "the dialog leads to the store page";
    EXPECT_EQ(rig.eng.Platform().links->opened,
              (std::vector<std::string>{"https://example.org/store"}));
    EXPECT_FALSE(review->CanRequestReview());

    review.reset();
    rig.eng.Restart();
    review = open();
    EXPECT_FALSE(review->CanRequestReview()) << "the count survives a restart";
    // A request over the limit is simply ignored: no dialog opens.
    review->RequestReview();
    EXPECT_FALSE(review->DialogShowing());
    // The clock is now at day 366. The first request is 366 days old and no longer counts, so
    // there is room for another.
    rig.eng.Clock().AdvanceSeconds(365 * 86400);
    EXPECT_TRUE(review->CanRequestReview()) << "the first request is a year old";
}

}  // namespace
}  // namespace engine::platform

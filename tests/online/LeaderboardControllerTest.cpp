/*
 * Runs the leaderboard controller in a test engine against a fake backend and scripted game
 * services. The fixture points the settings at the backend and records analytics; a test then adds
 * the controller, steps until sign-in or a reply arrives, and checks the requests, events and
 * prefs that result. Waits for the backend run in real time, while the age of a kept board is
 * driven by moving the engine's clock. Several controllers are reached through static calls, so a
 * test's earlier steps set the state its later calls see.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakeBackend.h"
#include "TestEngine.h"
#include "engine/storage/Prefs.h"
#include "online/DatabaseManager.h"
#include "online/GameServicesController.h"
#include "online/LeaderboardController.h"
#include "profile/Analytics.h"
#include "profile/TimeController.h"
#include "profile/UserController.h"

namespace Zalvo {
namespace {

using LeaderboardModels::TopScore;
using testing::FakeBackend;

constexpr double kWait = 3.0;

// Keeps event names in the order they were raised and drops the optional parameter, so a test can
// compare a whole sequence with one vector.
struct RecordingAnalytics : Analytics {
    std::vector<std::string> events;
    void CustomEvent(const std::string& name, const std::optional<std::string>&) override {
        events.push_back(name);
    }
    void SetCurrentScreen(const std::string&) override {}
};

TopScore Row(const char* id, int score) {
    TopScore row;
    row.userID = id;
    row.score = score;
    return row;
}

std::vector<int> ScoresOf(const std::vector<TopScore>& rows) {
    std::vector<int> scores;
    for (const auto& r : rows) scores.push_back(r.score);
    return scores;
}

TEST(LeaderboardOrder, HigherScoresFirstAndTimesAscending) {
    std::vector<TopScore> rows = {Row("a", 5), Row("b", 9), Row("c", 7)};
    std::sort(rows.begin(), rows.end(), LeaderboardController::SortByScore);
    EXPECT_EQ(ScoresOf(rows), (std::vector<int>{9, 7, 5}));
    std::sort(rows.begin(), rows.end(), LeaderboardController::SortByScoreAscending);
    EXPECT_EQ(ScoresOf(rows), (std::vector<int>{5, 7, 9}));
    // std::sort needs a strict ordering: of two equal scores neither may come before the other.
    // Answering true for 3 against 3 would make the sort's behaviour undefined.
    EXPECT_FALSE(LeaderboardController::SortByScore(Row("a", 3), Row("b", 3)));
    EXPECT_FALSE(LeaderboardController::SortByScoreAscending(Row("a", 3), Row("b", 3)));
}

class LeaderboardControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        backend.Configure(*t);
        analytics = std::make_shared<RecordingAnalytics>();
        Analytics::Install(analytics);
    }
    void TearDown() override { Analytics::Install(nullptr); }

    LeaderboardController* Make() {
        return t->AddComponent<LeaderboardController>("LeaderboardController");
    }

    // Fetches and waits for the board's event; the rows, or nothing when none came.
    std::optional<std::vector<TopScore>> Fetch(LeaderboardController& boards) {
        std::optional<std::vector<TopScore>> got;
        // Subscribed before the fetch because a kept copy is reported at once and would otherwise
        // be missed. The handler writes to a local by reference, so it must not stay subscribed
        // after this call.
        auto token = LeaderboardController::BoardFetched().Subscribe(
            [&](const std::string&, const std::vector<TopScore>& rows) { got = rows; });
        boards.FetchBoard(LeaderboardController::kBoard);
        t.StepUntilReal([&] { return got.has_value(); }, kWait);
        return got;
    }

    bool Signed() { return DatabaseManager::IsAuthenticated(); }

    // Members are destroyed in reverse order, so the engine goes down first and the backend
    // outlives whatever still talks to it.
    FakeBackend backend;
    engine::testing::TestEngine t;
    std::shared_ptr<RecordingAnalytics> analytics;
};

TEST_F(LeaderboardControllerTest, StartSignsInAndBoardsAreSortedAndKeptForAMinute) {
    // The scores arrive as 5, 9, 7, so neither the order of the reply nor its reverse gives the
    // expected 9, 7, 5.
    backend.Set(backend.node, {200, R"({"x": {"userID": "a", "score": 5, "date": "d"},
                                        "y": {"userID": "b", "score": 9, "date": "d"},
                                        "z": {"userID": "c", "score": 7, "date": "d"}})"});
    auto* boards = Make();
    t.Step();
    ASSERT_TRUE(t.StepUntilReal([&] { return Signed(); }, kWait));

    auto rows = Fetch(*boards);
    ASSERT_TRUE(rows);
    EXPECT_EQ(ScoresOf(*rows), (std::vector<int>{9, 7, 5}));
    EXPECT_EQ(backend.Count("/db/LB_TopScores.json"), 1u);

    // Within the minute the kept copy is shown, at once and without a request.
    t.Clock().AdvanceSeconds(50);
    rows = Fetch(*boards);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 3u);
    EXPECT_EQ(backend.Count("/db/LB_TopScores.json"), 1u);

    // 50 and 15 seconds make 65 since the first fetch, past the minute, so this one goes back to
    // the server.
    t.Clock().AdvanceSeconds(15);
    rows = Fetch(*boards);
    ASSERT_TRUE(rows);
    EXPECT_EQ(backend.Count("/db/LB_TopScores.json"), 2u);
}

TEST_F(LeaderboardControllerTest, StartWaitsForTheNetworkUnlessTheDatabaseIsLocal) {
    t.Platform().reachability->reachable = false;
    t->GetSettings().Set("database_url", "https://db.example.org/");
    auto* boards = Make();
    (void)boards;
    t.Advance(2.5);
    EXPECT_EQ(backend.Requests().size(), 0u);
    // Pointing at the local stand-in: no network needed, the next try signs in.
    backend.Configure(*t);
    // The network is still marked unreachable here, so it is the local address alone that lets the
    // sign-in through.
    ASSERT_TRUE(t.StepUntilReal([&] { return Signed(); }, kWait));
    EXPECT_EQ(backend.Count("signupNewUser"), 1u);
}

TEST_F(LeaderboardControllerTest, NothingConfiguredStaysOffline) {
    for (const char* key : {"database_url", "auth_signup_url", "auth_refresh_url"})
        t->GetSettings().Set(key, "");
    auto* boards = Make();
    t.Advance(3);
    bool raised = false;
    auto token = LeaderboardController::BoardFetched().Subscribe(
        [&](const std::string&, const std::vector<TopScore>&) { raised = true; });
    boards->FetchBoard(LeaderboardController::kBoard);
    t.Advance(1);
    // With no database to ask, the fetch is dropped: no event, not even one with an empty board,
    // and nothing left pending.
    EXPECT_FALSE(raised);
    EXPECT_EQ(boards->PendingRequests(), 0u);
    EXPECT_EQ(backend.Requests().size(), 0u);
}

TEST_F(LeaderboardControllerTest, TopScoreIsReportedOnlyWithAProfileAndGameServices) {
    auto& games = *t.Platform().games;
    LeaderboardController::Send_TopScore();  // not signed in
    games.Initialize();
    t.Step(2);
    ASSERT_TRUE(games.IsInitialized());
    // Game services are signed in by now, so the missing profile is the one thing that holds the
    // report back.
    LeaderboardController::Send_TopScore();  // no profile yet
    EXPECT_TRUE(games.reports.empty());
    UserController::Init();
    // Send_TopScore takes no argument: it reads the amount stored here under kTopScore and reports
    // 42.
    UserController::SetScoreAmount(42, 0, LeaderboardController::kTopScore);
    LeaderboardController::Send_TopScore();
    ASSERT_EQ(games.reports.size(), 1u);
    EXPECT_EQ(games.reports[0].leaderboard, "Top Scores");
    EXPECT_EQ(games.reports[0].score, 42);
}

TEST_F(LeaderboardControllerTest, LeaderboardButtonSignsInThenOpensTheViewWithoutASecondPress) {
    auto& games = *t.Platform().games;
    games.loginSucceeds = false;
    auto* boards = Make();
    boards->OnOpenTopScores();
    t.Advance(1);
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"GS_Login_Start", "GS_Login_Failed"}));
    EXPECT_TRUE(games.leaderboardViews.empty());
    EXPECT_FALSE(t->GetPrefs().GetBool(LeaderboardController::kGSServicesPref, false));

    // Pressed again: each handler hears the sign-in once, and the view follows by itself.
    analytics->events.clear();
    games.loginSucceeds = true;
    boards->OnOpenTopScores();
    t.Advance(1);
    // A handler left over from the failed first press would add a second GS_Login_Complete or
    // OpenLeaderboards here.
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"GS_Login_Start", "GS_Login_Complete",
                                                           "OpenLeaderboards"}));
    EXPECT_EQ(games.leaderboardViews, (std::vector<std::string>{"Top Scores"}));
    EXPECT_TRUE(t->GetPrefs().GetBool(LeaderboardController::kGSServicesPref, false));

    // Signed in: straight to the view.
    analytics->events.clear();
    boards->OnOpenTopScores();
    t.Advance(1);
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"OpenLeaderboards"}));
    EXPECT_EQ(games.leaderboardViews.size(), 2u);
}

TEST_F(LeaderboardControllerTest, GameServicesChoiceIsRememberedAcrossStarts) {
    auto& games = *t.Platform().games;
    GameServicesController::Init();
    EXPECT_FALSE(GameServicesController::AllowsPlayServices());
    // Without a stored choice Init leaves the services alone. The sign-in below is started
    // directly, and the controller still notes it and stores 1.
    EXPECT_EQ(games.initializeCalls, 0);
    games.Initialize();
    t.Step(2);
    EXPECT_TRUE(GameServicesController::AllowsPlayServices());
    EXPECT_EQ(t->GetPrefs().GetInt(GameServicesController::kAllowsPref, 0), 1);

    t.Restart();
    auto& again = *t.Platform().games;
    GameServicesController::Init();
    EXPECT_EQ(again.initializeCalls, 1);
    t.Step(2);
    EXPECT_TRUE(again.IsInitialized());
}

TEST_F(LeaderboardControllerTest, OwnRowIsWrittenOnlyWhenSubmissionIsOn) {
    auto* boards = Make();
    ASSERT_TRUE(t.StepUntilReal([&] { return Signed(); }, kWait));
    // userID is left unset: the controller fills in the signed-in user's id, seen below as user-1
    // in both the path and the body.
    TopScore row;
    // Quotes and braces would break the body if they were not escaped; the name is compared after
    // parsing.
    row.userName = "Ann \"the\" {best}";
    row.userCountry = "de";
    row.score = 120;
    row.date = "2026-12-29";
    EXPECT_FALSE(boards->SubmitTopScore(row));
    t->GetSettings().Set(LeaderboardController::kSubmitSetting, true);
    EXPECT_TRUE(boards->SubmitTopScore(row));
    // The trailing slash tells the write of one row from a read of the board, whose path ends in
    // LB_TopScores.json.
    ASSERT_TRUE(t.StepUntilReal([&] { return backend.Count("/db/LB_TopScores/") == 1; }, kWait));
    t.StepUntilReal([&] { return boards->PendingRequests() == 0; }, kWait);
    const auto put = backend.Requests().back();
    EXPECT_EQ(put.method, "PUT");
    EXPECT_EQ(put.path, "/db/LB_TopScores/user-1.json");
    // The token contains +, /, = and &, which have their own meaning in a URL query, and must
    // still arrive unchanged.
    EXPECT_EQ(put.auth, "id+/=&1");
    const auto sent = TopScore::FromJson(*engine::TryParseJson(put.body));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->userID, "user-1");
    EXPECT_EQ(sent->userName, row.userName);
    EXPECT_EQ(sent->score, 120);
}

}  // namespace
}  // namespace Zalvo

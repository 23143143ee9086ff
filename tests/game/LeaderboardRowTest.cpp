/*
 * Plays one classic round against a fake backend and follows the score from the profile to the
 * database request. The account has to be signed in before the round starts, and the request is
 * then checked twice: its method, path and token first, then its body parsed back into a row.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "RoundsTestSupport.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Settings.h"
#include "online/DatabaseManager.h"
#include "online/FakeBackend.h"
#include "online/LeaderboardController.h"

namespace Lexmill::testing {
namespace {

using Zalvo::DatabaseManager;
using Zalvo::LeaderboardController;

// With score submission on, the end of a classic round writes the player's own row, under the
// account's id, with the board name, language and accumulated score.
TEST(ClassicLeaderboardRow, TheEndOfARoundWritesThePlayersOwnRow) {
    // Declared before the rig so that it is destroyed after it: the engine's components never
    // outlive the server they talk to.
    Zalvo::testing::FakeBackend backend;
    RoundRig r;
    backend.Configure(*r.t());
    r.t()->GetSettings().Set(LeaderboardController::kSubmitSetting, true);
    r.t()->GetPrefs().SetString(LeaderboardController::kUserNamePref, "Zed");
    auto* boards = r.t()->AddComponent<LeaderboardController>("LeaderboardController");
    ASSERT_TRUE(r.t().StepUntilReal([] { return DatabaseManager::IsAuthenticated(); }, 3));

    Zalvo::UserController::SetScoreAmount(321, 0, LeaderboardController::kTopScore);
    r.game->PlayMap_Classic(1, -1);
    ASSERT_TRUE(r.WaitForBoard());
    EXPECT_EQ(backend.Count("/db/LB_TopScores/"), 0u) << "nothing is written before the end";
    r.FindAllWords();
    // Waits for the answer as well as the request, so the controller has nothing in flight when
    // the row is inspected and the test ends.
    ASSERT_TRUE(r.t().StepUntilReal(
        [&] { return backend.Count("/db/LB_TopScores/") == 1 && boards->PendingRequests() == 0; },
        3));
    const auto put = backend.Requests().back();
    EXPECT_EQ(put.method, "PUT");
    EXPECT_EQ(put.path, "/db/LB_TopScores/user-1.json");
    // The token contains characters with a meaning of their own in URLs, and must still arrive
    // unchanged.
    EXPECT_EQ(put.auth, "id+/=&1");
    const auto json = engine::TryParseJson(put.body);
    ASSERT_TRUE(json);
    const auto row = LeaderboardModels::TopScore::FromJson(*json);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->userID, "user-1");
    EXPECT_EQ(row->userName, "Zed");
    EXPECT_EQ(row->score, GameController::GetTopScore());
    // The account held 321 before the round, so the row must carry the running total and not just
    // this round's points.
    EXPECT_GE(row->score, 321);
    EXPECT_FALSE(row->userCountry.empty());
    EXPECT_TRUE(std::regex_match(row->date, std::regex(R"(\d{4}-\d{2}-\d{2})"))) << row->date;
}

}  // namespace
}  // namespace Lexmill::testing

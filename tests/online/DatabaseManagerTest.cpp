/*
 * Exercises DatabaseManager's sign-up, token refresh, URL building and typed requests against an
 * HTTP server on this machine. A typical test puts an account into the engine's prefs, scripts a
 * reply, starts a request and steps the engine until a callback or a stored value shows the
 * result. It then compares the prefs, the recorded requests and the captured log lines. Account
 * ages are set by arithmetic on TimeController's time, while waits for HTTP run in real time.
 * DatabaseManager is called statically, so the calls of one test are linked by the stored account
 * and the engine settings, not by an object.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FakeBackend.h"
#include "TestEngine.h"
#include "engine/storage/Prefs.h"
#include "online/DatabaseManager.h"
#include "online/LoginAnon.h"
#include "online/TopScore.h"
#include "profile/TimeController.h"

namespace Zalvo {
namespace {

using LeaderboardModels::TopScore;
using testing::FakeBackend;

// Every HTTP wait is bounded by this much real time.
constexpr double kWait = 3.0;

// gtest builds a new fixture object for each test, so recorded requests and scripted replies do
// not carry over from one test to the next.
class DatabaseManagerTest : public ::testing::Test {
  protected:
    // The settings must point at the backend before a test body calls DatabaseManager, which takes
    // its endpoints and API key from them.
    void SetUp() override { backend.Configure(*t); }

    // Reads the account back from the prefs, not from DatabaseManager, so it shows what was
    // persisted. Missing or unparsable text gives a default LoginAnon, so a caller sees an
    // ordinary field mismatch and not an empty optional.
    LoginAnon StoredUser() {
        auto parsed = LoginAnon::Parse(t->GetPrefs().GetString(DatabaseManager::kAuthPref));
        return parsed ? *parsed : LoginAnon{};
    }

    // Writes the pref directly, without Init. DatabaseManager picks the account up on its next
    // call, as NodeUrlsEncodeTheToken shows by storing one between two DataBaseURL calls.
    void Store(const LoginAnon& user) {
        t->GetPrefs().SetString(DatabaseManager::kAuthPref, user.ToString());
    }

    // A signed-in account whose token was renewed `age` seconds ago.
    LoginAnon Account(double age) {
        // The tokens hold +, /, = and &, which change meaning in a URL or a form unless they are
        // percent-encoded. They equal the tokens in the backend's default sign-up reply, and the
        // default refresh reply ends in 2 instead of 1, so the last digit tells which token is in
        // use.
        LoginAnon user;
        user.kind = "k";
        user.idToken = "id+/=&1";
        user.refreshToken = "re+/=&1";
        user.expiresIn = "3600";
        user.localId = "user-1";
        // The age is counted back from now: Account(3000) gives NowSec() - LastRefresh == 3000.
        user.LastRefresh = TimeController::NowSec() - age;
        return user;
    }

    // No captured line may carry a secret.
    void ExpectNoSecretsLogged() {
        // The prefixes match both generations of tokens, and each is searched raw and
        // percent-encoded, because a logged URL would show "id%2B" where the account holds "id+".
        // Tokens that start otherwise, such as "t2", are not covered.
        for (const auto& line : t.Log().Captured()) {
            for (const char* secret : {"id+", "re+", "id%2B", "re%2B", FakeBackend::kApiKey})
                EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
        }
    }

    // Members are destroyed in reverse order, so the engine goes first and the server it talks to
    // is still there while the engine shuts down.
    FakeBackend backend;
    engine::testing::TestEngine t;
};

// With nothing stored, Init signs up by itself. One POST with an empty body has to be enough, and
// the tokens must pass through JSON parsing and storage unchanged.
TEST_F(DatabaseManagerTest, SignUpStoresTheAccountWithTokensIntact) {
    DatabaseManager::Init();
    ASSERT_TRUE(t.StepUntilReal([] { return DatabaseManager::IsAuthenticated(); }, kWait));

    const auto seen = backend.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].key, FakeBackend::kApiKey);
    EXPECT_EQ(seen[0].body, "");
    EXPECT_EQ(seen[0].contentType, "application/json");

    const LoginAnon stored = StoredUser();
    EXPECT_EQ(stored.localId, "user-1");
    EXPECT_EQ(stored.idToken, "id+/=&1");
    EXPECT_EQ(stored.refreshToken, "re+/=&1");
    EXPECT_EQ(stored.expiresIn, "3600");
    // This passes only if NowSec() has not moved since the account was stored, so no step may be
    // added between the wait and this check.
    EXPECT_DOUBLE_EQ(stored.LastRefresh, TimeController::NowSec());
    EXPECT_EQ(DatabaseManager::PlayerId(), "user-1");
    // The stored text keeps the six keys in their order.
    const std::string text = stored.ToString();
    EXPECT_LT(text.find("\"kind\""), text.find("\"idToken\""));
    EXPECT_LT(text.find("\"localId\""), text.find("\"LastRefresh\""));
    ExpectNoSecretsLogged();
}

// An account without a localId does not count as signed in even though its tokens are present and
// new. Init must replace it through sign-up; a refresh would leave the id empty, because a refresh
// keeps the stored id.
TEST_F(DatabaseManagerTest, StoredAccountWithoutIdSignsUpAgain) {
    LoginAnon broken = Account(0);
    broken.localId = "";
    Store(broken);
    EXPECT_FALSE(DatabaseManager::IsAuthenticated());
    DatabaseManager::Init();
    ASSERT_TRUE(t.StepUntilReal([] { return DatabaseManager::IsAuthenticated(); }, kWait));
    EXPECT_EQ(backend.Count("signupNewUser"), 1u);
    EXPECT_EQ(backend.Count("/v1/token"), 0u);
    EXPECT_EQ(StoredUser().localId, "user-1");
}

TEST_F(DatabaseManagerTest, RefreshRenewsTokensAndKeepsTheAccountId) {
    Store(Account(3000));
    DatabaseManager::Init();
    // IsAuthenticated() would not do as the condition here: the old account already satisfies it,
    // so the wait would end before the refresh. The new token in the prefs is the sign that the
    // refresh has been stored.
    ASSERT_TRUE(t.StepUntilReal([&] { return StoredUser().idToken == "id+/=&2"; }, kWait));

    const auto seen = backend.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].key, FakeBackend::kApiKey);
    EXPECT_EQ(seen[0].contentType, "application/x-www-form-urlencoded");
    // The form carries the token encoded: the server reads back exactly what was stored.
    EXPECT_EQ(seen[0].refreshToken, "re+/=&1");
    const LoginAnon stored = StoredUser();
    EXPECT_EQ(stored.refreshToken, "re+/=&2");
    EXPECT_EQ(stored.localId, "user-1");  // not the reply's "someone-else"
    EXPECT_DOUBLE_EQ(stored.LastRefresh, TimeController::NowSec());
    bool said = false;
    for (const auto& line : t.Log().Captured())
        said = said || line.text.find("Refreshed Token") != std::string::npos;
    EXPECT_TRUE(said);
    ExpectNoSecretsLogged();
}

// The limit is inclusive: 2999 seconds is still fresh, 3000 is due. That is 600 seconds before the
// 3600 given in expiresIn.
TEST_F(DatabaseManagerTest, NeedsRefreshFromThreeThousandSeconds) {
    const LoginAnon user = Account(0);
    EXPECT_FALSE(user.NeedsRefresh(user.LastRefresh + 2999));
    EXPECT_TRUE(user.NeedsRefresh(user.LastRefresh + 3000));

    Store(Account(2999));
    DatabaseManager::Init();
    // The steps give a wrongly started refresh the chance to reach the server before its absence
    // is checked.
    t.Step(5);
    EXPECT_FALSE(DatabaseManager::RefreshInFlight());
    EXPECT_EQ(backend.Requests().size(), 0u);
    // 2999 + 1 = 3000, so the same stored account is now due. The flag is checked without a step
    // in between, which means Init must raise it before it returns.
    t.Clock().AdvanceSeconds(1);
    DatabaseManager::Init();
    EXPECT_TRUE(DatabaseManager::RefreshInFlight());
}

// Whatever goes wrong with a refresh, the player keeps the account (and its board row).
TEST_F(DatabaseManagerTest, FailedRefreshKeepsTheStoredAccount) {
    // Failure is judged by content as well as by status: a 200 reply fails if it has an error
    // member, is empty, does not parse or lacks a token. The last case has a new id_token but no
    // refresh token, and it must be rejected whole, so that the stored account never mixes old and
    // new tokens.
    const std::vector<std::pair<const char*, FakeBackend::Reply>> cases = {
        {"error reply", {400, R"({"error": {"code": 400, "message": "TOKEN_EXPIRED"}})"}},
        {"error with 200", {200, R"({"error": "nope"})"}},
        {"server error", {500, "oops"}},
        {"empty", {200, ""}},
        {"garbage", {200, "\xff\xfe{{{"}},
        {"no refresh token", {200, R"({"id_token": "x"})"}},
    };
    // Stored once for all cases. At 4000 seconds it is past the limit, and since no case may
    // change it, each case starts from the same text.
    Store(Account(4000));
    ASSERT_TRUE(DatabaseManager::IsAuthenticated());
    const std::string storedText = t->GetPrefs().GetString(DatabaseManager::kAuthPref);
    for (const auto& [name, reply] : cases) {
        backend.Set(backend.refresh, reply);
        const size_t requestsBefore = backend.Requests().size();
        bool calledBack = false;
        DatabaseManager::RefreshToken([&](const LoginAnon&) { calledBack = true; });
        ASSERT_TRUE(t.StepUntilReal(
            [&] {
                // Both conditions are needed: the first shows that this case's request reached the
                // server, the second that its reply has been dealt with. The backend records a
                // request before it answers, so the count alone would end the wait too early. A
                // flag left raised after a failure would make the wait time out.
                return backend.Requests().size() > requestsBefore &&
                       !DatabaseManager::RefreshInFlight();
            },
            kWait))
            << name;
        EXPECT_FALSE(calledBack) << name;
        // Comparing the whole text also catches a changed LastRefresh, which would make the old
        // token look newly renewed.
        EXPECT_EQ(t->GetPrefs().GetString(DatabaseManager::kAuthPref), storedText) << name;
        ASSERT_TRUE(DatabaseManager::CurrentUser()) << name;
        EXPECT_EQ(DatabaseManager::CurrentUser()->idToken, "id+/=&1") << name;
        EXPECT_EQ(DatabaseManager::CurrentUser()->localId, "user-1") << name;
        EXPECT_TRUE(DatabaseManager::IsAuthenticated()) << name;
    }
    ExpectNoSecretsLogged();
}

// The query argument brings its own "?", so the token is joined with "&" when there is a query and
// with "?" when there is none. In "id+/=&1" the + becomes %2B, / becomes %2F, = becomes %3D and &
// becomes %26, which gives id%2B%2F%3D%261; the final 1 is the token's own digit.
TEST_F(DatabaseManagerTest, NodeUrlsEncodeTheToken) {
    const std::string base = backend.server.Url("/db/");
    EXPECT_EQ(DatabaseManager::DataBaseURL("", "", false), base + ".json");
    EXPECT_EQ(DatabaseManager::DataBaseURL("", "", true), base + ".json");  // no sign-in
    Store(Account(0));
    EXPECT_EQ(DatabaseManager::DataBaseURL("LB_TopScores", "", true),
              base + "LB_TopScores.json?auth=id%2B%2F%3D%261");
    EXPECT_EQ(DatabaseManager::DataBaseURL("LB_TopScores", "?orderBy=%22score%22", true),
              base + "LB_TopScores.json?orderBy=%22score%22&auth=id%2B%2F%3D%261");
    EXPECT_EQ(DatabaseManager::DataBaseURL("a/b", "", false), base + "a/b.json");

    // The server decodes the token back to what the account holds.
    DatabaseRequests owner;
    // The default node reply is "{}", so this also needs the success callback to run for an empty
    // list.
    bool done = false;
    DatabaseManager::GetQueryArray<TopScore>(owner,
                                             DatabaseManager::DataBaseURL("LB_TopScores", "", true),
                                             "date", [&](std::vector<TopScore>) { done = true; });
    ASSERT_TRUE(t.StepUntilReal([&] { return done; }, kWait));
    EXPECT_EQ(backend.Requests().back().auth, "id+/=&1");
}

// The URL is built first and so carries the old token "id+/=&1". The server must nevertheless see
// "id+/=&2", so the auth value has to be replaced after the refresh and not sent as it was built.
TEST_F(DatabaseManagerTest, AnOldTokenIsRenewedBeforeTheRequestGoes) {
    Store(Account(3600));
    DatabaseRequests owner;
    std::optional<size_t> rows;
    DatabaseManager::GetQueryArray<TopScore>(
        owner, DatabaseManager::DataBaseURL("LB_TopScores", "", true), "date",
        [&](std::vector<TopScore> records) { rows = records.size(); });
    // The request counts as pending from the call on, even while it is still waiting for the
    // refresh. This is what lets the owner cancel it at that stage.
    EXPECT_EQ(owner.Pending(), 1u);
    ASSERT_TRUE(t.StepUntilReal([&] { return rows.has_value(); }, kWait));
    const auto seen = backend.Requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].path, "/token/v1/token");
    EXPECT_EQ(seen[1].path, "/db/LB_TopScores.json");
    EXPECT_EQ(seen[1].auth, "id+/=&2");
}

// The reply holds a valid record, so the callback would run if the request outlived its owner. The
// 300 ms delay makes sure that the owner is gone before the answer comes.
TEST_F(DatabaseManagerTest, RequestsEndWithTheirOwner) {
    backend.Set(backend.node, {200, R"({"a": {"date": "d", "score": 1}})", 300});
    bool called = false;
    {
        DatabaseRequests owner;
        DatabaseManager::GetQueryArray<TopScore>(
            owner, DatabaseManager::DataBaseURL("x", "", false), "date",
            [&](std::vector<TopScore>) { called = true; });
        t.Step(2);
    }
    // A request waiting for a refresh is dropped with its owner too.
    Store(Account(5000));
    {
        DatabaseRequests owner;
        DatabaseManager::GetQueryArray<TopScore>(owner, DatabaseManager::DataBaseURL("x", "", true),
                                                 "date",
                                                 [&](std::vector<TopScore>) { called = true; });
    }
    // 700 ms outlasts the 300 ms reply and leaves time for the refresh started by the second
    // request. Stepping throughout matters, because a late callback could otherwise stay
    // undelivered and the test would pass for the wrong reason.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
    while (std::chrono::steady_clock::now() < deadline) t.Step();
    EXPECT_FALSE(called);
    EXPECT_EQ(t->GetHttp().Pending(), 0u);
}

struct ListCase {
    const char* name;
    FakeBackend::Reply reply;
    // An empty vector is different from nullopt: the request succeeds and yields no records.
    std::optional<std::vector<std::string>> names;  // nullopt: the request fails
};

TEST_F(DatabaseManagerTest, KeyedListsAreReadAsJsonAndCheckedRecordByRecord) {
    // The brackets balance, so this is valid JSON and only its depth can make it fail.
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    // Built as valid JSON with acceptable records, closed by an "end" entry after the last comma,
    // so that nothing but its size can make it fail.
    std::string huge = "{";
    for (int i = 0; huge.size() < DatabaseManager::kMaxReplyBytes + 10; ++i)
        huge += "\"k" + std::to_string(i) +
                "\": {\"date\": \"d\", \"score\": 1, \"userName\": "
                "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"},";
    huge += "\"end\": {}}";
    // Two levels of failure are kept apart. A bad record is dropped and its neighbours survive:
    // Bob has no "date", the anchor passed to GetQueryArray, so Ann and Cy remain. A reply that is
    // not a readable JSON object fails as a whole, even when a complete record stands inside it,
    // as in "unbalanced". Braces within a string are text, so the row inside the name must not
    // become a second record.
    const std::vector<ListCase> cases = {
        {"two records and one without the anchor",
         {200, R"({"-a": {"userID": "u1", "userName": "Ann", "score": 5, "date": "2026"},
                   "-b": {"userID": "u2", "userName": "Bob", "score": 9},
                   "-c": {"userID": "u3", "userName": "Cy", "score": 7, "date": "2026"}})"},
         std::vector<std::string>{"Ann", "Cy"}},
        {"braces and a forged row inside a name",
         {200, R"({"-a": {"userName": "}{\"date\":\"x\",\"score\":999,\"userName\":\"Evil\"}{",
                          "score": 3, "date": "d"}})"},
         std::vector<std::string>{"}{\"date\":\"x\",\"score\":999,\"userName\":\"Evil\"}{"}},
        {"empty object", {200, "{}"}, std::vector<std::string>{}},
        {"empty node", {200, "null"}, std::vector<std::string>{}},
        {"wrong types and ranges are dropped",
         {200, R"({"a": {"date": "d", "score": "9", "userName": "S"},
                   "b": {"date": "d", "score": -1, "userName": "N"},
                   "c": {"date": "d", "score": 1e12, "userName": "H"},
                   "d": {"date": "d", "score": 2, "userName": 5},
                   "e": {"date": "d", "score": 2.5, "userName": "F"},
                   "f": {"date": "d", "score": 4, "userName": "OK", "VIP": 1},
                   "g": {"date": "d", "score": 4, "userName": "LongLongLongLongLongLongLongLongLongLongLongLongLongLongLongLongLongLongLongLongLongLongLongLongX"},
                   "h": "not an object", "i": [1, 2]})"},
         std::vector<std::string>{"OK"}},
        {"server error", {500, R"({"error": "down"})"}, std::nullopt},
        {"garbage", {200, "<html>{{{"}, std::nullopt},
        {"unbalanced", {200, R"({"a": {"date": "d", "score": 1})"}, std::nullopt},
        {"array", {200, "[1, 2]"}, std::nullopt},
        {"non-UTF-8",
         {200, "{\"a\": {\"date\": \"d\", \"score\": 1, \"userName\": \"\xff\xfe\"}}"},
         std::nullopt},
        {"deep", {200, "{\"a\": " + deep + "}"}, std::nullopt},
        {"over the size limit", {200, huge}, std::nullopt},
        {"slow past the limit", {200, "{}", 900}, std::nullopt},
    };
    // Shortens the timeout from 5 seconds to 0.5, so the reply delayed by 900 ms runs past it
    // while the others have ample time.
    backend.Configure(*t, 0.5);
    for (const auto& c : cases) {
        backend.Set(backend.node, c.reply);
        DatabaseRequests owner;
        std::optional<std::vector<TopScore>> records;
        std::optional<std::string> failure;
        const auto started = std::chrono::steady_clock::now();
        DatabaseManager::GetQueryArray<TopScore>(
            owner, DatabaseManager::DataBaseURL("LB_TopScores", "", false), "date",
            [&](std::vector<TopScore> r) { records = std::move(r); },
            [&](const std::string& error) { failure = error; });
        ASSERT_TRUE(t.StepUntilReal([&] { return records || failure; }, kWait)) << c.name;
        // No frame waits on a reply: the whole case took well under the wait.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << c.name;
        // Exactly one of the two callbacks may have run: a failure must not also deliver an empty
        // list, which a caller would take for an empty board.
        if (!c.names) {
            EXPECT_TRUE(failure.has_value()) << c.name;
            EXPECT_FALSE(records.has_value()) << c.name;
            continue;
        }
        ASSERT_TRUE(records.has_value()) << c.name;
        std::vector<std::string> names;
        for (const auto& r : *records) names.push_back(r.userName);
        EXPECT_EQ(names, *c.names) << c.name;
    }
}

// The request URL ends in "?auth=" and the token, so the log line must stop before the query. The
// check for secrets then covers both the raw and the encoded form.
TEST_F(DatabaseManagerTest, FailedRequestsLogTheUrlWithoutItsQuery) {
    Store(Account(0));
    backend.Set(backend.node, {500, "{}"});
    DatabaseRequests owner;
    bool failed = false;
    DatabaseManager::GetQueryArray<TopScore>(
        owner, DatabaseManager::DataBaseURL("LB_TopScores", "", true), "date",
        [](std::vector<TopScore>) {}, [&](const std::string&) { failed = true; });
    ASSERT_TRUE(t.StepUntilReal([&] { return failed; }, kWait));
    bool logged = false;
    for (const auto& line : t.Log().Captured())
        if (line.text.find("/db/LB_TopScores.json failed: HTTP 500") != std::string::npos)
            logged = true;
    EXPECT_TRUE(logged);
    ExpectNoSecretsLogged();
}

TEST_F(DatabaseManagerTest, EndpointRules) {
    struct Case {
        const char* url;
        bool allowed;
        bool loopback;
    };
    const Case cases[] = {
        {"https://db.example.org/", true, false},
        {"http://db.example.org/", false, false},
        {"http://127.0.0.1:9000/prefix", true, true},
        {"http://localhost:9000", true, true},
        {"http://[::1]:9000/", true, true},
        {"http://127.0.0.1.evil.org/", false, false},
        {"http://user@127.0.0.1:1/", true, true},
        {"ftp://127.0.0.1/", false, true},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DatabaseManager::IsAllowedEndpoint(c.url), c.allowed) << c.url;
        EXPECT_EQ(DatabaseManager::IsLoopback(c.url), c.loopback) << c.url;
    }
    // A stand-in on this machine is reachable whatever the interfaces say.
    t.Platform().reachability->reachable = false;
    EXPECT_TRUE(DatabaseManager::IsReachable());
    // For a remote database the platform's reachability decides, so the answer follows the flag in
    // both directions.
    t->GetSettings().Set("database_url", "https://db.example.org/");
    EXPECT_FALSE(DatabaseManager::IsReachable());
    t.Platform().reachability->reachable = true;
    EXPECT_TRUE(DatabaseManager::IsReachable());
    // Plain HTTP to another machine counts as not configured.
    t->GetSettings().Set("database_url", "http://db.example.org/");
    EXPECT_FALSE(DatabaseManager::IsConfigured());
    t->GetSettings().Set("database_url", "");
    EXPECT_FALSE(DatabaseManager::IsConfigured());
    // The platform still reports a connection here; without a usable database URL that does not
    // count.
    EXPECT_FALSE(DatabaseManager::IsReachable());
}

TEST_F(DatabaseManagerTest, FlatExtractorTakesOneLevelOfValues) {
    const auto values = DatabaseManager::ExtractFlat(
        R"({"id_token": "abc", "user_id": "u9", "refresh_token": "r1", "id_token": "abd"})",
        {"id_token", "user_id", "refresh_token", "expires_in"});
    // Four keys are asked for and three come back: expires_in is absent from the text and is left
    // out, not returned empty. id_token occurs twice, and the later value "abd" wins without
    // adding a second entry.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0], (std::pair<std::string, std::string>{"id_token", "abd"}));
    EXPECT_EQ(values[1], (std::pair<std::string, std::string>{"user_id", "u9"}));
    EXPECT_EQ(values[2], (std::pair<std::string, std::string>{"refresh_token", "r1"}));
    // A space becomes %20, not the + used in forms, and ~ stays as it is because it is an
    // unreserved character in URLs.
    EXPECT_EQ(DatabaseManager::Encode("a+/=& ~b"), "a%2B%2F%3D%26%20~b");
}

}  // namespace
}  // namespace Zalvo

namespace Zalvo {
namespace {

TEST_F(DatabaseManagerTest, TypedRequestsMapTheirReplies) {
    Store(Account(0));
    DatabaseRequests owner;
    const std::string node = DatabaseManager::DataBaseURL("LB_TopScores/u1", "", true);

    backend.Set(backend.node,
                {200, R"({"userID": "u1", "userName": "Ann", "score": 4, "date": "d"})"});
    std::optional<TopScore> one;
    DatabaseManager::Get<TopScore>(
        owner, node,
        [&](const std::string& error, const engine::HttpResponse&, std::optional<TopScore> value) {
            EXPECT_EQ(error, "");
            one = value;
        });
    ASSERT_TRUE(t.StepUntilReal([&] { return one.has_value(); }, kWait));
    EXPECT_EQ(one->userName, "Ann");

    // The third record has no date and is still kept: unlike GetQueryArray, this call is given no
    // anchor. With the second record dropped, index 1 holds the score 3.
    backend.Set(backend.node,
                {200, R"([{"score": 1, "date": "d"}, {"score": "x"}, {"score": 3}])"});
    std::optional<std::vector<TopScore>> many;
    DatabaseManager::GetArray<TopScore>(owner, DatabaseManager::DataBaseURL("list", "", true),
                                        [&](const std::string&, const engine::HttpResponse&,
                                            std::optional<std::vector<TopScore>> v) {
                                            // A missing value is turned into an empty list so that
                                            // the wait ends at once and the size check reports the
                                            // failure, instead of the wait timing out.
                                            many = v ? std::move(v) : std::vector<TopScore>{};
                                        });
    ASSERT_TRUE(t.StepUntilReal([&] { return many.has_value(); }, kWait));
    ASSERT_EQ(many->size(), 2u);  // the record of the wrong type is dropped
    EXPECT_EQ((*many)[1].score, 3);

    backend.Set(backend.put, {200, R"({"userID": "u1", "score": 9, "date": "d"})"});
    std::optional<TopScore> echoed;
    DatabaseManager::Put<TopScore>(owner, node, R"({"score": 9})",
                                   [&](const std::string&, const engine::HttpResponse&,
                                       std::optional<TopScore> value) { echoed = value; });
    ASSERT_TRUE(t.StepUntilReal([&] { return echoed.has_value(); }, kWait));
    EXPECT_EQ(echoed->score, 9);
    EXPECT_EQ(backend.Requests().back().method, "PUT");
    EXPECT_EQ(backend.Requests().back().body, R"({"score": 9})");
    EXPECT_EQ(backend.Requests().back().contentType, "application/json");

    // Post and Delete run at the same time, so they may reach the server in either order. The wait
    // therefore needs both results, and the last two methods are compared as a set.
    std::optional<long> posted;
    DatabaseManager::Post(
        owner, node, "{}",
        [&](const std::string&, const engine::HttpResponse& r) { posted = r.status; });
    std::optional<std::string> deleted;
    DatabaseManager::Delete(
        owner, node,
        [&](const std::string& error, const engine::HttpResponse&) { deleted = error; });
    ASSERT_TRUE(t.StepUntilReal([&] { return posted && deleted; }, kWait));
    EXPECT_EQ(*posted, 200);
    EXPECT_EQ(*deleted, "");
    const auto seen = backend.Requests();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ((std::set<std::string>{seen[seen.size() - 2].method, seen.back().method}),
              (std::set<std::string>{"POST", "DELETE"}));
    for (const auto& r : seen) EXPECT_EQ(r.auth, "id+/=&1") << r.method;
}

}  // namespace
}  // namespace Zalvo

namespace Zalvo {
namespace {

// A failed sign-up still writes the pref, and that write is the signal waited for. What it stores
// has no idToken, so IsAuthenticated() stays false and the next Init signs up again instead of
// refreshing.
TEST_F(DatabaseManagerTest, AFailedSignUpIsTriedAgainAtTheNextStart) {
    backend.Set(backend.signUp, {500, R"({"error": {"message": "OPERATION_NOT_ALLOWED"}})"});
    DatabaseManager::Init();
    ASSERT_TRUE(
        t.StepUntilReal([&] { return t->GetPrefs().HasKey(DatabaseManager::kAuthPref); }, kWait));
    EXPECT_FALSE(DatabaseManager::IsAuthenticated());
    EXPECT_EQ(StoredUser().idToken, "");
    EXPECT_EQ(t.Log().Count("Authentificated"), 0);

    backend.Set(backend.signUp, FakeBackend::Reply{200, R"({"idToken": "t2", "refreshToken": "r2",
                                                           "localId": "user-2", "expiresIn": "3600"})"});
    DatabaseManager::Init();
    ASSERT_TRUE(t.StepUntilReal([] { return DatabaseManager::IsAuthenticated(); }, kWait));
    EXPECT_EQ(StoredUser().localId, "user-2");
    EXPECT_EQ(backend.Count("signupNewUser"), 2u);
    // The line is logged for the successful sign-up alone: the count was 0 after the failure and
    // is 1 now.
    EXPECT_EQ(t.Log().Count("Authentificated"), 1);
}

}  // namespace
}  // namespace Zalvo

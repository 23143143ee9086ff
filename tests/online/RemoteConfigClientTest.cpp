/*
 * Drives the real RemoteConfigClient against a local HTTP server and checks what it stores,
 * reports and logs. The fixture registers one route for each kind of reply and starts the server.
 * A test then builds a client for a route, attaches a ReportLog, calls Fetch and steps the engine
 * in real time until a report arrives. Handlers run on the server's own thread, so state they
 * share with a test while it runs is guarded by a mutex or is atomic. The last test takes the
 * service from the engine instead and configures it through the settings.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>

#include "RemoteTestSupport.h"
#include "TestEngine.h"
#include "engine/net/LocalServer.h"
#include "engine/storage/Settings.h"
#include "online/RemoteConfigService.h"

namespace Zalvo {
namespace {

using engine::test::LocalServer;
using testing::ReportLog;
using testing::StepUntilReal;

// A server with one route per kind of reply the client must cope with.
class RemoteConfigClientTest : public ::testing::Test {
  protected:
    // Every route is registered before Start. The handlers capture the fixture by pointer or hold
    // plain literals, so they stay valid as long as the fixture does.
    void SetUp() override {
        auto& s = server.Server();
        // Builds a handler that captures the body as a bare pointer, so it may only be given
        // string literals. A body built at run time needs a member of the fixture, as the deep and
        // many routes have.
        auto json = [](const char* body, int status = 200) {
            return [body, status](const httplib::Request&, httplib::Response& res) {
                res.status = status;
                res.set_content(body, "application/json");
            };
        };
        // "whole" is written as 3.0 to check that a number without a fraction still reads as an
        // int. "min" and "max" are the two ends of the 32-bit range and must not be rejected by an
        // off-by-one range check.
        s.Get("/good", json(R"({"i": 7, "f": 0.25, "b": false, "s": "héllo", "whole": 3.0,
                                "min": -2147483648, "max": 2147483647})"));
        // Status and body are read together under the lock, so a reply never mixes the status of
        // one step with the body of another.
        s.Get("/flaky", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(flakyMutex);
            res.status = flakyStatus;
            res.set_content(flakyBody, "application/json");
        });
        // The numbers sit just outside what an int holds: "big" is the int maximum plus one,
        // "small" the minimum minus one. "huge_u" is the largest unsigned 64-bit value, which does
        // not fit a signed 64-bit integer either, and "huge_f" is a valid double beyond the range
        // of a float.
        s.Get("/types", json(R"({"text": "7", "one": 1, "frac": 2.5, "big": 2147483648,
                                 "small": -2147483649, "huge_u": 18446744073709551615,
                                 "huge_f": 1e300, "flag": true, "nested": {"i": 1},
                                 "list": [1, 2], "nothing": null})"));
        // Nesting far deeper than any reader should recurse into.
        deepBody =
            R"({"deep": )" + std::string(50000, '[') + std::string(50000, ']') + R"(, "after": 1})";
        s.Get("/deep", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(deepBody, "application/json");
        });
        // A reply with a great many keys must still parse in well under the fetch timeout.
        manyBody = "{";
        // Each entry ends in a comma, so the closing "last" entry is needed to keep the text valid
        // JSON. It also brings the total to 50000 + 1 = 50001 keys.
        for (int i = 0; i < 50000; ++i) manyBody += "\"k" + std::to_string(i) + "\": 1, ";
        manyBody += "\"last\": 2}";
        s.Get("/many", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(manyBody, "application/json");
        });
        // The error routes send a perfectly good object, so the status alone can be the reason for
        // refusing it.
        s.Get("/error", json(R"({"i": 1})", 500));
        s.Get("/missing", json(R"({"i": 1})", 404));
        s.Get("/malformed", json(R"({"i": 7,)"));
        s.Get("/array", json("[1, 2, 3]"));
        s.Get("/empty", json(""));
        // The bytes ff and fe never occur in valid UTF-8, while the JSON around them is well
        // formed.
        s.Get("/bad-utf8", json("{\"s\": \"\xff\xfe\"}"));
        // The arrival is counted before the handler blocks, so a request shows up in the count
        // even if its client gives up waiting.
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            ++slowArrivals;
            server.HoldUntilReleased();
            res.set_content(R"({"i": 9})", "application/json");
        });
        server.Start();
    }

    std::unique_ptr<RemoteConfigClient> MakeClient(std::string url, double timeout = 20) {
        return std::make_unique<RemoteConfigClient>(t->GetHttp(), t->GetScheduler(), t.Log(),
                                                    RemoteConfigClient::Options{url, timeout});
    }

    // Fetches and waits for the report; false when none came.
    bool FetchAndWait(RemoteConfigClient& client, ReportLog& log, double seconds = 20) {
        // Waits for the log to grow rather than to be non-empty, so one log can serve several
        // fetches and even several clients in turn.
        const size_t before = log.reports.size();
        client.Fetch();
        return StepUntilReal(
            t, [&] { return log.reports.size() > before; }, seconds);
    }

    // What the handlers touch is declared first, so it outlives the server's threads.
    std::atomic<int> slowArrivals{0};
    // Guards flakyStatus and flakyBody, which a test changes while the server is running. deepBody
    // and manyBody need no lock because they are written only before Start.
    std::mutex flakyMutex;
    int flakyStatus = 200;
    std::string flakyBody = R"({"i": 8, "s": "kept"})";
    std::string deepBody;
    std::string manyBody;
    LocalServer server;
    engine::testing::TestEngine t;  // after the server: its Http goes first
};

// A reply needs both status 200 and a JSON object to count. The HTTP status is reported even when
// the body is refused, so a malformed body gives fromServer false with status 200, while status 0
// means that no HTTP reply came at all.
TEST_F(RemoteConfigClientTest, OnlyATwoHundredReplyHoldingAnObjectCountsAsFromTheServer) {
    struct Case {
        const char* name;
        std::string url;
        bool fromServer;
        int status;
        const char* warning;  // a log line that must name the failure, or null
    };
    const Case cases[] = {
        {"good object", server.Url("/good"), true, 200, nullptr},
        {"HTTP 500", server.Url("/error"), false, 500, "HTTP 500"},
        {"HTTP 404", server.Url("/missing"), false, 404, "HTTP 404"},
        {"malformed JSON", server.Url("/malformed"), false, 200, "not a JSON object"},
        {"array body", server.Url("/array"), false, 200, "not a JSON object"},
        {"empty body", server.Url("/empty"), false, 200, "not a JSON object"},
        {"invalid UTF-8", server.Url("/bad-utf8"), false, 200, "not a JSON object"},
        {"no URL", "", false, 0, nullptr},
        {"not an http URL", "file:///etc/passwd", false, 0, "not an http(s) URL"},
        {"nobody listening", "http://127.0.0.1:1/config", false, 0, "fetch from"},
    };
    for (const auto& c : cases) {
        // Without this, a warning captured in an earlier case could satisfy the check of a later
        // one, since several cases expect the same text.
        t.Log().ClearCaptured();
        auto client = MakeClient(c.url);
        ReportLog log;
        log.Attach(*client);
        ASSERT_TRUE(FetchAndWait(*client, log)) << c.name;
        ASSERT_EQ(log.reports.size(), 1u) << c.name;
        EXPECT_EQ(log.reports[0].fromServer, c.fromServer) << c.name;
        EXPECT_EQ(log.reports[0].status, c.status) << c.name;
        EXPECT_FALSE(client->IsFetching()) << c.name;
        // The client is new in each case, so a failure must leave it with no values. The 500 and
        // 404 bodies hold "i": 1, so getting -1 back shows that the body was not used.
        if (!c.fromServer) {
            EXPECT_FALSE(log.reports[0].changed) << c.name;
            EXPECT_EQ(client->ValueCount(), 0u) << c.name;
            EXPECT_EQ(client->GetInt("i", -1), -1) << c.name;
        }
        if (c.warning) {
            EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Warning, c.warning)) << c.name;
        }
    }
}

TEST_F(RemoteConfigClientTest, TypedReadsGiveTheValueOnlyForTheRightTypeAndRange) {
    auto client = MakeClient(server.Url("/good"));
    ReportLog log;
    log.Attach(*client);
    ASSERT_TRUE(FetchAndWait(*client, log));
    EXPECT_EQ(client->GetInt("i", -1), 7);
    EXPECT_EQ(client->GetInt("whole", -1), 3);
    EXPECT_EQ(client->GetInt("min", 0), INT32_MIN);
    EXPECT_EQ(client->GetInt("max", 0), INT32_MAX);
    EXPECT_FLOAT_EQ(client->GetFloat("f", -1), 0.25f);
    EXPECT_FLOAT_EQ(client->GetFloat("i", -1), 7.f);  // an integer is a fine float
    EXPECT_FALSE(client->GetBool("b", true));
    EXPECT_EQ(client->GetString("s", "default"), "héllo");
    EXPECT_EQ(client->GetInt("absent", 42), 42);
    EXPECT_EQ(client->GetString("absent", "d"), "d");

    // The log now listens to both clients. Only the second one fetches from here on, so the newest
    // report is its own.
    auto wrong = MakeClient(server.Url("/types"));
    log.Attach(*wrong);
    ASSERT_TRUE(FetchAndWait(*wrong, log));
    ASSERT_TRUE(log.reports.back().fromServer);
    // Every one of these has the wrong type or does not fit: the caller's default comes back.
    for (const char* key :
         {"text", "frac", "big", "small", "huge_u", "huge_f", "flag", "nested", "list", "nothing"})
        EXPECT_EQ(wrong->GetInt(key, -5), -5) << key;
    for (const char* key : {"text", "huge_f", "flag", "nested", "nothing"})
        EXPECT_EQ(wrong->GetFloat(key, -5.f), -5.f) << key;
    // Both defaults are tried because one alone could hide a conversion: if the number 1 were read
    // as true, the check with default true would still pass.
    for (const char* key : {"text", "one", "nothing"}) {
        EXPECT_TRUE(wrong->GetBool(key, true)) << key;
        EXPECT_FALSE(wrong->GetBool(key, false)) << key;
    }
    for (const char* key : {"one", "flag", "nested", "list", "nothing"})
        EXPECT_EQ(wrong->GetString(key, "d"), "d") << key;
    // The same values read as the type they have.
    EXPECT_EQ(wrong->GetInt("one", -5), 1);
    // The value is 2 to the power 31, too large for an int but exact as a float, so only the int
    // read falls back to its default.
    EXPECT_FLOAT_EQ(wrong->GetFloat("big", -5.f), 2147483648.f);
    EXPECT_TRUE(wrong->GetBool("flag", false));
    EXPECT_EQ(wrong->GetString("text", "d"), "7");
    EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Warning, "3 values"));
    // nested, list, null
}

// Hostile replies: neither may crash the reader nor stall it for minutes (the generous limit is
// for slow machines; a reader that searches keys linearly needs far longer).
TEST_F(RemoteConfigClientTest, DeeplyNestedOrHugeRepliesAreReadSafely) {
    ReportLog log;
    auto deep = MakeClient(server.Url("/deep"), 30);
    log.Attach(*deep);
    ASSERT_TRUE(FetchAndWait(*deep, log, 30));
    EXPECT_TRUE(log.reports.back().fromServer);
    // The key exists but holds an array, so the default comes back. Reading "after" then shows
    // that parsing went on past all 100000 brackets instead of stopping at the depth limit.
    EXPECT_EQ(deep->GetInt("deep", -5), -5);
    EXPECT_EQ(deep->GetInt("after", -5), 1);

    auto many = MakeClient(server.Url("/many"), 30);
    log.Attach(*many);
    ASSERT_TRUE(FetchAndWait(*many, log, 30));
    EXPECT_TRUE(log.reports.back().fromServer);
    EXPECT_EQ(many->GetInt("last", -5), 2);
    EXPECT_EQ(many->ValueCount(), 50001u);
}

TEST_F(RemoteConfigClientTest, AFailedFetchKeepsTheValuesOfTheLastGoodOne) {
    auto client = MakeClient(server.Url("/flaky"));
    ReportLog log;
    log.Attach(*client);
    ASSERT_TRUE(FetchAndWait(*client, log));
    EXPECT_TRUE(log.reports.back().changed);
    // The flaky route still sends its initial body, so this fetch succeeds without changing
    // anything.
    ASSERT_TRUE(FetchAndWait(*client, log));
    EXPECT_TRUE(log.reports.back().fromServer);
    EXPECT_FALSE(log.reports.back().changed);  // the same object again

    struct Step {
        const char* name;
        int status;
        const char* body;
    };
    // The first two bodies carry "i": 1, or the start of it, so a value of 8 below proves that
    // nothing from a failed reply was merged in.
    for (const Step step : {Step{"HTTP 500", 500, R"({"i": 1})"},
                            Step{"malformed", 200, R"({"i": 1)"}, Step{"array", 200, "[1]"}}) {
        {
            // The lock is released before the fetch. Holding it while waiting would block the
            // handler, and no reply could arrive.
            std::lock_guard lock(flakyMutex);
            flakyStatus = step.status;
            flakyBody = step.body;
        }
        ASSERT_TRUE(FetchAndWait(*client, log)) << step.name;
        EXPECT_FALSE(log.reports.back().fromServer) << step.name;
        EXPECT_EQ(client->GetInt("i", -1), 8) << step.name;
        EXPECT_EQ(client->GetString("s", "d"), "kept") << step.name;
    }
    server.Stop();  // from now on every fetch fails at the transport
    ASSERT_TRUE(FetchAndWait(*client, log));
    EXPECT_FALSE(log.reports.back().fromServer);
    EXPECT_EQ(client->GetInt("i", -1), 8);
}

TEST_F(RemoteConfigClientTest, ASlowServerIsReportedAsAFailureAfterTheTimeout) {
    auto client = MakeClient(server.Url("/slow"), 0.3);
    ReportLog log;
    log.Attach(*client);
    const auto started = std::chrono::steady_clock::now();
    client->Fetch();
    client->Fetch();  // already in progress: no second request, no second report
    ASSERT_TRUE(StepUntilReal(
        t, [&] { return !log.reports.empty(); }, 5));
    const double waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The bound is a little under the 0.3 s timeout to leave room for clock granularity.
    EXPECT_GE(waited, 0.25);  // not before the timeout; the warning below says why it ended
    EXPECT_FALSE(log.reports[0].fromServer);
    EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Warning, "did not answer within 0.3 s"));
    EXPECT_EQ(client->GetInt("i", -1), -1);
    // The held handler may now answer with "i": 9. The fetch has already been reported as failed,
    // so this late answer must not raise a second report.
    server.Release();
    // The predicate is never true, so this simply steps the engine for the whole 0.1 s.
    StepUntilReal(
        t, [] { return false; }, 0.1);
    EXPECT_EQ(log.reports.size(), 1u);
    EXPECT_EQ(slowArrivals.load(), 1);
}

TEST_F(RemoteConfigClientTest, TheReportComesFromALaterFrameNeverFromInsideFetch) {
    // An empty URL fails without any request, yet it must take the same delayed path, so that
    // callers can rely on Fetch returning before their handler runs.
    for (const std::string& url : {std::string(), server.Url("/good")}) {
        auto client = MakeClient(url);
        ReportLog log;
        log.Attach(*client);
        client->Fetch();
        EXPECT_TRUE(log.reports.empty()) << url;
        EXPECT_TRUE(client->IsFetching()) << url;
        ASSERT_TRUE(StepUntilReal(t, [&] { return !log.reports.empty(); })) << url;
    }
}

TEST_F(RemoteConfigClientTest, DestroyingTheClientMidFetchDropsTheReport) {
    // The empty URL leaves a delayed report waiting, the slow one a request in flight. These are
    // two separate things the destructor has to cancel.
    for (const std::string& url : {std::string(), server.Url("/slow")}) {
        bool reported = false;
        {
            auto client = MakeClient(url);
            client->FetchCompleted.Add(this, 0, [&](bool, bool, int) { reported = true; });
            client->Fetch();
        }
        server.Release();
        // The request was aborted and the delayed report cancelled: nothing may run on the
        // destroyed client (the sanitizers catch it if it does).
        StepUntilReal(
            t, [] { return false; }, 0.2);
        EXPECT_FALSE(reported) << url;
        EXPECT_EQ(t->GetHttp().Pending(), 0u) << url;
    }
}

TEST_F(RemoteConfigClientTest, AnUnusableTimeoutFallsBackToTheDefault) {
    // NaN compares false with everything, so a plain "less than or equal to zero" test would let
    // it through.
    for (const double timeout : {0.0, -1.0, std::nan(""), 1e9}) {
        t.Log().ClearCaptured();
        auto client = MakeClient("", timeout);
        EXPECT_EQ(client->TimeoutSeconds(), RemoteConfigClient::kDefaultTimeoutSeconds) << timeout;
        EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Warning, "remote_config_timeout_seconds"))
            << timeout;
    }
    EXPECT_EQ(MakeClient("", 0.5)->TimeoutSeconds(), 0.5);
}

TEST_F(RemoteConfigClientTest, TheEngineServiceIsConfiguredFromTheSettings) {
    EXPECT_EQ(RemoteConfigService::Find(*t), nullptr);
    // The settings are written before the first call of Of, because that call creates the service
    // and reads them. Find only looks it up and gives null until then.
    t->GetSettings().Set("remote_config_url", server.Url("/good"));
    t->GetSettings().Set("remote_config_timeout_seconds", 2.5);
    auto& service = RemoteConfigService::Of(*t);
    EXPECT_EQ(&service, RemoteConfigService::Find(*t));
    EXPECT_EQ(&service, &RemoteConfigService::Of(*t));
    auto* client = dynamic_cast<RemoteConfigClient*>(&service);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->TimeoutSeconds(), 2.5);
    ReportLog log;
    log.Attach(service);
    service.Fetch();
    ASSERT_TRUE(StepUntilReal(t, [&] { return !log.reports.empty(); }));
    EXPECT_TRUE(log.reports[0].fromServer);
    EXPECT_EQ(service.GetInt("i", -1), 7);
}

}  // namespace
}  // namespace Zalvo

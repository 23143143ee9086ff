/*
 * Checks two engine services against real surroundings: preferences on disk and HTTP over a local
 * server. The preference tests save, start the engine again on the same folder and read back, once
 * after a normal restart and once after a child process was killed. The HTTP test sends requests
 * and steps frames until both callbacks have run.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "TestEngine.h"
#include "engine/Engine.h"
#include "engine/net/Http.h"
#include "engine/storage/Prefs.h"
#include "net/LocalServer.h"

namespace engine {
namespace {

using testing::TestEngine;

TEST(EngineServices, PrefsSurviveARestartOnTheSameFolder) {
    TestEngine t;
    t->GetPrefs().SetInt("level", 7);
    t->GetPrefs().SetStringArray("unlocked", {"Animals", "Sports"});
    t->GetPrefs().Save();
    t.Restart();
    EXPECT_EQ(t->GetPrefs().GetInt("level"), 7);
    EXPECT_EQ(t->GetPrefs().GetStringArray("unlocked"),
              (std::vector<std::string>{"Animals", "Sports"}));
    EXPECT_EQ(t->GetPrefs().GetString("level", "none"), "none");  // another type: the default
}

TEST(EngineServices, PrefsSavedByAKilledChildAreKept) {
    TestEngine t;
    const auto folder = t.DataPath();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        EngineOptions o;
        o.dataDir = folder;
        o.readUserSettings = false;
        // The child opens its own engine on the parent's folder, so the two processes share
        // nothing but the files there.
        Engine engine(std::move(o));
        engine.GetPrefs().SetString("name", "saved before the kill");
        engine.GetPrefs().Save();
        kill(getpid(), SIGKILL);  // no destructors, no clean shutdown
        // Reached only if the kill fails. The child then exits normally, WIFSIGNALED is false and
        // the parent's assertion fails, and the child never runs on into the rest of the test
        // program.
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The parent's engine was started before the child saved, so it has to start again to read the
    // folder afresh.
    t.Restart();
    EXPECT_EQ(t->GetPrefs().GetString("name"), "saved before the kill");
}

TEST(EngineServices, HttpCompletesOnTheMainThreadDuringAFrame) {
    test::LocalServer server;
    server.Server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hi", "text/plain");
    });
    server.Server().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.body, "application/json");
    });
    server.Start();
    TestEngine t;
    const auto mainThread = std::this_thread::get_id();
    std::string got, echoed;
    bool onMain = true;
    t->GetHttp().Get(server.Url("/hello"), [&](const HttpResponse& r) {
        got = r.body;
        // The result is combined with the earlier value, so one callback on a wrong thread can't
        // be hidden by a later one.
        onMain = onMain && std::this_thread::get_id() == mainThread;
    });
    t->GetHttp().Post(server.Url("/echo"), R"({"a":1})", [&](const HttpResponse& r) {
        echoed = r.body;
        onMain = onMain && std::this_thread::get_id() == mainThread;
    });
    EXPECT_TRUE(got.empty());  // nothing completes outside a frame
    ASSERT_TRUE(t.StepUntilReal([&] { return !got.empty() && !echoed.empty(); }));
    EXPECT_EQ(got, "hi");
    EXPECT_EQ(echoed, R"({"a":1})");
    EXPECT_TRUE(onMain);
}

}  // namespace
}  // namespace engine

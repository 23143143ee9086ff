/*
 * Checks how remote settings replace the built-in values. Init restores the stored UseAdmob,
 * subscribes to the service and asks for a fetch. The first report from the server is read key by
 * key, unusable values are refused, listeners are told, and later reports are ignored for the rest
 * of the run; a failed fetch changes nothing. The fixture runs this over HTTP against a local
 * server, while other tests install a scripted service or call the handler directly. The
 * subscriber bonus is added on reading, so the stored fields stay raw.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "RemoteTestSupport.h"
#include "TestEngine.h"
#include "engine/net/LocalServer.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Settings.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/UserController.h"

namespace Lexmill {
namespace {

using engine::test::LocalServer;
using engine::testing::TestEngine;
using Zalvo::RemoteConfigService;
using Zalvo::UserController;
using Zalvo::testing::ReportLog;
using Zalvo::testing::ScriptedRemoteConfig;
using Zalvo::testing::StepUntilReal;

// Counts ValuesUpdated.
struct UpdateCounter {
    int count = 0;
    // Nothing removes the handler, so the counter must stay alive for as long as the event can be
    // raised.
    UpdateCounter() {
        FirebaseRemoteSettings::ValuesUpdated().Add(this, 0, [this] { ++count; });
    }
};

TEST(RemoteSettings, RewardGettersApplyTheSubscriberBonusAtEveryCall) {
    TestEngine t;
    struct Getter {
        const char* name;
        std::function<int()> get;
        int def;
    };
    const std::vector<Getter> getters = {
        {"Complete_HintRward", FirebaseRemoteSettings::Complete_HintRward, 2},
        {"Complete_HintRwardAd", FirebaseRemoteSettings::Complete_HintRwardAd, 3},
        {"Surprise_HintRwardAd", FirebaseRemoteSettings::Surprise_HintRwardAd, 5},
        {"NoHints_HintRwardAd", FirebaseRemoteSettings::NoHints_HintRwardAd, 3},
        {"Surprise_Coins", FirebaseRemoteSettings::Surprise_Coins, 100},
        {"Complete_Chest_Coins", FirebaseRemoteSettings::Complete_Chest_Coins, 100},
        {"Complete_Chest_Ad", FirebaseRemoteSettings::Complete_Chest_Ad, 3},
    };
    struct Case {
        std::optional<int> vip;  // nullopt: the item is absent (reads -1)
        // Multiplies the rewards once the VIP item is at least 1; the amount itself does not
        // matter, so 5 gives the same factor as 1.
        int vipMult;
        int factor;
        int eventTimer;
        // Expected reading. A subscriber sees half the timer whatever the multiplier is, rounded
        // down: 36001 / 2 = 18000.
        int shownEventTimer;
    };
    // One engine for all cases: the profile is read at every call, not cached.
    const Case cases[] = {
        {std::nullopt, 2, 1, 36000, 36000},
        {0, 2, 1, 36000, 36000},
        {1, 2, 2, 36000, 18000},
        {1, 3, 3, 36001, 18000},
        {5, 3, 3, 36001, 18000},
        {0, 3, 1, 36001, 36001},
    };
    for (const auto& c : cases) {
        const std::string name = "vip " + (c.vip ? std::to_string(*c.vip) : "absent") + " mult " +
                                 std::to_string(c.vipMult);
        // No case removes what an earlier one set, so the case with the absent item has to stay
        // first in the table.
        if (c.vip) UserController::SetItemAmount(*c.vip, 0, "VIP");
        FirebaseRemoteSettings::Values().VIPMult = c.vipMult;
        FirebaseRemoteSettings::SetEvent_Timer(c.eventTimer);
        for (const auto& g : getters) EXPECT_EQ(g.get(), g.def * c.factor) << name << " " << g.name;
        EXPECT_EQ(FirebaseRemoteSettings::Event_Timer(), c.shownEventTimer) << name;
    }
    // Setters store the raw value; the bonus stays on the reading side.
    UserController::SetItemAmount(1, 0, "VIP");
    FirebaseRemoteSettings::Values().VIPMult = 2;
    FirebaseRemoteSettings::SetComplete_Chest_Coins(70);
    EXPECT_EQ(FirebaseRemoteSettings::Values().complete_Chest_Coins, 70);
    EXPECT_EQ(FirebaseRemoteSettings::Complete_Chest_Coins(), 140);
}

class RemoteSettingsServer : public ::testing::Test {
  protected:
    void SetUp() override {
        // The handlers read status and body when a request arrives, so a test can change the reply
        // between fetches, but must not do so while one is under way.
        server.Server().Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "application/json");
        });
        // Gives no answer before the test calls Release, so the client's timeout ends the fetch
        // first. The 7 differs from the default 6, so a late reply would show if it were applied.
        server.Server().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server.HoldUntilReleased();
            res.set_content(R"({"Easy_Rows": 7})", "application/json");
        });
        server.Start();
    }

    // Points the engine at the server, runs Init and waits for the service's report.
    void InitAndWaitForReport(TestEngine& t, const std::string& path, double timeout = 20) {
        // Address and timeout have to be set before Init, which starts the fetch. An empty path
        // gives an empty address, and a report is awaited even then.
        auto& settings = t->GetSettings();
        settings.Set("remote_config_url", path.empty() ? std::string() : server.Url(path));
        settings.Set("remote_config_timeout_seconds", timeout);
        // Attached before Init so that a report sent at once is not missed. Each call has its own
        // log, so a second call waits for a new report and not the one before.
        ReportLog log;
        log.Attach(RemoteConfigService::Of(*t));
        FirebaseRemoteSettings::Init();
        // Waits up to 30 seconds, more than the default timeout of 20, so a fetch that times out
        // is still reported in time. A failure here returns from this helper only, and the test
        // goes on.
        ASSERT_TRUE(StepUntilReal(
            t, [&] { return !log.reports.empty(); }, 30));
        t.Step();  // the report is handled in the frame it arrives; one more for good measure
    }

    int status = 200;
    std::string body;
    LocalServer server;
};

TEST_F(RemoteSettingsServer, AGoodReplyReplacesTheDefaultsOnceAndIsRemembered) {
    // Mixes usable values with a text in place of a number, a number out of range and an unknown
    // key; a bad entry costs only its own setting, not the whole reply.
    body = R"({"VIPMult": 3, "Easy_Rows": 7, "Ad_EndPuzzle": 0.5, "StartingTheme": "3",
               "IAPEnabled": false, "TestNineWords": true, "Event_Timer": 36001,
               "Complete_HintRward": "5", "Hard_Rows": 500, "Unknown_Key": 1})";
    TestEngine t;
    UpdateCounter updates;
    InitAndWaitForReport(t, "/config");
    const auto& v = FirebaseRemoteSettings::Values();
    EXPECT_TRUE(FirebaseRemoteSettings::IsUpdated());
    EXPECT_EQ(updates.count, 1);
    EXPECT_EQ(v.VIPMult, 3);
    EXPECT_EQ(v.Easy_Rows, 7);
    EXPECT_FLOAT_EQ(v.Ad_EndPuzzle, 0.5f);
    EXPECT_EQ(v.StartingTheme, "3");
    EXPECT_FALSE(v.IAPEnabled);
    EXPECT_TRUE(v.TestNineWords);
    EXPECT_EQ(v.complete_HintRward, 2);  // a text where a number belongs: the default
    EXPECT_EQ(v.Hard_Rows, 12);          // out of range: the default
    EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Warning, "Hard_Rows = 500"));
    EXPECT_EQ(v.Normal_Rows, 9);  // absent: the default
    // Absent from the service: the primary ad ids, stored for the next start.
    EXPECT_TRUE(FirebaseRemoteSettings::UseAdmob());
    EXPECT_TRUE(t->GetPrefs().GetBool("UseAdmob", false));

    EXPECT_EQ(FirebaseRemoteSettings::Complete_HintRward(), 2);
    UserController::SetItemAmount(1, 0, "VIP");
    EXPECT_EQ(FirebaseRemoteSettings::Complete_HintRward(), 6);
    EXPECT_EQ(FirebaseRemoteSettings::Event_Timer(), 18000);

    // A second fetch in the same run changes nothing and raises nothing.
    body = R"({"VIPMult": 5, "Easy_Rows": 8})";
    // The helper waits for the second report, so the checks below run after the new values had
    // their chance.
    InitAndWaitForReport(t, "/config");
    EXPECT_EQ(v.VIPMult, 3);
    EXPECT_EQ(v.Easy_Rows, 7);
    EXPECT_EQ(updates.count, 1);

    // A new run starts from the built-in defaults, except UseAdmob, which Init restores.
    t.Restart();
    // Fetched again, since the earlier reference belongs to the run that ended.
    const auto& fresh = FirebaseRemoteSettings::Values();
    EXPECT_FALSE(FirebaseRemoteSettings::IsUpdated());
    EXPECT_EQ(fresh.VIPMult, 2);
    EXPECT_EQ(fresh.Easy_Rows, 6);
    EXPECT_EQ(fresh.StartingTheme, "0");
    // The built-in value is false until Init has read the prefs, so the true that follows comes
    // from what the first run stored.
    EXPECT_FALSE(FirebaseRemoteSettings::UseAdmob());
    FirebaseRemoteSettings::Init();
    EXPECT_TRUE(FirebaseRemoteSettings::UseAdmob());
}

TEST_F(RemoteSettingsServer, TheStoredUseAdmobFollowsTheServiceAndStartsTheNextRun) {
    struct Case {
        const char* name;
        const char* reply;
        // What an earlier run left in the prefs. Where something is stored it is the opposite of
        // the expected result, so a pass cannot come from the old value.
        std::optional<bool> storedBefore;
        // Holds in the run of the reply and in the next one. A missing or mistyped key gives true,
        // even over a stored false; in this table only a boolean false turns it off.
        bool expected;
    };
    const Case cases[] = {
        {"absent, nothing stored", "{}", std::nullopt, true},
        {"absent, false stored", "{}", false, true},
        {"false from the service", R"({"UseAdmob": false})", true, false},
        {"true from the service", R"({"UseAdmob": true})", false, true},
        {"wrong type", R"({"UseAdmob": "false"})", false, true},
    };
    for (const auto& c : cases) {
        body = c.reply;
        TestEngine t;
        if (c.storedBefore) t->GetPrefs().SetBool("UseAdmob", *c.storedBefore);
        InitAndWaitForReport(t, "/config");
        EXPECT_EQ(FirebaseRemoteSettings::UseAdmob(), c.expected) << c.name;
        t.Restart();
        FirebaseRemoteSettings::Init();  // no URL now: only the stored value counts
        EXPECT_EQ(FirebaseRemoteSettings::UseAdmob(), c.expected) << c.name;
    }
}

TEST_F(RemoteSettingsServer, AFailedFetchKeepsEveryDefaultForTheRun) {
    struct Case {
        const char* name;
        std::string path;
        int status;
        const char* body;
        double timeout;
    };
    // The first three replies carry 7 rows instead of the default 6, so a value taken from a
    // refused reply would show. The second lacks only its closing brace, and the third is an array
    // around a valid object.
    const Case cases[] = {
        {"HTTP 500", "/config", 500, R"({"Easy_Rows": 7})", 5},
        {"malformed JSON", "/config", 200, R"({"Easy_Rows": 7)", 5},
        {"not an object", "/config", 200, R"([{"Easy_Rows": 7}])", 5},
        {"slower than the timeout", "/slow", 200, "", 0.3},
        {"no URL", "", 200, "", 5},
    };
    for (const auto& c : cases) {
        status = c.status;
        body = c.body;
        TestEngine t;
        // The built-in value is false, so the true checked at the end shows both that Init
        // restored it and that the failure left it alone.
        t->GetPrefs().SetBool("UseAdmob", true);
        UpdateCounter updates;
        InitAndWaitForReport(t, c.path, c.timeout);
        const auto& v = FirebaseRemoteSettings::Values();
        EXPECT_FALSE(FirebaseRemoteSettings::IsUpdated()) << c.name;
        EXPECT_EQ(updates.count, 0) << c.name;
        EXPECT_EQ(v.Easy_Rows, 6) << c.name;
        EXPECT_TRUE(FirebaseRemoteSettings::UseAdmob()) << c.name;  // as restored by Init
    }
    // Lets the held /slow handler return before the fixture is torn down.
    server.Release();
}

// The scripted service shows what is read, in which order and with which default.
TEST(RemoteSettings, ReadsEveryKeyInOrderWithTheCurrentValueAsDefault) {
    TestEngine t;
    auto& service = ScriptedRemoteConfig::InstallOn(*t);
    auto& v = FirebaseRemoteSettings::Values();
    // Non-default current values show that the field, not the built-in value, is the default.
    v.Easy_Rows = 8;
    v.Ad_GameOpen = 0.5f;
    v.StartingTheme = "2";
    v.ConsentBlocksPlay = false;
    // Shows the one exception: the last read still passes true as its default, so a service that
    // does not send the key turns it on.
    v.UseAdmob = false;
    std::vector<std::string> events;
    // Notes how far the handler has got. This callback runs after all 38 reads but before
    // IsUpdated turns true; ValuesUpdated follows once UseAdmob is in the prefs.
    v.RefreshAdIdentifiers = [&] {
        events.push_back(std::string("refresh, updated ") +
                         (FirebaseRemoteSettings::IsUpdated() ? "yes" : "no") + ", reads " +
                         std::to_string(service.reads.size()));
    };
    FirebaseRemoteSettings::ValuesUpdated().Add(&events, 0, [&] {
        events.push_back(std::string("values updated, stored ") +
                         (t->GetPrefs().HasKey("UseAdmob") ? "yes" : "no"));
    });

    FirebaseRemoteSettings::HandleRemoteSettings(true, false, 200);

    // Each entry is type, key and the default passed in. Order counts, so a key added to the
    // handler needs its line at the same place here, and the 38 below goes up with it.
    const std::vector<std::string> expected = {
        "bool IAPEnabled true",
        "int Easy_Rows 8",
        "int Normal_Rows 9",
        "int Hard_Rows 12",
        "int Easy_Words 10",
        "int Normal_Words 16",
        "int Hard_Words 20",
        "int LevelsPerCategory 15",
        "int ChestLevel_A 3",
        "int ChestLevel_B 9",
        "int VIPMult 2",
        "int Event_Timer 36000",
        "int NoAdsStartTime 120",
        "int NoAdInterval 70",
        "float Ad_StartPuzzle 0.0",
        "float Ad_EndPuzzle 1.0",
        "float Ad_GameOpen 0.5",
        "int Complete_HintRward 2",
        "int Complete_HintRwardAd 3",
        "int Surprise_HintRwardAd 5",
        "int NoHints_HintRwardAd 3",
        "int Hint_UsePrice 100",
        "int Hint_BuyAmount 1",
        "int Surprise_Coins 100",
        "int Complete_Chest_Coins 100",
        "int Complete_Chest_Ad 3",
        "int DailyRewardTimer 86400",
        "int iap_offer_time 604800",
        "string StartingTheme 2",
        "int Theme_Price_Base 200",
        "int Theme_Price_Mult 1",
        "int ColorBGGridAlpha 150",
        "int FakeVipUsers 25",
        "int ShowPlayEventLevel 2",
        "int GamesBeforeRate 3",
        "bool ConsentBlocksPlay false",
        "bool TestNineWords false",
        "bool UseAdmob true",
    };
    EXPECT_EQ(service.reads, expected);
    EXPECT_EQ(events, (std::vector<std::string>{"refresh, updated no, reads 38",
                                                "values updated, stored yes"}));
}

TEST(RemoteSettings, OnlyTheFirstReportFromTheServerIsApplied) {
    TestEngine t;
    auto& service = ScriptedRemoteConfig::InstallOn(*t);
    service.values = {{"Easy_Rows", 7}, {"VIPMult", 3}};
    UpdateCounter updates;
    FirebaseRemoteSettings::Init();
    FirebaseRemoteSettings::Init();  // subscribes once, asks again
    // Two calls of Init must not leave two handlers, or one report would be handled twice.
    EXPECT_EQ(service.FetchCompleted.Count(), 1u);
    EXPECT_EQ(service.fetches, 2);

    // This report does not use up the single chance: the next one, from the server, is still
    // applied.
    service.Report(false);  // not from the server: ignored even as the first report
    EXPECT_TRUE(service.reads.empty());
    EXPECT_FALSE(FirebaseRemoteSettings::IsUpdated());
    EXPECT_EQ(FirebaseRemoteSettings::Values().Easy_Rows, 6);

    service.Report(true);
    EXPECT_TRUE(FirebaseRemoteSettings::IsUpdated());
    EXPECT_EQ(FirebaseRemoteSettings::Values().Easy_Rows, 7);
    EXPECT_EQ(updates.count, 1);

    service.values["Easy_Rows"] = 9;
    // Emptied so that a second report which read even one key would be noticed.
    service.reads.clear();
    service.Report(true);
    EXPECT_TRUE(service.reads.empty());
    EXPECT_EQ(FirebaseRemoteSettings::Values().Easy_Rows, 7);
    EXPECT_EQ(updates.count, 1);
}

TEST(RemoteSettings, ValuesTheGameCannotUseKeepTheCurrentValue) {
    struct Case {
        const char* key;
        engine::Json value;
        bool accepted;
    };
    // Pairs around a limit show where it lies: rows may be 3 or 30, but not 2 or 31; a chance may
    // be 1.0 but not 1.5; Surprise_Coins may be 0, while Complete_Chest_Ad must be at least 1. A
    // theme is refused when it is empty, holds a line break or is 65 characters long.
    const Case cases[] = {
        {"Easy_Rows", 2, false},
        {"Easy_Rows", 3, true},
        {"Hard_Rows", 30, true},
        {"Hard_Rows", 31, false},
        {"Normal_Words", 0, false},
        {"LevelsPerCategory", 0, false},
        {"VIPMult", 0, false},
        {"VIPMult", -2, false},
        {"Complete_Chest_Ad", 0, false},
        {"Complete_Chest_Ad", 1, true},
        {"Surprise_Coins", -100, false},
        {"Surprise_Coins", 0, true},
        {"ColorBGGridAlpha", 256, false},
        {"ColorBGGridAlpha", 0, true},
        {"Event_Timer", -1, false},
        {"DailyRewardTimer", 0, true},
        {"Ad_EndPuzzle", 1.5, false},
        {"Ad_StartPuzzle", -0.1, false},
        {"Ad_GameOpen", 1.0, true},
        {"Theme_Price_Base", 2000000, false},
        {"StartingTheme", "", false},
        {"StartingTheme", "a\nb", false},
        {"StartingTheme", std::string(65, '7'), false},
        {"StartingTheme", "12", true},
    };
    // Each key is checked through the field it drives.
    const std::map<std::string, std::function<engine::Json(const RemoteTunables&)>> field = {
        {"Easy_Rows", [](const auto& s) { return engine::Json(s.Easy_Rows); }},
        {"Hard_Rows", [](const auto& s) { return engine::Json(s.Hard_Rows); }},
        {"Normal_Words", [](const auto& s) { return engine::Json(s.Normal_Words); }},
        {"LevelsPerCategory", [](const auto& s) { return engine::Json(s.LevelsPerCategory); }},
        {"VIPMult", [](const auto& s) { return engine::Json(s.VIPMult); }},
        {"Complete_Chest_Ad", [](const auto& s) { return engine::Json(s.complete_Chest_Ad); }},
        {"Surprise_Coins", [](const auto& s) { return engine::Json(s.surprise_Coins); }},
        {"ColorBGGridAlpha", [](const auto& s) { return engine::Json(s.ColorBGGridAlpha); }},
        {"Event_Timer", [](const auto& s) { return engine::Json(s.event_Timer); }},
        {"DailyRewardTimer", [](const auto& s) { return engine::Json(s.DailyRewardTimer); }},
        {"Ad_EndPuzzle", [](const auto& s) { return engine::Json(s.Ad_EndPuzzle); }},
        {"Ad_StartPuzzle", [](const auto& s) { return engine::Json(s.Ad_StartPuzzle); }},
        {"Ad_GameOpen", [](const auto& s) { return engine::Json(s.Ad_GameOpen); }},
        {"Theme_Price_Base", [](const auto& s) { return engine::Json(s.Theme_Price_Base); }},
        {"StartingTheme", [](const auto& s) { return engine::Json(s.StartingTheme); }},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.key) + " = " + c.value.dump();
        // A new engine for each case, because a report from the server is applied only once per
        // run.
        TestEngine t;
        auto& service = ScriptedRemoteConfig::InstallOn(*t);
        service.values[c.key] = c.value;
        const RemoteTunables before;  // the built-in defaults
        FirebaseRemoteSettings::HandleRemoteSettings(true, true, 200);
        const auto& v = FirebaseRemoteSettings::Values();
        // Throws for a key missing from the table above, so a new case needs its field there too.
        const auto& read = field.at(c.key);
        if (c.accepted) {
            // A fraction to be accepted has to be exact as a float, as 1.0 is; 0.1 would come back
            // slightly changed and not compare equal.
            EXPECT_EQ(read(v), c.value) << name;
        } else {
            EXPECT_EQ(read(v), read(before)) << name;
            EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Warning, c.key)) << name;
        }
        EXPECT_TRUE(FirebaseRemoteSettings::IsUpdated()) << name;  // the rest still applies
    }
}

TEST(RemoteSettings, NothingIsStoredOnceSavingIsForbidden) {
    TestEngine t;
    auto& service = ScriptedRemoteConfig::InstallOn(*t);
    // Saving is switched off before the report comes. The built-in UseAdmob is false, so the true
    // below was applied from the report, while the prefs stay without the key.
    UserController::CanSave(false);
    FirebaseRemoteSettings::Init();
    service.Report(true);
    EXPECT_TRUE(FirebaseRemoteSettings::UseAdmob());  // applied in memory for this run
    EXPECT_FALSE(t->GetPrefs().HasKey("UseAdmob"));
}

}  // namespace
}  // namespace Lexmill

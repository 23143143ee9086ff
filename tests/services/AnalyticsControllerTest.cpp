/*
 * Checks which of two channels, analytics and attribution, an event reaches, and when missing
 * consent or a missing engine keeps it out. The tests send through static calls and read the
 * stored records back from the current TestEngine. A stored consent record decides until the
 * running program reports its own decision, which then takes over.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/storage/Prefs.h"
#include "services/AnalyticsController.h"

namespace Zalvo {
namespace {

using engine::testing::TestEngine;

struct Sent {
    std::string name;
    // An event without a value differs from one with an empty value, and the optional keeps the
    // two apart in comparisons.
    std::optional<std::string> value;
    bool operator==(const Sent&) const = default;
};

// Drops the time of each record, so the cases can compare names and values without setting the
// clock.
std::vector<Sent> Strip(const std::vector<AnalyticsRecord>& records) {
    std::vector<Sent> sent;
    for (const auto& r : records) sent.push_back({r.name, r.value});
    return sent;
}

// GoogleTest finds this function by its name and argument type and uses it to print a Sent when a
// comparison fails.
void PrintTo(const Sent& s, std::ostream* os) {
    *os << s.name << "=" << (s.value ? "\"" + *s.value + "\"" : "(absent)");
}

TEST(AnalyticsRouting, EachOperationReachesItsChannels) {
    struct Case {
        const char* what;
        // This is a plain function pointer, so the lambdas in the table cannot capture anything.
        void (*send)();
        std::vector<Sent> analytics;
        std::vector<Sent> attribution;
    };
    const std::vector<Case> cases = {
        {"event on both channels",
         [] { AnalyticsController::CustomEvent("LanguageSelect", std::string("de"), true); },
         {{"LanguageSelect", "de"}},
         {{"LanguageSelect", "de"}}},
        {"empty value stays a value",
         [] { AnalyticsController::CustomEvent("Ad_Interstitial_Show", std::string()); },
         {{"Ad_Interstitial_Show", ""}},
         {{"Ad_Interstitial_Show", ""}}},
        {"round end without values, in order",
         [] {
             AnalyticsController::CustomEvent("EndRound", std::nullopt);
             AnalyticsController::CustomEvent("MapComplete_Classic_Normal", std::nullopt);
         },
         {{"EndRound", std::nullopt}, {"MapComplete_Classic_Normal", std::nullopt}},
         {{"EndRound", std::nullopt}, {"MapComplete_Classic_Normal", std::nullopt}}},
        {"screen view on the analytics channel only",
         [] { AnalyticsController::SetCurrentScreen("UIShop"); },
         {{"UIShop", "1"}},
         {}},
        {"analytics channel only",
         [] { AnalyticsController::Analytics_CustomEvent("OnlyAnalytics", std::string("a")); },
         {{"OnlyAnalytics", "a"}},
         {}},
        {"attribution channel only",
         [] { AnalyticsController::Attribution_CustomEvent("OnlyAttribution", std::string("b")); },
         {},
         {{"OnlyAttribution", "b"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each case starts without records, so one case's events cannot appear in
        // the next.
        TestEngine engine;
        c.send();
        EXPECT_EQ(Strip(AnalyticsController::ReadAnalytics()), c.analytics);
        EXPECT_EQ(Strip(AnalyticsController::ReadAttribution()), c.attribution);
    }
}

TEST(AnalyticsRouting, EventsCarryTheClockTimeAndOutliveARestart) {
    TestEngine engine;
    engine.Clock().SetUtcMilliseconds(1'798'000'000'250.0);
    AnalyticsController::SetCurrentScreen("UIMain");
    engine.Restart();
    engine.Clock().SetUtcMilliseconds(1'798'000'061'000.0);
    AnalyticsController::SetCurrentScreen("UIGame");

    const auto records = AnalyticsController::ReadAnalytics();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].time, "2026-12-23T04:26:40.250Z");
    // The second clock value is 60'750 ms after the first, which moves 04:26:40.250 to
    // 04:27:41.000. The milliseconds are written even when they are zero.
    EXPECT_EQ(records[1].time, "2026-12-23T04:27:41.000Z");
    EXPECT_EQ(AnalyticsController::AnalyticsNames(),
              (std::vector<std::string>{"UIMain", "UIGame"}));
    // Syncing is harmless, with or without files.
    AnalyticsController::Flush();
    EXPECT_EQ(AnalyticsController::ReadAnalytics(), records);
}

TEST(AnalyticsRouting, AnEventWithoutAnEngineIsDropped) {
    {
        TestEngine engine;
        AnalyticsController::SetCurrentScreen("UIMain");
    }
    // The engine went away with the scope above. Nothing can be read back from here on, so the
    // test passes by both calls returning.
    ASSERT_EQ(engine::Engine::Current(), nullptr);
    // A report from a destructor at shutdown: dropped, where asking for the engine would abort.
    AnalyticsController::CustomEvent("AfterShutdown", std::string());
    AnalyticsController::SetCurrentScreen("UIGame");
}

TEST(AnalyticsConsent, NothingIsWrittenWhileConsentIsRevoked) {
    TestEngine engine;
    EXPECT_TRUE(AnalyticsController::HasConsent()) << "no decision yet counts as consent";
    AnalyticsController::CustomEvent("Before", std::string());
    // Events sent until consent returns are dropped, not held back: afterwards both channels
    // contain just Before and After.
    AnalyticsController::Consent(false);
    AnalyticsController::CustomEvent("SetConsentValues: False", std::string());
    AnalyticsController::SetCurrentScreen("UIMain");
    AnalyticsController::Consent(true);
    AnalyticsController::CustomEvent("After", std::string());

    EXPECT_EQ(AnalyticsController::AnalyticsNames(), (std::vector<std::string>{"Before", "After"}));
    EXPECT_EQ(Strip(AnalyticsController::ReadAttribution()),
              (std::vector<Sent>{{"Before", ""}, {"After", ""}}));
}

TEST(AnalyticsConsent, AStoredRecordDecidesUntilThisRunsDecisionArrives) {
    struct Case {
        std::string record;
        bool consent;
    };
    // Only the number 2 in analyticsConsent refuses. The other two fields have no say, as the
    // first two rows show, and 0, the text "2" or an unreadable record counts as consent.
    const std::vector<Case> cases = {
        {"{\"advertisingConsent\":1,\"notificationConsent\":1,\"analyticsConsent\":2}", false},
        {"{\"advertisingConsent\":2,\"notificationConsent\":2,\"analyticsConsent\":1}", true},
        {"{\"advertisingConsent\":2,\"notificationConsent\":2,\"analyticsConsent\":0}", true},
        {"{\"analyticsConsent\":\"2\"}", true},
        {"not a record", true},
        {"", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        TestEngine engine;
        engine->GetPrefs().SetString(AnalyticsController::kConsentRecordKey, c.record);
        EXPECT_EQ(AnalyticsController::HasConsent(), c.consent);
        AnalyticsController::CustomEvent("Early", std::string());
        EXPECT_EQ(AnalyticsController::ReadAnalytics().size(), c.consent ? 1u : 0u);

        // The decision of this run replaces what the record said.
        AnalyticsController::Consent(true);
        AnalyticsController::CustomEvent("Decided", std::string());
        // The last name is checked because an allowed Early comes before it, while after a refusal
        // Decided stands alone.
        EXPECT_EQ(AnalyticsController::AnalyticsNames().back(), "Decided");
    }
}

}  // namespace
}  // namespace Zalvo

/*
 * Checks the JSON text writer and number formatter, the clock and world-size helpers, and the base
 * for components that exist once per engine. The JSON cases need no engine: they compare exact
 * text or read the output back with a parser. The other cases build a TestEngine first, because
 * the helpers take no engine argument and answer for the current one, which is the engine built
 * last.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestEngine.h"
#include "engine/SingletonComponent.h"
#include "profile/Utilities.h"

namespace Zalvo {
namespace {

using engine::Json;

TEST(UtilitiesJson, WritesCompactTextInInsertionOrder) {
    Json data = Json::object();
    // "b" goes in before "a" so that a writer that sorts its keys would fail here.
    data["b"] = Json::array({"x", "y"});
    data["a"] = 1;
    data["c"] = Json::object();
    data["d"] = Json::array();
    data["e"] = true;
    data["f"] = Json::array({Json::object({{"k", false}})});
    EXPECT_EQ(Utilities::ConvertToJsonString(data, false),
              R"({"b":["x","y"],"a":1,"c":{},"d":[],"e":true,"f":[{"k":false}]})");
    // With the second argument true, every quote gets a backslash, so the text can be placed
    // inside another JSON string.
    EXPECT_EQ(Utilities::ConvertToJsonString(Json::object({{"a", "q"}}), true), R"({\"a\":\"q\"})");
}

TEST(UtilitiesJson, NumbersUseTheFifteenDigitGeneralForm) {
    struct Case {
        double value;
        const char* text;
    };
    // The rows sit at the edges of 15 significant digits. 63871234567.123456 has 11 digits before
    // the point, so four decimals remain and round to .1235. 123456789012345 fits exactly and
    // stays plain, while 1e15 needs a sixteenth digit and turns to exponent form. On the small
    // side 0.0001 is still plain and 1e-5 is not. Negative zero loses its sign.
    const Case cases[] = {{0.5, "0.5"},
                          {3.0, "3"},
                          {63871234567.123456, "63871234567.1235"},
                          {1e16, "1E+16"},
                          {1e15, "1E+15"},
                          {123456789012345.0, "123456789012345"},
                          {1e-5, "1E-05"},
                          {0.0001, "0.0001"},
                          {-2.25, "-2.25"},
                          {1.5e-7, "1.5E-07"},
                          {0.1, "0.1"},
                          {-0.0, "0"},
                          {1.0 / 3.0, "0.333333333333333"}};
    for (const auto& c : cases) EXPECT_EQ(Utilities::FormatNumber(c.value), c.text) << c.value;
    EXPECT_EQ(Utilities::ConvertToJsonString(Json(7.0), false), "7");
    EXPECT_EQ(Utilities::ConvertToJsonString(Json(-12), false), "-12");
}

TEST(UtilitiesJson, StringsRoundTripThroughAStandardReader) {
    const std::string tricky = "a \"quoted\" \\ back\\slash\n\ttab \x01 ünïcödé Ёж 🙂";
    Json data = Json::object({{"name", tricky}, {"list", Json::array({tricky})}});
    const std::string text = Utilities::ConvertToJsonString(data, false);
    // The newline in the input must come out escaped, so the text stays on one line.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_NE(text.find("ünïcödé"), std::string::npos);  // non-ASCII letters are kept as they are
    const Json back = Json::parse(text);
    EXPECT_EQ(back["name"], tricky);
    EXPECT_EQ(back["list"][0], tricky);
}

TEST(UtilitiesJson, NonFiniteNumbersStayReadable) {
    // JSON has no way to write NaN, so only readability is required here, not a particular
    // replacement value.
    Json data = Json::object({{"x", std::numeric_limits<double>::quiet_NaN()}});
    EXPECT_NO_THROW(Json::parse(Utilities::ConvertToJsonString(data, false)));
}

TEST(UtilitiesJson, LargestNumbersStayReadable) {
    constexpr double kMax = std::numeric_limits<double>::max();
    // Plain rounding to 15 digits would turn the largest double, about 1.7976931348623157e308,
    // into 1.79769313486232E+308, which no double can hold. 1.79769313486231e308 is the largest
    // 15-digit value that still fits.
    for (const double value : {kMax, -kMax, std::nextafter(kMax, 0.0), 1.79769313486231e308}) {
        const std::string text = Utilities::FormatNumber(value);
        double back = 0;
        ASSERT_NO_THROW(back = Json::parse(text).get<double>()) << text;
        EXPECT_TRUE(std::isfinite(back)) << text;
        // Dropping the digits after the fifteenth moves the largest value by about 3 parts in
        // 1e15, which this tolerance admits.
        EXPECT_NEAR(back / value, 1.0, 1e-14) << text;
    }
}

TEST(UtilitiesEngine, TimeAndWorldSizeComeFromTheEngine) {
    engine::testing::TestEngine t;
    t.Clock().SetUtcMilliseconds(1234.5);
    EXPECT_DOUBLE_EQ(Utilities::SystemTimeInMilliseconds(), 1234.5);
    t->SetScreenSize(1080, 1920);
    EXPECT_FLOAT_EQ(Utilities::WorldHeight(), 10.f);
    // The height stays at 10 units and the width follows the aspect ratio: 10 * 1080 / 1920 =
    // 5.625.
    EXPECT_FLOAT_EQ(Utilities::WorldWidth(), 10.f * 1080.f / 1920.f);
}

struct Controller : SingletonComponent<Controller> {};

TEST(UtilitiesSingleton, SecondInstanceWarnsAndDoesNotReplaceTheFirst) {
    engine::testing::TestEngine t;
    EXPECT_FALSE(Controller::Exists());
    EXPECT_EQ(Controller::Instance(), nullptr);
    // The failed Instance() call logs this; Exists() alone does not, as the last test of this file
    // shows.
    EXPECT_TRUE(
        t.Log().Contains("[SingletonComponent] Returning null instance for component of type "
                         "Controller."));
    auto* first = t->AddComponent<Controller>("first");
    auto* second = t->AddComponent<Controller>("second");
    EXPECT_TRUE(t.Log().Contains("[SingletonComponent] Instance already set for type Controller"));
    EXPECT_EQ(Controller::Instance(), first);
    // A duplicate is only warned about. It stays alive, which lets it take over below.
    EXPECT_FALSE(second->IsDestroyed());
    first->Destroy();
    t.Step();
    // The destroyed instance counts as absent; the search finds the survivor.
    EXPECT_EQ(Controller::Instance(), second);
}

TEST(UtilitiesSingleton, EachEngineStartsWithoutAnInstance) {
    {
        // The inner scope ends the first engine before the next one is built, so a registration
        // that outlived its engine would show up below.
        engine::testing::TestEngine t;
        t->AddComponent<Controller>("c");
        EXPECT_TRUE(Controller::Exists());
    }
    engine::testing::TestEngine t;
    EXPECT_FALSE(Controller::Exists());
}

// Code that holds its engine asks that engine, whichever engine is current, and having no
// instance there is an answer, not a warning.
TEST(UtilitiesSingleton, AnEngineAnswersForItsOwnInstanceQuietly) {
    engine::testing::TestEngine first;
    auto* own = first->AddComponent<Controller>("own");
    engine::testing::TestEngine second;  // now the current engine
    EXPECT_FALSE(Controller::Exists());
    EXPECT_EQ(Controller::RegisteredIn(*first), own);
    EXPECT_EQ(Controller::RegisteredIn(*second), nullptr);
    own->Destroy();
    first.Step();
    EXPECT_EQ(Controller::RegisteredIn(*first), nullptr);
    // Both logs are checked, since the questions above went to both engines.
    for (auto* t : {&first, &second})
        EXPECT_FALSE(t->Log().Contains("[SingletonComponent] Returning null instance"));
}

}  // namespace
}  // namespace Zalvo

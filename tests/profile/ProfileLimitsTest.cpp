/*
 * Checks that profile numbers and time texts hold up at extreme values. The first two tests write
 * a save file by hand, load it through UserController::Init and add to numbers that already sit at
 * or near an int limit. The third feeds huge durations to the time display and parses the text
 * back into a number of years, so that results can be compared.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <string>
#include <tuple>
#include <vector>

#include "TestEngine.h"
#include "engine/storage/DataDir.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "profile/TimeController.h"
#include "profile/UserController.h"

// Numbers at the ends of the int range reach the profile from edited save files (the reader holds
// out-of-range values at the limits). Whatever is added to them afterwards must stay at the limit
// rather than wrap round: a wrapped amount is a player's coins turned negative.
namespace Zalvo {
namespace {

using engine::testing::TestEngine;
using engine::testing::TestEngineOptions;

// A save file with one profile whose inner text is `profile`.
void WriteProfile(TestEngine& t, const engine::Json& profile) {
    // Call this before UserController::Init, which loads the profile from the file. The profile
    // goes in as a string holding its own JSON text. A failed write ends this helper, not the test
    // that called it.
    engine::Json file = engine::Json::object();
    file["userdata"] = engine::Json::array({profile.dump()});
    ASSERT_TRUE(t->Data().WriteAtomic(UserController::kSaveFile, file.dump()));
}

TEST(ProfileLimits, AmountsAtTheLimitsStayThereInsteadOfWrapping) {
    TestEngine t;
    // 4'000'000'000 lies above INT_MAX (2'147'483'647) and -3'000'000'000 below INT_MIN, so these
    // two also exercise the limits applied while reading.
    WriteProfile(t, {{"_name", "Rich"},
                     {"_xp", INT_MAX},
                     {"inventoryKeys", {"i_coins", "i_sight", "debt"}},
                     {"inventoryValues", {4'000'000'000LL, INT_MAX - 1, INT_MIN}},
                     {"scoresKeys", {"topscore", "low"}},
                     {"scoresValues", {INT_MAX, -3'000'000'000LL}}});
    UserController::Init();
    User& user = *UserController::GetUser(0);
    ASSERT_EQ(user.GetItemAmount("i_coins"), INT_MAX);

    std::vector<std::tuple<std::string, int, int>> items, scores;
    user.OnItemAdded.Add(&items, 0, [&](const std::string& id, int added, int amount) {
        items.emplace_back(id, added, amount);
    });
    user.OnScoreAdded.Add(&scores, 0, [&](const std::string& id, int added, int amount) {
        scores.emplace_back(id, added, amount);
    });

    struct Case {
        const char* name;
        bool score;
        const char* id;
        int add;
        int expected;
    };
    // The cases share one profile and run in order: debt stays at INT_MIN after -1, then 10 brings
    // it to -2'147'483'638. That step shows that an amount can leave the limit again.
    const Case cases[] = {
        {"coins held at the top take more", false, "i_coins", 100, INT_MAX},
        {"one below the top takes more", false, "i_sight", 5, INT_MAX},
        {"the bottom takes a debit", false, "debt", -1, INT_MIN},
        {"the bottom takes a credit", false, "debt", 10, INT_MIN + 10},
        {"the top score takes a round", true, "topscore", 250, INT_MAX},
        {"the lowest score takes a penalty", true, "low", INT_MIN, INT_MIN},
    };
    for (const auto& c : cases) {
        const int result = c.score ? UserController::AddScoreAmount(c.add, 0, c.id)
                                   : UserController::AddItemAmount(c.add, 0, c.id);
        EXPECT_EQ(result, c.expected) << c.name;
        EXPECT_EQ(c.score ? user.GetScoreAmount(c.id) : user.GetItemAmount(c.id), c.expected)
            << c.name;
    }
    ASSERT_FALSE(items.empty());
    // The event passes on the amount asked for, 100, though the stored amount did not move.
    EXPECT_EQ(items.front(), std::make_tuple(std::string("i_coins"), 100, INT_MAX));
    ASSERT_FALSE(scores.empty());
    EXPECT_EQ(scores.front(), std::make_tuple(std::string("topscore"), 250, INT_MAX));

    int total = 0;
    // The total starts at 0, so the check below also proves that the event was raised.
    user.OnXPEarned.Add(&total, 0, [&](int, int now) { total = now; });
    user.AddXP(1000);
    EXPECT_EQ(user.XP(), INT_MAX);
    EXPECT_EQ(total, INT_MAX);

    // What was kept is what the next start reads.
    UserController::Save();
    t.Restart();
    UserController::Init();
    EXPECT_EQ(UserController::GetItemAmount(0, "i_coins"), INT_MAX);
    EXPECT_EQ(UserController::GetItemAmount(0, "debt"), INT_MIN + 10);
    EXPECT_EQ(UserController::GetScoreAmount(0, "topscore"), INT_MAX);
}

TEST(ProfileLimits, MapCountersAtTheTopKeepCounting) {
    TestEngine t;
    engine::Json map = {{"MapID", 0},           {"LastDatePlayed", 1.0},  {"FirstDatePlayed", 1.0},
                        {"TimesStarted", 1e12}, {"TimesCompleted", 1e12}, {"TopDifficulty", 2}};
    WriteProfile(t, {{"_name", "Veteran"}, {"_maps", {map}}});
    UserController::Init();
    User& user = *UserController::GetUser(0);
    ASSERT_EQ(user.GetMapFromID(0)->TimesStarted, INT_MAX);

    user.MapStarted(0);
    user.MapComplete(0, true, 1);
    EXPECT_EQ(user.GetMapFromID(0)->TimesStarted, INT_MAX);
    EXPECT_EQ(user.GetMapFromID(0)->TimesCompleted, INT_MAX);
    EXPECT_EQ(user.GetStars(0), 3);
    // The map counts once here, however large its TimesCompleted is.
    EXPECT_EQ(user.GetTotalMapsCompleted(), 1);
}

bool AllDigits(const std::string& text) {
    // Rejects signs, dots and exponents, so a text such as 1e+25 does not pass as a year count.
    // The cast is needed because isdigit is undefined for negative char values.
    if (text.empty()) return false;
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// The number in front of " years".
long double Years(const std::string& text) {
    const size_t space = text.find(' ');
    if (space == std::string::npos || text.substr(space) != " years") return -1;
    const std::string number = text.substr(0, space);
    // 1e300 seconds is a number of years with over 290 digits, too long for an integer type but
    // within the range of long double.
    return AllDigits(number) ? std::stold(number) : -1;
}

// A timer started far in the future (a save edited by hand, a clock once set decades ahead)
// leaves more time than any text form holds.
TEST(ProfileLimits, RemainingTimeBeyondAnyClockShowsYears) {
    TestEngine t;
    long double previous = 0;
    for (const double seconds : {1e9, 1e12, 1e17, 1e19, 1e25, 1e300}) {
        // The value in previous carries over between the two forms and between durations, so
        // neither the full form nor a longer time may show fewer years.
        for (const bool full : {false, true}) {
            const std::string text = TimeController::GetTimeDisplay(seconds, full);
            const long double years = Years(text);
            EXPECT_GT(years, 1) << seconds << " shows " << text;
            EXPECT_GE(years, previous) << seconds << " shows " << text;
            previous = years;
        }
    }

    User& user = *UserController::GetUser(0);
    // Next to 1e200 a double has no room for the current time or the 86400 seconds, so the time
    // remaining is about 1e200 seconds.
    user.SetTimerStartDate(TimeController::NowSec() + 1e200, "dailygift");
    user.SetTimerTotalTime("dailygift", 86400);
    EXPECT_GT(Years(TimeController::GetTimeDisplay(user.GetTimerTimeRemaining("dailygift"), false)),
              1);
}

}  // namespace
}  // namespace Zalvo

/*
 * Pins down TimeController's texts, its pause and speed rules and its clock arithmetic. The text
 * tests are tables of input and expected string, while the others drive a TestEngine, whose Step
 * runs a frame and whose Clock is set by hand. A new speed shows in the engine's TimeScale at
 * once, but DeltaTime is checked after a Step, since it belongs to a frame.
 */
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/Engine.h"
#include "profile/TimeController.h"

namespace Zalvo {
namespace {

TEST(ProfileTime, RemainingTimeTexts) {
    engine::testing::TestEngine t;
    struct Case {
        double seconds;
        bool full;
        const char* text;
    };
    // Without full, the hours appear from 3600 on: 18189 is 5 * 3600 + 189, so 05:03:09. Negative
    // input shows as zero. The values behave as if rounded to milliseconds and then cut to whole
    // seconds: 59.4 shows 59, while 86399.9996 becomes 86400 and so "01 day".
    const Case cases[] = {{0, false, "00:00"},
                          {0, true, "00:00:00"},
                          {-5, false, "00:00"},
                          {59.4, false, "00:59"},
                          {189, false, "03:09"},
                          {189, true, "00:03:09"},
                          {3600, false, "01:00:00"},
                          {18189, false, "05:03:09"},
                          {86400, false, "01 day"},
                          {2 * 86400, true, "02 days"},
                          {45 * 86400, false, "45 days"},
                          {360 * 86400.0, false, "360 days"},
                          {361 * 86400.0, false, "02 years"},
                          {86399.9996, false, "01 day"}};
    for (const auto& c : cases)
        EXPECT_EQ(TimeController::GetTimeDisplay(c.seconds, c.full), c.text) << c.seconds;
}

TEST(ProfileTime, StopwatchTexts) {
    engine::testing::TestEngine t;
    struct Case {
        float seconds;
        const char* format;
        const char* text;
    };
    // A format without a minutes part drops the minutes: 75.25 is 1:15.25, and "00.00" leaves
    // 15:25, with a colon before the fraction. An unknown format gives "error". The fractions used
    // are exact in binary, so float rounding cannot change a digit.
    const Case cases[] = {{75.25f, "0:00.00", "1:15.25"},
                          {75.25f, "00.00", "15:25"},
                          {75.25f, "00.0", "15:2"},
                          {75.25f, "00.000", "15:250"},
                          {5.5f, "#0.0", "5:5"},
                          {5.125f, "#00.000", "05:125"},
                          {125.f, "#0:00", "2:05"},
                          {125.f, "#00:00", "02:05"},
                          {65.5f, "0:00.0", "1:05.5"},
                          {65.5f, "0:00.000", "1:05.500"},
                          {65.5f, "#0:00.0", "1:05.5"},
                          {65.25f, "#0:00.00", "1:05.25"},
                          {65.125f, "#0:00.000", "1:05.125"},
                          {3.f, "mm:ss", "error"},
                          {3.f, "", "error"}};
    for (const auto& c : cases)
        EXPECT_EQ(TimeController::FloatToTime(c.seconds, c.format), c.text) << c.format;
}

TEST(ProfileTime, PauseFreezesGameTime) {
    engine::testing::TestEngine t;
    t.Step();
    EXPECT_GT(TimeController::DeltaTime(), 0.f);
    TimeController::SetPause(true);
    EXPECT_TRUE(TimeController::Paused());
    t.Step();
    EXPECT_EQ(TimeController::DeltaTime(), 0.f);
    EXPECT_EQ(t->TimeScale(), 0.f);
    TimeController::SetPause(false);
    TimeController::SetTimeDilation(2.f);
    t.Step();
    EXPECT_FLOAT_EQ(TimeController::DeltaTime(), 2.f * static_cast<float>(t.FrameTime()));
}

// A sped-up game stays sped up across a pause: the end of the pause gives back its speed, not 1.
TEST(ProfileTime, ThePauseKeepsTheNormalTimeScale) {
    engine::testing::TestEngine t;
    TimeController::SetNormalTimeScale(4.f);
    EXPECT_EQ(t->TimeScale(), 4.f);
    t.Step();
    EXPECT_FLOAT_EQ(TimeController::DeltaTime(), 4.f * static_cast<float>(t.FrameTime()));
    TimeController::SetPause(true);
    // Stored but not applied yet: 8 takes effect at SetPause(false), in place of the 4 from before
    // the pause.
    TimeController::SetNormalTimeScale(8.f);
    EXPECT_EQ(t->TimeScale(), 0.f) << "a new speed waits for the end of the pause";
    TimeController::SetPause(false);
    EXPECT_EQ(t->TimeScale(), 8.f);
    TimeController::SetNormalTimeScale(0.f);
    EXPECT_EQ(t->TimeScale(), 1.f) << "a game that would stand still runs at the normal pace";
}

TEST(ProfileTime, NowFollowsTheLocalWallClock) {
    engine::testing::TestEngine t;
    // A second has 10,000,000 ticks. The LL below is needed because 3600 * 10,000,000 does not fit
    // a 32-bit int.
    t.Clock().SetUtcMilliseconds(0);
    t.Clock().SetUtcOffsetSeconds(3600);
    // 1970-01-01 01:00 local time, counted from 0001-01-01.
    EXPECT_EQ(TimeController::NowTicks(), engine::Clock::kUnixEpochTicks + 3600LL * 10'000'000);
    EXPECT_DOUBLE_EQ(TimeController::NowSec(), 62135596800.0 + 3600.0);
    t.Clock().AdvanceSeconds(90);
    EXPECT_DOUBLE_EQ(TimeController::NowSec(), 62135596800.0 + 3690.0);
    EXPECT_DOUBLE_EQ(TimeController::GetTimeInMinFromTicks(600'000'000), 1.0);
    // 90.0004 s counts as 90.000 s and gives 1.5. Unrounded it would be about 1.5000067, which
    // EXPECT_DOUBLE_EQ would refuse.
    EXPECT_DOUBLE_EQ(TimeController::GetTimeInMin(90.0004), 1.5);
}

}  // namespace
}  // namespace Zalvo

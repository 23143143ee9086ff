/*
 * Checks two clock formatters against tables of seconds and expected text, one as M:SS and one as
 * MM:SS; in both, minutes run past 59 without an hour field and negative input reads as zero.
 */
#include <gtest/gtest.h>

#include "game/screens/PlayTimer.h"
#include "game/screens/TopBar.h"

namespace {

TEST(TopBar, TimeLeftReadsMinutesAndTwoDigitSeconds) {
    struct Time {
        int seconds;
        const char* text;
    } times[] = {{75, "1:15"}, {65, "1:05"},   {60, "1:00"},    {59, "0:59"}, {9, "0:09"},
                 {0, "0:00"},  {600, "10:00"}, {3725, "62:05"}, {-4, "0:00"}};
    for (const Time& t : times)
        EXPECT_EQ(Lexmill::TopBar::FormatTimeLeft(t.seconds), t.text) << t.seconds;
}

// Fractions of a second are cut, not rounded: 59.99 still reads 00:59.
TEST(PlayTimer, TimePlayedReadsMinutesAndSeconds) {
    struct Time {
        double seconds;
        const char* text;
    } times[] = {{0, "00:00"},   {59.99, "00:59"}, {75, "01:15"},
                 {600, "10:00"}, {4500, "75:00"},  {-3, "00:00"}};
    for (const Time& t : times)
        EXPECT_EQ(Lexmill::PlayTimer::FormatTime(t.seconds), t.text) << t.seconds;
}

}  // namespace

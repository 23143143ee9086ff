#include <gtest/gtest.h>

#include "game/screens/TopBar.h"

namespace {

TEST(TopBar, TimerReadsMinutesAndSeconds) {
    struct Time {
        double seconds;
        const char* text;
    } times[] = {{0, "00:00"},   {59.99, "00:59"}, {75, "01:15"},
                 {600, "10:00"}, {4500, "75:00"},  {-3, "00:00"}};
    for (const Time& t : times)
        EXPECT_EQ(Lexmill::TopBar::FormatTime(t.seconds), t.text) << t.seconds;
}

}  // namespace

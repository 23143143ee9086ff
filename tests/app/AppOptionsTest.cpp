/*
 * Exercises the desktop game's command line parser on argument lists built in memory, without
 * starting the game. One helper puts the program path in front, runs the parser and hands back
 * both the options and the reason for a refusal. Accepted lines are then checked value by value,
 * including whether they lead straight into a round, and refused lines by a fragment of their
 * message. Each test builds its own options and strings, so the order they run in does not matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace {

using desktop::AppOptions;

// Returns the options even when the parser refused the line, so a caller that cares must pass
// `error` and look at it. The list is taken by value because the program path is inserted into it.
AppOptions Parse(std::vector<std::string> args, std::string* error = nullptr) {
    args.insert(args.begin(), "/opt/ws/wordsearch");
    AppOptions options;
    std::string message;
    const bool ok = AppOptions::Parse(args, options, message);
    // Emptied on success, so one string can serve several calls without keeping an earlier
    // refusal, and "" means the line was accepted.
    if (error != nullptr) *error = ok ? "" : message;
    return options;
}

// One line carries many options at once, which also shows that reading one does not disturb its
// neighbours. The window size is typed with a capital X and the board size with a small one; both
// must split into their two numbers.
TEST(AppOptions, ReadsEveryOption) {
    std::string error;
    const AppOptions o =
        Parse({"--data-dir", "/tmp/d", "--lang", "de", "--category", "Animals", "--difficulty", "2",
               "--size", "16x11", "--window", "720X1280", "--autoplay", "--frames", "300",
               "--screenshot", "out.png", "--theme", "Dunes"},
              &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(o.program, "/opt/ws/wordsearch");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.language, "de");
    EXPECT_EQ(o.category, "Animals");
    EXPECT_EQ(o.difficulty, 2);
    // The pair keeps the order typed: 16 before the x comes first, 11 after it second.
    EXPECT_EQ(o.boardSize, std::make_pair(16, 11));
    EXPECT_EQ(o.windowSize, std::make_pair(720, 1280));
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.frames, 300);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.theme, "Dunes");
    // The largest board allowed; 21 on either side is refused further down.
    EXPECT_EQ(Parse({"--size", "20x20"}, &error).boardSize, std::make_pair(20, 20)) << error;
}

// The mode decides what is played at once; the speed is kept as given, at both ends of its range.
TEST(AppOptions, ReadsTheModeAndTheSpeed) {
    // Later options override earlier ones: the row with "--mode classic --mode event" must end as
    // Event. In the last row the mode stays Classic, yet quickPlay is true because a category was
    // named.
    struct Case {
        std::vector<std::string> args;
        AppOptions::Mode mode;
        int speed;
        bool quickPlay;
    } cases[] = {
        {{}, AppOptions::Mode::Classic, 1, false},
        {{"--mode", "classic"}, AppOptions::Mode::Classic, 1, false},
        {{"--mode", "event"}, AppOptions::Mode::Event, 1, true},
        {{"--mode", "event", "--autoplay", "--speed", "8"}, AppOptions::Mode::Event, 8, true},
        {{"--speed", "1", "--mode", "classic", "--mode", "event"},
         AppOptions::Mode::Event,
         1,
         true},
        {{"--speed", "3", "--category", "Animals"}, AppOptions::Mode::Classic, 3, true},
    };
    for (const Case& c : cases) {
        std::string error;
        const AppOptions o = Parse(c.args, &error);
        std::string line;
        for (const auto& arg : c.args) line += arg + " ";
        EXPECT_EQ(error, "") << line;
        EXPECT_EQ(o.mode, c.mode) << line;
        EXPECT_EQ(o.speed, c.speed) << line;
        EXPECT_EQ(o.QuickPlay(), c.quickPlay) << line;
    }
}

// The keyboard autoplay is an autoplay (it starts the round at once) that posts keys instead of
// the pointer; the colour-blind palette is a switch of its own.
TEST(AppOptions, ReadsTheKeyboardAutoplayAndTheColourBlindPalette) {
    std::string error;
    const AppOptions keys = Parse({"--autoplay-keys", "--category", "Animals"}, &error);
    EXPECT_EQ(error, "");
    // The keyboard variant sets both flags, while plain --autoplay sets only the first, so code
    // that asks about `autoplay` covers both.
    EXPECT_TRUE(keys.autoplay);
    EXPECT_TRUE(keys.autoplayKeys);
    EXPECT_TRUE(keys.QuickPlay());
    EXPECT_FALSE(keys.colourBlind);
    const AppOptions pointer = Parse({"--autoplay", "--colour-blind"}, &error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(pointer.autoplay);
    EXPECT_FALSE(pointer.autoplayKeys);
    EXPECT_TRUE(pointer.colourBlind);
    EXPECT_FALSE(Parse({}).colourBlind);
}

TEST(AppOptions, DefaultsRunUntilClosed) {
    const AppOptions o = Parse({});
    // -1 stands for no frame limit. It cannot be typed, since "--frames -1" is refused, so it only
    // comes from leaving the option out.
    EXPECT_EQ(o.frames, -1);
    EXPECT_EQ(o.difficulty, 0);
    EXPECT_FALSE(o.autoplay);
    EXPECT_FALSE(o.screenshot.has_value());
    EXPECT_FALSE(o.boardSize.has_value());
}

TEST(AppOptions, RejectsBadArgumentsWithAReason) {
    // `mentions` is a fragment, so the wording around it may change freely. Numbers must fill the
    // whole value: "10x" and "2.5" are refused, not cut to 10 and 2.
    struct Bad {
        std::vector<std::string> args;
        std::string mentions;
    } cases[] = {
        {{"--no-such-flag"}, "unknown argument '--no-such-flag'"},
        {{"--difficulty", "3"}, "--difficulty"},
        {{"--difficulty", "easy"}, "--difficulty"},
        {{"--frames", "-1"}, "--frames"},
        {{"--frames", "10x"}, "--frames"},
        {{"--frames"}, "--frames needs a value"},
        {{"--size", "16"}, "--size"},
        {{"--size", "0x9"}, "--size"},
        // A board whose cells would be too small to drag on is refused, the limit named.
        {{"--size", "21x10"}, "from 1 to 20"},
        {{"--size", "10x21"}, "from 1 to 20"},
        {{"--size", "64x64"}, "from 1 to 20"},
        {{"--window", "10001x900"}, "from 1 to 10000"},
        {{"--window", "x"}, "--window"},
        {{"--screenshot", ""}, "--screenshot needs a value"},
        {{"--lang"}, "--lang needs a value"},
        // An unknown language would silently play English; the message lists the real ones.
        {{"--lang", "xx"}, "--lang takes one of bg, de, en, es, fr, it, pt, ru, not 'xx'"},
        {{"--lang", "EN"}, "not 'EN'"},
        {{"--lang", "en_US"}, "not 'en_US'"},
        {{"--mode", "timed"}, "--mode takes classic or event, not 'timed'"},
        {{"--mode", "Event"}, "not 'Event'"},
        {{"--mode"}, "--mode needs a value"},
        {{"--speed", "0"}, "--speed takes a whole number from 1 to 8, not '0'"},
        {{"--speed", "9"}, "not '9'"},
        {{"--speed", "-2"}, "not '-2'"},
        {{"--speed", "2.5"}, "not '2.5'"},
        {{"--speed"}, "--speed needs a value"},
        // The event chooses its boards itself: a round's category or difficulty makes no sense.
        {{"--mode", "event", "--category", "Animals"}, "--category chooses a classic"},
        {{"--difficulty", "1", "--mode", "event"}, "--difficulty chooses a classic"},
        // The keyboard autoplay plays one round, not the event's offers or the services screen.
        {{"--autoplay-keys", "--mode", "event"}, "--autoplay-keys plays a classic or category"},
        {{"--services-demo", "--autoplay-keys"}, "--autoplay-keys plays a classic or category"},
    };
    for (const Bad& bad : cases) {
        std::string error;
        Parse(bad.args, &error);
        // A line accepted by mistake fails here too: its `error` is empty, and no fragment in the
        // table can be found in an empty string.
        EXPECT_NE(error.find(bad.mentions), std::string::npos)
            << bad.args.front() << ": '" << error << "'";
    }
}

TEST(AppOptions, UsageNamesEveryOption) {
    const std::string usage = AppOptions::Usage();
    // This list is kept by hand, so a new option is checked only once it is added here.
    for (const char* option : {"--data-dir", "--lang", "--category", "--difficulty", "--size",
                               "--window", "--autoplay", "--frames", "--screenshot", "--mode",
                               "--speed", "--theme", "--autoplay-keys", "--colour-blind"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "RunApp.h"
#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

// `--autoplay --mode event` of the game's own program plays a whole timed event through the
// player's input path, sped up eight times: the first board to its end, a harder board after it,
// the extra-time offer answered with a watched ad, the second expiry that ends the event, and
// the event victory screen.
namespace {

using app_test::RunResult;

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A player who found words in an earlier run (so the house ads run) on an otherwise new data
// folder. The rewarded ad and the generator's budget (spent whole on every board of the chain)
// are set short, as real time they do not follow the game's speed.
TEST(AppAutoplay, PlaysAWholeTimedEventAtEightTimesTheSpeedToItsVictoryScreen) {
    engine::testing::TempDir data;
    {
        engine::Logger log;
        engine::Prefs prefs(data / "prefs.sqlite", log);
        prefs.SetInt("TotalWordsFound", 2);
        prefs.SetString("InstallDate", "1");
        ASSERT_TRUE(prefs.Save());
    }
    const std::string environment =
        std::string(app_test::kHeadless) +
        " WORDSEARCH_ADS_REWARDED_SECONDS=2 WORDSEARCH_BOARD_GENERATION_BUDGET_MS=400";
    const auto started = std::chrono::steady_clock::now();
    const RunResult result = app_test::RunApp(
        environment, "--autoplay --mode event --speed 8 --frames 20000 --lang en --data-dir " +
                         data.Path().string());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output.find("[Autoplay] Gave up"), std::string::npos) << result.output;

    const std::string steps[] = {
        "[App] Game time runs 8 times faster",
        "[QuickPlay] Starting the timed event",
        "[Autoplay] Board 1 of the event: 6x6",
        "[Autoplay] Board 1 complete",
        "[Autoplay] Board 2 of the event: 9x9",
        "[Autoplay] Time is up on board 2: the extra-time offer is up",
        "[Autoplay] Pressed the extra-time button",
        "Zalvo.Ad Rewarded Showing: Event_ExtraTime",
        "[Autoplay] Watching the extra-time advertisement to its end",
        "Received the 'Button_ExtraTime' game event.",
        "[Autoplay] Clicked the advertisement's close button",
        "[Autoplay] The event is over after",
        "Received the 'Victory_Event' game event.",
        "[Autoplay] Event victory: the event victory screen shows",
        "[Autoplay] Event played:",
    };
    size_t at = 0;
    for (const std::string& step : steps) {
        const size_t found = result.output.find(step, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << step << "\n"
                                            << result.output;
        at = found;
    }
    // The second expiry ends the event without a second offer, and nobody declined the first.
    EXPECT_EQ(Count(result.output, "the extra-time offer is up"), 1u) << result.output;
    EXPECT_EQ(Count(result.output, "Received the 'Event_TimeUpNoAd'"), 0u) << result.output;
    // The whole event took a fraction of its 75 s and the 30 s of extra time.
    EXPECT_LT(seconds, 60.0) << result.output;

    std::ifstream file(data / "analytics.jsonl");
    std::stringstream analytics;
    analytics << file.rdbuf();
    const std::string lines = analytics.str();
    for (const char* line :
         {R"("name":"Show_GameScreen","value":"Event")", R"("name":"UITimeIsUp")",
          R"("name":"Ad_Rewarded_Show","value":"Event_ExtraTime")", R"("name":"MapComplete_Event")",
          R"("name":"UIVictory_Event")"})
        EXPECT_NE(lines.find(line), std::string::npos) << line << "\n" << lines;
    EXPECT_LT(lines.find(R"("name":"Ad_Rewarded_Show")"),
              lines.find(R"("name":"MapComplete_Event")"))
        << lines;
    EXPECT_LT(lines.find(R"("name":"MapComplete_Event")"),
              lines.find(R"("name":"UIVictory_Event")"))
        << lines;
    EXPECT_EQ(Count(lines, R"("name":"MapComplete_Event")"), 1u) << "one event, ended once";
}

}  // namespace

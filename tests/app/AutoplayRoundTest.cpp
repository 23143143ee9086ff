#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "RunApp.h"
#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/net/LocalServer.h"
#include "engine/storage/Prefs.h"

// `--autoplay` of the game's own program plays a round to its end: the last word, "Victory", the
// completion screen with its runes, and an advertisement in between when the pacing allows one.
namespace {

using app_test::RunResult;

// `first` appears in the output, and `then` after it.
bool InOrder(const std::string& output, const std::string& first, const std::string& then) {
    const size_t at = output.find(first);
    return at != std::string::npos && output.find(then, at) != std::string::npos;
}

TEST(AppAutoplay, PlaysAHardRussianCategoryRoundOnAFreshDataFolderToVictory) {
    engine::testing::TempDir data;
    const RunResult result =
        app_test::RunApp(app_test::kHeadless,
                         "--autoplay --frames 20000 --category Animals --difficulty 2 --lang ru "
                         "--data-dir " +
                             data.Path().string());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("[RoundStarter] Making a 12x12 board of Animals"),
              std::string::npos)
        << result.output;
    EXPECT_TRUE(InOrder(result.output, "[UIScreenGame] Board complete", "[Autoplay] Victory"))
        << result.output;
    EXPECT_TRUE(
        InOrder(result.output, "[Autoplay] Victory", "[UIScreenComplete] 1 of 6 runes shown"))
        << result.output;
    EXPECT_TRUE(InOrder(result.output, "[UIScreenComplete] 1 of 6 runes shown",
                        "[Autoplay] Board complete"))
        << result.output;
    EXPECT_EQ(result.output.find("[Autoplay] Gave up"), std::string::npos) << result.output;
    // The completion screen was reported to analytics.
    std::ifstream analytics(data / "analytics.jsonl");
    const std::string lines((std::istreambuf_iterator<char>(analytics)),
                            std::istreambuf_iterator<char>());
    EXPECT_NE(lines.find("\"UIVictory\""), std::string::npos) << lines;
    // A fresh player has not found two words before this run: the ad network stays idle.
    EXPECT_EQ(result.output.find("Zalvo.ADMOB.Initialized Started"), std::string::npos)
        << result.output;
    EXPECT_EQ(result.output.find("[Autoplay] An advertisement"), std::string::npos)
        << result.output;
}

// A player who found words in an earlier run and installed long ago, with remote values that
// keep no interval between interstitials: the end of the round shows the house interstitial,
// which autoplay closes with a click once its close button shows, and the round goes on.
TEST(AppAutoplay, ClosesTheEndOfRoundInterstitialAndGoesOnToVictory) {
    engine::testing::TempDir data;
    {
        engine::Logger log;
        engine::Prefs prefs(data / "prefs.sqlite", log);
        prefs.SetInt("TotalWordsFound", 2);
        prefs.SetString("InstallDate", "1");
        ASSERT_TRUE(prefs.Save());
    }
    engine::test::LocalServer remote;
    remote.Server().Get("/config.json", [](const httplib::Request&, httplib::Response& reply) {
        reply.set_content(R"({"NoAdInterval": 0})", "application/json");
    });
    remote.Start();

    const std::string environment = std::string(app_test::kHeadless) +
                                    " WORDSEARCH_REMOTE_CONFIG_URL=" + remote.Url("/config.json");
    const RunResult result =
        app_test::RunApp(environment,
                         "--autoplay --frames 20000 --category Animals --difficulty 0 --lang en "
                         "--data-dir " +
                             data.Path().string());

    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("[FirebaseRemoteSettings] remote values applied"),
              std::string::npos)
        << result.output;
    const std::string steps[] = {
        "[UIScreenGame] Board complete",
        "Zalvo.Ad Interstitial Showing: ",
        "[Autoplay] An advertisement covers the game",
        "[Autoplay] Clicked the advertisement's close button",
        "Zalvo.ADMOB.HandleAdClosed event received",
        "[Autoplay] Board complete",
    };
    for (size_t i = 1; i < std::size(steps); ++i)
        EXPECT_TRUE(InOrder(result.output, steps[i - 1], steps[i]))
            << steps[i - 1] << " then " << steps[i] << "\n"
            << result.output;
    EXPECT_TRUE(InOrder(result.output, "[Autoplay] Clicked the advertisement's close button",
                        "[Autoplay] The advertisement is gone"))
        << result.output;
    EXPECT_TRUE(InOrder(result.output, "[UIScreenGame] Board complete", "[Autoplay] Victory"))
        << result.output;
    EXPECT_TRUE(InOrder(result.output, "[Autoplay] Victory", "[Autoplay] Board complete"))
        << result.output;
    EXPECT_EQ(result.output.find("[Autoplay] Gave up"), std::string::npos) << result.output;
}

// `--autoplay-keys` plays the round with key events alone: the board's cursor walks to each word
// and selects it, the round ends in "Victory" and the completion screen, and no pointer ever
// touched the window (the game counts every tap). `--colour-blind` keeps its option.
TEST(AppAutoplay, PlaysARoundWithTheKeyboardAlone) {
    engine::testing::TempDir data;
    const RunResult result = app_test::RunApp(
        app_test::kHeadless,
        "--autoplay-keys --speed 8 --frames 6000 --category Animals --difficulty 0 --lang en "
        "--colour-blind --data-dir " +
            data.Path().string());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(InOrder(result.output, "[UIScreenGame] Board complete", "[Autoplay] Victory"))
        << result.output;
    EXPECT_TRUE(InOrder(result.output, "[UIScreenComplete] 1 of 6 runes shown",
                        "[Autoplay] Board complete by keyboard"))
        << result.output;
    EXPECT_EQ(result.output.find("[Autoplay] Gave up"), std::string::npos) << result.output;
    std::smatch words;
    ASSERT_TRUE(std::regex_search(result.output, words,
                                  std::regex(R"(Board complete by keyboard: (\d+) words)")))
        << result.output;
    engine::Logger log;
    engine::Prefs prefs(data / "prefs.sqlite", log);
    EXPECT_EQ(prefs.GetInt64("clicks", 0), 0);
    // Every word of the board was found, each with one walk of the keys.
    EXPECT_GT(std::stoi(words[1]), 0);
    EXPECT_EQ(prefs.GetInt("TotalWordsFound", 0), std::stoi(words[1]));
    EXPECT_TRUE(prefs.GetBool("ColourBlindPalette", false));
}

}  // namespace

/*
 * Checks the developer screen twice: its flags are parsed in process, then the built program runs
 * as a child and is judged by exit code, printed lines and the files it leaves. RunApp returns
 * only after the child has ended, so the files are complete when read. Both temporary folders must
 * outlive those reads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "RunApp.h"
#include "TempDir.h"
#include "app/AppOptions.h"
#include "engine/storage/Json.h"

namespace {

using app_test::RunApp;

// A file that cannot be opened gives an empty string, not an error, so callers check the parsed
// value before indexing it.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ServicesDemo, CommandLineStartsTheDeveloperScreen) {
    desktop::AppOptions o;
    std::string error;
    ASSERT_TRUE(
        desktop::AppOptions::Parse({"wordsearch", "--services-demo", "--autoplay"}, o, error))
        << error;
    EXPECT_TRUE(o.servicesDemo);
    EXPECT_TRUE(o.autoplay);
    EXPECT_NE(desktop::AppOptions::Usage().find("--services-demo"), std::string::npos);
}

// The whole tour on a fresh data folder, headless: every button pressed, every overlay answered;
// what the layers keep is on disk at the end. No desktop notification and no browser is started.
TEST(ServicesDemo, AutoplayPressesEveryButtonAndLeavesTheLayersState) {
    engine::testing::TempDir data;
    engine::testing::TempDir config;
    const auto shot = data.Path() / "shot.png";
    // The -u option has to come first: env stops reading options at the first NAME=value.
    const auto result = RunApp(std::string("-u DBUS_SESSION_BUS_ADDRESS ") + app_test::kHeadless +
                                   " XDG_CONFIG_HOME=" + config.Path().string() +
                                   " WORDSEARCH_NOTIFICATIONS_DESKTOP=false",
                               "--services-demo --autoplay --data-dir " + data.Path().string() +
                                   " --screenshot " + shot.string());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Each text may stand anywhere in the output, so this proves that the answers came, not their
    // order.
    for (const char* answer :
         {"interstitial: closed", "rewarded: earned 1 Reward", "rewarded: closed",
          "banner: loaded and shown", "store: purchase completed removeads",
          "store: restore completed", "notifications: delivered", "alert: button 0",
          "consent: completed with em-demo-consent-button-ok", "review: can request True",
          "share: invitation shared", "link: store page accepted",
          "game services: score 1234 reported", "promo: no answer in 15 s", "autoplay: done"})
        EXPECT_NE(result.output.find(answer), std::string::npos) << answer << "\n" << result.output;
    // The "autoplay: " prefix matters, since "promo: no answer in 15 s" is an expected line.
    EXPECT_EQ(result.output.find("autoplay: no answer"), std::string::npos) << result.output;

    const auto store = engine::TryParseJson(ReadFile(data.Path() / "store.json"));
    ASSERT_TRUE(store.has_value());
    EXPECT_EQ((*store)["owned"], engine::Json::array({"removeads"}));
    const auto notifications = engine::TryParseJson(ReadFile(data.Path() / "notifications.json"));
    ASSERT_TRUE(notifications.has_value());
    // Stops here on a wrong count, so that the [0] below has an element to read.
    ASSERT_EQ((*notifications)["delivered"].size(), 1u);
    EXPECT_EQ((*notifications)["delivered"][0]["title"], "Your daily gift is ready");
    const auto games = engine::TryParseJson(ReadFile(data.Path() / "game_services.json"));
    ASSERT_TRUE(games.has_value());
    EXPECT_EQ((*games)["best"]["Top Scores"], 1234);
    // Compares the whole permission mask: exactly 0600 passes, while 0640 or 0644 fails.
    for (const char* file : {"store.json", "notifications.json", "game_services.json"})
        EXPECT_EQ(
            std::filesystem::status(data.Path() / file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << file;
    // file_size throws when the screenshot is missing, which also fails the test.
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

}  // namespace

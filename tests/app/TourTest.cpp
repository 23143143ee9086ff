/*
 * Runs the app in tour mode with a temporary data folder, then checks its exit code, the pictures
 * it wrote and its closing log line.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RunApp.h"
#include "TempDir.h"

namespace {

using app_test::RunApp;

// The tour reaches every registered screen and popup through the game's events and leaves one
// picture of each, headless.
TEST(AppTour, WritesAPictureOfEveryScreenAndPopup) {
    engine::testing::TempDir data;
    const auto dir = data / "tour";
    const auto result = RunApp(app_test::kHeadless,
                               "--data-dir " + data.Path().string() + " --tour " + dir.string());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    for (const char* id : {"main", "game", "surprise", "NoHints", "UnlockCategory"}) {
        const auto file = dir / (std::string(id) + ".png");
        ASSERT_TRUE(std::filesystem::is_regular_file(file)) << id << "\n" << result.output;
        SDL_Surface* picture = IMG_Load(file.string().c_str());
        ASSERT_NE(picture, nullptr) << id;
        // The picture must load as a real image of the full portrait size, so an empty or cut-off
        // file fails too.
        EXPECT_EQ(picture->w, 540) << id;
        EXPECT_EQ(picture->h, 960) << id;
        SDL_FreeSurface(picture);
    }
    // The loop above would not notice a sixth screen; this count does, so a new screen means
    // changing both.
    EXPECT_NE(result.output.find("[Tour] 5 screens visited"), std::string::npos) << result.output;
}

}  // namespace

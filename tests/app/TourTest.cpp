#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RunApp.h"
#include "TempDir.h"
#include "game/screens/BoardTourViews.h"
#include "game/screens/ScreenCatalogue.h"

namespace {

using app_test::RunApp;

// The tour reaches every row of the screen catalogue through the game's events and leaves one
// picture of each, headless. On the way every frame redrawn in part is compared with a full
// drawing: what changed on any screen reached the picture.
TEST(AppTour, WritesAPictureOfEveryScreenAndPopup) {
    engine::testing::TempDir data;
    const auto dir = data / "tour";
    const auto result =
        RunApp(app_test::kHeadless, "--data-dir " + data.Path().string() + " --tour " +
                                        dir.string() + " --check-redraw");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto catalogue = Lexmill::GameScreens();
    for (const Zalvo::ScreenRow& row : catalogue) {
        const std::string id = row.id;
        const auto file = dir / (id + ".png");
        ASSERT_TRUE(std::filesystem::is_regular_file(file)) << id << "\n" << result.output;
        SDL_Surface* picture = IMG_Load(file.string().c_str());
        ASSERT_NE(picture, nullptr) << id;
        EXPECT_EQ(picture->w, 540) << id;
        EXPECT_EQ(picture->h, 960) << id;
        SDL_FreeSurface(picture);
    }
    EXPECT_NE(result.output.find("[Tour] " + std::to_string(catalogue.size()) + " screens visited"),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("partial frames compared, 0 with stale pixels"), std::string::npos)
        << result.output;
    EXPECT_EQ(result.output.find("pixels stale in"), std::string::npos) << result.output;
    // And the views of a screen in states of its own.
    for (const Lexmill::TourView& view : Lexmill::BoardTourViews())
        EXPECT_TRUE(std::filesystem::is_regular_file(dir / (std::string(view.id) + ".png")))
            << view.id << "\n"
            << result.output;
}

}  // namespace

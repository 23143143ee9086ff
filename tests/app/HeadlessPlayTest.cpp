#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <regex>
#include <string>

#include "TempDir.h"

namespace {

struct RunResult {
    int exitCode;
    std::string output;
};

RunResult RunApp(const std::string& arguments) {
    const std::string command =
        "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software " +
        std::string(WS_APP_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 512> buffer{};
    while (pipe && fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    const int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(const SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>(p & 0xFF)};
}

struct Play {
    const char* language;
    const char* category;
    Rgb background;  // the category's colorBackground in content/categories.json
};

// The whole game, headless: autoplay drags every word through the window's event queue, the
// board completes, the app quits normally and the last frame is a PNG that shows the letters
// and the highlights.
TEST(AppHeadless, AutoplaySolvesABoardAndTheScreenshotShowsIt) {
    const Play plays[] = {
        {"en", "Animals", {252, 227, 176}},  // 0.99, 0.89, 0.69
        {"ru", "Fruits", {252, 204, 219}},   // 0.99, 0.80, 0.86: Cyrillic letters
    };
    for (const Play& play : plays) {
        engine::testing::TempDir data;
        const std::string png = (data / "last.png").string();
        const RunResult result =
            RunApp("--autoplay --frames 4000 --difficulty 0 --lang " + std::string(play.language) +
                   " --category " + play.category + " --data-dir " + data.Path().string() +
                   " --screenshot " + png);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find("[QuickPlay] Board complete"), std::string::npos)
            << result.output;
        EXPECT_NE(result.output.find("[Autoplay] Board complete"), std::string::npos)
            << result.output;

        // Where the grid is, in canvas units (the window shows the canvas at half size).
        std::smatch grid;
        const std::regex gridLine(R"(grid (\d+),(\d+) (\d+)x(\d+))");
        ASSERT_TRUE(std::regex_search(result.output, grid, gridLine)) << result.output;
        const int gx = std::stoi(grid[1]) / 2, gy = std::stoi(grid[2]) / 2;
        const int gw = std::stoi(grid[3]) / 2, gh = std::stoi(grid[4]) / 2;

        SDL_Surface* loaded = IMG_Load(png.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->w, 540);
        EXPECT_EQ(shot->h, 960);
        ASSERT_TRUE(gx >= 0 && gy >= 0 && gx + gw <= shot->w && gy + gh <= shot->h);

        // The margin left of the panels shows the category's background.
        const Rgb margin = PixelAt(shot, 3, 480);
        EXPECT_NEAR(margin.r, play.background.r, 3) << play.category;
        EXPECT_NEAR(margin.g, play.background.g, 3) << play.category;
        EXPECT_NEAR(margin.b, play.background.b, 3) << play.category;

        int ink = 0;
        int highlight = 0;
        for (int y = gy; y < gy + gh; ++y) {
            for (int x = gx; x < gx + gw; ++x) {
                const Rgb p = PixelAt(shot, x, y);
                const int hi = std::max({p.r, p.g, p.b});
                const int lo = std::min({p.r, p.g, p.b});
                const bool background =
                    std::abs(p.r - margin.r) + std::abs(p.g - margin.g) + std::abs(p.b - margin.b) <
                    24;
                if (background) continue;
                if (hi < 90) ++ink;                          // letters: dark ink
                if (hi - lo >= 50 && lo >= 60) ++highlight;  // capsules: light, coloured
            }
        }
        const int area = gw * gh;
        EXPECT_GT(ink, area / 100) << play.category << ": letters";
        EXPECT_GT(highlight, area / 20) << play.category << ": highlights";
        SDL_FreeSurface(shot);
    }
}

TEST(AppHeadless, AnUnknownCategoryFallsBackToARandomOne) {
    engine::testing::TempDir data;
    const RunResult result =
        RunApp("--frames 3 --category NoSuchCategory --data-dir " + data.Path().string());
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("No category 'NoSuchCategory'"), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("[QuickPlay] Making a 6x6 board"), std::string::npos)
        << result.output;
}

TEST(AppHeadless, AScreenshotThatCannotBeWrittenFailsTheRun) {
    engine::testing::TempDir data;
    const RunResult result = RunApp("--frames 2 --data-dir " + data.Path().string() +
                                    " --screenshot " + (data / "missing/dir/shot.png").string());
    EXPECT_EQ(result.exitCode, 4) << result.output;
    EXPECT_NE(result.output.find("cannot save the screenshot"), std::string::npos) << result.output;
}

}  // namespace

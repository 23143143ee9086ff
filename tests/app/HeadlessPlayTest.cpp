/*
 * Starts the game as a separate process and judges it from outside, by its exit code, the lines it
 * logs and the screenshot it leaves. Arguments go through the local RunApp, which returns the exit
 * code and the output together. Each test gives its runs a fresh temporary data directory, so a
 * board saved elsewhere cannot change the outcome. The restore test is the exception: its two runs
 * share one directory, because the second has to find what the first saved.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "RunApp.h"
#include "TempDir.h"

namespace {

using app_test::RunResult;

// Supplies kHeadless as the first argument of the shared helper, so the tests here pass just the
// game's own command line.
RunResult RunApp(const std::string& arguments) {
    return app_test::RunApp(app_test::kHeadless, arguments);
}

struct Rgb {
    int r, g, b;
};

// Works on 32-bit ARGB surfaces alone, and x and y must lie inside the picture, as nothing checks
// them. The pitch is a row's length in bytes and may include padding, so the row is found in bytes
// before the cast to pixels. Alpha is dropped: 0xFF804020 gives r 128, g 64, b 32.
Rgb PixelAt(const SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>(p & 0xFF)};
}

// The whole game, headless: autoplay drags every word through the window's event queue, the
// board completes, the completion screen lights the round's rune, the app quits normally and the
// last frame is a PNG of that screen: its background, dark lines of text and the lit rune.
TEST(AppHeadless, AutoplaySolvesABoardAndTheScreenshotShowsItsCompletion) {
    // Each language gets its own data directory, so the second pass cannot pick up a board or
    // progress from the first.
    for (const char* language : {"en", "ru"}) {
        engine::testing::TempDir data;
        const std::string png = (data / "last.png").string();
        const RunResult result = RunApp("--autoplay --frames 4000 --difficulty 0 --lang " +
                                        std::string(language) + " --category Animals --data-dir " +
                                        data.Path().string() + " --screenshot " + png);
        // A failed run ends the test here, since the picture may not exist and the checks below
        // would add nothing.
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find("[UIScreenGame] Board complete"), std::string::npos)
            << result.output;
        EXPECT_NE(result.output.find("[UIScreenComplete] 1 of 6 runes shown"), std::string::npos)
            << result.output;
        EXPECT_NE(result.output.find("[Autoplay] Board complete"), std::string::npos)
            << result.output;

        SDL_Surface* loaded = IMG_Load(png.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // PNG files load in different pixel layouts, while PixelAt reads one. The conversion makes
        // a new surface, so the loaded one can be freed at once and the new one is freed at the
        // end of the pass.
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->w, 540);
        EXPECT_EQ(shot->h, 960);

        // The screen's own background at the edge: the starting theme's picture, a light green
        // meadow.
        const Rgb margin = PixelAt(shot, 3, 700);
        // Comparing channels with a margin, not with exact values, leaves room for small
        // differences in drawing. A pixel of (150, 190, 120) would pass all three checks: 190 is
        // above 170 and 160, and the smallest channel is above 100.
        EXPECT_GT(margin.g, margin.r + 20) << language;
        EXPECT_GT(margin.g, margin.b + 40) << language;
        EXPECT_GT(std::min({margin.r, margin.g, margin.b}), 100) << language;

        int ink = 0;
        int rune = 0;
        for (int y = 0; y < shot->h; ++y) {
            for (int x = 0; x < shot->w; ++x) {
                const Rgb p = PixelAt(shot, x, y);
                // Dark means that even the brightest channel is below 90, so (80, 85, 89) counts
                // and (80, 85, 90) does not. A strongly coloured pixel has one high channel and is
                // left out.
                if (std::max({p.r, p.g, p.b}) < 90) ++ink;
                // The lit rune's violet face (the empty slots show it faded, far lighter).
                if (p.b - p.g >= 80 && p.r >= 70 && p.r <= 140) ++rune;
            }
        }
        EXPECT_GT(ink, 2000) << language << ": text";
        // The lower bound shows that a rune is lit. The upper bound catches a screen with all of
        // them lit, which the lower one alone would let through.
        EXPECT_GT(rune, 600) << language << ": the lit rune";
        EXPECT_LT(rune, 6000) << language << ": one rune lit, not six";
        SDL_FreeSurface(shot);
    }
}

// The first case shows that the log names the category by its own spelling, not as it was typed.
// The second expects exit code 2 and a message that lists the valid keys.
TEST(AppHeadless, CategoryKeysMatchWhateverTheirCaseAndAnUnknownOneIsRefused) {
    struct Case {
        const char* key;
        int exitCode;
        const char* output;
    } cases[] = {
        {"fRuItS", 0, "[RoundStarter] Making a 6x6 board of Fruits"},
        {"NoSuchCategory", 2, "no category 'NoSuchCategory' (categories: Animals"},
    };
    for (const Case& c : cases) {
        engine::testing::TempDir data;
        const RunResult result = RunApp("--frames 20 --lang en --category " + std::string(c.key) +
                                        " --data-dir " + data.Path().string());
        EXPECT_EQ(result.exitCode, c.exitCode) << c.key << "\n" << result.output;
        EXPECT_NE(result.output.find(c.output), std::string::npos) << c.key << "\n"
                                                                   << result.output;
        // A refused key must stop the run before any round is begun, so no line from the round
        // starter may appear.
        if (c.exitCode != 0) {
            EXPECT_EQ(result.output.find("[RoundStarter]"), std::string::npos) << result.output;
        }
    }
}

// The last match of a pattern in a run's output (empty when none).
std::smatch LastMatch(const std::string& output, const std::regex& pattern) {
    // A match holds iterators into the searched text, not copies of it. The output passed in must
    // therefore outlive the result, which is why callers keep each RunResult in a named variable.
    std::smatch last;
    for (auto it = std::sregex_iterator(output.begin(), output.end(), pattern);
         it != std::sregex_iterator(); ++it)
        last = *it;
    return last;
}

// Quitting mid-board (the frame limit) is a normal quit: the board is saved, and the next start
// of the same category, difficulty and language plays it on with its found words.
TEST(AppHeadless, ABoardLeftUnfinishedIsRestoredOnTheNextRun) {
    engine::testing::TempDir data;
    const std::string game =
        "--difficulty 1 --lang en --category Fruits --data-dir " + data.Path().string();
    const std::regex letters(R"(\[UIScreenGame\] Letters (\S+))");
    // The two groups are the words found so far and the words in all: "(3/12)" gives 3 and 12. The
    // last such line of a run therefore holds its final progress.
    const std::regex found(R"(\[UIScreenGame\] Found \S+ \((\d+)/(\d+)\))");
    const std::regex shown(R"(\[UIScreenGame\] Board 9x9 with (\d+) words, (\d+) found)");

    // The frame limit has to fall between the first found word and the last. The assertions below
    // check this, because with no word or every word found the second run would prove nothing
    // about restoring.
    const RunResult first = RunApp("--autoplay --frames 240 " + game);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::smatch board = LastMatch(first.output, letters);
    const std::smatch progress = LastMatch(first.output, found);
    ASSERT_FALSE(board.empty()) << first.output;
    ASSERT_FALSE(progress.empty()) << "autoplay found no word before the frame limit\n"
                                   << first.output;
    const int foundWords = std::stoi(progress[1]);
    const int words = std::stoi(progress[2]);
    ASSERT_LT(foundWords, words) << "the board was finished before the frame limit";
    EXPECT_EQ(first.output.find("[UIScreenGame] Board complete"), std::string::npos);
    EXPECT_NE(first.output.find("[RoundStarter] Making a 9x9 board of Fruits"), std::string::npos)
        << first.output;

    // The second run has no autoplay, so the number of found words it reports comes from the save
    // and not from new play.
    const RunResult second = RunApp("--frames 60 " + game);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    // Equal letters show that it is the same board. The word counts alone could also match on a
    // new one.
    EXPECT_EQ(LastMatch(second.output, letters)[1], board[1].str()) << second.output;
    const std::smatch restored = LastMatch(second.output, shown);
    ASSERT_FALSE(restored.empty()) << second.output;
    EXPECT_EQ(std::stoi(restored[1]), words);
    EXPECT_EQ(std::stoi(restored[2]), foundWords);
    // It was restored, not made again.
    EXPECT_NE(second.output.find("[RoundStarter] Restoring the saved 9x9 board of Fruits"),
              std::string::npos)
        << second.output;
    EXPECT_EQ(second.output.find("[RoundStarter] Making"), std::string::npos) << second.output;
}

// The fresh directory has no "missing/dir", so the picture has no folder to go to. Exit code 4
// sets this failure apart from the refused category, which ends with 2.
TEST(AppHeadless, AScreenshotThatCannotBeWrittenFailsTheRun) {
    engine::testing::TempDir data;
    const RunResult result = RunApp("--frames 2 --data-dir " + data.Path().string() +
                                    " --screenshot " + (data / "missing/dir/shot.png").string());
    EXPECT_EQ(result.exitCode, 4) << result.output;
    EXPECT_NE(result.output.find("cannot save the screenshot"), std::string::npos) << result.output;
}

}  // namespace

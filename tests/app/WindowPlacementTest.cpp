/*
 * Checks the remembered window place at two levels. The first two tests pass plain values to
 * WindowPlacement's static functions: a Place to text and back, then a stored place against a list
 * of display rectangles, so neither opens a window. The last test opens a real SDL window,
 * switches to full screen and back, and compares the windowed place at each stage, so it needs a
 * working video driver.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Window.h"
#include "app/WindowPlacement.h"

namespace {

using desktop::WindowPlacement;
using Place = WindowPlacement::Place;

TEST(WindowPlacement, ReadsBackWhatItWroteAndRefusesAnythingElse) {
    const Place placed{400, 700, 10, -20};
    EXPECT_EQ(WindowPlacement::Parse(WindowPlacement::Serialize(placed)), placed);
    // A missing position must come back as missing and not as 0, 0, which would be a real place in
    // the top left corner.
    const Place centred{400, 700, std::nullopt, std::nullopt};
    EXPECT_EQ(WindowPlacement::Parse(WindowPlacement::Serialize(centred)), centred);

    // Width and height are both required and must be whole numbers; 99999999999 is one, but does
    // not fit in 32 bits. The position is optional only as a pair: x alone is refused, and so is a
    // y that is present but null.
    for (const char* text :
         {"", "not json", "[]", "{\"width\": 400}", "{\"width\": 400, \"height\": \"700\"}",
          "{\"width\": 400.5, \"height\": 700}", "{\"width\": 400, \"height\": 99999999999}",
          "{\"width\": 400, \"height\": 700, \"x\": 5}",
          "{\"width\": 400, \"height\": 700, \"x\": 5, \"y\": null}"})
        EXPECT_FALSE(WindowPlacement::Parse(text).has_value()) << text;
}

// What the stored place becomes on the displays there are: kept while sound, else the default
// size centred, or the stored size centred when only the position is lost.
TEST(WindowPlacement, FallsBackForAPlaceOffEveryDisplayOrASillySize) {
    // Side by side the displays cover x from 0 up to 3200, so x = 2000 lies on the second and 3300
    // beyond both.
    const std::vector<WindowPlacement::Rect> twoDisplays = {{0, 0, 1920, 1080},
                                                            {1920, 0, 1280, 1024}};
    const Place defaults{540, 960, std::nullopt, std::nullopt};
    const Place minimum{180, 320, std::nullopt, std::nullopt};
    struct Case {
        const char* what;
        std::optional<Place> stored;
        Place expected;
    };
    // A bad position loses only the position, while a bad size loses both and gives the defaults.
    // At x = -500 + kGripWidth a window 500 wide ends at x = kGripWidth, so exactly the grip still
    // shows; at -500 + 10 only 10 units do. The top edge counts by itself: at y = -200 the window
    // reaches down to 600, yet its position is dropped.
    const Case cases[] = {
        {"nothing stored", std::nullopt, defaults},
        {"on the first display", Place{500, 800, 100, 50}, Place{500, 800, 100, 50}},
        {"on the second display", Place{500, 800, 2000, 100}, Place{500, 800, 2000, 100}},
        {"centred", Place{500, 800, std::nullopt, std::nullopt},
         Place{500, 800, std::nullopt, std::nullopt}},
        {"mostly off the left edge, its grip still on",
         Place{500, 800, -500 + WindowPlacement::kGripWidth, 10},
         Place{500, 800, -500 + WindowPlacement::kGripWidth, 10}},
        {"its grip just off the left edge", Place{500, 800, -500 + 10, 10},
         Place{500, 800, std::nullopt, std::nullopt}},
        {"right of every display", Place{500, 800, 3300, 100},
         Place{500, 800, std::nullopt, std::nullopt}},
        {"its top edge above every display", Place{500, 800, 100, -200},
         Place{500, 800, std::nullopt, std::nullopt}},
        {"below every display", Place{500, 800, 100, 1070},
         Place{500, 800, std::nullopt, std::nullopt}},
        {"far away", Place{500, 800, 2000000000, 2000000000},
         Place{500, 800, std::nullopt, std::nullopt}},
        {"smaller than the minimum", Place{100, 800, 100, 50}, defaults},
        {"zero", Place{0, 0, 100, 50}, defaults},
        {"negative", Place{-500, 800, 100, 50}, defaults},
        {"bigger than every display", Place{5000, 800, 0, 0}, defaults},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowPlacement::Check(c.stored, twoDisplays, defaults, minimum), c.expected)
            << c.what;
    // With no display to compare against, the position cannot be confirmed but the size is still
    // kept.
    EXPECT_EQ(WindowPlacement::Check(Place{500, 800, 100, 50}, {}, defaults, minimum),
              (Place{500, 800, std::nullopt, std::nullopt}))
        << "no display known";
    // The default may be taller than a small display; that size is no reason to fall back.
    const Place tall{540, 960, 0, 0};
    EXPECT_EQ(WindowPlacement::Check(tall, {{0, 0, 1024, 768}}, defaults, minimum), tall);
}

// F11 goes full screen and back to the window as it was, and the place kept for the next run is
// the window's, not the full screen's.
TEST(WindowPlacement, FullScreenAndBackKeepsTheWindowedPlace) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // The inner block ends the window's scope before SDL_QuitSubSystem shuts video down.
        desktop::Window::Options options;
        options.width = 400;
        options.height = 700;
        options.x = 30;
        options.y = 40;
        std::string error;
        auto window = desktop::Window::Open(options, error);
        ASSERT_NE(window, nullptr) << error;
        // Only the size is compared with the options. The position is taken as reported, because a
        // window manager may put a new window elsewhere.
        const Place windowed = window->WindowedPlace();
        EXPECT_EQ(windowed.width, 400);
        EXPECT_EQ(windowed.height, 700);
        ASSERT_FALSE(window->Fullscreen());

        window->ToggleFullscreen();
        EXPECT_TRUE(window->Fullscreen());
        EXPECT_EQ(window->WindowedPlace(), windowed);

        window->ToggleFullscreen();
        EXPECT_FALSE(window->Fullscreen());
        EXPECT_EQ(window->WindowedPlace(), windowed);
        // Asks for the actual size too, as WindowedPlace gives the same answer even in full
        // screen.
        EXPECT_EQ(window->SizeInPoints().x, 400.0f);
        EXPECT_EQ(window->SizeInPoints().y, 700.0f);
        EXPECT_FALSE(desktop::Window::Displays().empty());
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

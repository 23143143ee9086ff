#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/BoardCode.h"

namespace desktop {

// The command line of the game.
struct AppOptions {
    std::string program = "wordsearch";  // argv[0], to find the content beside the executable
    std::optional<std::string> dataDir;
    std::optional<std::string> language;
    std::optional<std::string> category;
    int difficulty = 0;
    bool difficultyGiven = false;
    // A shared board, named by its code: played at once, as the code says.
    std::optional<WordSearch::BoardRecipe> board;
    // A board size instead of the difficulty's, rows x columns.
    std::optional<std::pair<int, int>> boardSize;
    std::optional<std::pair<int, int>> windowSize;
    long frames = -1;  // quit after this many frames at the latest; -1 runs until closed
    std::optional<std::string> screenshot;
    bool autoplay = false;
    // The autoplay plays with key events alone (the keyboard cursor), no pointer.
    bool autoplayKeys = false;
    // The board's colour-blind-safe palette from the start.
    bool colourBlind = false;
    // What is played at once: a classic or category round, or the timed event.
    enum class Mode { Classic, Event };
    Mode mode = Mode::Classic;
    // Game time runs this many times faster (a developer aid to watch or test a timed game).
    int speed = 1;
    static constexpr int kMaxSpeed = 8;
    bool servicesDemo = false;  // the developer screen of the platform services
    bool checkRedraw = false;   // every partial redraw compared with a full one
    bool fps = false;           // the frame-time overlay shown from the start (F3 switches it)
    // Visit every screen and popup and write a picture of each into this folder.
    std::optional<std::string> tourDir;
    // A theme of the catalogue, owned and equipped from the start (the tour's pictures under
    // another theme).
    std::optional<std::string> theme;
    bool help = false;

    // Parses argv; false with a message in `error` for an unknown argument or a bad value.
    static bool Parse(const std::vector<std::string>& arguments, AppOptions& out,
                      std::string& error);
    static std::string Usage();
    // A board is asked for on the command line: play it at once instead of staying on the main
    // screen.
    bool QuickPlay() const {
        return category || board || boardSize || difficultyGiven || autoplay || mode == Mode::Event;
    }
};

}  // namespace desktop

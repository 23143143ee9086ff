/*
 * Turns the command line into a checked set of options, or into an error message that names the
 * offending argument. Parse walks the arguments once, with small helpers for numbers, sizes and
 * language codes, and fills the caller's AppOptions as it goes. Rules that involve several options
 * are tested only after that walk, so the order in which the player types them does not matter.
 * Usage holds the help text, written separately from the parser.
 */
#include "app/AppOptions.h"

#include <charconv>

#include "content/WordLists.h"
#include "core/BoardCreator.h"
#include "game/screens/BoardScreen.h"

namespace desktop {

namespace {

// Accepts a string only when all of it is one decimal number: "12" passes, while "", "12a", " 12"
// and "+12" fail. A minus sign is read, so callers check the range themselves.
bool ParseInt(const std::string& text, long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Both tests are needed: an overflowing number sets ec, but "12a" parses as 12 without an
    // error and shows only in ptr stopping short of the end.
    return ec == std::errc() && ptr == end;
}

// The longest side of a board the game plays: beyond it the cells get too small to drag on (the
// puzzle maker's tool, which only prints boards, goes further).
constexpr long kMaxBoardSide = Lexmill::BoardScreen::kMaxBoardSide;
constexpr long kMaxWindowSide = 10000;

// "16x11" (also with 'X'), each side from 1 to `maximum`.
bool ParseSize(const std::string& text, long maximum, std::pair<int, int>& out) {
    // For "16x11" the separator is at 2, which leaves "16" and "11". In "16x11x3" the second part
    // is "11x3", which ParseInt refuses.
    const size_t x = text.find_first_of("xX");
    long a = 0;
    long b = 0;
    // The test for npos has to come first, as x + 1 would otherwise wrap round to 0 and the whole
    // text would be read as the second number.
    if (x == std::string::npos || !ParseInt(text.substr(0, x), a) ||
        !ParseInt(text.substr(x + 1), b) || a <= 0 || b <= 0 || a > maximum || b > maximum)
        return false;
    // The casts lose nothing because both sides are already within `maximum`. The typed order is
    // kept: rows then columns for a board, width then height for a window.
    out = {static_cast<int>(a), static_cast<int>(b)};
    return true;
}

// The languages the game has texts and words in.
bool KnownLanguage(const std::string& code, std::string& list) {
    // The loop does not stop at a match, so `list` ends up with every language for the caller's
    // error message. It is appended to, so it has to come in empty.
    bool known = false;
    for (const char* language : WordSearch::WordLists::kWordListLanguages) {
        list += (list.empty() ? "" : ", ") + std::string(language);
        known = known || code == language;
    }
    return known;
}

}  // namespace

// The limits and language codes in this text are typed out by hand, whereas Parse takes them from
// constants and the word lists; a change there needs the same change here.
std::string AppOptions::Usage() {
    return "usage: wordsearch [options]\n"
           "  --data-dir DIR      the player's data folder (default: $WORDSEARCH_DATA_DIR,\n"
           "                      else $XDG_DATA_HOME/wordsearch)\n"
           "  --lang CODE         language of the words and texts (en, de, fr, es, it, pt, ru, "
           "bg)\n"
           "  --category KEY      category of the boards (Animals, Sports, ...; default: random)\n"
           "  --difficulty 0|1|2  easy, normal or hard board (default 0)\n"
           "  --board CODE        play the board of a board code (shown when a board is done)\n"
           "  --size ROWSxCOLS    a board of that size instead (e.g. 16x11; sides up to 20)\n"
           "  --window WxH        window size in points (default 540x960)\n"
           "  --mode MODE         classic (a classic or category round, the default) or event\n"
           "                      (the timed event at once)\n"
           "  --autoplay          solve the board on screen (in the event: the chain of boards\n"
           "                      to the event victory), then quit\n"
           "  --autoplay-keys     solve a classic or category round with the keyboard alone\n"
           "                      (arrows, Enter, Tab), then quit\n"
           "  --colour-blind      the board's colour-blind-safe palette (kept as the option)\n"
           "  --speed N           game time runs N times faster, 1 to 8 (default 1)\n"
           "  --services-demo     developer screen that drives the platform services (with\n"
           "                      --autoplay: presses every button in turn, then quits)\n"
           "  --fps               show the frame time and rate (F3 switches it on and off)\n"
           "  --check-redraw      compare every partial redraw with a full one and log where\n"
           "                      they differ (a developer's check; slow)\n"
           "  --tour DIR          visit every screen and popup, write DIR/<screen id>.png, quit\n"
           "  --theme ID          own and equip this theme from the start (ids in\n"
           "                      content/themes.json, e.g. Dunes)\n"
           "  --frames N          quit after N frames at the latest\n"
           "  --screenshot FILE   save the last frame as a PNG before quitting\n"
           "  --help              this text\n";
}

// Returns false at the first problem, with the message in `error`. Options read before it have
// already been written to `out`, so its contents are only meaningful after true. When a value
// option is repeated, the last one wins.
bool AppOptions::Parse(const std::vector<std::string>& arguments, AppOptions& out,
                       std::string& error) {
    if (!arguments.empty()) out.program = arguments.front();
    // Starts at 1 because the first argument is the program's name.
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        // Moves `i` on by reference, so the loop does not meet the value again as an option. The
        // next argument is taken whatever it looks like, which is how "-1" reaches the range
        // checks below.
        auto value = [&](std::string& into) {
            if (i + 1 >= arguments.size()) {
                error = arg + " needs a value";
                return false;
            }
            into = arguments[++i];
            return true;
        };
        std::string v;
        if (arg == "--autoplay") {
            out.autoplay = true;
        } else if (arg == "--autoplay-keys") {
            // Sets the plain autoplay flag as well, so code that asks only for autoplay covers the
            // keyboard variant too.
            out.autoplay = true;
            out.autoplayKeys = true;
        } else if (arg == "--colour-blind") {
            out.colourBlind = true;
        } else if (arg == "--services-demo") {
            out.servicesDemo = true;
        } else if (arg == "--fps") {
            out.fps = true;
        } else if (arg == "--check-redraw") {
            out.checkRedraw = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad argument later on still makes Parse fail.
            out.help = true;
        } else if (arg == "--data-dir" || arg == "--lang" || arg == "--category" ||
                   arg == "--screenshot" || arg == "--tour" || arg == "--theme") {
            if (!value(v)) return false;
            // An argument that is present but empty, as in --lang "", gets past value() and is
            // refused here with the same message.
            if (v.empty()) {
                error = arg + " needs a value";
                return false;
            }
            if (arg == "--data-dir") out.dataDir = v;
            if (arg == "--lang") {
                std::string languages;
                if (!KnownLanguage(v, languages)) {
                    error = "--lang takes one of " + languages + ", not '" + v + "'";
                    return false;
                }
                out.language = v;
            }
            if (arg == "--category") out.category = v;
            if (arg == "--screenshot") out.screenshot = v;
            if (arg == "--tour") out.tourDir = v;
            if (arg == "--theme") out.theme = v;
        } else if (arg == "--board") {
            if (!value(v)) return false;
            const auto decoded =
                WordSearch::BoardCode::Decode(v, WordSearch::BoardCreator::kGeneratorVersion);
            if (!decoded.recipe) {
                error = "--board: " + decoded.error;
                return false;
            }
            // A code can decode without error and still describe a board too large for the screen,
            // so each side is checked separately.
            if (decoded.recipe->rows > kMaxBoardSide || decoded.recipe->columns > kMaxBoardSide) {
                error = "--board: the board is larger than the game plays (sides up to " +
                        std::to_string(kMaxBoardSide) + "); print it with wordsearch-cli export";
                return false;
            }
            out.board = decoded.recipe;
        } else if (arg == "--difficulty") {
            long d = 0;
            if (!value(v)) return false;
            if (!ParseInt(v, d) || d < 0 || d > 2) {
                error = "--difficulty takes 0, 1 or 2, not '" + v + "'";
                return false;
            }
            out.difficulty = static_cast<int>(d);
            // 0 is a valid difficulty, so the number alone cannot tell whether the option was
            // given; the checks after the loop need to know.
            out.difficultyGiven = true;
        } else if (arg == "--frames") {
            long n = 0;
            if (!value(v)) return false;
            // Zero is accepted; only negative numbers and text that is not a whole number are
            // refused.
            if (!ParseInt(v, n) || n < 0) {
                error = "--frames takes a whole number of frames, not '" + v + "'";
                return false;
            }
            out.frames = n;
        } else if (arg == "--mode") {
            if (!value(v)) return false;
            if (v != "classic" && v != "event") {
                error = "--mode takes classic or event, not '" + v + "'";
                return false;
            }
            // Only the two accepted words get this far, so anything but "event" is classic.
            out.mode = v == "event" ? Mode::Event : Mode::Classic;
        } else if (arg == "--speed") {
            long n = 0;
            if (!value(v)) return false;
            if (!ParseInt(v, n) || n < 1 || n > kMaxSpeed) {
                error = "--speed takes a whole number from 1 to " + std::to_string(kMaxSpeed) +
                        ", not '" + v + "'";
                return false;
            }
            out.speed = static_cast<int>(n);
        } else if (arg == "--size" || arg == "--window") {
            std::pair<int, int> size;
            if (!value(v)) return false;
            // The two options share the parsing and differ only in the limit and in the field that
            // is filled.
            const long maximum = arg == "--size" ? kMaxBoardSide : kMaxWindowSide;
            if (!ParseSize(v, maximum, size)) {
                error = arg + " takes a size like 16x11 with sides from 1 to " +
                        std::to_string(maximum) + ", not '" + v + "'";
                return false;
            }
            (arg == "--size" ? out.boardSize : out.windowSize) = size;
        } else {
            error = "unknown argument '" + arg + "'";
            return false;
        }
    }
    // A code names the whole board: its category, size and words.
    if (out.board &&
        (out.category || out.difficultyGiven || out.boardSize || out.mode == Mode::Event)) {
        // Only the event mode clashes with a code; an explicit --mode classic passes.
        error =
            "--board names the whole board; it goes with no --category, --difficulty, --size "
            "or --mode event";
        return false;
    }
    // Plain --autoplay is left alone here, as it may be combined with the event and the services
    // demo.
    if (out.autoplayKeys && (out.mode == Mode::Event || out.servicesDemo)) {
        error = "--autoplay-keys plays a classic or category round";
        return false;
    }
    // The event draws its own categories and difficulties, board after board.
    if (out.mode == Mode::Event && (out.category || out.difficultyGiven)) {
        // When both options were given, the message names --category only.
        error = std::string(out.category ? "--category" : "--difficulty") +
                " chooses a classic or category round; the event picks its own";
        return false;
    }
    return true;
}

}  // namespace desktop

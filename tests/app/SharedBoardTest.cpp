// Board codes in the game: every board of the content gets one, the completion screen shows it
// and shares it, and the quick-play path plays the board a code names: the same board
// wordsearch-cli prints for it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "TestEngine.h"
#include "app/AppOptions.h"
#include "app/GameScenes.h"
#include "core/BoardCode.h"
#include "core/BoardCreator.h"
#include "core/WordSearchController.h"
#include "engine/core/Text.h"
#include "engine/ui/Canvas.h"
#include "game/RoundStarter.h"
#include "game/screens/BoardCodeLine.h"
#include "game/screens/UIScreenComplete.h"
#include "game/screens/UIScreenGame.h"
#include "ui/ScreenIds.h"
#include "ui/UIScreenController.h"

namespace {

namespace fs = std::filesystem;

// What a board is, for comparing two of them: letters, words (as a set: the list's order is the
// mode's) and where each word lies.
struct BoardPrint {
    // Rows of UTF-16 code units. Nested vectors compare their sizes too, so boards of different
    // dimensions are never equal.
    std::vector<std::vector<char16_t>> letters;
    std::set<std::u16string> words;
    // Each entry is one placement flattened to text as word@row-col:vertical,horizontal. Both
    // PrintOf overloads have to build exactly this form, or equal boards would compare as
    // different.
    std::set<std::string> placements;
    bool operator==(const BoardPrint&) const = default;
};

// Readable in a failure message: the grid, then the words with their places.
void PrintTo(const BoardPrint& print, std::ostream* out) {
    // GoogleTest finds this function by argument-dependent lookup when a comparison of two prints
    // fails. A slash ends each row, so the grid stays on one line.
    for (const auto& row : print.letters)
        *out << engine::text::Utf16ToUtf8(std::u16string(row.begin(), row.end())) << "/";
    for (const auto& placement : print.placements) *out << " " << placement;
}

BoardPrint PrintOf(const WordSearch::Board& board) {
    // Copying usedWords into a set drops its order, so two boards that list the same words
    // differently still match.
    BoardPrint print{board.boardCharacters, {board.usedWords.begin(), board.usedWords.end()}, {}};
    for (const auto& placement : board.wordPlacements) {
        // For example, a placement of "cat" starting at row 2, column 5 with vertical direction 0
        // and horizontal direction 1 becomes "cat@2-5:0,1".
        print.placements.insert(engine::text::Utf16ToUtf8(placement->word) + "@" +
                                std::to_string(placement->startingPosition.row) + "-" +
                                std::to_string(placement->startingPosition.col) + ":" +
                                std::to_string(placement->verticalDirection) + "," +
                                std::to_string(placement->horizontalDirection));
    }
    return print;
}

// One start of the game on its own engine, through quick play to a board on the game screen.
class Game {
  public:
    // Starts the scenes, then steps frames until the game screen exists. If StepUntil gives up,
    // started stays false, so tests assert it before they call WaitForBoard, which uses the screen
    // without a null check.
    explicit Game(const desktop::ShellSettings& settings) {
        desktop::GameScenes::Start(*engine, settings);
        started = engine.StepUntil(
            [this] { return engine->FindComponent<Lexmill::UIScreenGame>() != nullptr; });
    }
    WordSearch::WordSearchController* Controller() {
        return Lexmill::RoundStarter::Instance()->Controller();
    }
    // Runs frames until the game screen has a board to play and returns null once the time is up.
    // The pointer is borrowed from the running game, so whatever must outlive this Game has to be
    // copied out, as PrintOf does.
    const WordSearch::Board* WaitForBoard() {
        auto* screen = engine->FindComponent<Lexmill::UIScreenGame>();
        // The limit is real time, not a number of frames, and the short sleep in the loop lets
        // real time pass between frames instead of spinning through them.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            engine.Step();
            if (const auto* board = screen->PlayBoard()) {
                engine.Step(2);
                return board;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return nullptr;
    }

    engine::testing::TestEngine engine;
    bool started = false;
};

// Sets only immediate play and the language. Callers add a category or a board recipe to the
// result before they start a Game with it.
desktop::ShellSettings QuickPlay(const std::string& language) {
    desktop::ShellSettings settings;
    settings.playAtOnce = true;
    settings.language = language;
    return settings;
}

// The board wordsearch-cli prints for a code, as JSON.
nlohmann::json CliBoard(const std::string& code, const fs::path& folder) {
    // The tool's output goes through a file because std::system returns only a status. Each call
    // overwrites the file left by the one before.
    const fs::path out = folder / "cli.json";
    const std::string command = std::string("'") + WS_CLI_PATH + "' generate --board '" + code +
                                "' --format json >'" + out.string() + "' 2>/dev/null";
    // A failing tool yields a null JSON value. Unparsable output yields a discarded value, since
    // exceptions are switched off in the parse call below. Neither is an object, so the caller's
    // is_object check catches both.
    if (std::system(command.c_str()) != 0) return {};
    std::ifstream in(out);
    return nlohmann::json::parse(in, nullptr, false);
}

BoardPrint PrintOf(const nlohmann::json& json) {
    BoardPrint print;
    for (const auto& row : json["boardCharacters"]) {
        std::vector<char16_t> letters;
        // The JSON holds each letter as a number, the UTF-16 code unit itself, whereas the words
        // further down are UTF-8 strings that need converting.
        for (const auto& code : row) letters.push_back(static_cast<char16_t>(code.get<int>()));
        print.letters.push_back(letters);
    }
    for (const auto& word : json["usedWords"])
        print.words.insert(engine::text::Utf8ToUtf16(word.get<std::string>()));
    for (const auto& placement : json["wordPlacements"]) {
        // The JSON gives the start as one ready string, which goes in unchanged. It therefore has
        // to read row-col, as the other overload writes it.
        std::string start = placement["startingPosition"];
        print.placements.insert(placement["word"].get<std::string>() + "@" + start + ":" +
                                std::to_string(placement["verticalDirection"].get<int>()) + "," +
                                std::to_string(placement["horizontalDirection"].get<int>()));
    }
    return print;
}

TEST(SharedBoard, ABoardsCodePlaysTheSameBoardInTheGameAndInTheTool) {
    // Home (far down the configured list) in Russian, and every category (the classic board) in
    // German.
    struct Case {
        std::string language;
        std::optional<std::string> category;
    };
    // The empty category leaves settings.category unset. The key of the category actually played
    // is read from the controller afterwards, so both cases can be compared in the same way.
    for (const Case& c : {Case{"ru", "Home"}, Case{"de", std::nullopt}}) {
        std::string code;
        BoardPrint played;
        std::string category;
        {
            // This Game lives only in the inner block, so its engine is gone before the second one
            // starts. The code, the print and the category key are declared outside to survive it.
            desktop::ShellSettings settings = QuickPlay(c.language);
            settings.category = c.category;
            Game game(settings);
            ASSERT_TRUE(game.started);
            const WordSearch::Board* board = game.WaitForBoard();
            ASSERT_NE(board, nullptr);
            code = game.Controller()->ActiveBoardCode();
            ASSERT_FALSE(code.empty()) << "a board of the content has a code";
            EXPECT_FALSE(game.Controller()->IsSharedBoard());
            played = PrintOf(*board);
            category = game.Controller()->ActiveCategory->categoryKey();

            // The tool prints that very board for the code.
            const auto printed = CliBoard(code, game.engine.DataPath());
            ASSERT_TRUE(printed.is_object()) << code;
            EXPECT_EQ(printed["code"], code);
            EXPECT_EQ(PrintOf(printed), played) << code;
        }

        // A new start with the code (in English: the board keeps its own language's words).
        desktop::ShellSettings settings = QuickPlay("en");
        // Decoding yields an optional recipe, which is empty if the code is not accepted for this
        // generator version, hence the assertion before the game starts.
        settings.board =
            WordSearch::BoardCode::Decode(code, WordSearch::BoardCreator::kGeneratorVersion).recipe;
        ASSERT_TRUE(settings.board);
        Game shared(settings);
        ASSERT_TRUE(shared.started);
        const WordSearch::Board* board = shared.WaitForBoard();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(PrintOf(*board), played) << code;
        EXPECT_EQ(shared.Controller()->ActiveCategory->categoryKey(), category);
        EXPECT_EQ(shared.Controller()->ActiveBoardCode(), code);
        EXPECT_TRUE(shared.Controller()->IsSharedBoard());

        // A found word of a shared board is not saved over the player's own unfinished board.
        shared.Controller()->SetWordFound(board->usedWords.front(), false);
        shared.Controller()->SaveActiveBoard();
        // (Unfinished boards are "<type>_<category>_<rows>x<columns>_<language>.json".)
        const std::string marker = "_" + category + "_";
        // The underscores around the category make it match as a whole field of the file name:
        // with "Home", a name containing "_Home_" and ending in ".json" fails the test.
        for (const auto& entry : fs::directory_iterator(shared.engine.DataPath())) {
            const std::string name = entry.path().filename().string();
            EXPECT_FALSE(name.find(marker) != std::string::npos && name.ends_with(".json")) << name;
        }
    }
}

TEST(SharedBoard, TheCompletionScreenShowsTheCodeAndSharesIt) {
    desktop::ShellSettings settings = QuickPlay("en");
    settings.category = "Food";
    Game game(settings);
    ASSERT_TRUE(game.started);
    const WordSearch::Board* board = game.WaitForBoard();
    ASSERT_NE(board, nullptr);
    const std::string code = game.Controller()->ActiveBoardCode();
    ASSERT_FALSE(code.empty());
    // Loops over a copy of the word list, so marking words as found cannot disturb the iteration
    // even if the board changes meanwhile.
    for (const auto& word : std::vector<std::u16string>(board->usedWords))
        game.Controller()->SetWordFound(word, false);
    // Waits for more than the screen's id: the transition must be over and the runes shown before
    // the code line is examined and its button's position is read for the click.
    ASSERT_TRUE(game.engine.StepUntil([&] {
        auto* screens = WordSearch::UIScreenController::Instance();
        auto* complete = game.engine->FindComponent<Lexmill::UIScreenComplete>();
        return screens != nullptr && !screens->isAnimating &&
               screens->CurrentScreenId() == std::string(Zalvo::Screens::Completion) &&
               complete != nullptr && complete->RunesShown();
    }));
    Lexmill::BoardCodeLine* line =
        game.engine->FindComponent<Lexmill::UIScreenComplete>()->CodeLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Code(), code);
    ASSERT_TRUE(line->row.Get()->ActiveInHierarchy());
    EXPECT_EQ(line->label.Get()->GetText(), code);

    // A click on the share button, where the player sees it.
    auto& canvas = game.engine->Canvas();
    // The click goes through the canvas at the button's centre rather than straight to the button,
    // so it also covers layout and hit testing. With x 100 and width 40, it lands at x 120.
    const auto bounds = line->copyButton.Get()->WorldBounds();
    const engine::ui::Vec2 centre{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    canvas.PointerDown(0, centre);
    canvas.PointerUp(0, centre);
    game.engine.Step();
    const auto& shares = game.engine.Platform().sharing->shares;
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares.front().text, code);
}

TEST(SharedBoard, TheCommandLineTakesOnlyASoundCodeOfThisVersion) {
    WordSearch::BoardRecipe recipe{
        WordSearch::BoardCreator::kGeneratorVersion, 2, "it", 9, 9, 31337u, 12, 9, 66};
    const std::string code = *WordSearch::BoardCode::Encode(recipe);
    // Each call parses into fresh options and clears the error first, so no message carries over
    // from an earlier case. The inserted first argument stands where the program name does on a
    // real command line.
    auto parse = [](std::vector<std::string> args, std::string& error) {
        args.insert(args.begin(), "wordsearch");
        desktop::AppOptions options;
        error.clear();
        desktop::AppOptions::Parse(args, options, error);
        return options;
    };
    std::string error;
    const auto options = parse({"--board", code}, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(options.board, recipe);
    EXPECT_TRUE(options.QuickPlay());

    std::string damaged = code;
    // The replacement always differs from the character it replaces: 'A' becomes 'B', and anything
    // else becomes 'A'.
    damaged[6] = damaged[6] == 'A' ? 'B' : 'A';
    // The later and large recipes are encoded afresh after the change, so their codes are intact
    // and each must be refused for its own reason, not as damaged.
    WordSearch::BoardRecipe later = recipe;
    later.generatorVersion += 1;
    WordSearch::BoardRecipe large = recipe;
    large.rows = 30;
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--board", damaged}, "damaged"},
        {{"--board", *WordSearch::BoardCode::Encode(later)}, "generator version"},
        {{"--board", *WordSearch::BoardCode::Encode(large)}, "larger than the game plays"},
        {{"--board", code, "--category", "Animals"}, "names the whole board"},
        {{"--board", code, "--size", "9x9"}, "names the whole board"},
        {{"--board", code, "--mode", "event"}, "names the whole board"},
        {{"--board"}, "needs a value"},
    };
    for (const Case& c : cases) {
        parse(c.args, error);
        // Only a fragment of the message has to appear, so the full wording can change as long as
        // it still names the reason.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.args[0] << ": " << error;
    }
}

}  // namespace

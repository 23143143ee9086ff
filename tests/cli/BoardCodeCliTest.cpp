// Board codes and printable puzzles, through wordsearch-cli as a puzzle maker runs it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/BoardCode.h"
#include "core/BoardCreator.h"

namespace {

namespace fs = std::filesystem;

struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Wraps an argument in single quotes for the shell, so blanks and special characters pass through
// unchanged. A single quote inside has to close the quotes, add an escaped quote and reopen them:
// it's becomes 'it'\''s'.
std::string Quote(const std::string& arg) {
    std::string quoted = "'";
    for (char ch : arg) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return quoted + "'";
}

// Reads the bytes as they are, which PDF content needs. A file that cannot be opened gives an
// empty string, so callers notice it through their checks on the content.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test a fresh temporary directory for the files it makes and for the captured output,
// so tests running side by side do not share them.
class BoardCodeCli : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ws-code-XXXXXX").string();
        // mkdtemp replaces the X characters in place and creates the directory, so it needs a
        // writable string, and the name counts from here on.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // Runs the tool through the shell and waits for it to finish. Both streams go to files that
    // the next run overwrites, but the returned Result holds copies, so a test can keep several
    // results and compare them.
    Result Run(const std::vector<std::string>& args) {
        std::string command = Quote(WS_CLI_PATH);
        for (const auto& arg : args) command += " " + Quote(arg);
        const fs::path out = dir_ / "stdout.txt";
        const fs::path err = dir_ / "stderr.txt";
        command += " >" + Quote(out.string()) + " 2>" + Quote(err.string()) + " </dev/null";
        const int status = std::system(command.c_str());
        Result result;
        // system returns a wait status, not an exit code, so the code has to be taken out with the
        // macros.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = Slurp(out);
        result.err = Slurp(err);
        return result;
    }

    fs::path dir_;
};

// The grid rows of a text board: the lines before the first blank line.
std::string GridOf(const std::string& out) {
    return out.substr(0, out.find("\n\n"));
}

// Finds the code on a line of its own, with line breaks on both sides, and returns an empty string
// if there is none. The pattern accepts any capital letter, digit or dash; length and symbols are
// left to the tests and the tool.
std::string CodeOf(const std::string& out) {
    std::smatch match;
    const std::regex code("\ncode: ([0-9A-Z-]+)\n");
    return std::regex_search(out, match, code) ? match[1].str() : "";
}

TEST_F(BoardCodeCli, ACodeFromContentPrintsTheSameBoardAgain) {
    // A new board (time budget), and one with its seed and attempts given.
    const std::vector<std::vector<std::string>> starts = {
        {"generate", "--category", "Animals", "--lang", "en", "--rows", "8", "--cols", "9",
         "--budget-ms", "30"},
        {"generate", "--category", "sealife", "--lang", "ru", "--rows", "7", "--cols", "7",
         "--seed", "77", "--attempts", "40"},
        {"generate", "--category", "all", "--lang", "de", "--rows", "10", "--cols", "6", "--seed",
         "5", "--attempts", "3"},
    };
    for (const auto& start : starts) {
        const Result first = Run(start);
        ASSERT_EQ(first.exitCode, 0) << first.err;
        const std::string code = CodeOf(first.out);
        // Six groups of four symbols and the five dashes between them make 29 characters.
        ASSERT_EQ(code.size(), 29u) << first.out;
        const Result again = Run({"generate", "--board", code});
        ASSERT_EQ(again.exitCode, 0) << again.err;
        EXPECT_EQ(again.out, first.out) << code;
        // Typed by hand: lower case, no dashes.
        std::string typed;
        for (char c : code)
            if (c != '-') typed += static_cast<char>(std::tolower(c));
        EXPECT_EQ(Run({"generate", "--board", typed}).out, first.out) << typed;
    }
    // A different seed is a different board.
    const Result other = Run({"generate", "--category", "sealife", "--lang", "ru", "--rows", "7",
                              "--cols", "7", "--seed", "78", "--attempts", "40"});
    const Result seed77 = Run({"generate", "--category", "sealife", "--lang", "ru", "--rows", "7",
                               "--cols", "7", "--seed", "77", "--attempts", "40"});
    // Just the grids are compared, since the rest of the text, such as the code line, may differ
    // even when the letters do not.
    EXPECT_NE(GridOf(other.out), GridOf(seed77.out));
}

TEST_F(BoardCodeCli, SeedAndAttemptsReproduceABoardOfAnyWordsFile) {
    const fs::path words = dir_ / "words.txt";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // tool reads it.
    std::ofstream(words) << "cat\ndog\nsea lion\nowl\nzebra\notter\nbadger\nwhale\nmoose\nkoala\n";
    const std::vector<std::string> args = {
        "generate", "--rows", "6",          "--cols", "6",        "--words", words.string(),
        "--seed",   "9",      "--attempts", "25",     "--format", "json"};
    const Result first = Run(args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(Run(args).out, first.out);
    // A words file is no content: no code.
    EXPECT_FALSE(nlohmann::json::parse(first.out).contains("code"));
}

TEST_F(BoardCodeCli, JsonOfAContentBoardCarriesItsCode) {
    const Result json = Run({"generate", "--category", "Food", "--rows", "9", "--cols", "9",
                             "--seed", "3", "--attempts", "10", "--format", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const auto parsed = nlohmann::json::parse(json.out);
    ASSERT_TRUE(parsed.contains("code"));
    const Result text =
        Run({"generate", "--board", parsed["code"].get<std::string>(), "--format", "json"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(nlohmann::json::parse(text.out), parsed);
}

TEST_F(BoardCodeCli, ADamagedOrForeignCodeIsRefusedWithExitTwo) {
    const Result made = Run({"generate", "--category", "Animals", "--rows", "6", "--cols", "6",
                             "--seed", "1", "--attempts", "5"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const std::string code = CodeOf(made.out);
    ASSERT_FALSE(code.empty());
    const char* const alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    // Replaces one symbol by the one seven places on in the alphabet, wrapping at 32: 0 becomes 7
    // and Z, at index 31, becomes 6. The result differs from the input in that symbol. The index
    // must point at a symbol, not a dash, because strchr finds no dash in the alphabet; 0, 10 and
    // 28 all do.
    auto changed = [&](size_t at) {
        std::string damaged = code;
        const char* place = std::strchr(alphabet, damaged[at]);
        damaged[at] = alphabet[(place - alphabet + 7) % 32];
        return damaged;
    };
    // Exchanging equal symbols would change nothing, so the second and fourth are tried when the
    // first and third are the same.
    std::string swapped = code;
    std::swap(swapped[0], swapped[2]);
    if (swapped == code) std::swap(swapped[1], swapped[3]);
    // A sound code of another generator version.
    WordSearch::BoardRecipe later{
        WordSearch::BoardCreator::kGeneratorVersion + 1, 0, "en", 6, 6, 1, 5, 6, 30};
    const auto laterCode = WordSearch::BoardCode::Encode(later);
    // Encode is called in the test itself, and its result can be empty, so it is checked before
    // the cases below dereference it.
    ASSERT_TRUE(laterCode);
    struct Case {
        std::string code;
        std::string message;
    };
    // Cutting at 24 characters keeps five groups with their four dashes, hence 20 symbols. The
    // added 7 makes a 25th symbol. The last code has the right length and 23 valid symbols, so the
    // exclamation mark is its one fault.
    const Case cases[] = {
        {*laterCode,
         "generator version " + std::to_string(WordSearch::BoardCreator::kGeneratorVersion + 1)},
        {changed(0), "board code"},
        {changed(10), "damaged"},
        {changed(28), "damaged"},
        {swapped, "damaged"},
        {code.substr(0, 24), "not 20"},
        {code + "7", "not more"},
        {"ABCD-EFGH-JKMN-PQRS-TVWX-YZ0!", "not '!'"},
    };
    for (const Case& c : cases) {
        const Result result = Run({"generate", "--board", c.code});
        EXPECT_EQ(result.exitCode, 2) << c.code;
        EXPECT_EQ(result.out, "") << c.code;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.code << ": " << result.err;
    }
    // --board names the whole board.
    const Result mixed = Run({"generate", "--board", code, "--rows", "6"});
    EXPECT_EQ(mixed.exitCode, 2);
    EXPECT_NE(mixed.err.find("no other board option"), std::string::npos) << mixed.err;
    const Result unknown = Run({"generate", "--category", "Dragons", "--rows", "6", "--cols", "6"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("no category 'Dragons'"), std::string::npos) << unknown.err;
}

// The number of pages a PDF says it has (cairo writes its page tree uncompressed).
int PdfPageCount(const std::string& pdf) {
    // The pattern asks for a character other than s after Page, so the page tree's own /Type
    // /Pages entry is not counted.
    const std::regex page(R"(/Type\s*/Page[^s])");
    return static_cast<int>(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

TEST_F(BoardCodeCli, PdfHoldsAPagePerPuzzleAndPerAnswerSheet) {
    struct Case {
        std::vector<std::string> extra;
        int pages;
    };
    const Case cases[] = {
        {{}, 1},
        {{"--answers"}, 2},
        {{"--count", "3"}, 3},
        {{"--count", "4", "--answers"}, 8},
    };
    for (const Case& c : cases) {
        const fs::path pdf = dir_ / "puzzles.pdf";
        std::vector<std::string> args = {"export",     "--format",   "pdf",     "--output",
                                         pdf.string(), "--category", "Animals", "--rows",
                                         "10",         "--cols",     "10",      "--seed",
                                         "4",          "--attempts", "5"};
        // The seed and attempts are fixed, and the extra options are appended, so the cases differ
        // in page options alone. Four puzzles with answers give 4 x 2 = 8 pages.
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const Result result = Run(args);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const std::string bytes = Slurp(pdf);
        ASSERT_EQ(bytes.rfind("%PDF-", 0), 0u);
        EXPECT_EQ(PdfPageCount(bytes), c.pages) << c.extra.size();
    }
}

TEST_F(BoardCodeCli, SvgShowsTheBoardsLettersAndAnswersOutlineEveryWord) {
    const std::vector<std::string> board = {"--category", "Sports", "--lang",     "ru",
                                            "--rows",     "7",      "--cols",     "8",
                                            "--seed",     "12",     "--attempts", "8"};
    std::vector<std::string> generate = {"generate"};
    generate.insert(generate.end(), board.begin(), board.end());
    const Result text = Run(generate);
    ASSERT_EQ(text.exitCode, 0) << text.err;
    std::string expected;
    // Going byte by byte works for Cyrillic: the bytes of a multi-byte UTF-8 letter are 0x80 or
    // above, so none equals a space or a line break.
    for (char c : GridOf(text.out))
        if (c != ' ' && c != '\n') expected += c;

    const fs::path svg = dir_ / "puzzle.svg";
    std::vector<std::string> exportArgs = {"export", "--format", "svg", "--output", svg.string()};
    exportArgs.insert(exportArgs.end(), board.begin(), board.end());
    const Result exported = Run(exportArgs);
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const std::string page = Slurp(svg);
    const std::regex cell(R"re(class="cell">([^<]+)</text>)re");
    std::string shown;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), cell);
         it != std::sregex_iterator(); ++it)
        shown += (*it)[1].str();
    EXPECT_EQ(shown, expected);
    EXPECT_NE(page.find("Board code: " + CodeOf(text.out)), std::string::npos);
    EXPECT_EQ(page.find("class=\"answer\""), std::string::npos) << "no answers on the puzzle";
}

TEST_F(BoardCodeCli, TheAnswerSheetKeepsExactlyTheLettersOfTheWords) {
    const std::vector<std::string> board = {
        "--category", "Home", "--rows", "12", "--cols", "12", "--seed", "21", "--attempts", "2"};
    std::vector<std::string> generate = {"generate", "--format", "json"};
    generate.insert(generate.end(), board.begin(), board.end());
    const Result json = Run(generate);
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const auto parsed = nlohmann::json::parse(json.out);
    // Marks the cells that the placements in the JSON cover; the sheet must show letters there and
    // dots elsewhere.
    std::vector<std::vector<bool>> covered(12, std::vector<bool>(12, false));
    for (const auto& placement : parsed["wordPlacements"]) {
        const std::string start = placement["startingPosition"];
        // The position is row, dash, column, both counted from zero: 3-10 gives row 3 and column
        // 10.
        int r = std::stoi(start.substr(0, start.find('-')));
        int c = std::stoi(start.substr(start.find('-') + 1));
        for (const char letter : placement["word"].get<std::string>()) {
            // A space takes no cell, so the step is skipped as well.
            if (letter == ' ') continue;
            covered[r][c] = true;
            // The step after the last letter may leave the grid, which does no harm because that
            // cell is not used any more.
            r += placement["verticalDirection"].get<int>();
            c += placement["horizontalDirection"].get<int>();
        }
    }

    const fs::path txt = dir_ / "puzzle.txt";
    std::vector<std::string> answerArgs = {"export",    "--format", "txt",
                                           "--answers", "--output", txt.string()};
    answerArgs.insert(answerArgs.end(), board.begin(), board.end());
    ASSERT_EQ(Run(answerArgs).exitCode, 0);
    const std::string sheets = Slurp(txt);
    const size_t feed = sheets.find('\f');
    ASSERT_NE(feed, std::string::npos) << "the answers start a new page";
    // The form feed separates the puzzle from the answers; the title follows it directly, and the
    // line after the title is read past unchecked.
    std::istringstream answers(sheets.substr(feed + 1));
    std::string line;
    std::getline(answers, line);
    EXPECT_EQ(line, "Home - answers");
    std::getline(answers, line);
    int dotted = 0;
    for (int r = 0; r < 12; ++r) {
        ASSERT_TRUE(std::getline(answers, line));
        std::istringstream cells(line);
        std::string cell;
        for (int c = 0; c < 12 && cells >> cell; ++c) {
            const int code = parsed["boardCharacters"][r][c].get<int>();
            const std::string letter(1, static_cast<char>(std::toupper(code)));
            EXPECT_EQ(cell, covered[r][c] ? letter : ".") << r << "," << c;
            dotted += cell == ".";
        }
    }
    // Without this count, a board with full coverage would pass without testing a single dot.
    EXPECT_GT(dotted, 0) << "a 12 x 12 board of two attempts leaves free cells";
}

TEST_F(BoardCodeCli, EveryVerbAnswersHelpAndTheToolItsVersion) {
    for (const char* verb : {"generate", "export"}) {
        const Result help = Run({verb, "--help"});
        EXPECT_EQ(help.exitCode, 0) << verb;
        EXPECT_NE(help.out.find(std::string("  ") + verb + " "), std::string::npos) << help.out;
        EXPECT_NE(help.out.find("--board CODE"), std::string::npos) << verb;
    }
    const Result version = Run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // regex_match covers the whole output, and the dot does not match a line break, so the version
    // has to be a single line.
    EXPECT_TRUE(std::regex_match(version.out, std::regex("wordsearch-cli [0-9]+\\.[0-9]+.*\n")))
        << version.out;
    const Result svgCount = Run({"export", "--format", "svg", "--output", "x.svg", "--count", "2",
                                 "--category", "Animals", "--rows", "6", "--cols", "6"});
    EXPECT_EQ(svgCount.exitCode, 2);
    EXPECT_NE(svgCount.err.find("one page"), std::string::npos) << svgCount.err;
}

}  // namespace

// wordsearch-cli generate, run as a separate program the way a puzzle maker runs it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Text.h"

namespace {

namespace fs = std::filesystem;

struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the tool in a directory of its own per test; the word lists, and the files that catch the
// two output streams, live there until TearDown removes them.
class BoardCliGenerate : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ws-cli-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // Binary mode keeps the bytes exactly as given, which the tests with a carriage return or
    // broken UTF-8 depend on. The unnamed stream closes at the end of its statement, so the file
    // is complete when the path is returned. A second call with the same name replaces the file.
    std::string WriteFile(const std::string& name, const std::string& bytes) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // Makes one shell word of an argument. Inside single quotes the shell leaves tabs, line breaks
    // and dollar signs alone; the quote character itself is written as '\'' by closing, escaping
    // and reopening. An empty argument still arrives, as ''.
    static std::string Quote(const std::string& arg) {
        std::string quoted = "'";
        for (char ch : arg) {
            if (ch == '\'') {
                quoted += "'\\''";
            } else {
                quoted += ch;
            }
        }
        quoted += '\'';
        return quoted;
    }

    static std::string Slurp(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Builds the command line, waits for the program and reads back what it wrote. An empty
    // argument list runs the tool with no arguments. The capture files are reused, so the contents
    // are read before another run can overwrite them.
    Result Run(const std::vector<std::string>& args) {
        std::string command = Quote(WS_CLI_PATH);
        for (const auto& arg : args) {
            command += ' ';
            command += Quote(arg);
        }
        const fs::path out = dir_ / "stdout.txt";
        const fs::path err = dir_ / "stderr.txt";
        command += " >";
        command += Quote(out.string());
        command += " 2>";
        command += Quote(err.string());
        command += " </dev/null";
        const int status = std::system(command.c_str());
        Result result;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = Slurp(out);
        result.err = Slurp(err);
        return result;
    }

    fs::path dir_;
};

// Twenty words, a number the statistics test expects in its output; adding or removing one means
// changing that test and the set in the first test. The longest is sea lion with seven letters.
const char* const kAnimals =
    "cat\ndog\nsea lion\nowl\nzebra\notter\nbadger\nwhale\nmoose\nkoala\nlion\nwolf\nsheep\nshark\n"
    "eagle\nswan\nsnake\ntiger\nmonkey\nrabbit\n";

// Gives a word the form it has on the grid, where a space takes no cell: sea lion becomes SEALION,
// seven cells.
std::string UpperNoSpaces(const std::string& word) {
    std::string letters;
    for (char ch : word) {
        if (ch != ' ') letters += ch;
    }
    return engine::text::ToUpper(letters);
}

// The text output: the grid as rows of letters, then one line per word.
struct TextBoard {
    std::vector<std::vector<std::string>> grid;  // one UTF-8 letter per cell
    // Where a word starts and which way it runs. Row and column count from zero, because ReadOff
    // uses them directly as indexes, and the word keeps its spaces.
    struct Line {
        std::string word;
        int row;
        int col;
        std::string direction;
    };
    std::vector<Line> words;
};

// Takes the text output apart in the order it is printed: the rows, an empty line, then the
// placements. It reports deviations with EXPECT because the ASSERT macros need a void function, so
// it goes on and returns what it could read.
TextBoard ParseText(const std::string& out, int rows, int cols) {
    TextBoard board;
    std::istringstream lines(out);
    std::string line;
    for (int r = 0; r < rows && std::getline(lines, line); ++r) {
        std::vector<std::string> cells;
        std::istringstream letters(line);
        for (std::string letter; letters >> letter;) cells.push_back(letter);
        EXPECT_EQ(static_cast<int>(cells.size()), cols) << line;
        board.grid.push_back(cells);
    }
    std::getline(lines, line);
    EXPECT_EQ(line, "");
    // Matches a line such as: sea lion  at (0, 3)  down-left. The word may hold spaces of its own;
    // two spaces set it off from the position.
    const std::regex placement(R"(^(.+)  at \((\d+), (\d+)\)  ([a-z-]+)$)");
    while (std::getline(lines, line)) {
        std::smatch match;
        EXPECT_TRUE(std::regex_match(line, match, placement)) << line;
        // The mismatch has been reported by now, and skipping the line keeps stoi from throwing on
        // empty groups.
        if (match.empty()) continue;
        board.words.push_back({match[1], std::stoi(match[2]), std::stoi(match[3]), match[4]});
    }
    return board;
}

// Reads a word of the text output off the grid, one letter per step.
std::string ReadOff(const TextBoard& board, const TextBoard::Line& line, size_t letters) {
    static const std::map<std::string, std::pair<int, int>> steps = {
        {"up-left", {-1, -1}},  {"up", {-1, 0}},  {"up-right", {-1, 1}},  {"right", {0, 1}},
        {"down-right", {1, 1}}, {"down", {1, 0}}, {"down-left", {1, -1}}, {"left", {0, -1}}};
    const auto step = steps.find(line.direction);
    // An unknown direction gives a text that starts with a question mark, which equals no expected
    // word, so the comparison in the test fails and shows the direction.
    if (step == steps.end()) return "?" + line.direction;
    std::string read;
    for (size_t i = 0; i < letters; ++i) {
        const int r = line.row + static_cast<int>(i) * step->second.first;
        const int c = line.col + static_cast<int>(i) * step->second.second;
        // The row is checked before grid[r] is used for its length, so the order of these
        // conditions matters. What was read so far is kept in the message.
        if (r < 0 || c < 0 || r >= static_cast<int>(board.grid.size()) ||
            c >= static_cast<int>(board.grid[r].size())) {
            return read + "<off the grid>";
        }
        read += board.grid[r][c];
    }
    return read;
}

TEST_F(BoardCliGenerate, PrintsTheGridUpperCasedAndWhereEveryWordLies) {
    const std::string words = WriteFile("animals.txt", kAnimals);
    // There is no seed, so the test checks rules that hold for whatever board comes out instead of
    // fixed letters.
    const Result result =
        Run({"generate", "--rows", "7", "--cols", "9", "--words", words, "--budget-ms", "50"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const TextBoard board = ParseText(result.out, 7, 9);
    ASSERT_EQ(board.grid.size(), 7u);
    for (const auto& row : board.grid) {
        for (const auto& letter : row) {
            ASSERT_EQ(letter.size(), 1u);
            EXPECT_TRUE(letter[0] >= 'A' && letter[0] <= 'Z') << letter;
        }
    }
    ASSERT_FALSE(board.words.empty());
    const std::set<std::string> listed = {"cat",   "dog",    "sea lion", "owl",    "zebra",
                                          "otter", "badger", "whale",    "moose",  "koala",
                                          "lion",  "wolf",   "sheep",    "shark",  "eagle",
                                          "swan",  "snake",  "tiger",    "monkey", "rabbit"};
    for (const auto& line : board.words) {
        EXPECT_TRUE(listed.count(line.word)) << line.word;
        const std::string letters = UpperNoSpaces(line.word);
        EXPECT_EQ(ReadOff(board, line, letters.size()), letters) << line.word;
    }
}

TEST_F(BoardCliGenerate, JsonIsTheBoardObjectOfTheUnfinishedBoardFile) {
    const std::string words = WriteFile("animals.txt", kAnimals);
    const Result result = Run({"generate", "--rows", "6", "--cols", "8", "--words", words,
                               "--budget-ms", "50", "--format", "json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ASSERT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1) << "one line";
    // ordered_json keeps the keys as written; the plain json type sorts them, and the comparison
    // of key order would lose its meaning.
    const auto json = nlohmann::ordered_json::parse(result.out);
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"rowSize", "columnSize", "usedWords",
                                              "boardCharacters", "wordPlacements"}));
    EXPECT_EQ(json["rowSize"], 6);
    EXPECT_EQ(json["columnSize"], 8);
    const auto& grid = json["boardCharacters"];
    ASSERT_EQ(grid.size(), 6u);
    for (const auto& row : grid) {
        ASSERT_EQ(row.size(), 8u);
        for (const auto& code : row)
            EXPECT_TRUE(code.get<int>() >= 'a' && code.get<int>() <= 'z') << code;
    }
    const auto& used = json["usedWords"];
    const auto& placements = json["wordPlacements"];
    // The two lists run in parallel, entry i of one describing the same word as entry i of the
    // other, so their sizes must agree before the loop indexes both.
    ASSERT_EQ(used.size(), placements.size());
    ASSERT_FALSE(placements.empty());
    const std::regex start(R"(^(\d+)-(\d+)$)");
    for (size_t i = 0; i < placements.size(); ++i) {
        const auto& placement = placements[i];
        std::vector<std::string> placementKeys;
        for (const auto& item : placement.items()) placementKeys.push_back(item.key());
        EXPECT_EQ(placementKeys,
                  (std::vector<std::string>{"word", "startingPosition", "verticalDirection",
                                            "horizontalDirection"}));
        const std::string word = placement["word"];
        // usedWords keeps the spelling of the list and the placement has it without spaces: sea
        // lion against sealion.
        std::string listWord = used[i];
        listWord.erase(std::remove(listWord.begin(), listWord.end(), ' '), listWord.end());
        EXPECT_EQ(word, listWord);
        std::smatch match;
        const std::string startText = placement["startingPosition"];
        ASSERT_TRUE(std::regex_match(startText, match, start)) << startText;
        const int row = std::stoi(match[1]);
        const int col = std::stoi(match[2]);
        const int dv = placement["verticalDirection"];
        const int dh = placement["horizontalDirection"];
        // Letter k lies k steps from the start. From 1-2 with a vertical step of 1 and a
        // horizontal step of -1, the cells are (1, 2), (2, 1) and (3, 0).
        for (size_t k = 0; k < word.size(); ++k) {
            const int r = row + static_cast<int>(k) * dv;
            const int c = col + static_cast<int>(k) * dh;
            // This has to stop the test, because indexing a constant JSON array outside its range
            // is undefined behaviour.
            ASSERT_TRUE(r >= 0 && r < 6 && c >= 0 && c < 8) << word;
            EXPECT_EQ(grid[r][c].get<int>(), static_cast<int>(word[k])) << word;
        }
    }
}

TEST_F(BoardCliGenerate, AWordListedTwiceIsHiddenOnce) {
    // Seven lines name three words once case and spaces are ignored. Sea Lion comes first in its
    // group and ox in the other, so these spellings are the ones kept.
    const std::string words =
        WriteFile("repeats.txt", "Sea Lion\nox\nsealion\nOX\n ox \nSEA LION\ncat\n");
    const Result result = Run({"generate", "--rows", "9", "--cols", "9", "--words", words,
                               "--attempts", "20", "--seed", "3", "--format", "json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto json = nlohmann::ordered_json::parse(result.out);
    std::vector<std::string> used;
    for (const auto& word : json["usedWords"]) used.push_back(word.get<std::string>());
    std::sort(used.begin(), used.end());
    EXPECT_EQ(used, (std::vector<std::string>{"Sea Lion", "cat", "ox"}))
        << "each word once, as first spelled";
    EXPECT_EQ(json["wordPlacements"].size(), 3u);
}

TEST_F(BoardCliGenerate, StatsGoToStandardError) {
    const std::string words = WriteFile("animals.txt", kAnimals);
    const Result result = Run({"generate", "--rows", "6", "--cols", "6", "--words", words,
                               "--budget-ms", "30", "--stats"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(
        result.err, match,
        std::regex(R"(attempts: (\d+), elapsed: (\d+) ms, words placed: (\d+) of 20\n)")))
        << result.err;
    EXPECT_GE(std::stoi(match[1]), 1);
    // With no attempt limit the tool is expected to use up its budget, so the elapsed time is at
    // least the 30 ms given.
    EXPECT_GE(std::stoi(match[2]), 30);
    // ParseText expects each line after the grid to be a placement, so statistics printed to
    // standard output would be reported here as well.
    EXPECT_EQ(static_cast<size_t>(std::stoi(match[3])), ParseText(result.out, 6, 6).words.size());
}

TEST_F(BoardCliGenerate, UpperCasesLettersBeyondAscii) {
    struct Case {
        const char* name;
        std::string words;
        std::string alphabet;
    };
    const Case cases[] = {
        {"Cyrillic", "ёж\nкошка\nсобака\nлиса\nволк\nзаяц\nбелка\n",
         "абвгдеёжзийклмнопрстуфхцчшщъыьэюя"},
        {"accented", "straße\ncafé\nélève\nnaïve\nfaçade\n", "abcdeéèçïßfghijklmnopqrstuvwxyz"},
    };
    for (const Case& c : cases) {
        const std::string words = WriteFile("words.txt", c.words);
        const Result result = Run({"generate", "--rows", "7", "--cols", "7", "--words", words,
                                   "--alphabet", c.alphabet, "--budget-ms", "30"});
        ASSERT_EQ(result.exitCode, 0) << c.name << ": " << result.err;
        const TextBoard board = ParseText(result.out, 7, 7);
        // Every cell is the capital of a letter of the alphabet or of a word.
        std::set<std::string> capitals;
        // The line breaks of the word list end up in the set too, but ParseText splits cells at
        // white space, so no cell can match one.
        for (const std::string& source : {c.alphabet, c.words}) {
            for (char16_t letter : engine::text::Utf8ToUtf16(source)) {
                capitals.insert(engine::text::Utf16ToUtf8(
                    std::u16string(1, engine::text::ToUpperLetter(letter))));
            }
        }
        for (const auto& row : board.grid) {
            for (const auto& letter : row)
                EXPECT_TRUE(capitals.count(letter)) << c.name << ": " << letter;
        }
        ASSERT_FALSE(board.words.empty()) << c.name;
        for (const auto& line : board.words) {
            const std::u16string word = engine::text::Utf8ToUtf16(line.word);
            std::string expected;
            for (char16_t letter : word) {
                expected += engine::text::Utf16ToUtf8(
                    std::u16string(1, engine::text::ToUpperLetter(letter)));
            }
            // size() counts UTF-16 units here, thus cells: ёж has two, where its UTF-8 text would
            // give four.
            EXPECT_EQ(ReadOff(board, line, word.size()), expected) << c.name << ": " << line.word;
            // The expected word is built with the engine's own function, so the literal pins that
            // function down: ß becomes the single letter ẞ, not SS, which would need a second
            // cell.
            if (line.word == "straße") {
                EXPECT_EQ(expected, "STRAẞE");
            }
            if (line.word == "ёж") {
                EXPECT_EQ(expected, "ЁЖ");
            }
        }
    }
}

TEST_F(BoardCliGenerate, RejectsABadCommandLineWithTheUsage) {
    const std::string words = WriteFile("animals.txt", kAnimals);
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The verb alone lacks three options and is expected to name --rows, so the first missing one
    // is reported: --rows, then --cols, then --words.
    const Case cases[] = {
        {{}, "usage: wordsearch-cli"},
        {{"make"}, "unknown command 'make'"},
        {{"generate"}, "--rows is required"},
        {{"generate", "--rows", "6", "--words", words}, "--cols is required"},
        {{"generate", "--rows", "6", "--cols", "6"}, "--words is required"},
        {{"generate", "--rows", "0", "--cols", "6", "--words", words},
         "--rows must be a whole number from 1 to 64"},
        {{"generate", "--rows", "six", "--cols", "6", "--words", words}, "not 'six'"},
        {{"generate", "--rows", "6", "--cols", "65", "--words", words}, "--cols must be"},
        {{"generate", "--rows", "6", "--cols", "6", "--words", words, "--budget-ms", "-1"},
         "--budget-ms must be"},
        {{"generate", "--rows", "6", "--cols", "6", "--words", words, "--format", "xml"},
         "--format must be text or json"},
        {{"generate", "--rows", "6", "--cols", "6", "--words", words, "--alphabet", "a b"},
         "--alphabet must be"},
        // Control characters would break the printed grid, as a space would.
        {{"generate", "--rows", "6", "--cols", "6", "--words", words, "--alphabet", "ab\tc"},
         "without spaces or control characters"},
        {{"generate", "--rows", "6", "--cols", "6", "--words", words, "--alphabet", "ab\nc"},
         "without spaces or control characters"},
        {{"generate", "--rows", "6", "--cols", "6", "--words", words, "--alphabet", "ab\x7f"},
         "without spaces or control characters"},
        {{"generate", "--rows", "6", "--cols", "6", "--words", words, "--alphabet", "ab\u0085"},
         "without spaces or control characters"},
        // A cell holds one UTF-16 unit: emoji would be split into two broken halves.
        {{"generate", "--rows", "6", "--cols", "6", "--words", words, "--alphabet", "ab\U0001F600"},
         "--alphabet must be letters that fit one cell each"},
        {{"generate", "--rows", "6", "--cols", "6", "--words", words, "--colour", "red"},
         "unknown option '--colour'"},
        {{"generate", "--cols", "6", "--words", words, "--rows"}, "--rows needs a number"},
        {{"generate", "--rows=6", "--cols=6", "--words", words, "--stats=yes"},
         "--stats takes no value"},
    };
    for (const Case& c : cases) {
        const Result result = Run(c.args);
        std::string shown;
        for (const auto& arg : c.args) shown += arg + " ";
        // Exit code 2 stands for a wrong command line; the tests on unusable files further down
        // expect 1.
        EXPECT_EQ(result.exitCode, 2) << shown;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << shown << "\n" << result.err;
        EXPECT_NE(result.err.find("usage"), std::string::npos) << shown;
        EXPECT_EQ(result.out, "") << shown;
    }
}

TEST_F(BoardCliGenerate, FailsClearlyOnUnusableFilesOrWhenNoBoardCanBeMade) {
    const std::string words = WriteFile("animals.txt", kAnimals);
    const std::string latin1 = WriteFile("latin1.txt", "cat\ncaf\xe9\n");
    const std::string blank = WriteFile("blank.txt", "\n  \n\n");
    // With x in one cell of a 1 x 2 grid, the other cell can take a or b. Both xa and xb are
    // filtered, so no letter is left for it.
    const std::string filter = WriteFile("filter.txt", "xa\nxb\n");
    const std::string onlyX = WriteFile("x.txt", "x\n");
    const std::string emoji = WriteFile("emoji.txt", "cat\nc\xF0\x9F\x98\x80t\n");
    // Lines end at the line feed alone, so dog, ox and owl form one line, number 2, with carriage
    // returns inside.
    const std::string oldMac = WriteFile("oldmac.txt", "cat\ndog\rox\rowl\n");
    const std::string tab = WriteFile("tab.txt", "cat\nsea\tlion\n");
    const std::string missing = (dir_ / "missing.txt").string();
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--words", missing}, "cannot read the words file '" + missing + "'"},
        {{"--words", dir_.string()}, "it is a folder"},
        {{"--words", latin1}, "is not UTF-8 text (line 2)"},
        {{"--words", blank}, "holds no words"},
        {{"--words", emoji}, "beyond U+FFFF, which does not fit one cell (line 2)"},
        {{"--words", oldMac}, "control character, which cannot stand in a cell (line 2)"},
        {{"--words", tab}, "control character, which cannot stand in a cell (line 2)"},
        {{"--words", words, "--filter", missing}, "cannot read the filter file"},
        {{"--words", words, "--budget-ms", "0"}, "no board could be made (the budget is 0 ms"},
        {{"--words", onlyX, "--filter", filter, "--alphabet", "ab", "--rows", "1", "--cols", "2"},
         "all letters in the randomCharacters list create a word in filterWords"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"generate", "--rows",      "5", "--cols",
                                         "5",        "--budget-ms", "20"};
        // The case's options come last and replace earlier ones of the same name: a budget of 0
        // overrides 20, and 1 x 2 overrides 5 x 5.
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result result = Run(args);
        EXPECT_EQ(result.exitCode, 1) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.message << "\n" << result.err;
        EXPECT_EQ(result.out, "") << c.message;
    }
}

// Lists beyond what a board can use are refused before they take memory or the budget: a
// 200 MB list once took 6.8 GB and spent 18 s on one attempt against a 2 s budget.
TEST_F(BoardCliGenerate, RefusesListsLargerThanALimitWithoutReadingThemWhole) {
    std::string manyWords;
    // The loop includes its upper bound, which gives 100001 entries, one above the limit; the
    // filter list below is built the same way with 10001.
    for (int i = 0; i <= 100'000; ++i) manyWords += "w" + std::to_string(i) + "\n";
    const std::string tooMany = WriteFile("many.txt", manyWords);
    const std::string tooLarge =
        WriteFile("large.txt", std::string(4 * 1024 * 1024, 'a') + "\nbcd\n");
    std::string filterWords;
    for (int i = 0; i <= 10'000; ++i) filterWords += "f" + std::to_string(i) + "\n";
    const std::string manyFilters = WriteFile("filters.txt", filterWords);
    const std::string words = WriteFile("animals.txt", kAnimals);
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--words", tooMany}, "holds more than 100000 entries"},
        {{"--words", tooLarge}, "is larger than 4 MB"},
        // No size to look at beforehand and no end: read up to the limit, no further.
        {{"--words", "/dev/zero"}, "is larger than 4 MB"},
        {{"--words", words, "--filter", manyFilters}, "holds more than 10000 entries"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"generate", "--rows",      "9", "--cols",
                                         "9",        "--budget-ms", "20"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result result = Run(args);
        EXPECT_EQ(result.exitCode, 1) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.message << "\n" << result.err;
        EXPECT_EQ(result.out, "") << c.message;
    }
    // The longest list allowed still gives a board.
    manyWords.resize(manyWords.rfind("w100000"));
    // Cutting the text at w100000 removes the last entry and leaves w0 to w99999, exactly 100000.
    const Result atLimit = Run({"generate", "--rows", "9", "--cols", "9", "--budget-ms", "20",
                                "--words", WriteFile("limit.txt", manyWords)});
    EXPECT_EQ(atLimit.exitCode, 0) << atLimit.err;
    EXPECT_EQ(ParseText(atLimit.out, 9, 9).grid.size(), 9u);
}

TEST_F(BoardCliGenerate, HelpListsTheVerbs) {
    const Result result = Run({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    // Help that was asked for goes to standard output with exit code 0, unlike the usage shown for
    // a bad command line, which goes to standard error with code 2.
    EXPECT_NE(result.out.find("generate --rows R --cols C --words FILE"), std::string::npos)
        << result.out;
}

}  // namespace

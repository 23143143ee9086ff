// wordsearch-cli generate: builds one board for a word list and prints it as text or JSON.

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Commands.h"
#include "core/BoardConfig.h"
#include "core/BoardCreator.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace cli {

// The numbers in this text are typed by hand: a change to the defaults or limits below must be
// repeated here.
const char* const kGenerateUsage =
    "  generate --rows R --cols C --words FILE [--filter FILE] [--alphabet LETTERS]\n"
    "           [--budget-ms N] [--format text|json] [--stats]\n"
    "      Hides as many words of FILE (UTF-8, one per line) as fit in an R x C grid, avoiding\n"
    "      the strings of the filter file, fills the rest with letters of the alphabet (default\n"
    "      a-z) and prints the grid upper-cased with each word's start cell and direction, or\n"
    "      the board as JSON. The generator keeps trying for N ms (default 2000) and keeps its\n"
    "      fullest board. --stats adds attempts, elapsed time and words placed on stderr.\n"
    "      A words file holds at most 100000 words (4 MB), a filter file 10000.\n";

namespace {

// Largest value for --rows and --cols, so a board has at most 64 * 64 = 4096 cells.
constexpr int kMaxSide = 64;
// 3,600,000 ms is one hour.
constexpr int64_t kMaxBudgetMs = 3'600'000;
// What a word list may hold. Every attempt walks the whole list, so a list far longer than any
// board holds would spend the budget on a single attempt (and its memory on lines never placed).
constexpr size_t kMaxListBytes = 4 * 1024 * 1024;
constexpr size_t kMaxWords = 100'000;
// Every written letter is checked against every filter word.
constexpr size_t kMaxFilterWords = 10'000;

// An empty optional means the option was not given: ParseOptions insists on rows, cols and
// wordsFile, while a missing filter or alphabet leaves the board configuration's own value in
// place.
struct GenerateOptions {
    std::optional<int> rows;
    std::optional<int> cols;
    std::optional<std::string> wordsFile;
    std::optional<std::string> filterFile;
    std::optional<std::u16string> alphabet;
    int64_t budgetMs = 2000;
    std::string format = "text";
    bool stats = false;
};

// Accepts the text only if all of it is one number within the limits. "12x" stops before the end,
// "" and "+5" do not parse, and a number too large for Int sets the error; each gives nullopt.
template <typename Int>
std::optional<Int> ParseInteger(std::string_view text, Int minimum, Int maximum) {
    Int value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < minimum || value > maximum) {
        return std::nullopt;
    }
    return value;
}

// A cell holds one UTF-16 unit: a character beyond U+FFFF (an emoji, a historic script) would be
// split over two cells that each show a replacement mark.
bool HasPairedCharacter(std::u16string_view text) {
    // These units are the two halves of a UTF-16 surrogate pair, so finding either is enough.
    return std::any_of(text.begin(), text.end(),
                       [](char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; });
}

// A tab, a newline or any other control character (C0, DEL, C1) would break the printed grid.
bool HasControlCharacter(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char16_t unit) { return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F); });
}

// Parses the arguments; on a mistake returns the message for the user.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args,
                                        GenerateOptions& options) {
    // Reads left to right; an option given twice keeps its last value, and the first mistake ends
    // the parse.
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Splits "--rows=12" at the first '=' into name and value. A file name may hold more of
        // them: "--words=a=b.txt" names "a=b.txt".
        if (const size_t equals = name.find('=');
            name.rfind("--", 0) == 0 && equals != std::string::npos) {
            inlineValue = name.substr(equals + 1);
            name.resize(equals);
        }
        if (name == "--stats") {
            if (inlineValue) return "--stats takes no value";
            options.stats = true;
            continue;
        }
        // Gives the text after '=' if there was one, else takes the next argument and moves i past
        // it, so the loop does not read it as an option. A second call could swallow another
        // argument, so each branch calls it once.
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 < args.size()) return args[++i];
            return std::nullopt;
        };
        if (name == "--rows" || name == "--cols") {
            const auto text = value();
            if (!text) return name + " needs a number";
            // Zero, 65 and "--rows=" with nothing behind it are all refused here.
            const auto number = ParseInteger<int>(*text, 1, kMaxSide);
            if (!number) {
                return name + " must be a whole number from 1 to " + std::to_string(kMaxSide) +
                       ", not '" + *text + "'";
            }
            (name == "--rows" ? options.rows : options.cols) = *number;
        } else if (name == "--words" || name == "--filter") {
            const auto text = value();
            // "--words=" gives an empty string rather than no value, hence the second test.
            if (!text || text->empty()) return name + " needs a file name";
            (name == "--words" ? options.wordsFile : options.filterFile) = *text;
        } else if (name == "--alphabet") {
            const auto text = value();
            if (!text) return "--alphabet needs letters";
            const auto letters = engine::text::TryUtf8ToUtf16(*text);
            // The failed conversion is tested first, as the later tests read the result. A space
            // (0x20) lies just above the low range HasControlCharacter covers, so it has its own
            // test.
            if (!letters || letters->empty() || letters->find(u' ') != std::u16string::npos ||
                HasControlCharacter(*letters)) {
                return "--alphabet must be UTF-8 letters without spaces or control characters";
            }
            if (HasPairedCharacter(*letters)) {
                return "--alphabet must be letters that fit one cell each (none beyond U+FFFF)";
            }
            options.alphabet = *letters;
        } else if (name == "--budget-ms") {
            const auto text = value();
            if (!text) return "--budget-ms needs a number of milliseconds";
            // Zero is accepted; RunGenerate words its failure message for that case.
            const auto number = ParseInteger<int64_t>(*text, 0, kMaxBudgetMs);
            if (!number) {
                return "--budget-ms must be a whole number from 0 to " +
                       std::to_string(kMaxBudgetMs) + ", not '" + *text + "'";
            }
            options.budgetMs = *number;
        } else if (name == "--format") {
            const auto text = value();
            if (!text || (*text != "text" && *text != "json"))
                return "--format must be text or json";
            options.format = *text;
        } else {
            // args[i] is still the argument as typed, with any "=value", since value() was not
            // called.
            return "unknown option '" + args[i] + "'";
        }
    }
    // Checked after the loop because options may come in any order; only the first one missing is
    // reported.
    if (!options.rows) return "--rows is required";
    if (!options.cols) return "--cols is required";
    if (!options.wordsFile) return "--words is required";
    return std::nullopt;
}

// One entry per non-blank line, trimmed, as UTF-16. Prints the reason and returns nullopt when
// the file cannot be read, is not UTF-8, is larger than kMaxListBytes or holds more than
// `maxEntries` entries, or when `oneUnitPerLetter` and an entry holds a character that does not
// fit a cell. Never holds more than kMaxListBytes of the file in memory (it may be endless).
std::optional<std::vector<std::u16string>> ReadList(const std::string& path, std::string_view what,
                                                    bool oneUnitPerLetter, size_t maxEntries,
                                                    std::ostream& err) {
    // With an error code the file system calls report trouble here instead of throwing. A path
    // that cannot be examined goes on to the open below, which gives the reason.
    std::error_code code;
    // On some platforms a folder opens as a stream and fails only on reading, so it is caught
    // first.
    if (std::filesystem::is_directory(path, code)) {
        err << "wordsearch-cli: cannot read the " << what << " file '" << path
            << "': it is a folder\n";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << "wordsearch-cli: cannot read the " << what << " file '" << path
            << "': " << std::strerror(errno) << "\n";
        return std::nullopt;
    }
    auto tooLarge = [&] {
        err << "wordsearch-cli: the " << what << " file '" << path << "' is larger than "
            << kMaxListBytes / (1024 * 1024) << " MB; a word list holds at most " << kMaxListBytes
            << " bytes\n";
        return std::nullopt;
    };
    // A quick answer for ordinary files. Where no size can be told, as for a pipe, code is set and
    // the read below enforces the limit.
    if (const auto size = std::filesystem::file_size(path, code); !code && size > kMaxListBytes)
        return tooLarge();
    // One byte more than allowed: if the buffer fills up, the file is too large, and there is no
    // need to read on.
    std::string bytes(kMaxListBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    // A file shorter than the buffer ends the read with the eof and fail bits set, which is the
    // normal case, so only bad() counts as an error.
    if (in.bad()) {
        err << "wordsearch-cli: cannot read the " << what << " file '" << path << "'\n";
        return std::nullopt;
    }
    if (bytes.size() > kMaxListBytes) return tooLarge();
    // Drops a UTF-8 byte order mark, which is not part of the first word.
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);

    std::vector<std::u16string> entries;
    std::istringstream lines(bytes);
    std::string line;
    // The number counts blank lines too, so the messages give the line as an editor shows it.
    for (int number = 1; std::getline(lines, line); ++number) {
        const auto converted = engine::text::TryUtf8ToUtf16(engine::text::Trim(line));
        if (!converted) {
            err << "wordsearch-cli: the " << what << " file '" << path
                << "' is not UTF-8 text (line " << number << ")\n";
            return std::nullopt;
        }
        if (oneUnitPerLetter && HasPairedCharacter(*converted)) {
            err << "wordsearch-cli: the " << what << " file '" << path << "' has a word with a "
                << "character beyond U+FFFF, which does not fit one cell (line " << number << ")\n";
            return std::nullopt;
        }
        if (converted->empty()) continue;
        // Tested before adding, so a list of exactly maxEntries passes, and blank lines after it
        // do not count.
        if (entries.size() == maxEntries) {
            err << "wordsearch-cli: the " << what << " file '" << path << "' holds more than "
                << maxEntries << " entries, the most a list may hold (line " << number << ")\n";
            return std::nullopt;
        }
        entries.push_back(*converted);
    }
    // The list may be empty; the caller decides whether that is an error.
    return entries;
}

// Both directions must be -1, 0 or 1, as adding 1 makes them table indexes: vertical -1 and
// horizontal 1 pick kNames[0][2], "up-right".
const char* DirectionName(int vertical, int horizontal) {
    static constexpr const char* kNames[3][3] = {
        {"up-left", "up", "up-right"},
        {"left", "none", "right"},
        {"down-left", "down", "down-right"},
    };
    return kNames[vertical + 1][horizontal + 1];
}

void PrintText(const WordSearch::Board& board, std::ostream& out) {
    for (const std::vector<char16_t>& row : board.boardCharacters) {
        std::string line;
        // Each letter is one UTF-16 unit, converted by itself and upper-cased only for the output;
        // the board keeps its own letters. A row of c, a, t prints as "C A T".
        for (size_t col = 0; col < row.size(); ++col) {
            if (col > 0) line += ' ';
            line +=
                engine::text::Utf16ToUtf8(std::u16string(1, engine::text::ToUpperLetter(row[col])));
        }
        out << line << "\n";
    }
    out << "\n";
    // Entry i of both lists is taken as the same word. The text from usedWords is preferred, and
    // the placement's own word stands in when that list is shorter.
    for (size_t i = 0; i < board.wordPlacements.size(); ++i) {
        const WordSearch::WordPlacement& placement = *board.wordPlacements[i];
        const std::u16string& listWord =
            i < board.usedWords.size() ? board.usedWords[i] : placement.word;
        out << engine::text::Utf16ToUtf8(listWord) << "  at (" << placement.startingPosition.row
            << ", " << placement.startingPosition.col << ")  "
            << DirectionName(placement.verticalDirection, placement.horizontalDirection) << "\n";
    }
}

// The board object of the unfinished-board file: letters as their UTF-16 codes, starts as
// "row-col".
void PrintJson(const WordSearch::Board& board, std::ostream& out) {
    // ordered_json writes the keys in the order they are added here, where plain json would sort
    // them.
    nlohmann::ordered_json json;
    json["rowSize"] = board.rowSize;
    json["columnSize"] = board.columnSize;
    // Created as an array up front, so a board without words gives [] and not null.
    json["usedWords"] = nlohmann::ordered_json::array();
    for (const std::u16string& word : board.usedWords) {
        json["usedWords"].push_back(engine::text::Utf16ToUtf8(word));
    }
    json["boardCharacters"] = nlohmann::ordered_json::array();
    for (const std::vector<char16_t>& row : board.boardCharacters) {
        nlohmann::ordered_json codes = nlohmann::ordered_json::array();
        // The cast makes each letter a number, as stored and not upper-cased: 'a' is written as
        // 97.
        for (char16_t letter : row) codes.push_back(static_cast<int>(letter));
        json["boardCharacters"].push_back(std::move(codes));
    }
    json["wordPlacements"] = nlohmann::ordered_json::array();
    for (const auto& placement : board.wordPlacements) {
        nlohmann::ordered_json entry;
        entry["word"] = engine::text::Utf16ToUtf8(placement->word);
        // Row 3, column 7 becomes "3-7".
        entry["startingPosition"] = std::to_string(placement->startingPosition.row) + "-" +
                                    std::to_string(placement->startingPosition.col);
        entry["verticalDirection"] = placement->verticalDirection;
        entry["horizontalDirection"] = placement->horizontalDirection;
        json["wordPlacements"].push_back(std::move(entry));
    }
    out << json.dump() << "\n";
}

}  // namespace

// Runs in order: parse the options, read the lists, generate, print. Only the board goes to out,
// while messages and statistics go to err, so the output can be piped.
int RunGenerate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    GenerateOptions options;
    if (const auto problem = ParseOptions(args, options)) {
        err << "wordsearch-cli generate: " << *problem << "\n\nusage:\n" << kGenerateUsage;
        return kExitUsage;
    }

    WordSearch::BoardConfig config;
    config.rowSize = *options.rows;
    config.columnSize = *options.cols;
    config.algoTimeoutInMilliseconds = options.budgetMs;
    // Without --alphabet the configuration keeps its default letters.
    if (options.alphabet) config.randomCharacters = *options.alphabet;

    // Words are held to one unit per letter because each letter fills a cell; the filter below is
    // read without that demand.
    auto words = ReadList(*options.wordsFile, "words", true, kMaxWords, err);
    if (!words) return kExitFailure;
    if (words->empty()) {
        err << "wordsearch-cli: the words file '" << *options.wordsFile << "' holds no words\n";
        return kExitFailure;
    }
    config.words = std::move(*words);
    if (options.filterFile) {
        auto filter = ReadList(*options.filterFile, "filter", false, kMaxFilterWords, err);
        if (!filter) return kExitFailure;
        config.filterWords = std::move(*filter);
    }

    // The generator's own warnings and errors go to stderr.
    engine::Logger log;
    WordSearch::GenerationStats stats;
    // Two 32-bit draws fill the upper and lower half of the seed, so runs with the same arguments
    // can give different boards.
    const uint64_t seed =
        (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    // The list was moved into config, so the count is taken from there.
    const auto wordCount = config.words.size();
    const std::shared_ptr<WordSearch::Board> board =
        WordSearch::BoardCreator::Generate(config, seed, log, &stats);
    // Printed before the null test, so that a run without a board still shows its attempts.
    if (options.stats) {
        err << "attempts: " << stats.attempts << ", elapsed: " << stats.elapsedMilliseconds
            << " ms, words placed: " << stats.wordsPlaced << " of " << wordCount << "\n";
    }
    if (!board) {
        err << "wordsearch-cli: no board could be made"
            << (options.budgetMs == 0 ? " (the budget is 0 ms, so no attempt ran)" : "") << "\n";
        return kExitFailure;
    }
    if (options.format == "json") {
        PrintJson(*board, out);
    } else {
        PrintText(*board, out);
    }
    return kExitOk;
}

}  // namespace cli

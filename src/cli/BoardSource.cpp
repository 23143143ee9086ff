// The board options of the verbs and the boards they make: from a words file, from a category of
// the shipped content, or from a board code.

#include "cli/BoardSource.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string_view>
#include <unordered_set>

#include "cli/Commands.h"
#include "core/BoardCode.h"
#include "core/BoardConfig.h"
#include "core/ContentBoard.h"
#include "core/PuzzleText.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace cli {

// The limits and languages are typed out by hand, so a change to kMaxSide or kLanguages has to be
// repeated in this text.
const char* const kBoardOptionsUsage =
    "      The board comes from one of:\n"
    "        --words FILE [--filter FILE] [--alphabet LETTERS]   a word list (UTF-8, one a line)\n"
    "        --category KEY [--lang L]   a category of the game's content (all: every category)\n"
    "                                    in bg de en es fr it pt ru (default en)\n"
    "        --board CODE                the board a board code names (no other board option)\n"
    "      with --rows R --cols C (1 to 64), --seed N (0 to 4294967295) and --attempts K (the\n"
    "      generator runs exactly K attempts: with a seed, the same board every time) or\n"
    "      --budget-ms N (it keeps trying for N ms, default 2000; not reproducible). A board of\n"
    "      the content has a code that makes it again. --content DIR is the content folder\n"
    "      (default $WORDSEARCH_CONTENT_DIR, else the source tree's).\n";

namespace {

namespace fs = std::filesystem;

constexpr int kMaxSide = 64;
// One hour in milliseconds, the upper limit of --budget-ms.
constexpr int64_t kMaxBudgetMs = 3'600'000;
// What a word list may hold. Every attempt walks the whole list, so a list far longer than any
// board holds would spend the budget on a single attempt (and its memory on lines never placed).
constexpr size_t kMaxListBytes = 4 * 1024 * 1024;
// Counted while the file is read, before duplicates are removed, so repeated words use up the
// allowance too.
constexpr size_t kMaxWords = 100'000;
// Every written letter is checked against every filter word.
constexpr size_t kMaxFilterWords = 10'000;

// Accepts a number only if it fills the whole text and lies in the range, both ends included.
// "12x" fails because parsing stops before the end, "+5" and " 5" because from_chars takes neither
// sign nor space in front, and a value too large for Int because from_chars reports an error.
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
    return std::any_of(text.begin(), text.end(),
                       [](char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; });
}

// A tab, a newline or any other control character (C0, DEL, C1) would break the printed grid.
bool HasControlCharacter(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char16_t unit) { return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F); });
}

// One entry per non-blank line, trimmed, as UTF-16. Prints the reason and returns nullopt when
// the file cannot be read, is not UTF-8, is larger than kMaxListBytes or holds more than
// `maxEntries` entries, or when `oneUnitPerLetter` and an entry holds a character that does not
// fit a cell. Never holds more than kMaxListBytes of the file in memory (it may be endless).
std::optional<std::vector<std::u16string>> ReadList(const std::string& path, std::string_view what,
                                                    bool oneUnitPerLetter, size_t maxEntries,
                                                    std::ostream& err) {
    std::error_code code;
    // Opening a folder as a stream can succeed on some systems and fail at the first read, so
    // folders are caught here with a clear message.
    if (fs::is_directory(path, code)) {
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
    // An early way out for ordinary files. A pipe or device may have no size to report; that error
    // is ignored and the bounded read below applies the limit.
    if (const auto size = fs::file_size(path, code); !code && size > kMaxListBytes)
        return tooLarge();
    // The buffer is one byte larger than the limit, so filling it proves the file is too large
    // without reading to its end.
    std::string bytes(kMaxListBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    // Reaching the end of a short file sets the eof and fail bits, which is the normal case. The
    // bad bit is what marks a real read error.
    if (in.bad()) {
        err << "wordsearch-cli: cannot read the " << what << " file '" << path << "'\n";
        return std::nullopt;
    }
    if (bytes.size() > kMaxListBytes) return tooLarge();
    // A UTF-8 byte order mark would otherwise become part of the first word.
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);

    std::vector<std::u16string> entries;
    std::istringstream lines(bytes);
    std::string line;
    // Blank lines are counted as well, so the number in a message matches the line an editor
    // shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        const auto converted = engine::text::TryUtf8ToUtf16(engine::text::Trim(line));
        if (!converted) {
            err << "wordsearch-cli: the " << what << " file '" << path
                << "' is not UTF-8 text (line " << number << ")\n";
            return std::nullopt;
        }
        // Words to be placed must fit one UTF-16 unit per cell. Filter words are not placed, so
        // their list is read without this check and the next one.
        if (oneUnitPerLetter && HasPairedCharacter(*converted)) {
            err << "wordsearch-cli: the " << what << " file '" << path << "' has a word with a "
                << "character beyond U+FFFF, which does not fit one cell (line " << number << ")\n";
            return std::nullopt;
        }
        if (oneUnitPerLetter && HasControlCharacter(*converted)) {
            // A carriage return inside a line (a file with old Mac line ends) or a tab would
            // stand in a cell and break the printed grid.
            err << "wordsearch-cli: the " << what << " file '" << path << "' has a word with a "
                << "tab or another control character, which cannot stand in a cell (line " << number
                << ")\n";
            return std::nullopt;
        }
        if (converted->empty()) continue;
        // Checked before adding, so a list of exactly maxEntries passes and the next non-blank
        // line fails.
        if (entries.size() == maxEntries) {
            err << "wordsearch-cli: the " << what << " file '" << path << "' holds more than "
                << maxEntries << " entries, the most a list may hold (line " << number << ")\n";
            return std::nullopt;
        }
        entries.push_back(*converted);
    }
    return entries;
}

// ----- The shipped content, read as the game reads it -----------------------------------------

constexpr const char* kLanguages[] = {"bg", "de", "en", "es", "fr", "it", "pt", "ru"};

// Returns nullopt without a message when the path is not a regular file, cannot be opened or is
// not valid UTF-8. Callers then use a fallback, skip the file or report the content as a whole.
std::optional<std::string> ReadWhole(const fs::path& path) {
    std::error_code code;
    if (!fs::is_regular_file(path, code)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    std::string bytes = text.str();
    if (!engine::text::IsValidUtf8(bytes)) return std::nullopt;
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
    return bytes;
}

// The --content option wins over the environment variable, and a variable that is set but empty is
// ignored. After those comes the folder fixed at build time, or "content" relative to the working
// directory.
fs::path ContentRoot(const BoardOptions& options) {
    if (options.contentDir) return *options.contentDir;
    if (const char* env = std::getenv("WORDSEARCH_CONTENT_DIR"); env != nullptr && *env != '\0')
        return env;
#ifdef WS_SOURCE_CONTENT_DIR
    return WS_SOURCE_CONTENT_DIR;
#else
    return "content";
#endif
}

// A category as categories.json lists it; its key keeps the name's letters, digits, '_' and '.'.
struct ContentCategory {
    // The name as written in the JSON, used as the title of the board.
    std::string name;
    // The form of the name that word files are named after and --category is compared with.
    std::string key;
};

// "Farm Animals" becomes "FarmAnimals". Case is kept, and the bytes of non-ASCII letters fall
// outside the ranges and are dropped, so a name written wholly in Cyrillic gives an empty key.
std::string KeyOf(std::string_view name) {
    std::string key;
    for (const char c : name) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '_' || c == '.')
            key.push_back(c);
    }
    return key;
}

// The categories in the game's order (entries without a usable name, or with a key seen before,
// are skipped as the game skips them).
std::optional<std::vector<ContentCategory>> ReadCategories(const fs::path& root) {
    const auto text = ReadWhole(root / "categories.json");
    if (!text) return std::nullopt;
    // With exceptions turned off, broken JSON yields a discarded value, which fails the is_object
    // test below.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("categories") || !json["categories"].is_array())
        return std::nullopt;
    std::vector<ContentCategory> categories;
    std::set<std::string> keys;
    for (const auto& entry : json["categories"]) {
        if (!entry.is_object() || !entry.contains("categoryName") ||
            !entry["categoryName"].is_string())
            continue;
        const std::string name = entry["categoryName"].get<std::string>();
        const std::string key = KeyOf(name);
        // Positions in the resulting list are the category indices that recipes and board codes
        // carry. A change to what is skipped here would make existing codes point at other
        // categories.
        if (key.empty() || !keys.insert(key).second) continue;
        categories.push_back({name, key});
    }
    return categories;
}

// Filter words of every language, each once, in language order.
std::vector<std::u16string> ReadFilter(const fs::path& root) {
    // The vector keeps the reading order while the set spots repeats, so a word shared by two
    // languages stays at its first position.
    std::vector<std::u16string> words;
    std::set<std::u16string> seen;
    for (const char* language : kLanguages) {
        const auto text = ReadWhole(root / "filter" / (std::string(language) + ".txt"));
        // A language without a readable filter file adds nothing and is not an error.
        if (!text) continue;
        for (const auto& raw : engine::text::Split(*text, '\n')) {
            const std::string line(engine::text::Trim(raw));
            // Lines starting with '#' are comments.
            if (line.empty() || line.front() == '#') continue;
            auto word = engine::text::Utf8ToUtf16(line);
            if (seen.insert(word).second) words.push_back(std::move(word));
        }
    }
    return words;
}

// Tries the language, then English, then the built-in Latin letters. A file with nothing but white
// space counts as missing, so the result is never empty.
std::u16string ReadAlphabet(const fs::path& root, const std::string& language) {
    for (const std::string& candidate : {language, std::string("en")}) {
        const auto text = ReadWhole(root / "alphabets" / (candidate + ".txt"));
        std::u16string letters;
        if (text) {
            // All white space is dropped, so the letters may stand on one line or on several.
            for (const char16_t c : engine::text::Utf8ToUtf16(*text))
                if (!u_isUWhiteSpace(c)) letters.push_back(c);
        }
        if (!letters.empty()) return letters;
    }
    return u"abcdefghijklmnopqrstuvwxyz";
}

// A category's list in the language, else its English one.
std::optional<std::string> ReadWordList(const fs::path& root, const std::string& language,
                                        const std::string& key) {
    // A missing words/de/Animals.txt falls back to words/en/Animals.txt, so a board can hold
    // English words although its recipe names another language.
    if (auto text = ReadWhole(root / "words" / language / (key + ".txt"))) return text;
    return ReadWhole(root / "words" / "en" / (key + ".txt"));
}

uint32_t RandomSeed() {
    return static_cast<uint32_t>(std::random_device{}());
}

int MakeContentBoard(const BoardOptions& options, WordSearch::BoardRecipe recipe, bool fromCode,
                     MadeBoard& made, std::ostream& err) {
    const fs::path root = ContentRoot(options);
    const auto categories = ReadCategories(root);
    if (!categories) {
        err << "wordsearch-cli: no content in '" << root.string()
            << "' (its categories.json is missing or broken); give --content DIR\n";
        return kExitFailure;
    }
    // The index counts from 0 and the message from 1: index 12 in a content of 12 categories is
    // reported as category 13.
    if (recipe.categoryIndex >= static_cast<int>(categories->size())) {
        err << "wordsearch-cli: the board code names category " << recipe.categoryIndex + 1
            << ", and this content has " << categories->size() << "\n";
        // A code that does not match the content is a mistake in the arguments, so it gets the
        // usage exit code.
        return fromCode ? kExitUsage : kExitFailure;
    }
    if (!fromCode && options.category && *options.category != "all") {
        // The typed name is reduced like the stored names and compared without case, so "farm
        // animals" finds the key "FarmAnimals".
        const std::string wanted = engine::text::ToLower(KeyOf(*options.category));
        recipe.categoryIndex = -1;
        for (size_t i = 0; i < categories->size(); ++i)
            if (engine::text::ToLower((*categories)[i].key) == wanted)
                recipe.categoryIndex = static_cast<int>(i);
        // A negative index stands for every category further down, so an unknown name must stop
        // here or it would make a board of all of them.
        if (recipe.categoryIndex < 0) {
            err << "wordsearch-cli: there is no category '" << *options.category << "'; one of:";
            for (const auto& category : *categories) err << " " << category.key;
            err << " all\n";
            return kExitUsage;
        }
    }

    const auto filter = ReadFilter(root);
    std::vector<std::u16string> pool;
    for (size_t i = 0; i < categories->size(); ++i) {
        // With a negative index nothing is skipped and the lists of all categories are pooled.
        if (recipe.categoryIndex >= 0 && static_cast<int>(i) != recipe.categoryIndex) continue;
        const auto text = ReadWordList(root, recipe.language, (*categories)[i].key);
        // A category with no list in either language adds nothing to the pool.
        if (!text) continue;
        auto lines =
            WordSearch::ContentBoard::CandidateLines(engine::text::Utf8ToUtf16(*text), filter);
        // Lists are joined in category order, so the same content gives the generator the same
        // input at each run.
        pool.insert(pool.end(), lines.begin(), lines.end());
    }
    made.title = recipe.categoryIndex >= 0 ? (*categories)[recipe.categoryIndex].name
                                           : std::string("Every category");
    // Has to be read before the pool is moved into Generate.
    made.candidates = pool.size();

    engine::Logger log;
    // Zero is passed for a code or for --attempts, where the attempt count decides and not the
    // clock. A --budget-ms of 0 is raised to 1 so that it is not taken for that case.
    const int64_t budget =
        fromCode || options.attempts ? 0 : std::max<int64_t>(1, options.budgetMs);
    made.board = WordSearch::ContentBoard::Generate(
        recipe, std::move(pool), filter, ReadAlphabet(root, recipe.language), log, budget);
    // Read from the same recipe that is encoded below, so the reported attempts and the code
    // agree.
    made.stats.attempts = recipe.attempts;
    made.stats.wordsPlaced = made.board ? static_cast<int>(made.board->usedWords.size()) : 0;
    // A board without words gets no code.
    if (made.board && !made.board->usedWords.empty())
        made.code = WordSearch::BoardCode::Encode(recipe);
    return kExitOk;
}

}  // namespace

// Walks the arguments and passes each option to `handle`, in the form "--name value" or
// "--name=value". `flag` is the one option without a value and may be null. Stops at the first
// problem and returns its message, or nullopt when all arguments were accepted.
std::optional<std::string> WalkOptions(const std::vector<std::string>& args, const char* flag,
                                       bool& flagSet, const OptionHandler& handle) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        if (const size_t equals = name.find('=');
            name.rfind("--", 0) == 0 && equals != std::string::npos) {
            // The split is at the first '=', so "--words=a=b.txt" gives the name "--words" and the
            // value "a=b.txt". An argument without leading dashes is not split.
            inlineValue = name.substr(equals + 1);
            name.resize(equals);
        }
        if (flag != nullptr && name == flag) {
            if (inlineValue) return std::string(flag) + " takes no value";
            flagSet = true;
            continue;
        }
        // Asking for a value that was not given inline consumes the next argument by moving `i`. A
        // handler should therefore call this once, and only for an option that takes a value. The
        // next argument is taken as it stands: "--rows --cols" delivers "--cols", which then fails
        // as a number.
        const NextValue value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 < args.size()) return args[++i];
            return std::nullopt;
        };
        std::optional<std::string> problem;
        // Saved before the handler runs, because fetching a value moves `i`. It also keeps the
        // "=value" part for the message.
        const std::string typed = args[i];
        // False means the name is unknown. A known option with a bad value returns true and sets
        // `problem`.
        if (!handle(name, value, problem)) return "unknown option '" + typed + "'";
        if (problem) return problem;
    }
    return std::nullopt;
}

// Returns true when `name` is a board option, even if its value is bad, in which case `problem` is
// set and the option keeps its earlier value. Returns false without fetching a value otherwise, so
// a caller can try its own options. A repeated option overwrites the earlier one.
bool ParseBoardOption(const std::string& name, const NextValue& value, BoardOptions& options,
                      std::optional<std::string>& problem) {
    if (name == "--rows" || name == "--cols") {
        const auto text = value();
        if (!text) {
            problem = name + " needs a number";
            return true;
        }
        const auto number = ParseInteger<int>(*text, 1, kMaxSide);
        if (!number) {
            problem = name + " must be a whole number from 1 to " + std::to_string(kMaxSide) +
                      ", not '" + *text + "'";
            return true;
        }
        (name == "--rows" ? options.rows : options.cols) = *number;
    } else if (name == "--words" || name == "--filter" || name == "--content") {
        const auto text = value();
        // "--words=" supplies an empty value, which is refused like a missing one.
        if (!text || text->empty()) {
            problem = name + " needs a " + (name == "--content" ? "folder" : "file") + " name";
            return true;
        }
        (name == "--words" ? options.wordsFile
                           : (name == "--filter" ? options.filterFile : options.contentDir)) =
            *text;
    } else if (name == "--category" || name == "--lang" || name == "--board") {
        const auto text = value();
        if (!text || text->empty()) {
            problem = name + " needs a value";
            return true;
        }
        // Checked here because the language later becomes part of the content's file paths.
        if (name == "--lang" && std::find(std::begin(kLanguages), std::end(kLanguages), *text) ==
                                    std::end(kLanguages)) {
            problem = "--lang must be one of bg de en es fr it pt ru, not '" + *text + "'";
            return true;
        }
        (name == "--category" ? options.category
                              : (name == "--lang" ? options.language : options.boardCode)) = *text;
    } else if (name == "--seed") {
        const auto text = value();
        // Parsed as unsigned, so "-1" is refused instead of wrapping round, and so is 4294967296.
        const auto number = text ? ParseInteger<uint32_t>(*text, 0, UINT32_MAX) : std::nullopt;
        if (!number) {
            problem = "--seed must be a whole number from 0 to 4294967295";
            return true;
        }
        options.seed = *number;
    } else if (name == "--attempts") {
        const auto text = value();
        // The upper limit is that of the board code, since the attempts of a content board are
        // part of the recipe its code encodes.
        const auto number =
            text ? ParseInteger<int64_t>(*text, 1, WordSearch::BoardCode::kMaxAttempts)
                 : std::nullopt;
        if (!number) {
            problem = "--attempts must be a whole number from 1 to " +
                      std::to_string(WordSearch::BoardCode::kMaxAttempts);
            return true;
        }
        options.attempts = *number;
    } else if (name == "--alphabet") {
        const auto text = value();
        if (!text) {
            problem = "--alphabet needs letters";
            return true;
        }
        const auto letters = engine::text::TryUtf8ToUtf16(*text);
        // Each UTF-16 unit of the alphabet can end up in a cell, so it follows the same cell rules
        // as the words of a list, and spaces are refused as well.
        if (!letters || letters->empty() || letters->find(u' ') != std::u16string::npos ||
            HasControlCharacter(*letters)) {
            problem = "--alphabet must be UTF-8 letters without spaces or control characters";
        } else if (HasPairedCharacter(*letters)) {
            problem = "--alphabet must be letters that fit one cell each (none beyond U+FFFF)";
        } else {
            options.alphabet = *letters;
        }
    } else if (name == "--budget-ms") {
        const auto text = value();
        if (!text) {
            problem = "--budget-ms needs a number of milliseconds";
            return true;
        }
        const auto number = ParseInteger<int64_t>(*text, 0, kMaxBudgetMs);
        if (!number) {
            problem = "--budget-ms must be a whole number from 0 to " +
                      std::to_string(kMaxBudgetMs) + ", not '" + *text + "'";
            return true;
        }
        options.budgetMs = *number;
        // budgetMs has a value even when the option was not typed, so this flag is how
        // CheckBoardOptions can tell that it was.
        options.budgetGiven = true;
    } else {
        return false;
    }
    return true;
}

// Checks how the options go together once all are parsed, and returns the first conflict or gap.
// It has to pass before MakeBoard, which reads the rows, the columns and the words file without
// testing that they are set.
std::optional<std::string> CheckBoardOptions(const BoardOptions& options) {
    if (options.boardCode) {
        // contentDir is not in this list, because a board code still needs a content folder to
        // take its words from.
        if (options.rows || options.cols || options.wordsFile || options.category ||
            options.language || options.seed || options.attempts || options.filterFile ||
            options.alphabet || options.budgetGiven) {
            return "--board names the whole board: give no other board option with it";
        }
        return std::nullopt;
    }
    if (options.wordsFile && options.category) return "give --words or --category, not both";
    if (!options.category && options.language) return "--lang goes with --category";
    if (options.category && (options.filterFile || options.alphabet))
        return "a category board takes the content's filter and letters: no --filter or --alphabet";
    // Reached for word lists and categories alike; a board code has already returned above.
    if (!options.rows) return "--rows is required";
    if (!options.cols) return "--cols is required";
    if (!options.wordsFile && !options.category)
        return "--words is required (or --category, or --board)";
    return std::nullopt;
}

// Makes one board of a series from the source the options name, and returns an exit code. The
// options must have passed CheckBoardOptions.
int MakeBoard(const BoardOptions& options, int index, MadeBoard& made, std::ostream& err) {
    // Boards of a seeded series use consecutive seeds: seed 7 gives 7, 8, 9 for indices 0, 1, 2.
    // The sum is unsigned, so 4294967295 with index 1 wraps to 0. Without a seed each call draws a
    // new one.
    const uint32_t seed =
        options.seed ? *options.seed + static_cast<uint32_t>(index) : RandomSeed();
    if (options.boardCode) {
        const auto decoded = WordSearch::BoardCode::Decode(
            *options.boardCode, WordSearch::BoardCreator::kGeneratorVersion);
        if (!decoded.recipe) {
            err << "wordsearch-cli: " << decoded.error << "\n";
            return kExitUsage;
        }
        // The recipe holds its own seed, so `seed` and `index` have no effect on a board made from
        // a code.
        return MakeContentBoard(options, *decoded.recipe, true, made, err);
    }
    if (options.category) {
        WordSearch::BoardRecipe recipe;
        recipe.generatorVersion = WordSearch::BoardCreator::kGeneratorVersion;
        recipe.language = options.language.value_or("en");
        recipe.rows = *options.rows;
        recipe.columns = *options.cols;
        recipe.seed = seed;
        recipe.attempts = options.attempts.value_or(1);
        const auto limits = WordSearch::ContentBoard::LimitsFor(recipe.rows, recipe.columns);
        // The limits for this board size are capped at what a board code can carry, because the
        // recipe is encoded once the board is made.
        recipe.maxWordLength =
            std::min(limits.maxWordLength, WordSearch::BoardCode::kMaxWordLength);
        recipe.maxWords = std::min(limits.maxWords, WordSearch::BoardCode::kMaxWords);
        return MakeContentBoard(options, recipe, false, made, err);
    }

    WordSearch::BoardConfig config;
    config.rowSize = *options.rows;
    config.columnSize = *options.cols;
    config.algoTimeoutInMilliseconds = options.budgetMs;
    // Without the option the limit and the letters keep the defaults of BoardConfig.
    if (options.attempts) config.attemptLimit = *options.attempts;
    if (options.alphabet) config.randomCharacters = *options.alphabet;
    auto words = ReadList(*options.wordsFile, "words", true, kMaxWords, err);
    if (!words) return kExitFailure;
    if (words->empty()) {
        err << "wordsearch-cli: the words file '" << *options.wordsFile << "' holds no words\n";
        return kExitFailure;
    }
    // A word listed twice (in any case or spacing) would be hidden and listed twice, and the game
    // refuses a board like that: the first spelling stays, as when the game picks its words.
    std::unordered_set<std::u16string> keys;
    // insert reports false for a key already in the set, which marks the word for removal: after
    // "Ice Cream", a later "ICECREAM" goes.
    std::erase_if(*words, [&keys](const std::u16string& word) {
        return !keys.insert(WordSearch::PuzzleText::NormalizedKey(word)).second;
    });
    config.words = std::move(*words);
    if (options.filterFile) {
        auto filter = ReadList(*options.filterFile, "filter", false, kMaxFilterWords, err);
        if (!filter) return kExitFailure;
        config.filterWords = std::move(*filter);
    }
    // Counts the words left after duplicates were removed. They have been moved into config, so
    // `words` must not be read here.
    made.candidates = config.words.size();
    // "lists/animals.txt" gives the title "animals".
    made.title = fs::path(*options.wordsFile).stem().string();
    // The generator's own warnings and errors go to stderr.
    engine::Logger log;
    // A given seed goes through GenerationSeed, which makes the run repeatable when --attempts is
    // set too. Without one, two 32-bit draws are joined into a 64-bit seed and `seed` is not used.
    made.board = WordSearch::BoardCreator::Generate(
        config,
        options.seed ? WordSearch::ContentBoard::GenerationSeed(seed)
                     : (uint64_t{RandomSeed()} << 32) ^ RandomSeed(),
        log, &made.stats);
    return kExitOk;
}

}  // namespace cli

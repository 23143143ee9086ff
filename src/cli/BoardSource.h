#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/Board.h"
#include "core/BoardCreator.h"

namespace cli {

// The board options shared by the verbs that make boards (generate, export): a words file, a
// category of the shipped content in a language, or a board code, with the size, seed and
// attempts.
struct BoardOptions {
    std::optional<int> rows;
    std::optional<int> cols;
    std::optional<std::string> wordsFile;
    std::optional<std::string> filterFile;
    std::optional<std::u16string> alphabet;
    std::optional<std::string> category;
    std::optional<std::string> language;
    std::optional<std::string> boardCode;
    std::optional<std::string> contentDir;
    std::optional<uint32_t> seed;
    std::optional<int64_t> attempts;
    int64_t budgetMs = 2000;
    bool budgetGiven = false;
};

// One board made from the options.
struct MadeBoard {
    std::shared_ptr<WordSearch::Board> board;
    // The board's code when it came from the shipped content.
    std::optional<std::string> code;
    // A heading for a printed page: the category's name or the words file's name.
    std::string title;
    WordSearch::GenerationStats stats;
    size_t candidates = 0;
};

// Reads a value for the option being parsed; nullopt when the command line ends.
using NextValue = std::function<std::optional<std::string>()>;

// Walks a verb's arguments, each "--name value" or "--name=value". `flag` is the verb's one option
// that takes no value (null: none), which sets `flagSet`; every other option goes to
// `handle(name, value)`, which returns false when it does not know the name (the walk then
// reports the argument as unknown) and sets `problem` for a wrong value. Returns the first
// message for the user.
using OptionHandler = std::function<bool(const std::string& name, const NextValue& value,
                                         std::optional<std::string>& problem)>;
std::optional<std::string> WalkOptions(const std::vector<std::string>& args, const char* flag,
                                       bool& flagSet, const OptionHandler& handle);

// Takes `name` when it is a board option. Returns true when it was one; `problem` then holds the
// message for the user if its value is wrong.
bool ParseBoardOption(const std::string& name, const NextValue& value, BoardOptions& options,
                      std::optional<std::string>& problem);
// The mistakes of a whole command line: what is missing, what does not go together.
std::optional<std::string> CheckBoardOptions(const BoardOptions& options);
// The usage lines of the board options.
extern const char* const kBoardOptionsUsage;

// Makes board number `index` (0 for the first; later ones take the next seeds) and returns an
// exit code; the reason of a failure is written to `err`. A bad board code gives kExitUsage.
int MakeBoard(const BoardOptions& options, int index, MadeBoard& made, std::ostream& err);

}  // namespace cli

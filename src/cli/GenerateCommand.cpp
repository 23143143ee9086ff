// wordsearch-cli generate: builds one board and prints it as text or JSON.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cli/BoardSource.h"
#include "cli/Commands.h"
#include "engine/core/Text.h"

namespace cli {

// Carries out the generate command: the arguments are parsed into one options record, MakeBoard
// turns that record into a board, and the board is printed as text or JSON. A parsing mistake ends
// the run before a board is made, and a failing MakeBoard hands its exit code straight back.
// Mistakes, statistics and failures go to the error stream, so the output stream carries just the
// board or the requested help. The board's code is optional, and both printers leave it out when
// there is none.
const char* const kGenerateUsage =
    "  generate --rows R --cols C --words FILE [--filter FILE] [--alphabet LETTERS]\n"
    "           [--seed N] [--attempts K] [--budget-ms N] [--format text|json] [--stats]\n"
    "  generate --rows R --cols C --category KEY [--lang L] [--seed N] [--attempts K]\n"
    "  generate --board CODE\n"
    "      Hides as many words as fit in an R x C grid, avoiding the strings of the filter file,\n"
    "      fills the rest with letters of the alphabet (default a-z) and prints the grid\n"
    "      upper-cased with each word's start cell and direction (and, for a board of the\n"
    "      content, a last line \"code: CODE\"), or the board as JSON (with \"code\"). The\n"
    "      generator keeps its fullest board. --stats adds attempts, elapsed time and words\n"
    "      placed on stderr. A words file holds at most 100000 words (4 MB), a filter file "
    "10000.\n";

namespace {

// The defaults stand for options that are not given: text output and no statistics.
// ParseBoardOption fills `board`, while ParseOptions sees to the other two.
struct GenerateOptions {
    BoardOptions board;
    std::string format = "text";
    bool stats = false;
};

// Parses the arguments; on a mistake returns the message for the user.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args,
                                        GenerateOptions& options) {
    // --stats is passed to WalkOptions as a switch tied to options.stats; the callback handles
    // options that take a value. It returns true for a name it knows, even when the value is bad,
    // and reports the bad value through `wrong`. False means the name is not known here.
    const auto problem = WalkOptions(
        args, "--stats", options.stats,
        [&](const std::string& name, const NextValue& value, std::optional<std::string>& wrong) {
            if (ParseBoardOption(name, value, options.board, wrong)) return true;
            if (name != "--format") return false;
            // The value is fetched only once the name has matched. A missing value gets the same
            // message as a wrong one.
            const auto text = value();
            if (!text || (*text != "text" && *text != "json"))
                wrong = "--format must be text or json";
            else
                options.format = *text;
            return true;
        });
    if (problem) return problem;
    // Comes after the whole walk, because options may be given in any order and can be judged
    // together only when all have been read.
    return CheckBoardOptions(options.board);
}

// Both arguments must be -1, 0 or 1; adding 1 turns them into table indices. Rows grow downwards,
// so vertical 1 with horizontal -1 reads kNames[2][0], "down-left".
const char* DirectionName(int vertical, int horizontal) {
    static constexpr const char* kNames[3][3] = {
        {"up-left", "up", "up-right"},
        {"left", "none", "right"},
        {"down-left", "down", "down-right"},
    };
    return kNames[vertical + 1][horizontal + 1];
}

void PrintText(const WordSearch::Board& board, const std::optional<std::string>& code,
               std::ostream& out) {
    for (const std::vector<char16_t>& row : board.boardCharacters) {
        std::string line;
        for (size_t col = 0; col < row.size(); ++col) {
            if (col > 0) line += ' ';
            line +=
                engine::text::Utf16ToUtf8(std::u16string(1, engine::text::ToUpperLetter(row[col])));
        }
        out << line << "\n";
    }
    out << "\n";
    for (size_t i = 0; i < board.wordPlacements.size(); ++i) {
        const WordSearch::WordPlacement& placement = *board.wordPlacements[i];
        // Prefers the spelling in usedWords, matched by position, so both lists must keep the same
        // order. A placement past the end of usedWords shows its own word.
        const std::u16string& listWord =
            i < board.usedWords.size() ? board.usedWords[i] : placement.word;
        out << engine::text::Utf16ToUtf8(listWord) << "  at (" << placement.startingPosition.row
            << ", " << placement.startingPosition.col << ")  "
            << DirectionName(placement.verticalDirection, placement.horizontalDirection) << "\n";
    }
    if (code) out << "\ncode: " << *code << "\n";
}

// The board object of the unfinished-board file: letters as their UTF-16 codes, starts as
// "row-col".
void PrintJson(const WordSearch::Board& board, const std::optional<std::string>& code,
               std::ostream& out) {
    // ordered_json keeps members in the order they are added, so the order of these statements is
    // the order in the output.
    nlohmann::ordered_json json;
    json["rowSize"] = board.rowSize;
    json["columnSize"] = board.columnSize;
    json["usedWords"] = nlohmann::ordered_json::array();
    for (const std::u16string& word : board.usedWords) {
        json["usedWords"].push_back(engine::text::Utf16ToUtf8(word));
    }
    json["boardCharacters"] = nlohmann::ordered_json::array();
    for (const std::vector<char16_t>& row : board.boardCharacters) {
        nlohmann::ordered_json codes = nlohmann::ordered_json::array();
        // Letters go out as stored, not upper-cased as in PrintText; 'a' becomes the number 97.
        for (char16_t letter : row) codes.push_back(static_cast<int>(letter));
        json["boardCharacters"].push_back(std::move(codes));
    }
    json["wordPlacements"] = nlohmann::ordered_json::array();
    for (const auto& placement : board.wordPlacements) {
        nlohmann::ordered_json entry;
        entry["word"] = engine::text::Utf16ToUtf8(placement->word);
        entry["startingPosition"] = std::to_string(placement->startingPosition.row) + "-" +
                                    std::to_string(placement->startingPosition.col);
        entry["verticalDirection"] = placement->verticalDirection;
        entry["horizontalDirection"] = placement->horizontalDirection;
        json["wordPlacements"].push_back(std::move(entry));
    }
    if (code) json["code"] = *code;
    out << json.dump() << "\n";
}

}  // namespace

int RunGenerate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    GenerateOptions options;
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << "usage:\n" << kGenerateUsage << kBoardOptionsUsage;
        return kExitOk;
    }
    if (const auto problem = ParseOptions(args, options)) {
        err << "wordsearch-cli generate: " << *problem << "\n\nusage:\n" << kGenerateUsage;
        return kExitUsage;
    }
    MadeBoard made;
    if (const int code = MakeBoard(options.board, 0, made, err); code != kExitOk) return code;
    // Printed before the board is checked, so the statistics also appear when no board came out.
    if (options.stats) {
        err << "attempts: " << made.stats.attempts
            << ", elapsed: " << made.stats.elapsedMilliseconds
            << " ms, words placed: " << made.stats.wordsPlaced << " of " << made.candidates << "\n";
    }
    if (!made.board) {
        err << "wordsearch-cli: no board could be made"
            << (options.board.budgetMs == 0 && !options.board.attempts
                    ? " (the budget is 0 ms, so no attempt ran)"
                    : "")
            << "\n";
        return kExitFailure;
    }
    if (options.format == "json") {
        PrintJson(*made.board, made.code, out);
    } else {
        PrintText(*made.board, made.code, out);
    }
    return kExitOk;
}

}  // namespace cli

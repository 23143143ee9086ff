// wordsearch-cli export: writes printable puzzles (title, grid, word list), optionally each
// followed by its answers, as PDF, SVG or plain text.

#include <charconv>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "cli/BoardSource.h"
#include "cli/Commands.h"
#include "cli/PdfDocument.h"
#include "cli/PuzzlePage.h"
#include "engine/core/Text.h"

namespace cli {

const char* const kExportUsage =
    "  export --format pdf|svg|txt --output FILE [--answers] [--count N] <board options>\n"
    "      Writes a print-ready A4 page per puzzle: its title, grid and words to find (and a\n"
    "      board of the content its code). --answers follows each puzzle with a page that\n"
    "      outlines its words. --count N (1 to 500, PDF and text only) writes N puzzles, the\n"
    "      later ones with the next seeds. The board options are those of generate.\n";

namespace {

constexpr int kMaxCount = 500;

struct ExportOptions {
    BoardOptions board;
    std::string format;
    std::string output;
    bool answers = false;
    int count = 1;
};

// Fills `options` and returns the first message for the user, or nullopt when the line is usable.
// Single values are checked during the walk, combinations only after it, so the order in which
// options are given does not matter.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args,
                                        ExportOptions& options) {
    const auto problem = WalkOptions(
        args, "--answers", options.answers,
        [&](const std::string& name, const NextValue& value, std::optional<std::string>& wrong) {
            // Board options are tried first. A recognised name returns true even when its value is
            // wrong, since `wrong` carries that message; false is kept for names nobody knows.
            if (ParseBoardOption(name, value, options.board, wrong)) return true;
            if (name == "--format") {
                const auto text = value();
                if (!text || (*text != "pdf" && *text != "svg" && *text != "txt"))
                    wrong = "--format must be pdf, svg or txt";
                else
                    options.format = *text;
            } else if (name == "--output") {
                const auto text = value();
                if (!text || text->empty())
                    wrong = "--output needs a file name";
                else
                    options.output = *text;
            } else if (name == "--count") {
                const auto text = value();
                int count = 0;
                const char* end = text ? text->data() + text->size() : nullptr;
                // The parse must stop exactly at the end, so "12x" is refused. Empty text and a
                // number too large for int both leave `count` at 0, which the lower bound then
                // catches.
                if (!text || std::from_chars(text->data(), end, count).ptr != end || count < 1 ||
                    count > kMaxCount)
                    wrong = "--count must be a whole number from 1 to " + std::to_string(kMaxCount);
                else
                    options.count = count;
            } else {
                return false;
            }
            return true;
        });
    if (problem) return problem;
    if (options.format.empty()) return "--format is required";
    if (options.output.empty()) return "--output is required";
    if (options.format == "svg" && options.count > 1)
        return "an SVG file holds one page: --count goes with pdf or txt";
    if (options.format == "svg" && options.answers)
        return "an SVG file holds one page: --answers goes with pdf or txt";
    if (options.board.boardCode && options.count > 1)
        return "a board code names one board: no --count with --board";
    return CheckBoardOptions(options.board);
}

// Writes one page as UTF-8 text: title, grid, words, then the board code if there is one. With
// `answers` set, a mask of the cells covered by placements is built first, and every other cell
// becomes a dot before the shared printing loop runs.
void WriteText(const PuzzlePage& page, const WordSearch::Board& board, const std::string& title,
               const std::optional<std::string>& code, bool answers, std::ostream& out) {
    out << (answers ? title + " - answers" : title) << "\n\n";
    auto letters = PrintedLetters(board);
    if (answers) {
        // Cells of no word are dotted out, so only the answers stand.
        std::vector<std::vector<bool>> used(letters.size());
        for (size_t r = 0; r < letters.size(); ++r) used[r].assign(letters[r].size(), false);
        for (const auto& placement : board.wordPlacements) {
            int r = placement->startingPosition.row;
            int c = placement->startingPosition.col;
            for (const char16_t letter : placement->word) {
                // A space takes no cell, so it is skipped without stepping: "ICE CREAM" marks
                // eight cells in a row, not nine. Stepping here would shift the mask for every
                // letter after the space.
                if (letter == u' ') continue;
                // The sign tests come before the size tests and the indexing, so a position
                // outside the grid is passed over and the walk goes on to the next letter.
                if (r >= 0 && c >= 0 && r < static_cast<int>(used.size()) &&
                    c < static_cast<int>(used[r].size()))
                    used[r][c] = true;
                r += placement->verticalDirection;
                c += placement->horizontalDirection;
            }
        }
        for (size_t r = 0; r < letters.size(); ++r)
            for (size_t c = 0; c < letters[r].size(); ++c)
                if (!used[r][c]) letters[r][c] = ".";
    }
    for (const auto& row : letters) {
        std::string line;
        // The separator goes before every cell but the first, so a row of A, B, C prints as "A B
        // C" with no trailing space.
        for (size_t c = 0; c < row.size(); ++c) line += (c > 0 ? " " : "") + row[c];
        out << line << "\n";
    }
    out << "\n";
    for (const auto& word : board.usedWords)
        out << engine::text::Utf16ToUtf8(engine::text::ToUpper(word)) << "\n";
    if (code) out << "\nBoard code: " << *code << "\n";
    (void)page;
}

}  // namespace

// Makes all the puzzles first and opens the output afterwards, so a board that cannot be made ends
// the run before an existing output file is truncated. The pages then go either to the PDF
// document or to a plain stream shared by SVG and text.
int RunExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << "usage:\n" << kExportUsage << kBoardOptionsUsage;
        return kExitOk;
    }
    ExportOptions options;
    if (const auto problem = ParseOptions(args, options)) {
        err << "wordsearch-cli export: " << *problem << "\n\nusage:\n" << kExportUsage;
        return kExitUsage;
    }

    struct Puzzle {
        MadeBoard made;
    };
    std::vector<Puzzle> puzzles;
    for (int i = 0; i < options.count; ++i) {
        Puzzle puzzle;
        // The index selects the seed, so each puzzle differs from the one before. MakeBoard has
        // already written its reason to `err`, so its exit code is passed on without another
        // message.
        if (const int code = MakeBoard(options.board, i, puzzle.made, err); code != kExitOk)
            return code;
        // A successful return is not enough: a board with no placed words would print an empty
        // word list, so it counts as a failure too. The message numbers puzzles from 1.
        if (!puzzle.made.board || puzzle.made.board->usedWords.empty()) {
            err << "wordsearch-cli: no board could be made for puzzle " << i + 1 << "\n";
            return kExitFailure;
        }
        puzzles.push_back(std::move(puzzle));
    }

    // Fixes the page order for every format: each puzzle is followed at once by its own answers.
    // `write` receives the layout, the made board and whether this is the answers page, so --count
    // 2 --answers calls it four times.
    auto pagesOf = [&](const Puzzle& puzzle, auto&& write) {
        const MadeBoard& made = puzzle.made;
        write(PuzzlePage::Layout(*made.board, made.title, made.code, false), made, false);
        if (options.answers)
            write(PuzzlePage::Layout(*made.board, made.title, made.code, true), made, true);
    };

    if (options.format == "pdf") {
        PdfDocument document(options.output);
        if (!document.Ok()) {
            err << "wordsearch-cli: cannot write '" << options.output << "'\n";
            return kExitFailure;
        }
        for (const Puzzle& puzzle : puzzles)
            pagesOf(puzzle, [&](const PuzzlePage& page, const MadeBoard&, bool) {
                document.AddPage(page);
            });
        std::string error;
        // The PDF is complete only once Finish succeeds, so its result decides the exit code.
        if (!document.Finish(error)) {
            err << "wordsearch-cli: cannot write '" << options.output << "': " << error << "\n";
            return kExitFailure;
        }
        return kExitOk;
    }

    std::ofstream file(options.output, std::ios::binary | std::ios::trunc);
    if (!file) {
        err << "wordsearch-cli: cannot write '" << options.output << "'\n";
        return kExitFailure;
    }
    bool first = true;
    for (const Puzzle& puzzle : puzzles) {
        pagesOf(puzzle, [&](const PuzzlePage& page, const MadeBoard& made, bool answers) {
            // ParseOptions refuses --count above 1 and --answers for SVG, so this branch runs once
            // and the file holds a single SVG document.
            if (options.format == "svg") {
                file << PageAsSvg(page);
                return;
            }
            // A form feed starts each later page on a new sheet.
            if (!first) file << "\f";
            // `first` lives outside both loops so that it spans puzzles and answer pages alike:
            // four pages get three form feeds, and none leads the file.
            first = false;
            WriteText(page, *made.board, made.title, made.code, answers, file);
        });
    }
    // Closing flushes what is still buffered, and a failed flush sets the stream's error state.
    // Testing the stream only after this catches late write errors, such as a full disk, as well
    // as earlier ones.
    file.close();
    if (!file) {
        err << "wordsearch-cli: cannot write '" << options.output << "'\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace cli

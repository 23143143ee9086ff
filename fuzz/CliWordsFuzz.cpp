// The command-line tool's own words and filter files (`generate --words FILE --filter FILE`),
// read and turned into a board. The input holds the two files, cut by a line "@@@@". A board it
// makes must be one the game can save and restore.
#include <cstdlib>
#include <sstream>

#include "FuzzSupport.h"
#include "cli/BoardSource.h"
#include "core/BoardSaveFile.h"
#include "core/FoundWordSet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = fuzzing::SplitInput(fuzzing::AsText(data, size), "\n@@@@\n", 2);
    const std::filesystem::path words = fuzzing::ScratchDir() / "words.txt";
    const std::filesystem::path filter = fuzzing::ScratchDir() / "filter.txt";
    fuzzing::WriteFile(words, parts[0]);
    fuzzing::WriteFile(filter, parts[1]);

    cli::BoardOptions options;
    options.rows = 7;
    options.cols = 6;
    options.wordsFile = words.string();
    options.filterFile = filter.string();
    options.seed = 1;
    options.attempts = 1;
    cli::MadeBoard made;
    std::ostringstream err;
    if (cli::MakeBoard(options, 0, made, err) != 0 || !made.board) return 0;

    const WordSearch::Board& board = *made.board;
    if (board.rowSize != 7 || board.columnSize != 6) std::abort();
    if (board.wordPlacements.empty()) return 0;
    using WordSearch::BoardSaveFile;
    const auto restored = BoardSaveFile::Read(BoardSaveFile::Write({}, &board));
    if (restored.status != BoardSaveFile::Status::Restorable) {
        std::fprintf(stderr, "a made board does not restore: %s\n", restored.problem.c_str());
        std::abort();
    }
    return 0;
}

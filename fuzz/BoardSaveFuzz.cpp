// The file of an unfinished board, read back at the next start.
#include <cstdlib>

#include "FuzzSupport.h"
#include "core/BoardSaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using WordSearch::BoardSaveFile;
    const BoardSaveFile::Contents contents = BoardSaveFile::Read(fuzzing::AsText(data, size));
    if (contents.status != BoardSaveFile::Status::Restorable) return 0;
    if (!contents.board) std::abort();
    // A board that was accepted saves again as a file that restores to the same text.
    const std::string written = BoardSaveFile::Write(contents.foundWords, contents.board.get());
    const BoardSaveFile::Contents again = BoardSaveFile::Read(written);
    if (again.status != BoardSaveFile::Status::Restorable) std::abort();
    if (BoardSaveFile::Write(again.foundWords, again.board.get()) != written) std::abort();
    return 0;
}

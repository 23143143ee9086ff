#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace WordSearch {

// What the generator is asked to build. Passed as std::shared_ptr<BoardConfig>: the generator
// sorts `words` in place on its worker, so the caller leaves the config alone until the board
// has been delivered.
struct BoardConfig {
    int32_t rowSize = 0;
    int32_t columnSize = 0;
    // Candidate words; more than fit is normal, the generator keeps as many as it can.
    std::vector<std::u16string> words;
    // Strings that must not be readable through any letter the generator writes.
    std::vector<std::u16string> filterWords;
    // Alphabet of the letters that fill the cells no word uses.
    std::u16string randomCharacters = u"abcdefghijklmnopqrstuvwxyz";
    // Time budget of the repeated attempts.
    int64_t algoTimeoutInMilliseconds = 2000;
    // When above 0, exactly this many attempts run (fewer only when one places every word) and
    // the time budget is not read: the same seed then always gives the same board, however fast
    // the machine is.
    int64_t attemptLimit = 0;
};

}  // namespace WordSearch

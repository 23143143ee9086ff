#pragma once

#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace WordSearch {

// Picks the candidate words of a new board from a category's word lines: a random sample that is
// balanced over word lengths (shorter words get more draws per pass) and larger than any grid
// holds, so the generator keeps what fits.
//
// Candidates never repeat: two lines that are the same word (equal once carriage returns and
// blanks around them, inner spaces and letter case are ignored) give one candidate, so a board
// never holds a word twice and can always be completed. Lines that are empty once cleaned are
// never picked. A draw that lands on such a line uses up the draw and drops the line.
class WordPicker {
  public:
    struct Limits {
        // Longest word allowed, spaces not counted.
        int maxWordLength = 0;
        // Most words picked.
        int maxWords = 0;
        // Divisor of the number of length buckets that sets how fast the draws per bucket grow.
        int lengthChoiceDivider = 3;
    };

    // The picked words, carriage returns removed, in picking order.
    static std::vector<std::u16string> Pick(std::vector<std::u16string> pool, const Limits& limits,
                                            engine::Random& random);

    // The steps, for tests and tools.
    // Longest first, counting spaces; drops words from the front while they are too long (spaces
    // not counted) and stops at the first one that fits.
    static void SortAndTrim(std::vector<std::u16string>& pool, int maxWordLength);
    // Runs of equal length (spaces counted) of a sorted pool, longest first.
    static std::vector<std::vector<std::u16string>> Buckets(
        const std::vector<std::u16string>& pool);
    // How many draws bucket j gets in one pass; b is the bucket count over the divider.
    static int DrawCount(int bucketIndex, int b);
};

}  // namespace WordSearch

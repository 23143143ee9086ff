/*
 * Supplies the comparisons that order a board's words, and an in-place shuffle. The found-first
 * order falls back on length when both words are in the same state.
 */
#include "core/WordOrder.h"

#include <algorithm>

#include "core/FoundWordSet.h"
#include "core/PuzzleText.h"
#include "engine/core/Random.h"

namespace WordSearch::WordOrder {

int SortWordsByLength(const std::u16string& x, const std::u16string& y) {
    // The sizes are cast before subtracting because an unsigned difference would wrap: "cat"
    // against "horse" gives 3 - 5 = -2.
    return static_cast<int>(x.size()) - static_cast<int>(y.size());
}

int SortWordsAlphabetically(const std::u16string& x, const std::u16string& y) {
    const size_t common = std::min(x.size(), y.size());
    for (size_t i = 0; i < common; ++i)
        if (x[i] != y[i]) return static_cast<int>(x[i]) - static_cast<int>(y[i]);
    return static_cast<int>(x.size()) - static_cast<int>(y.size());
}

namespace {
bool IsFound(const std::u16string& word, const FoundWordSet& foundWords) {
    // Both sides are normalised on each call, so a comparison may walk the whole found set twice.
    const std::u16string key = PuzzleText::LowerNoSpaces(word);
    return std::any_of(foundWords.begin(), foundWords.end(), [&](const std::u16string& found) {
        return PuzzleText::LowerNoSpaces(found) == key;
    });
}
}  // namespace

int SortWordsByFoundThenLength(const std::u16string& x, const std::u16string& y,
                               const FoundWordSet* foundWords) {
    // Sort only tests for a negative answer, so a constant 1 makes all words count as equal.
    if (foundWords == nullptr) return 1;
    const bool xFound = IsFound(x, *foundWords);
    const bool yFound = IsFound(y, *foundWords);
    if (xFound && !yFound) return 1;
    if (yFound && !xFound) return -1;
    return SortWordsByLength(x, y);
}

void SortWordsRandomly(std::vector<std::u16string>& words, engine::Random& random) {
    for (int i = static_cast<int>(words.size()) - 1; i > 0; --i) {
        // The upper bound is exclusive, so j runs from 0 to i and a word may stay in place.
        const int j = random.Range(0, i + 1);
        std::swap(words[static_cast<size_t>(i)], words[static_cast<size_t>(j)]);
    }
}

}  // namespace WordSearch::WordOrder

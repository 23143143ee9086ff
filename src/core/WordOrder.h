#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace WordSearch {

class FoundWordSet;

// The orders of a board's word list. Each comparator answers like a three-way comparison:
// negative when x goes first, positive when y goes first, 0 when either may.
namespace WordOrder {

// Shortest first, spaces counted.
int SortWordsByLength(const std::u16string& x, const std::u16string& y);
// By UTF-16 code units, a prefix first: a pure code-point order (a space sorts before letters,
// capitals before small letters).
int SortWordsAlphabetically(const std::u16string& x, const std::u16string& y);
// Unfound words first, then found ones, each shortest first (spaces counted). Words are matched
// against the found set in lower case without spaces. Without a found set nothing is ordered.
int SortWordsByFoundThenLength(const std::u16string& x, const std::u16string& y,
                               const FoundWordSet* foundWords);

// Sorts with a three-way comparator (not stable: equal words come in no defined order).
template <typename Compare>
void Sort(std::vector<std::u16string>& words, Compare compare) {
    std::sort(words.begin(), words.end(),
              [&](const std::u16string& x, const std::u16string& y) { return compare(x, y) < 0; });
}
// A random order drawn from the shared random source.
void SortWordsRandomly(std::vector<std::u16string>& words, engine::Random& random);

}  // namespace WordOrder
}  // namespace WordSearch

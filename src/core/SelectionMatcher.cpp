/*
 * Finds which word of a board a straight selection spells. Match reads the letters once, builds
 * their reverse, and lets Spells compare both with each candidate word stripped of its spaces.
 * Nothing is marked as found here; that is left to the caller.
 */
#include "core/SelectionMatcher.h"

#include <string>

#include "core/GridGeometry.h"
#include "core/PuzzleText.h"

namespace WordSearch {

namespace {
// The found set is asked with the space-free spelling, the same form that is compared with the
// letters.
bool Spells(const std::u16string& forward, const std::u16string& backward,
            const std::u16string& target, const FoundWordSet& foundWords) {
    if (target.empty() || foundWords.Contains(target)) return false;
    return forward == target || backward == target;
}
}  // namespace

std::optional<size_t> SelectionMatcher::Match(const Board& board, const Position& start,
                                              const Position& end, const FoundWordSet& foundWords,
                                              bool sequential, int sequenceIndex) {
    const std::u16string forward = GridGeometry::LettersBetween(board, start, end);
    if (forward.empty()) return std::nullopt;
    const std::u16string backward(forward.rbegin(), forward.rend());

    if (sequential) {
        if (sequenceIndex < 0 || static_cast<size_t>(sequenceIndex) >= board.usedWords.size())
            return std::nullopt;
        const auto index = static_cast<size_t>(sequenceIndex);
        const std::u16string target = PuzzleText::RemoveSpaces(board.usedWords[index]);
        if (Spells(forward, backward, target, foundWords)) return index;
        return std::nullopt;
    }
    // The first match in list order wins. "ICE CREAM" becomes "ICECREAM", so a drag that reads
    // "MAERCECI" matches through its reverse.
    for (size_t i = 0; i < board.usedWords.size(); ++i) {
        const std::u16string target = PuzzleText::RemoveSpaces(board.usedWords[i]);
        if (Spells(forward, backward, target, foundWords)) return i;
    }
    return std::nullopt;
}

}  // namespace WordSearch

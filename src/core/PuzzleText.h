#pragma once

#include <string>
#include <string_view>

// Word helpers of the puzzle: words are UTF-16 inside, UTF-8 on labels and in files.
namespace WordSearch::PuzzleText {

// The word as its letters stand in the grid: every space removed, case kept.
std::u16string RemoveSpaces(std::u16string_view word);
// Every carriage return removed (word lists may have Windows line ends).
std::u16string RemoveCarriageReturns(std::u16string_view word);
// Each letter upper-cased on its own, as the grid shows letters (a letter without a single
// capital gets its capital form), so a selection reads exactly like the cells it covers.
std::u16string UpperLetters(std::u16string_view word);
// The key under which two spellings of a word count as the same: white space trimmed at both
// ends, lower case, spaces removed.
std::u16string NormalizedKey(std::u16string_view word);
// Lower case with spaces removed (no trimming needed: trimming only drops spaces and other
// blanks, and the spaces go anyway).
std::u16string LowerNoSpaces(std::u16string_view word);
std::string ToUtf8(std::u16string_view word);
std::u16string FromUtf8(std::string_view word);

}  // namespace WordSearch::PuzzleText

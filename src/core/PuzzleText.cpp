/*
 * Brings words into the forms the puzzle compares, shows and stores. NormalizedKey builds on
 * LowerNoSpaces, which builds on RemoveSpaces, so a change to the space rule reaches all three.
 */
#include "core/PuzzleText.h"

#include <unicode/uchar.h>

#include "core/BoardCreator.h"
#include "engine/core/Text.h"

namespace WordSearch::PuzzleText {

// The generator places words without their spaces; matching and saving use the same rule.
std::u16string RemoveSpaces(std::u16string_view word) {
    return BoardCreator::RemoveSpaces(word);
}

std::u16string RemoveCarriageReturns(std::u16string_view word) {
    std::u16string result;
    result.reserve(word.size());
    for (char16_t c : word)
        if (c != u'\r') result.push_back(c);
    return result;
}

// Maps one UTF-16 unit to one unit, so the result is as long as the input.
std::u16string UpperLetters(std::u16string_view word) {
    std::u16string result;
    result.reserve(word.size());
    for (char16_t c : word) result.push_back(engine::text::ToUpperLetter(c));
    return result;
}

// Example: "\tIce Cream\n" is trimmed to "Ice Cream" and becomes "icecream". A word of white space
// alone gives an empty key.
std::u16string NormalizedKey(std::u16string_view word) {
    size_t begin = 0;
    size_t end = word.size();
    while (begin < end && u_isUWhiteSpace(word[begin])) ++begin;
    while (end > begin && u_isUWhiteSpace(word[end - 1])) --end;
    return LowerNoSpaces(word.substr(begin, end - begin));
}

std::u16string LowerNoSpaces(std::u16string_view word) {
    return RemoveSpaces(engine::text::ToLower(word));
}

std::string ToUtf8(std::u16string_view word) {
    return engine::text::Utf16ToUtf8(word);
}

std::u16string FromUtf8(std::string_view word) {
    return engine::text::Utf8ToUtf16(word);
}

}  // namespace WordSearch::PuzzleText

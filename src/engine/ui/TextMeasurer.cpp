/*
 * Splits UTF-8 text into code points and sizes it with a fixed advance per code point, without
 * consulting a font. Counting, index-to-byte conversion and measuring step through SequenceLength,
 * so they agree on where a code point begins even in malformed text. No state is kept between
 * calls.
 */
#include "engine/ui/TextMeasurer.h"

#include <algorithm>

namespace engine::ui {

namespace {

// Length of the UTF-8 sequence that starts with this byte; 1 for a stray or malformed byte.
size_t SequenceLength(std::string_view s, size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    size_t length = 1;
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = lead <= 0xEF ? 3 : 1;
    } else if (lead >= 0xC2) {
        length = 2;
    }
    // A sequence cut off by the end of the text counts as a single byte, which keeps the reads
    // below inside the view.
    if (i + length > s.size()) return 1;
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return length;
}

}  // namespace

int CodePointCount(std::string_view utf8) {
    int count = 0;
    for (size_t i = 0; i < utf8.size(); i += SequenceLength(utf8, i)) ++count;
    return count;
}

size_t CodePointToByte(std::string_view utf8, int index) {
    size_t i = 0;
    for (int n = 0; n < index && i < utf8.size(); ++n) i += SequenceLength(utf8, i);
    return std::min(i, utf8.size());
}

Vec2 FixedAdvanceMeasurer::MeasureText(std::string_view utf8, float fontSize,
                                       std::string_view font) const {
    (void)font;
    int lines = 1;
    int longest = 0;
    size_t start = 0;
    while (true) {
        const size_t end = utf8.find('\n', start);
        const std::string_view line = utf8.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        longest = std::max(longest, CodePointCount(line));
        if (end == std::string_view::npos) break;
        ++lines;
        start = end + 1;
    }
    // For "ab\nabcd" at size 10 this gives 4 * 0.6 * 10 = 24 wide and 2 * 1.2 * 10 = 24 tall.
    return {static_cast<float>(longest) * kAdvance * fontSize,
            static_cast<float>(lines) * kLineHeight * fontSize};
}

}  // namespace engine::ui

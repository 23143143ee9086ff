/*
 * Converts text between UTF-8 and UTF-16, maps case through ICU and does small string work. The
 * strict converters decode one code point at a time and give up at the first malformed one. The
 * lenient ones try the strict path first and use ICU's replacing conversion only when that fails.
 * UTF-8 case mapping goes to UTF-16 and back through the lenient pair, so malformed bytes come out
 * as U+FFFD.
 */
#include "engine/core/Text.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace engine::text {

std::optional<std::u16string> TryUtf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // UTF-16 needs at most one unit per UTF-8 byte (four bytes give two units), so the loop does
    // not reallocate.
    out.reserve(utf8.size());
    int32_t i = 0;
    const auto length = static_cast<int32_t>(utf8.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
    while (i < length) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        // U8_NEXT yields a negative value for an ill-formed sequence, including one cut off by the
        // end of the text.
        if (c < 0) return std::nullopt;
        if (U_IS_BMP(c)) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            // Above U+FFFF one code point takes two units: U+1F600 becomes D83D DE00.
            out.push_back(static_cast<char16_t>(U16_LEAD(c)));
            out.push_back(static_cast<char16_t>(U16_TRAIL(c)));
        }
    }
    return out;
}

std::optional<std::string> TryUtf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    int32_t i = 0;
    const auto length = static_cast<int32_t>(utf16.size());
    while (i < length) {
        UChar32 c;
        U16_NEXT(utf16.data(), i, length, c);
        // U16_NEXT joins a proper pair into one code point, so a surrogate still seen here has no
        // partner.
        if (U_IS_SURROGATE(c)) return std::nullopt;
        char buffer[4];
        int32_t n = 0;
        UBool error = false;
        U8_APPEND(reinterpret_cast<uint8_t*>(buffer), n, 4, c, error);
        if (error) return std::nullopt;
        out.append(buffer, static_cast<size_t>(n));
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    if (auto strict = TryUtf8ToUtf16(utf8)) return *strict;
    auto s = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    return std::u16string(reinterpret_cast<const char16_t*>(s.getBuffer()),
                          static_cast<size_t>(s.length()));
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    if (auto strict = TryUtf16ToUtf8(utf16)) return *strict;
    std::string out;
    icu::UnicodeString(utf16.data(), static_cast<int32_t>(utf16.size())).toUTF8String(out);
    return out;
}

bool IsValidUtf8(std::string_view utf8) {
    return TryUtf8ToUtf16(utf8).has_value();
}

namespace {
std::u16string FromIcu(const icu::UnicodeString& s) {
    return std::u16string(s.getBuffer(), static_cast<size_t>(s.length()));
}
icu::UnicodeString ToIcu(std::u16string_view text) {
    return icu::UnicodeString(text.data(), static_cast<int32_t>(text.size()));
}
}  // namespace

std::u16string ToLower(std::u16string_view text) {
    auto s = ToIcu(text);
    // The root locale keeps the result independent of the device language; Turkish rules would
    // turn "I" into a dotless "ı".
    s.toLower(icu::Locale::getRoot());
    return FromIcu(s);
}

std::u16string ToUpper(std::u16string_view text) {
    auto s = ToIcu(text);
    // Full mapping can change the length: "ß" becomes "SS".
    s.toUpper(icu::Locale::getRoot());
    return FromIcu(s);
}

std::string ToLower(std::string_view utf8) {
    return Utf16ToUtf8(ToLower(Utf8ToUtf16(utf8)));
}
std::string ToUpper(std::string_view utf8) {
    return Utf16ToUtf8(ToUpper(Utf8ToUtf16(utf8)));
}

char16_t ToUpperLetter(char16_t letter) {
    // The simple mapping returns ß unchanged, so its capital is given by hand.
    if (letter == u'ß') return u'ẞ';
    const UChar32 upper = u_toupper(letter);
    // A result outside the BMP does not fit one unit, so the letter is kept.
    return U_IS_BMP(upper) ? static_cast<char16_t>(upper) : letter;
}

char16_t ToLowerLetter(char16_t letter) {
    const UChar32 lower = u_tolower(letter);
    return U_IS_BMP(lower) ? static_cast<char16_t>(lower) : letter;
}

std::string FormatIndexed(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    // One pass over the pattern: inserted arguments are not scanned again, so braces inside them
    // stay literal.
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Doubled braces are tested before placeholders, so "{{0}}" gives "{0}" and not an
        // argument.
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out.push_back('}');
            ++i;
            continue;
        }
        if (c == '{') {
            size_t j = i + 1;
            size_t index = 0;
            bool digits = false;
            // j - i runs from 1 to 5 here, so at most five digits are read and index cannot
            // overflow; a longer number stays literal.
            while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && j - i < 6) {
                index = index * 10 + static_cast<size_t>(pattern[j] - '0');
                digits = true;
                ++j;
            }
            if (digits && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
                out += args[index];
                // Lands on the closing brace, and the loop's own increment steps past it.
                i = j;
                continue;
            }
        }
        // For a rejected placeholder only the "{" is copied here; the rest follows as plain text,
        // so "{7}" with two arguments comes out unchanged.
        out.push_back(c);
    }
    return out;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Empty parts are kept: "a,,b" gives "a", "", "b", and an empty text gives one empty part.
    while (true) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            break;
        }
        parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string_view Trim(std::string_view text) {
    const char* blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    // Once past this, a non-blank character exists, so the search from the end must succeed too.
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

}  // namespace engine::text

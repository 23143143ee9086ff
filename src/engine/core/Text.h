#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text helpers shared by the whole game. Inside, words and letters are UTF-16 (the rules count and
// compare UTF-16 units); UTF-8 is used at the edges. Case mapping goes through ICU.
namespace engine::text {

// Strict conversions: nullopt for malformed input (bad UTF-8 bytes, lone surrogates).
std::optional<std::u16string> TryUtf8ToUtf16(std::string_view utf8);
std::optional<std::string> TryUtf16ToUtf8(std::u16string_view utf16);
// Lenient conversions: malformed sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
bool IsValidUtf8(std::string_view utf8);

// Full (locale-independent, root) case mapping of a whole text.
std::u16string ToLower(std::u16string_view text);
std::u16string ToUpper(std::u16string_view text);
std::string ToLower(std::string_view utf8);
std::string ToUpper(std::string_view utf8);
// One letter upper-cased with the simple mapping; a letter without a single capital (ß) gives its
// capital form (ẞ).
char16_t ToUpperLetter(char16_t letter);
char16_t ToLowerLetter(char16_t letter);

// "{0} of {1}" style formatting, as the game's texts and log lines are written.
// Unknown indices are left as they are; "{{" and "}}" are literal braces.
std::string FormatIndexed(std::string_view pattern, const std::vector<std::string>& args);

template <typename T>
std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_convertible_v<T, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, std::u16string>) {
        return Utf16ToUtf8(value);
    } else {
        return std::to_string(value);
    }
}

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatIndexed(pattern, std::vector<std::string>{ToText(args)...});
}

std::vector<std::string> Split(std::string_view text, char separator);
std::string_view Trim(std::string_view text);

}  // namespace engine::text

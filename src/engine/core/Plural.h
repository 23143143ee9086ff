#pragma once

#include <string>
#include <string_view>

namespace engine::text {

// The plural category of a whole count in a language, by the language's own rules (ICU's CLDR
// plural rules): "zero", "one", "two", "few", "many" or "other". Languages differ beyond the
// obvious: Russian says 21 like 1 and 5 unlike 2, French counts 0 like 1. An unknown or empty
// language code takes the root rules, where every count is "other".
std::string PluralCategory(std::string_view language, long long count);

// The key of a counted text: "<key>.<category>" for the count in that language (texts keyed by
// plural category, such as "Count.Hints.one" and "Count.Hints.other").
std::string PluralKey(std::string_view key, std::string_view language, long long count);

}  // namespace engine::text

/*
 * Picks the plural category of a count through ICU and appends it to a text key, so "Count.Hints"
 * with a count of 1 in English becomes "Count.Hints.one".
 */
#include "engine/core/Plural.h"

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

#include <memory>

namespace engine::text {

std::string PluralCategory(std::string_view language, long long count) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(std::string(language).c_str());
    const std::unique_ptr<icu::PluralRules> rules(icu::PluralRules::forLocale(locale, status));
    // Failing to load the rules falls back to "other", the category every language has.
    if (U_FAILURE(status) || !rules) return "other";
    // Counts the game shows are far below 2^53: exact as a double.
    const icu::UnicodeString keyword = rules->select(static_cast<double>(count));
    std::string category;
    keyword.toUTF8String(category);
    return category.empty() ? "other" : category;
}

std::string PluralKey(std::string_view key, std::string_view language, long long count) {
    return std::string(key) + "." + PluralCategory(language, count);
}

}  // namespace engine::text

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Plural.h"

namespace engine::text {
namespace {

// The counts a player meets most, in the languages the game speaks: each language groups them
// its own way.
TEST(Plural, EachLanguageGroupsCountsByItsOwnRules) {
    const long long counts[] = {1, 2, 5, 21, 0};
    const struct {
        const char* language;
        const char* categories[5];  // for 1, 2, 5, 21, 0
    } cases[] = {
        {"en", {"one", "other", "other", "other", "other"}},
        {"de", {"one", "other", "other", "other", "other"}},
        {"bg", {"one", "other", "other", "other", "other"}},
        {"es", {"one", "other", "other", "other", "other"}},
        {"it", {"one", "other", "other", "other", "other"}},
        // French and Portuguese say no hint like one hint.
        {"fr", {"one", "other", "other", "other", "one"}},
        {"pt", {"one", "other", "other", "other", "one"}},
        // Russian: 21 like 1, 2 to 4 "few", 5 to 20 and 0 "many".
        {"ru", {"one", "few", "many", "one", "many"}},
    };
    for (const auto& c : cases)
        for (size_t i = 0; i < std::size(counts); ++i)
            EXPECT_EQ(PluralCategory(c.language, counts[i]), c.categories[i])
                << c.language << " " << counts[i];
    EXPECT_EQ(PluralCategory("ru", 112), "many");
    EXPECT_EQ(PluralCategory("ru", 103), "few");
}

TEST(Plural, KeysNameTheCategoryAndUnknownLanguagesFallBackToOther) {
    EXPECT_EQ(PluralKey("Count.Hints", "ru", 3), "Count.Hints.few");
    EXPECT_EQ(PluralKey("Count.Hints", "en", 1), "Count.Hints.one");
    // No rules of its own: the root rules, one form for every count.
    EXPECT_EQ(PluralCategory("", 1), "other");
    EXPECT_EQ(PluralCategory("", 2), "other");
}

}  // namespace
}  // namespace engine::text

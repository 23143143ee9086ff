/*
 * Pins down the rules for category keys, progress, localized names and the cleaning of word lists.
 * Raw text is split into lines, the lines are cleaned in place against a length limit and optional
 * filter words, and the result is kept per category. Lines are judged in their trimmed form but
 * stored as they were, which is why several cases contain odd blanks and carriage returns.
 * Warnings are compared word for word and in order, so a change of wording must be made here too.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "content/WordLists.h"
#include "engine/storage/LocalizationTable.h"
#include "online/FirebaseRemoteSettings.h"

namespace WordSearch {
namespace {

using testing::U16;
using testing::U8;

TEST(ContentRecords, RemoveSpecialCharactersKeepsAsciiLettersDigitsUnderscoreAndDot) {
    // Letters outside ASCII are removed, not replaced: "Café" gives "Caf", and a name in Cyrillic
    // leaves an empty key.
    const std::pair<const char*, const char*> cases[] = {
        {"Food & Drinks", "FoodDrinks"},
        {"Sea Life", "SeaLife"},
        {"Kid's_Toys 2.0", "Kids_Toys2.0"},
        {"Ñandú Café", "andCaf"},
        {"Ёжик", ""},
        {"", ""},
        {"a-b/c\\d\te", "abcde"},
    };
    for (const auto& [name, key] : cases) EXPECT_EQ(RemoveSpecialCharacters(name), key) << name;
}

TEST(ContentRecords, FilterLanguageKeyKeepsWordListLanguagesOnly) {
    for (const char* code : {"bg", "de", "en", "es", "fr", "it", "pt", "ru"})
        EXPECT_EQ(WordLists::FilterLanguageKey(code), code);
    // The code must match exactly: "DE" is not lowered, "pt-BR" is not cut to "pt" and "e" does
    // not match as a prefix.
    for (const char* code : {"ja", "ko", "zh", "", "DE", "pt-BR", "nl", "e"})
        EXPECT_EQ(WordLists::FilterLanguageKey(code), "en") << "'" << code << "'";
}

TEST(ContentRecords, CompletePercentFloorsInSinglePrecisionAndPassesHundred) {
    engine::testing::TestEngine t;
    // A category has 15 levels here: 7 of 15 is 46.67 and gives 46, and 16 of 15 gives 106,
    // because the result is not capped at 100.
    const std::pair<int, int> cases[] = {{0, 0},   {1, 6},    {3, 20},   {7, 46},
                                         {14, 93}, {15, 100}, {16, 106}, {30, 200}};
    CategoryInfo info;
    for (const auto& [done, percent] : cases) {
        info.gamesCompleted = done;
        EXPECT_EQ(info.completePercent(), percent) << done << " levels";
    }
    Lexmill::FirebaseRemoteSettings::Values().LevelsPerCategory = 10;
    info.gamesCompleted = 3;
    EXPECT_EQ(info.completePercent(), 30);
    // A remote value of 0 must not divide by zero: the category counts as one level long.
    Lexmill::FirebaseRemoteSettings::Values().LevelsPerCategory = 0;
    EXPECT_EQ(info.completePercent(), 300);
}

TEST(ContentRecords, LocalizedNameFollowsTheInterfaceLanguage) {
    engine::testing::TestEngine t;
    Zalvo::LocalizationController::Init();
    CategoryInfo info = testing::MakeCategory("Sea Life");
    Zalvo::LocalizationController::Language("en");
    EXPECT_EQ(info.LocalizedName(), t->Localization().Get("Category.SeaLife"));
    // The name is looked up on each call, so this copy must be taken before the language changes.
    const std::string english = info.LocalizedName();
    Zalvo::LocalizationController::Language("de");
    EXPECT_FALSE(info.LocalizedName().empty());
    EXPECT_NE(info.LocalizedName(), english);
}

TEST(ContentWordLists, SplitLinesKeepsEveryLineUnchanged) {
    // A line feed at the end yields one more, empty line, and a carriage return stays on its line.
    // Removing it is the job of CleanLine.
    EXPECT_EQ(U8(WordLists::SplitLines(u"cat\ndog\n")),
              (std::vector<std::string>{"cat", "dog", ""}));
    EXPECT_EQ(U8(WordLists::SplitLines(u"")), (std::vector<std::string>{""}));
    EXPECT_EQ(U8(WordLists::SplitLines(u"cat\r\ndog")), (std::vector<std::string>{"cat\r", "dog"}));
}

TEST(ContentWordLists, CleanLineDropsCarriageReturnsAndOuterWhiteSpace) {
    EXPECT_EQ(WordLists::CleanLine(u"  sea lion \r"), u"sea lion");
    // Carriage returns go even from the middle of a word, while other white space goes only from
    // the ends; the no-break space counts as white space.
    EXPECT_EQ(WordLists::CleanLine(u"\tca\rt\u00a0"), u"cat");
    EXPECT_EQ(WordLists::WordLength(u"sea lion"), 7);
}

struct CleanCase {
    const char* name;
    std::vector<std::string> lines;
    int maxLength;
    std::vector<std::string> filter;
    std::vector<std::string> kept;
    std::vector<std::string> warnings;  // in order
};

// The cases show the order of the checks. A line is trimmed and compared with the later lines as
// stored; a match removes the earlier one, so three times "CAT" gives two warnings and keeps the
// last. Then come the length, without blanks, and the filter words, which match anywhere in a word
// and whatever the case. A removed line gets one warning: of two equal words that are too long,
// the first is reported as a duplicate and the second for its length.
TEST(ContentWordLists, CleaningRules) {
    const std::string dup =
        "[WordSearchController] A category word is duplicated. Category: K, Word: ";
    const std::string tooLong =
        "[WordSearchController] A category word is longer than the longest possible word that can "
        "fit on any board. Category: K, Word: ";
    const std::string filtered =
        "[WordSearchController] A category word contains a filter word, it cannot be placed on a "
        "board. Category: K, Word: ";
    const CleanCase cases[] = {
        {"three equal lines keep the last",
         {"CAT", "CAT", "CAT"},
         12,
         {},
         {"CAT"},
         {dup + "CAT", dup + "CAT"}},
        {"the last of equal lines stays in its place",
         {"cat", "dog", "cat"},
         12,
         {},
         {"dog", "cat"},
         {dup + "cat"}},
        {"a cleaned line matches a later stored line",
         {" cat ", "cat"},
         12,
         {},
         {"cat"},
         {dup + "cat"}},
        // The later line is compared as stored: "cat " is not "cat", so both stay.
        {"a later line is not cleaned for the comparison",
         {"cat", "cat "},
         12,
         {},
         {"cat", "cat "},
         {}},
        {"windows line ends are kept", {"cat\r", "dog\r", ""}, 12, {}, {"cat\r", "dog\r", ""}, {}},
        {"sea lion is seven letters: too long for six",
         {"sea lion", "cat"},
         6,
         {},
         {"cat"},
         {tooLong + "sea lion"}},
        {"sea lion fits nine", {"sea lion", "cat"}, 9, {}, {"sea lion", "cat"}, {}},
        {"a word with two filter words is removed once",
         {"asshole", "cat", "ass"},
         12,
         {"ass", "hole"},
         {"cat"},
         {filtered + "asshole, Filter Word: ass", filtered + "ass, Filter Word: ass"}},
        {"filter words match whatever the case",
         {"Ёжик", "ÑANDÚ", "lama"},
         12,
         {"ЁЖ", "ñandú"},
         {"lama"},
         {filtered + "Ёжик, Filter Word: ЁЖ", filtered + "ÑANDÚ, Filter Word: ñandú"}},
        {"an empty filter word filters nothing", {"cat"}, 12, {""}, {"cat"}, {}},
        {"a duplicate is reported before its length",
         {"hippopotamus", "hippopotamus"},
         3,
         {},
         {},
         {dup + "hippopotamus", tooLong + "hippopotamus"}},
    };
    for (const auto& c : cases) {
        engine::Logger log;
        log.SetSink([](engine::LogLevel, std::string_view) {});
        log.SetCapture(true);
        auto lines = U16(c.lines);
        const auto filter = U16(c.filter);
        // Edits lines in place, so the input is built anew for each case.
        WordLists::CleanCategoryWords("K", lines, c.maxLength, &filter, log);
        EXPECT_EQ(U8(lines), c.kept) << c.name;
        std::vector<std::string> logged;
        for (const auto& line : log.Captured()) {
            EXPECT_EQ(line.level, engine::LogLevel::Warning) << c.name;
            logged.push_back(line.text);
        }
        // Comparing whole lists also catches extra, missing or reordered warnings.
        EXPECT_EQ(logged, c.warnings) << c.name;
    }
}

TEST(ContentWordLists, WithoutFilterWordsOnlyDuplicatesAndLengthCount) {
    engine::Logger log;
    log.SetSink([](engine::LogLevel, std::string_view) {});
    // The limit lies at 13 letters: a to m stays and a to n goes. The spaced version also has 14
    // letters and goes, since blanks do not count. With a null filter no word is removed for its
    // content.
    auto lines = U16({"abcdefghijklm", "abcdefghijklmn", "ass", "a b c d e f g h i j k l m n"});
    WordLists::CleanCategoryWords("K", lines, WordLists::kCountedWordLength, nullptr, log);
    EXPECT_EQ(U8(lines), (std::vector<std::string>{"abcdefghijklm", "ass"}));
}

TEST(ContentWordLists, CategoryWordsKeepsInsertionOrderAndReplacesInPlace) {
    WordLists::CategoryWords words;
    words.Set("Sports", U16({"golf"}));
    words.Set("Animals", U16({"cat"}));
    // Setting a key again swaps its words but keeps its place, so Sports stays ahead of Animals.
    words.Set("Sports", U16({"judo"}));
    ASSERT_EQ(words.Size(), 2u);
    EXPECT_EQ(words.Entries()[0].first, "Sports");
    EXPECT_EQ(U8(*words.Find("Sports")), (std::vector<std::string>{"judo"}));
    EXPECT_EQ(words.Find("Food"), nullptr);
}

}  // namespace
}  // namespace WordSearch

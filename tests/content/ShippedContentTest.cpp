/*
 * Holds the content shipped with the game to the rules the game code relies on. The tests start a
 * TestEngine, load the tables through ContentConfig and go through the eight languages. The word
 * list test publishes the categories through CategoryController, has WordSearchController build
 * the lists for one language after another, and inspects the result entry by entry. The last two
 * tests ask the translation table for missing texts and for the right plural forms. The current
 * language is shared state, so it must be set before lists are built or counts are worded.
 */
#include <gtest/gtest.h>

#include <set>

#include "ContentTestSupport.h"
#include "content/ContentConfig.h"
#include "content/WordLists.h"
#include "core/WordSearchController.h"
#include "engine/core/Plural.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "game/screens/UICategoryElement.h"

namespace WordSearch {
namespace {

// The codes are also the first part of a word list's path, as in de/Animals.
constexpr const char* kLanguages[] = {"bg", "de", "en", "es", "fr", "it", "pt", "ru"};

TEST(ContentShipped, TablesLoadWithoutComplaint) {
    engine::testing::TestEngine t;
    const ContentConfig config = ContentConfig::Load(t->GetResources(), t.Log());
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(t.Log().Captured().empty()) << t.Log().Captured().front().text;

    EXPECT_GE(config.categories.size(), 16u);
    std::set<std::string> keys;
    for (const auto& c : config.categories) {
        keys.insert(c.categoryKey());
        EXPECT_GE(c.categoryName.size(), 3u) << c.categoryName;
        EXPECT_FALSE(c.categoryIcon.empty()) << c.categoryName;
        EXPECT_TRUE(t->GetResources().Exists(c.categoryIcon)) << c.categoryIcon;
    }
    EXPECT_TRUE(keys.count("Animals"));
    EXPECT_TRUE(keys.count("Sports"));
    // The random category of classic boards has a picture of its own too.
    EXPECT_TRUE(t->GetResources().Exists(CategoryInfo::MakeRandom()->categoryIcon));
    // And the tiles' next-reward pictures.
    for (const std::string picture :
         {UICategoryElement::kBoxPicture, UICategoryElement::kGemPicture})
        EXPECT_TRUE(t->GetResources().Exists(picture + ".svg")) << picture;

    ASSERT_FALSE(config.modes.empty());
    // AwakeOffline selects the first mode when none is selected yet, so this row has to be the
    // plain, untimed one.
    EXPECT_EQ(config.modes[0].sortType, SortType::Length);
    EXPECT_FALSE(config.modes[0].isTimed);
    EXPECT_FALSE(config.modes[0].isSequential);

    ASSERT_EQ(config.difficulties.size(), 3u);
    // A set drops repeated names, so a size of 3 below means the three rows are named differently.
    std::set<std::string> names;
    for (const auto& row : config.difficulties) {
        names.insert(row.difficultyName);
        EXPECT_GT(row.timedModeStartTime, 0.0f) << row.difficultyName;
        EXPECT_GT(row.timedModeFoundBouns, 0.0f) << row.difficultyName;
    }
    EXPECT_EQ(names.size(), 3u);

    EXPECT_FALSE(config.filterWords.empty());
    // The map is asked directly because AlphabetFor would hide a missing alphabet by answering
    // with the English one.
    for (const char* language : kLanguages)
        EXPECT_TRUE(config.alphabets.count(language)) << language;
}

// Every list of every language, loaded the way the game loads it: no duplicate, too-long or
// filter-word warnings, enough entries, enough short ones, in the language's own letters.
TEST(ContentShipped, EveryWordListLoadsCleanlyInEveryLanguage) {
    engine::testing::TestEngine t;
    Zalvo::LocalizationController::Init();
    const ContentConfig config = ContentConfig::Load(t->GetResources(), t.Log());
    // The category controller must be added first: word lists cannot be built before the
    // categories are published.
    auto* categories = t->AddComponent<CategoryController>("CategoryController", config.categories);
    auto* controller = t->AddComponent<WordSearchController>("WordSearchController", config);

    for (const char* language : kLanguages) {
        Zalvo::LocalizationController::Language(language);
        // Drops what earlier languages and the start-up logged, so a warning found below belongs
        // to this language.
        t.Log().ClearCaptured();
        // Counts the words anew for this language. The total is compared with the built list
        // further down, and a count left from the previous language would not match it.
        categories->UpdateCategoryWordCount();
        controller->AwakeOffline();
        for (const auto& line : t.Log().Captured())
            EXPECT_NE(line.level, engine::LogLevel::Warning) << language << ": " << line.text;

        const std::u16string alphabet = config.AlphabetFor(language);
        // English lists must have at least 80 entries, the other languages 60.
        const size_t minimum = std::string(language) == "en" ? 80 : 60;
        for (const auto& category : *CategoryController::CategoryInfos()) {
            const std::string key = category->categoryKey();
            const std::string where = std::string(language) + "/" + key;
            ASSERT_TRUE(category->wordsFile) << where;
            // The path tells which file was really taken: a German list that fell back to English
            // would read en/Animals instead of de/Animals.
            EXPECT_EQ(category->wordsFile->path, where);
            // Find gives null for an unknown key. The assertion has to stop the test there,
            // because the loop below dereferences the pointer.
            const auto* words = controller->allCategoryWords.Find(key);
            ASSERT_NE(words, nullptr) << where;
            size_t entries = 0;
            size_t shortOnes = 0;
            for (const auto& line : *words) {
                const std::u16string word = WordLists::CleanLine(line);
                // The empty line after the last line break is no entry, so it counts neither
                // towards the minimum nor as a word that is too short.
                if (word.empty()) continue;
                ++entries;
                const std::string text = engine::text::Utf16ToUtf8(word);
                // A raw line that differs from its cleaned form has something to strip, such as
                // the "\r" in "cat\r".
                EXPECT_EQ(word, line) << where << ": '" << text << "' has blanks or a CR";
                const int length = WordLists::WordLength(word);
                EXPECT_GE(length, 3) << where << ": " << text;
                EXPECT_LE(length, 12) << where << ": " << text;
                // Six letters is the limit of the smallest board in the difficulty table and
                // twelve that of the largest. A list with few short entries would leave little to
                // choose from on the small one.
                if (length <= 6) ++shortOnes;
                EXPECT_EQ(engine::text::ToLower(word), word) << where << ": " << text;
                // One blank inside an entry is allowed, as in "sea lion", but not two in a row.
                EXPECT_EQ(word.find(u"  "), std::u16string::npos) << where << ": " << text;
                for (const char16_t c : word) {
                    // The filler letters come from this alphabet, so a letter outside it would
                    // stand out on the board and give the hidden word away.
                    EXPECT_TRUE(c == u' ' || alphabet.find(c) != std::u16string::npos)
                        << where << ": '" << text << "' has a letter the filler never uses";
                }
            }
            EXPECT_GE(entries, minimum) << where;
            EXPECT_GE(shortOnes, 15u) << where;
            // The count ignores only the final empty line of the file.
            EXPECT_EQ(category->totalWordCount, static_cast<int>(words->size())) << where;
        }
    }
}

TEST(ContentShipped, EveryTextKeyHasATextInEveryLanguage) {
    engine::testing::TestEngine t;
    Zalvo::LocalizationController::Init();
    const ContentConfig config = ContentConfig::Load(t->GetResources(), t.Log());
    // These keys are listed by hand because a key removed from the table would no longer turn up
    // among the table's own keys added below.
    std::vector<std::string> keys = {"Category.Category",
                                     "Category.Level",
                                     "GSel.Category",
                                     "GSel.Available",
                                     "GSel.Next",
                                     "Game.All",
                                     "Game.hintsprop",
                                     "Rewards.HintsProp",
                                     "Rewards.Hints",
                                     "Rewards.Score",
                                     "Rewards.Title",
                                     "Main.Play",
                                     "Theme.Selected",
                                     "Theme.Owned",
                                     "Board.Score",
                                     "Notifications.OfferTitle",
                                     "Notifications.OfferBody",
                                     "Notifications.DailyTitle",
                                     "Notifications.DailyBody",
                                     "Notifications.EventTitle",
                                     "Notifications.EventBody",
                                     "Timers.Day",
                                     "Timers.Days",
                                     "Timers.Year",
                                     "Timers.Years"};
    // A category's label is found by its key, for example Category.Animals.
    for (const auto& category : config.categories)
        keys.push_back("Category." + category.categoryKey());
    int consent = 0;
    for (const auto& key : t->Localization().Keys())
        if (key.starts_with("Consent.")) ++consent;
    // The loop over the table can only check keys that exist, so a lower bound is needed to notice
    // that consent texts have disappeared.
    EXPECT_GE(consent, 13);
    // Keys listed by hand come up a second time here, which only repeats their check.
    for (const auto& key : t->Localization().Keys()) keys.push_back(key);

    for (const auto& key : keys)
        for (const char* language : kLanguages)
            EXPECT_TRUE(t->Localization().HasText(key, language)) << key << " in " << language;
}

// Every count the game shows has a row for each plural category a language uses, filled in that
// language, and reads as the language says it.
TEST(ContentShipped, CountsReadInThePluralOfEachLanguage) {
    engine::testing::TestEngine t;
    Zalvo::LocalizationController::Init();
    const char* counted[] = {"Count.Hints", "Count.AdsLeft", "Count.Keys", "Count.Coins",
                             "Count.Levels"};
    // The numbers reach different plural forms: 21 reads like 1 in Russian but like 2 in English,
    // and 0 is singular in French but plural in English.
    const long long counts[] = {1, 2, 5, 21, 0};
    for (const char* language : kLanguages) {
        t->Localization().SetLanguage(language);
        for (const char* key : counted) {
            for (const long long n : counts) {
                // The row depends on the language as well as on the number, so it is worked out
                // again for each pair before the table is asked for it.
                const std::string row = engine::text::PluralKey(key, language, n);
                EXPECT_TRUE(t->Localization().HasText(row, language)) << row << " in " << language;
                const std::string text = t->Canvas().LocalizeCount(key, n);
                // LocalizeCount picks the wording but leaves the {0} in place, so the number still
                // has to be put in by whoever shows the text.
                EXPECT_NE(text.find("{0}"), std::string::npos) << row << " in " << language;
            }
        }
    }
    // Worded as a player reads them.
    const struct {
        const char* language;
        long long count;
        const char* text;
    } read[] = {
        {"en", 1, "+{0} Hint"},       {"en", 21, "+{0} Hints"},    {"en", 0, "+{0} Hints"},
        {"ru", 1, "+{0} подсказка"},  {"ru", 2, "+{0} подсказки"}, {"ru", 5, "+{0} подсказок"},
        {"ru", 21, "+{0} подсказка"}, {"ru", 0, "+{0} подсказок"}, {"fr", 0, "+{0} indice"},
        {"fr", 2, "+{0} indices"},    {"de", 1, "+{0} Tipp"},      {"bg", 5, "+{0} подсказки"},
    };
    for (const auto& r : read) {
        // LocalizeCount words the text in the table's current language, so the language is set
        // before each row is read.
        t->Localization().SetLanguage(r.language);
        EXPECT_EQ(t->Canvas().LocalizeCount("Count.Hints", r.count), r.text)
            << r.language << " " << r.count;
    }
}

}  // namespace
}  // namespace WordSearch

/*
 * Checks how CategoryController unlocks, orders, stores and sells categories by adding it to a
 * test engine and comparing its static interface and the stored preferences. Names and preferences
 * have to be in place before the controller is added, because adding it restores progress, unlocks
 * the first-run categories when no list is stored, and sorts the shared order. Tests then change
 * progress directly in the category records and call the controller to sort or save it. Ids count
 * up from the first configured category, whereas the stored progress arrays begin with the highest
 * id.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "ContentTestSupport.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/storage/Prefs.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/UserController.h"

namespace WordSearch {
namespace {

using testing::MakeCategory;
using testing::SharedOrder;

// The member t is built before the constructor body runs, so an engine already exists when
// localization and the user controller are initialised. The category controller is left to each
// test, which can first seed names and preferences.
class CategoryControllerTest : public ::testing::Test {
  protected:
    CategoryControllerTest() {
        Zalvo::LocalizationController::Init();
        Zalvo::LocalizationController::Language("en");
        Zalvo::UserController::Init();
    }

    // The categories under test with names of our own in the translation table.
    void UseNames(const std::vector<std::pair<std::string, std::string>>& names) {
        // Builds a tab-separated table with one language column: {"Body", "Body"} becomes a row
        // with the key Category.Body and the name Body. Nothing is escaped, so a name may contain
        // neither a tab nor a line break.
        std::string tsv = "Key\ten\n";
        for (const auto& [key, name] : names) tsv += "Category." + key + "\t" + name + "\n";
        ASSERT_TRUE(t->Localization().Load(tsv));
    }

    // Restoring and sorting are finished when this returns, so results can be checked without
    // stepping the engine.
    CategoryController* Start(std::vector<CategoryInfo> categories) {
        return t->AddComponent<CategoryController>("CategoryController", std::move(categories));
    }

    static std::vector<CategoryInfo> Named(const std::vector<std::string>& names) {
        std::vector<CategoryInfo> categories;
        for (const auto& n : names) categories.push_back(MakeCategory(n, "cat\ndog"));
        return categories;
    }

    engine::testing::TestEngine t;
};

TEST_F(CategoryControllerTest, FirstRunUnlocksAnimalsAndSportsAndSelectsTheFirstInOrder) {
    UseNames({{"Animals", "Animals"}, {"Body", "Body"}, {"Sports", "Sports"}});
    std::vector<std::string> raised;
    // Subscribed before Start, because the first-run unlocks raise the event while the controller
    // is being added.
    CategoryController::CategoryUnlocked().Add(this, 0,
                                               [&](std::string key) { raised.push_back(key); });
    Start(Named({"Body", "Sports", "Animals"}));

    EXPECT_EQ(raised, (std::vector<std::string>{"Animals", "Sports"}));
    EXPECT_EQ(t->GetPrefs().GetStringArray("UnlockedCategories"),
              (std::vector<std::string>{"Animals", "Sports"}));
    EXPECT_EQ(SharedOrder(), (std::vector<std::string>{"Animals", "Sports", "Body"}));
    EXPECT_EQ(CategoryController::SelectedCategory(), 2);  // Animals, configured third
    // IDs are the configured positions.
    EXPECT_EQ(CategoryController::GetCategory(0)->categoryKey(), "Body");
    EXPECT_EQ(CategoryController::GetCategoryInfo(1)->categoryKey(), "Sports");
    EXPECT_EQ(CategoryController::GetCategory(3), nullptr);
    EXPECT_EQ(CategoryController::GetCategoryInfo("Sports")->categoryID, 1);
    // Key lookup is case-sensitive, and a miss gives null.
    EXPECT_EQ(CategoryController::GetCategoryInfo("sports"), nullptr);
}

TEST_F(CategoryControllerTest, ProgressIsStoredByIdFromHighestToLowestAndRestored) {
    Start(Named({"Animals", "Sports", "Food"}));
    // The records are shared with the controller, so these writes change its state directly. They
    // reach the preferences with the next save, here the one made by UnlockCategory.
    CategoryController::GetCategory(0)->gamesCompleted = 4;
    CategoryController::GetCategory(1)->gamesCompleted = 1;
    CategoryController::GetCategory(2)->wordsFound = 37;
    CategoryController::UnlockCategory("Food");
    // With three categories, slot i holds id 2 - i: Animals, id 0, has its 4 in the last slot, and
    // Food, id 2, has its 37 words in the first.
    EXPECT_EQ(t->GetPrefs().GetIntArray("gamesCompleted"), (std::vector<int32_t>{0, 1, 4}));
    EXPECT_EQ(t->GetPrefs().GetIntArray("wordsFound"), (std::vector<int32_t>{37, 0, 0}));

    t.Restart();
    Zalvo::LocalizationController::Init();
    Start(Named({"Animals", "Sports", "Food"}));
    EXPECT_EQ(CategoryController::GetCategory(0)->gamesCompleted, 4);
    EXPECT_EQ(CategoryController::GetCategory(1)->gamesCompleted, 1);
    EXPECT_EQ(CategoryController::GetCategory(2)->wordsFound, 37);
    EXPECT_EQ(*CategoryController::unlockedCategories(),
              (std::vector<std::string>{"Animals", "Sports", "Food"}));
}

TEST_F(CategoryControllerTest, ShortOrMissingArraysLeaveTheRestAtZero) {
    t->GetPrefs().SetStringArray("UnlockedCategories", {"Animals"});
    t->GetPrefs().SetIntArray("gamesCompleted", {5, 6});  // ids 2 and 1
    t->GetPrefs().SetIntArray("wordsFound", {50});        // id 2 only
    Start(Named({"Animals", "Sports", "Food"}));
    EXPECT_EQ(CategoryController::GetCategory(2)->gamesCompleted, 5);
    EXPECT_EQ(CategoryController::GetCategory(2)->wordsFound, 50);
    // Position 1 is outside the words array: neither value is taken.
    EXPECT_EQ(CategoryController::GetCategory(1)->gamesCompleted, 0);
    EXPECT_EQ(CategoryController::GetCategory(0)->gamesCompleted, 0);
    // A stored list is not topped up with the first-run categories.
    EXPECT_FALSE(CategoryController::IsCategoryUnlocked("Sports"));
}

TEST_F(CategoryControllerTest, OrderRules) {
    // Names equal their keys, which makes the alphabetical rule easy to tell from the others: Aaa
    // has the first name but still follows Ccc, which is unlocked at the same 60 %.
    UseNames({{"Aaa", "Aaa"},
              {"Bbb", "Bbb"},
              {"Ccc", "Ccc"},
              {"Ddd", "Ddd"},
              {"Eee", "Eee"},
              {"Fff", "Fff"}});
    t->GetPrefs().SetStringArray("UnlockedCategories", {"Bbb", "Ccc", "Ddd", "Eee"});
    Start(Named({"Aaa", "Bbb", "Ccc", "Ddd", "Eee", "Fff"}));
    // Levels out of 15: Bbb 40 %, Ccc 60 %, Ddd 100 %, Eee 0 %; Aaa locked at 60 %, Fff locked.
    CategoryController::GetCategoryInfo("Bbb")->gamesCompleted = 6;
    CategoryController::GetCategoryInfo("Ccc")->gamesCompleted = 9;
    CategoryController::GetCategoryInfo("Ddd")->gamesCompleted = 15;
    CategoryController::GetCategoryInfo("Aaa")->gamesCompleted = 9;
    // Writing gamesCompleted does not sort, so the order is rebuilt here. Aaa, locked at 60 %,
    // comes before Bbb, unlocked at 40 %: the percentage is weighed before the lock.
    CategoryController::OrderCategories();
    // Higher percentage first, unlocked before locked at the same percentage, complete last.
    EXPECT_EQ(SharedOrder(), (std::vector<std::string>{"Ccc", "Aaa", "Bbb", "Eee", "Fff", "Ddd"}));
    // A complete category stays behind an incomplete one even at a higher percentage.
    CategoryController::GetCategoryInfo("Ddd")->gamesCompleted = 30;
    CategoryController::OrderCategories();
    EXPECT_EQ(SharedOrder().back(), "Ddd");
}

TEST_F(CategoryControllerTest, NamesCompareByTheirFirstThreeLowerCaseLetters) {
    // Both categories are unlocked and without progress, so the names alone decide, by code point
    // and not by the rules of a language. Each pair is also configured the other way round, so a
    // sort that merely kept the configured order would fail.
    const struct {
        const char* first;
        const char* second;
    } cases[] = {
        {"Spices", "Sports"},  // third letter: i before o
        {"apple", "Banana"},   // lower-cased first: a before b
        {"Жук", "ЁЖИК"},       // ж (U+0436) before ё (U+0451) once lower-cased
        {"ñandú", "Ñu"},       // ñ equals Ñ once lower-cased: a before u
        {"Zebra", "Ñandú"},    // z (U+007A) before ñ (U+00F1)
    };
    for (const auto& c : cases) {
        for (const bool reversed : {false, true}) {
            // A new engine for each run keeps the translations, unlocks and order of the previous
            // pair out of this one.
            engine::testing::TestEngine local;
            Zalvo::LocalizationController::Init();
            std::string tsv = "Key\ten\nCategory.One\t" + std::string(c.first) +
                              "\nCategory.Two\t" + c.second + "\n";
            ASSERT_TRUE(local->Localization().Load(tsv));
            local->GetPrefs().SetStringArray("UnlockedCategories", {"One", "Two"});
            std::vector<CategoryInfo> categories = Named({"One", "Two"});
            if (reversed) std::swap(categories[0], categories[1]);
            local->AddComponent<CategoryController>("CategoryController", std::move(categories));
            EXPECT_EQ(SharedOrder(), (std::vector<std::string>{"One", "Two"}))
                << c.first << " / " << c.second << (reversed ? " (reversed)" : "");
        }
    }
}

// When the first three units are equal the result is -1 whichever way round the arguments are, as
// the two pairs of "sports" and "spo" show. The function works on its arguments alone, so no
// fixture is needed.
TEST(CategoryControllerSortAlph, DecidesOnTheFirstThreeUnitsAndNeverTies) {
    const struct {
        std::u16string a, b;
        int expected;
    } cases[] = {
        {u"spi", u"spo", -1}, {u"spo", u"spi", 1},     {u"apple", u"banana", -1}, {u"b", u"a", 1},
        {u"sab", u"sba", -1}, {u"sports", u"spo", -1}, {u"spo", u"sports", -1},   {u"ёж", u"жу", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CategoryController::SortAlph(c.a, c.b), c.expected)
            << engine::text::Utf16ToUtf8(c.a) << " / " << engine::text::Utf16ToUtf8(c.b);
}

TEST_F(CategoryControllerTest, AllUnlockedPlaysEverythingButListsOnlyWhatWasUnlocked) {
    Start(Named({"Animals", "Sports", "Food"}));
    EXPECT_FALSE(CategoryController::IsCategoryUnlocked("Food"));
    // The item changes the answer of IsCategoryUnlocked without adding to the unlocked list, which
    // still holds Animals and Sports from the first run.
    Zalvo::UserController::SetItemAmount(1, 0, "ALLUNLOCKED");
    EXPECT_TRUE(CategoryController::IsCategoryUnlocked("Food"));
    // A key that belongs to no category passes too, so a true result does not prove that the
    // category exists.
    EXPECT_TRUE(CategoryController::IsCategoryUnlocked("AnyKeyAtAll"));
    EXPECT_EQ(CategoryController::GetUnlockedCategories().size(), 2u);
    EXPECT_EQ(CategoryController::UnlockedCategoriesCount(), 2);
}

TEST_F(CategoryControllerTest, UnlockedCategoriesFollowTheSharedOrderAndCountWords) {
    // Keys without shipped lists, so the counts are those of the lists given here.
    t->GetPrefs().SetStringArray("UnlockedCategories", {"Golf", "Birds"});
    Start({MakeCategory("Birds", "owl\nemu\njay"), MakeCategory("Golf", "tee"),
           MakeCategory("Rice", "rice\nbeans")});
    CategoryController::UnlockCategory("Golf");  // listed twice: counted twice
    const auto unlocked = CategoryController::GetUnlockedCategories();
    ASSERT_EQ(unlocked.size(), 3u);
    std::vector<std::string> keys;
    for (const auto& c : unlocked) keys.push_back(c->categoryKey());
    // The expectation follows SharedOrder instead of fixing whether Birds or Golf comes first,
    // because this test loads no names of its own. A key listed twice yields neighbouring copies,
    // hence the insert of two.
    std::vector<std::string> expected;
    for (const auto& key : SharedOrder()) {
        if (key == "Birds") expected.push_back(key);
        if (key == "Golf") expected.insert(expected.end(), 2, key);
    }
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(CategoryController::UnlockedCategoriesCount(), 3);
    EXPECT_EQ(CategoryController::TotalUnlockedWords(), 3 + 1 + 1);  // Birds, Golf twice
    // The picks are random, so this is a sample: if Rice could be drawn with the same chance as
    // the other two, twenty draws would miss it with a probability of (2/3)^20, about 0.0003.
    for (int i = 0; i < 20; ++i) {
        const auto pick = CategoryController::GetRandomUnlockedCategory();
        ASSERT_TRUE(pick);
        EXPECT_NE(pick->categoryKey(), "Rice");
    }
}

TEST_F(CategoryControllerTest, BuyingSpendsOneKeyOnlyWhenThereIsOne) {
    Start(Named({"Animals", "Sports", "Food", "Jobs"}));
    int raised = 0;
    // Added after Start, so the two first-run unlocks are not counted and raised stays at 0 until
    // a purchase succeeds.
    CategoryController::CategoryUnlocked().Add(this, 0, [&](std::string) { ++raised; });
    const int food = CategoryController::GetCategoryInfo("Food")->categoryID;

    EXPECT_FALSE(CategoryController::HasKeys());
    EXPECT_FALSE(CategoryController::BuyCategory(food));
    EXPECT_FALSE(CategoryController::IsCategoryUnlocked("Food"));
    EXPECT_EQ(raised, 0);

    Zalvo::UserController::AddItemAmount(1, 0, "i_keys");
    EXPECT_TRUE(CategoryController::HasKeys());
    EXPECT_FALSE(CategoryController::BuyCategory(99));  // no such category: the key stays
    EXPECT_EQ(Zalvo::UserController::GetItemAmount(0, "i_keys"), 1);

    CategoryController::SelectedCategory() = food;
    EXPECT_TRUE(CategoryController::BuySelectedCategory());
    EXPECT_EQ(Zalvo::UserController::GetItemAmount(0, "i_keys"), 0);
    EXPECT_TRUE(CategoryController::IsCategoryUnlocked("Food"));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(t->GetPrefs().GetStringArray("UnlockedCategories").back(), "Food");
    // The new category moves before the locked one.
    const auto order = SharedOrder();
    // Food and Jobs both have no progress, so being unlocked puts Food ahead. Both iterators come
    // from the one copy in order, as comparing them requires.
    EXPECT_LT(std::find(order.begin(), order.end(), "Food"),
              std::find(order.begin(), order.end(), "Jobs"));
}

TEST_F(CategoryControllerTest, SelectedRandomCategoryIsANewRandomRecord) {
    Start(Named({"Animals", "Sports"}));
    // The id -1 selects a random category and is not an error value here.
    CategoryController::SelectedCategory() = -1;
    const auto random = CategoryController::GetSelectedCategory();
    ASSERT_TRUE(random);
    EXPECT_EQ(random->categoryID, -1);
    EXPECT_EQ(random->categoryName, "Random");
    EXPECT_FALSE(random->wordsFile);
    EXPECT_EQ(random->colorIcon, engine::ui::Color::White());
    // Each call builds another record, so a caller that needs the same one twice has to keep the
    // pointer. A configured id gives the shared record instead, as the last check shows.
    EXPECT_NE(random, CategoryController::GetSelectedCategory());
    CategoryController::SelectedCategory() = 1;
    EXPECT_EQ(CategoryController::GetSelectedCategory(), CategoryController::GetCategory(1));
}

TEST_F(CategoryControllerTest, CompletedGamesCountLevels) {
    Start(Named({"Animals", "Sports"}));
    CategoryController::CompletedProgressionGame(1);
    CategoryController::CompletedProgressionGame(1);
    CategoryController::CompletedProgressionGame(-1);  // the random category advances nothing
    EXPECT_EQ(CategoryController::GetCategory(1)->gamesCompleted, 2);
    EXPECT_EQ(CategoryController::GetCategory(0)->gamesCompleted, 0);
}

TEST_F(CategoryControllerTest, SavesOnPauseAndQuitButNotOnResumeNorWhenSavingIsOff) {
    Start(Named({"Animals", "Sports"}));
    auto& prefs = t->GetPrefs();
    CategoryController::GetCategory(0)->gamesCompleted = 3;
    // Pausing writes the arrays at once. With two categories id 0 is in slot 1, hence {0, 3}.
    t->SetApplicationPaused(true);
    EXPECT_EQ(prefs.GetIntArray("gamesCompleted"), (std::vector<int32_t>{0, 3}));

    CategoryController::GetCategory(0)->gamesCompleted = 4;
    t->SetApplicationPaused(false);
    EXPECT_EQ(prefs.GetIntArray("gamesCompleted"), (std::vector<int32_t>{0, 3}));

    Zalvo::UserController::CanSave(false);
    t->SetApplicationPaused(true);
    // Food is not configured in this test: unlocking works on the key alone. With saving off,
    // neither the pause nor this unlock changes the preferences.
    CategoryController::UnlockCategory("Food");
    EXPECT_EQ(prefs.GetIntArray("gamesCompleted"), (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(prefs.GetStringArray("UnlockedCategories").size(), 2u);
    EXPECT_TRUE(CategoryController::IsCategoryUnlocked("Food"));  // in memory only

    Zalvo::UserController::CanSave(true);
    // The 4 set earlier is still in memory, and quitting stores it once saving is allowed again.
    t->Quit();
    EXPECT_EQ(prefs.GetIntArray("gamesCompleted"), (std::vector<int32_t>{0, 4}));
}

TEST_F(CategoryControllerTest, LanguageChangeRecountsAndReorders) {
    Start({MakeCategory("Animals"), MakeCategory("Sports")});
    // Copied as a number before the switch, because the record may be updated in place.
    const int english = CategoryController::GetCategoryInfo("Animals")->totalWordCount;
    Zalvo::LocalizationController::Language("ru");
    CategoryController::Instance()->UpdateLanguageCategories();
    const auto animals = CategoryController::GetCategoryInfo("Animals");
    EXPECT_EQ(animals->wordsFile->path, "ru/Animals");
    // Depends on the word lists themselves: the Russian one must differ in size from the English
    // one and hold more than 60 words.
    EXPECT_NE(animals->totalWordCount, english);
    EXPECT_GT(animals->totalWordCount, 60);
}

// Stored progress is the player's: no start may write over it before it has been read, whatever
// else is wrong with the stored unlocks.
TEST_F(CategoryControllerTest, AMissingOrUnreadableUnlockListKeepsTheStoredProgress) {
    struct Case {
        const char* name;
        void (*storeUnlocks)(engine::Prefs&);
    };
    const Case cases[] = {
        {"no unlock list", [](engine::Prefs&) {}},
        {"an unlock list of another type",
         [](engine::Prefs& prefs) { prefs.SetString("UnlockedCategories", "Animals,Sports"); }},
    };
    for (const auto& c : cases) {
        engine::testing::TestEngine local;
        Zalvo::LocalizationController::Init();
        Zalvo::UserController::Init();
        auto& prefs = local->GetPrefs();
        c.storeUnlocks(prefs);
        prefs.SetIntArray("gamesCompleted", {7, 5, 3});  // ids 2, 1, 0
        prefs.SetIntArray("wordsFound", {70, 50, 30});
        // Adding the controller unlocks the first-run categories, and an unlock also writes the
        // progress arrays. If that happened before the arrays were read, {7, 5, 3} would be
        // overwritten with zeros.
        local->AddComponent<CategoryController>("CategoryController",
                                                Named({"Animals", "Sports", "Food"}));

        EXPECT_EQ(CategoryController::GetCategory(0)->gamesCompleted, 3) << c.name;
        EXPECT_EQ(CategoryController::GetCategory(1)->gamesCompleted, 5) << c.name;
        EXPECT_EQ(CategoryController::GetCategory(2)->wordsFound, 70) << c.name;
        EXPECT_EQ(prefs.GetIntArray("gamesCompleted"), (std::vector<int32_t>{7, 5, 3})) << c.name;
        EXPECT_EQ(prefs.GetIntArray("wordsFound"), (std::vector<int32_t>{70, 50, 30})) << c.name;
        // The first-run categories are playable again, and stored as a proper list.
        EXPECT_TRUE(CategoryController::IsCategoryUnlocked("Animals")) << c.name;
        EXPECT_TRUE(CategoryController::IsCategoryUnlocked("Sports")) << c.name;
        EXPECT_FALSE(CategoryController::IsCategoryUnlocked("Food")) << c.name;
        EXPECT_EQ(prefs.GetStringArray("UnlockedCategories"),
                  (std::vector<std::string>{"Animals", "Sports"}))
            << c.name;
    }
}

// Level counts far beyond any player reach the controller from an edited preference store.
TEST_F(CategoryControllerTest, HugeLevelCountsAreCompleteAndKeepCounting) {
    t->GetPrefs().SetStringArray("UnlockedCategories", {"Animals", "Sports", "Food"});
    // 400,000,000 levels times 100 is 4 * 10^10, beyond 32 bits, so a percentage worked out in
    // int32_t would overflow.
    t->GetPrefs().SetIntArray("gamesCompleted", {INT32_MAX, 400'000'000, 2});  // ids 2, 1, 0
    // These zeros are needed: a slot missing here would keep the level count in the same slot from
    // being restored.
    t->GetPrefs().SetIntArray("wordsFound", {0, 0, 0});
    Start(Named({"Animals", "Sports", "Food"}));
    const auto animals = CategoryController::GetCategoryInfo("Animals");
    const auto sports = CategoryController::GetCategoryInfo("Sports");
    const auto food = CategoryController::GetCategoryInfo("Food");
    // Food, with INT32_MAX levels, must not fall below Sports with 400,000,000, as it could if the
    // percentage wrapped round.
    for (const auto& category : {sports, food}) {
        EXPECT_GE(category->completePercent(), 100) << category->categoryKey();
        // More levels means at least as far along.
        EXPECT_GE(category->completePercent(), sports->completePercent());
    }
    EXPECT_LT(animals->completePercent(), 100);
    // Complete categories come after the incomplete one.
    EXPECT_EQ(SharedOrder().front(), "Animals");

    // The count is already the largest int32_t, so it has to stay there; adding one would overflow
    // and could make a finished category look unstarted.
    CategoryController::CompletedProgressionGame(food->categoryID);
    EXPECT_EQ(food->gamesCompleted, INT32_MAX);
    EXPECT_GE(food->completePercent(), 100);
}

}  // namespace
}  // namespace WordSearch

/*
 * Tests WordSearchController and CategoryController together: looking up word lists by language,
 * building and filtering them, preparing a game, and fitting the difficulty table to the screen.
 * The fixture sets the language, the analytics recorder and the configuration; a test then calls
 * Start and either steps frames or calls AwakeOffline, which prepares the lists at once. Words
 * travel from a category's wordsFile through LoadContent into allCategoryWords, and are rebuilt
 * only after the language has changed. Language, selections, scene parameters and remote settings
 * are reached through static accessors, so tests set them before the call that reads them.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "content/CanvasAspectRatio.h"
#include "content/ContentConfig.h"
#include "core/WordSearchController.h"
#include "engine/storage/Prefs.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/SceneParameters.h"

namespace WordSearch {
namespace {

using testing::MakeCategory;
using testing::U8;

// An engine with the shipped translation table, a category controller over the given categories
// and a puzzle controller over the shipped tables.
class WordSearchContentTest : public ::testing::Test {
  protected:
    // The body relies on t being up already: the recorder is installed on the current engine and
    // the tables are read from its resources. Setting English gives the tests a common starting
    // language.
    explicit WordSearchContentTest(engine::testing::TestEngineOptions options = {}) : t(options) {
        Zalvo::LocalizationController::Init();
        Zalvo::LocalizationController::Language("en");
        analytics = testing::RecordedAnalytics::Install();
        config = ContentConfig::Load(t->GetResources(), t.Log());
    }

    // Publishes the categories before the puzzle controller is added, since that one cannot build
    // words without them. Tests that need another order add the components themselves.
    void Start(std::vector<CategoryInfo> categories) {
        categoryController =
            t->AddComponent<CategoryController>("CategoryController", std::move(categories));
        controller = t->AddComponent<WordSearchController>("WordSearchController", config);
    }

    // Gives the same empty list for an unknown key as for a category without words, so a test that
    // must tell them apart asks Contains. The result refers to the controller's own list: copy it
    // to compare across a rebuild.
    const std::vector<std::u16string>& Words(const std::string& key) {
        static const std::vector<std::u16string> none;
        const auto* words = controller->allCategoryWords.Find(key);
        return words ? *words : none;
    }

    // Declared first and so destroyed last, after the recorder and the configuration that were set
    // up on it.
    engine::testing::TestEngine t;
    std::shared_ptr<testing::RecordedAnalytics> analytics;
    // The controller changes its own difficulty rows, not these, so tests can compare against the
    // configured values afterwards.
    ContentConfig config;
    // Both pointers are null until a test adds the components, which belong to the engine.
    CategoryController* categoryController = nullptr;
    WordSearchController* controller = nullptr;
};

TEST_F(WordSearchContentTest, StartUpLooksUpTheListsAfterFourFramesAndBuildsThemTwoFramesLater) {
    Start({MakeCategory("Animals"), MakeCategory("Sports")});
    // The language changes after Start but before the first frame, so the lookup must use the
    // language current at that moment.
    Zalvo::LocalizationController::Language("de");
    // Four frames pass without effect, the fifth looks the lists up, and two more build the words:
    // seven steps in all.
    t.Step(4);
    EXPECT_FALSE(controller->localizedCategories);
    t.Step();
    EXPECT_TRUE(controller->localizedCategories);
    EXPECT_EQ(controller->lastlangkey, "de");
    EXPECT_EQ(controller->categoryInfos, CategoryController::CategoryInfos());
    EXPECT_FALSE(controller->HasLocalizedCategories);
    t.Step(2);
    ASSERT_TRUE(controller->HasLocalizedCategories);
    EXPECT_FALSE(Words("Animals").empty());
    // The German list, not the English one.
    EXPECT_EQ(CategoryController::GetCategoryInfo("Animals")->wordsFile->path, "de/Animals");
}

TEST_F(WordSearchContentTest, UnlistedLanguagesLoadEnglishAndMissingListsKeepTheirFile) {
    Start({MakeCategory("Animals"), MakeCategory("Homemade", "alpha\nbeta")});
    // German stands between two unlisted languages, so "zh" shows that the lookup returns to
    // English and does not stay with the last list found.
    for (const char* language : {"ja", "de", "zh"}) {
        Zalvo::LocalizationController::Language(language);
        controller->AwakeOffline();
        const std::string expected = std::string(language) == "de" ? "de/Animals" : "en/Animals";
        EXPECT_EQ(CategoryController::GetCategoryInfo("Animals")->wordsFile->path, expected)
            << language;
        // No resource has this key: the list given at start stays, in every language.
        EXPECT_EQ(U8(Words("Homemade")), (std::vector<std::string>{"alpha", "beta"})) << language;
    }
}

TEST_F(WordSearchContentTest, FillerLettersFollowTheWordListLanguage) {
    Start({MakeCategory("Animals")});
    // The first code is the language set, the second the one whose letters are expected. Japanese
    // gets the English letters because it also plays with the English lists.
    const std::pair<const char*, const char*> cases[] = {
        {"ru", "ru"}, {"es", "es"}, {"ja", "en"}, {"bg", "bg"}, {"en", "en"}};
    for (const auto& [language, alphabet] : cases) {
        Zalvo::LocalizationController::Language(language);
        controller->AwakeOffline();
        EXPECT_EQ(controller->randomCharacters, config.AlphabetFor(alphabet)) << language;
    }
    EXPECT_EQ(config.AlphabetFor("en"), u"abcdefghijklmnopqrstuvwxyz");
    // The ñ shows that Spanish has an alphabet of its own; otherwise the comparison above would
    // also pass with the English fallback on both sides.
    EXPECT_NE(config.AlphabetFor("es").find(u'ñ'), std::u16string::npos);
}

TEST_F(WordSearchContentTest, ChangingTheLanguageRebuildsTheWordsAtTheNextGameOnly) {
    Start({MakeCategory("Animals")});
    controller->AwakeOffline();
    // This is a copy, because the list behind Words changes when the language does.
    const auto english = Words("Animals");
    ASSERT_FALSE(english.empty());

    // Same language: the lists built earlier are reused, even when the file changed meanwhile.
    CategoryController::GetCategoryInfo("Animals")->wordsFile =
        std::make_shared<const TextResource>(TextResource{"edited", "changed"});
    controller->AwakeOffline();
    EXPECT_EQ(Words("Animals"), english);

    Zalvo::LocalizationController::Language("it");
    EXPECT_EQ(Words("Animals"), english);  // nothing happens before the next game
    // The language now differs from the one last built, so the Italian file takes the place of the
    // edited one and the words are built again.
    controller->AwakeOffline();
    EXPECT_EQ(CategoryController::GetCategoryInfo("Animals")->wordsFile->path, "it/Animals");
    EXPECT_NE(Words("Animals"), english);
    EXPECT_FALSE(Words("Animals").empty());
}

TEST_F(WordSearchContentTest, LoadContentKeepsWindowsLineEndsAndUsesTheLongestRowAsLimit) {
    Start({MakeCategory("Homemade", "cat\r\nsea lion\r\nhippopotamuses\r\n")});
    controller->LocalizeCategories();
    for (auto& row : controller->difficultyInfos) row.maxWordLength = 6;
    // Only the middle row allows 9, so "sea lion" stays only if the limit is the longest of the
    // three rows. The 14 letters of "hippopotamuses" exceed that too.
    controller->difficultyInfos[1].maxWordLength = 9;
    controller->LoadContent();
    // Lines are split at "\n" alone, which leaves the "\r" on the words and one empty entry after
    // the last line break.
    EXPECT_EQ(U8(Words("Homemade")), (std::vector<std::string>{"cat\r", "sea lion\r", ""}));
    EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Warning,
                                 "longer than the longest possible word that can fit on any "
                                 "board. Category: Homemade, Word: hippopotamuses"));

    // Built once per language: a second call changes nothing.
    controller->difficultyInfos[1].maxWordLength = 6;
    controller->LoadContent();
    // A rebuild with the limit of 6 would have dropped "sea lion", so three entries mean that the
    // old list was kept.
    EXPECT_EQ(Words("Homemade").size(), 3u);
}

TEST_F(WordSearchContentTest, FilterWordsRemoveWordsThatContainThem) {
    Start({MakeCategory("Homemade", "Class\nglass\nbassoon\ncat")});
    // The filter ignores case and matches anywhere in a word, so "ASS" hits "Class", "glass" and
    // "bassoon". It has to be set before the first build, as the list is not built again for the
    // same language.
    controller->filterWords = {u"ASS"};
    controller->AwakeOffline();
    EXPECT_EQ(U8(Words("Homemade")), (std::vector<std::string>{"cat"}));
    // One message for each word removed.
    EXPECT_EQ(t.Log().Count("Filter Word: ASS"), 3);
}

TEST_F(WordSearchContentTest, EmptyFileIsOneEmptyLineAndAMissingFileNoLines) {
    CategoryInfo missing = MakeCategory("Nothing");
    // MakeCategory always attaches a text, even an empty one, so the missing file has to be set by
    // hand.
    missing.wordsFile = nullptr;
    Start({MakeCategory("Empty", ""), missing});
    // Splitting an empty text still gives one empty line, which is counted. Without a file there
    // is nothing to split.
    EXPECT_EQ(CategoryController::GetCategoryInfo("Empty")->totalWordCount, 1);
    EXPECT_EQ(CategoryController::GetCategoryInfo("Nothing")->totalWordCount, 0);
    controller->AwakeOffline();
    EXPECT_EQ(U8(Words("Empty")), (std::vector<std::string>{""}));
    // The key must exist even without words. Words alone could not show this, since it also
    // returns an empty list for an unknown key.
    EXPECT_TRUE(controller->allCategoryWords.Contains("Nothing"));
    EXPECT_TRUE(Words("Nothing").empty());
    EXPECT_TRUE(t.Log().Contains("A category has no word list. Category: Nothing"));
}

TEST_F(WordSearchContentTest, WordCountKeepsThirteenLettersAndDropsFourteenWhateverTheTable) {
    // Lines of 13 letters, 14 letters, 14 letters with a blank between them, and "cat" twice. The
    // first line and one "cat" remain, which makes 2, and the count is taken during Start, before
    // any game.
    Start({MakeCategory("Homemade", "abcdefghijklm\nabcdefghijklmn\nab cdefghijklmn\ncat\ncat")});
    // Duplicates and the 14-letter words are not counted; the table's limits play no part.
    EXPECT_EQ(CategoryController::GetCategoryInfo("Homemade")->totalWordCount, 2);
    EXPECT_EQ(t.Log().Count("is duplicated. Category: Homemade, Word: cat"), 1);
    // The entry with the blank is logged as it is written, so this text matches only the unbroken
    // one.
    EXPECT_EQ(t.Log().Count("Category: Homemade, Word: abcdefghijklmn"), 1);
}

TEST_F(WordSearchContentTest, AwakeOfflinePreparesTheGame) {
    Start({MakeCategory("Animals"), MakeCategory("Sports")});
    // Stands for a word left over from an earlier game, which preparing the next one must clear.
    controller->FoundWords.Add(u"cat");
    CategoryController::SelectedCategory() = 1;
    CategoryController::SelectedDifficulty() = 2;
    Zalvo::SceneParameters::Parameters()["event"] = std::string("yes");
    Zalvo::SceneParameters::Parameters()["id"] = 42;
    controller->AwakeOffline();
    EXPECT_TRUE(controller->FoundWords.empty());
    EXPECT_TRUE(controller->bEvent);
    EXPECT_EQ(controller->MapID, 42);
    EXPECT_EQ(controller->Category, 1);
    EXPECT_EQ(controller->Difficulty, 2);
    EXPECT_EQ(controller->SelectedMode, &controller->modeInfos.front());
    // The chosen index 2 is copied to Difficulty, but SelectedDifficulty is a separate pointer
    // that was still null and so gets the first row.
    EXPECT_EQ(controller->SelectedDifficulty, &controller->difficultyInfos.front());
    EXPECT_TRUE(controller->HasLocalizedCategories);

    // A selection made by the game stays.
    controller->SelectedDifficulty = &controller->difficultyInfos[2];
    Zalvo::SceneParameters::SetParameters(nullptr);
    controller->AwakeOffline();
    EXPECT_EQ(controller->SelectedDifficulty, &controller->difficultyInfos[2]);
    // Without scene parameters the map number of the previous call is kept, not reset.
    EXPECT_EQ(controller->MapID, 42);
}

TEST_F(WordSearchContentTest, AwakeOfflineReportsMissingTables) {
    Start({MakeCategory("Animals")});
    // Emptied before the call, so that there is no first row to select and the pointers must stay
    // null.
    controller->modeInfos.clear();
    controller->difficultyInfos.clear();
    controller->AwakeOffline();
    EXPECT_EQ(controller->SelectedMode, nullptr);
    EXPECT_EQ(controller->SelectedDifficulty, nullptr);
    EXPECT_TRUE(
        t.Log().Contains(engine::LogLevel::Error,
                         "[WordSearchController] There are no Mode Infos set in the inspector."));
    EXPECT_TRUE(t.Log().Contains(
        engine::LogLevel::Error,
        "[WordSearchController] There are no Difficulty Infos set in the inspector."));
    // Without a table there is no length limit above 0: every word is too long.
    EXPECT_TRUE(Words("Animals").empty());
}

TEST_F(WordSearchContentTest, WordListsWaitForTheCategoriesToBePublished) {
    controller = t->AddComponent<WordSearchController>("WordSearchController", config);
    controller->LoadContent();
    // The failed attempt must not mark the lists as built, or the later AwakeOffline would skip
    // them.
    EXPECT_FALSE(controller->HasLocalizedCategories);
    EXPECT_TRUE(t.Log().Contains("cannot be loaded before the categories are published"));
    categoryController = t->AddComponent<CategoryController>(
        "CategoryController", std::vector<CategoryInfo>{MakeCategory("Homemade", "cat")});
    controller->AwakeOffline();
    EXPECT_EQ(U8(Words("Homemade")), (std::vector<std::string>{"cat"}));
}

// A screen size with the aspect label and the board sizes expected for it. The array index is the
// row of the difficulty table, from 0 to 2.
struct ShapeCase {
    float width, height;
    const char* label;
    int rows[3], columns[3];
};

TEST_F(WordSearchContentTest, DifficultyTableFollowsTheScreenShape) {
    Start({MakeCategory("Animals")});
    const ShapeCase cases[] = {
        {1080, 2340, "19.5:9", {10, 12, 16}, {7, 8, 11}},
        {1080, 1920, "16:9", {6, 9, 12}, {6, 9, 12}},
        {1536, 2048, "4:3 or other", {6, 9, 12}, {6, 9, 12}},
    };
    // Height divided by width decides: 2340/1080 is about 2.17 and gives tall boards such as 10 by
    // 7, while 1920/1080 at 1.78 and 2048/1536 at 1.33 give the same square ones.
    for (const auto& c : cases) {
        t->SetScreenSize(c.width, c.height);
        // Without this, the label of an earlier shape could satisfy the check for the current one.
        t.Log().ClearCaptured();
        controller->UpdateDifficultyModes();
        EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Log, "Aspect Ratio:")) << c.label;
        EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Log, c.label)) << c.label;
        // Word count and length limits are the same for the three shapes; only rows and columns
        // differ.
        const int maxWords[3] = {30, 66, 120};
        const int maxLength[3] = {6, 9, 12};
        for (int i = 0; i < 3; ++i) {
            const auto& row = controller->difficultyInfos[static_cast<size_t>(i)];
            EXPECT_EQ(row.boardRowSize, c.rows[i]) << c.label << " row " << i;
            EXPECT_EQ(row.boardColumnSize, c.columns[i]) << c.label << " row " << i;
            EXPECT_EQ(row.maxWords, maxWords[i]) << c.label << " row " << i;
            EXPECT_EQ(row.maxWordLength, maxLength[i]) << c.label << " row " << i;
            // Names and timed values stay as configured.
            EXPECT_EQ(row.difficultyName,
                      config.difficulties[static_cast<size_t>(i)].difficultyName);
            EXPECT_EQ(row.timedModeStartTime,
                      config.difficulties[static_cast<size_t>(i)].timedModeStartTime);
        }
    }
}

TEST_F(WordSearchContentTest, RemoteRowsSetSquareBoardsAndEveryWordLengthLimit) {
    Start({MakeCategory("Animals")});
    // A reference to the shared settings, so the values written here are what
    // UpdateDifficultyModes reads.
    auto& remote = Lexmill::FirebaseRemoteSettings::Values();
    remote.Easy_Rows = 7;
    remote.Hard_Words = 5;
    controller->UpdateDifficultyModes();
    // On a square-class screen one remote number sets three fields: 7 gives a board of 7 by 7 and
    // words of up to 7 letters.
    EXPECT_EQ(controller->difficultyInfos[0].boardRowSize, 7);
    EXPECT_EQ(controller->difficultyInfos[0].boardColumnSize, 7);
    EXPECT_EQ(controller->difficultyInfos[0].maxWordLength, 7);
    EXPECT_EQ(controller->difficultyInfos[2].maxWords, 105);
    t->SetScreenSize(1080, 2400);
    controller->UpdateDifficultyModes();
    // At 2400/1080, about 2.22, the board size comes from the tall layout and Easy_Rows no longer
    // sets it, but the word length limit still follows Easy_Rows and stays at 7.
    EXPECT_EQ(controller->difficultyInfos[0].boardRowSize, 10);
    EXPECT_EQ(controller->difficultyInfos[0].maxWordLength, 7);
}

TEST(WordSearchContentAspect, RatiosAndTheirClasses) {
    using Aspect = CanvasAspectRatio::Aspect;
    const struct {
        // Height divided by width. The lower bound of a class belongs to it: 1.87 is still 19.5:9,
        // while 1.869 falls to 16:9. Only the tallest class is Rectangle, and whatever is below
        // the 3:2 range, even 0.5, ends in the last label.
        float ratio;
        const char* label;
        Aspect aspect;
    } cases[] = {
        {2.1666667f, "19.5:9", Aspect::Rectangle},
        {1.87f, "19.5:9", Aspect::Rectangle},
        {1.869f, "16:9", Aspect::Square},
        {1.74f, "16:9", Aspect::Square},
        {1.7f, "5:3", Aspect::Square},
        {1.6f, "16:10", Aspect::Square},
        {1.55f, "3:2", Aspect::Square},
        {1.5f, "3:2", Aspect::Square},
        {1.3333334f, "4:3 or other", Aspect::Square},
        {0.5f, "4:3 or other", Aspect::Square},
    };
    for (const auto& c : cases) {
        const char* label = nullptr;
        // Classify also fills in the label, so this line has to run before the label is compared.
        EXPECT_EQ(CanvasAspectRatio::Classify(c.ratio, &label), c.aspect) << c.ratio;
        EXPECT_STREQ(label, c.label) << c.ratio;
    }
}

TEST(WordSearchContentAspect, ScreenRatioIsLoggedBeforeItsClass) {
    engine::testing::TestEngine t({.screenWidth = 1080, .screenHeight = 2340});
    EXPECT_EQ(CanvasAspectRatio::AspectCanvas(), CanvasAspectRatio::Aspect::Rectangle);
    // One call logs two lines, the ratio and then the class. The assertion stops the test before
    // the indexing below if there are fewer.
    ASSERT_EQ(t.Log().Captured().size(), 2u);
    EXPECT_EQ(t.Log().Captured()[0].text, "Aspect Ratio:2.1666667");
    EXPECT_EQ(t.Log().Captured()[1].text, "19.5:9");
}

TEST_F(WordSearchContentTest, AspectIsReportedOncePerInstallation) {
    Start({MakeCategory("Animals")});
    controller->UpdateDifficultyModes();
    // The new size changes the class to Rectangle, yet no second event may follow, because the
    // first call has stored eventAspect in the preferences.
    t->SetScreenSize(1080, 2340);
    controller->UpdateDifficultyModes();
    EXPECT_EQ(analytics->events,
              (std::vector<std::pair<std::string, std::string>>{{"Aspect", "Square"}}));
    EXPECT_TRUE(t->GetPrefs().GetBool("eventAspect"));

    t.Restart();
    // The recorder belongs to the engine that was current when it was installed, so the restarted
    // one needs its own. The stored preference survives the restart and keeps this recorder empty.
    auto again = testing::RecordedAnalytics::Install();
    WordSearchController* fresh =
        t->AddComponent<WordSearchController>("WordSearchController", config);
    fresh->UpdateDifficultyModes();
    EXPECT_TRUE(again->events.empty());
}

TEST(WordSearchContentRounds, IntroductoryAnimalRounds) {
    for (int round = 0; round <= 5; ++round) {
        // Rounds 0 to 5 have a fixed list of eight words; any other number, negative ones
        // included, gives an empty list and not an error.
        const auto words = WordSearchController::GetWordsForAnimalRound(round);
        EXPECT_EQ(words.size(), 8u) << round;
        // A board cannot hold a word twice.
        EXPECT_EQ(std::set<std::u16string>(words.begin(), words.end()).size(), words.size())
            << round;
    }
    // The first word of the first round and the last word of the last one pin the order at both
    // ends.
    EXPECT_EQ(U8(WordSearchController::GetWordsForAnimalRound(0)).front(), "bat");
    EXPECT_EQ(U8(WordSearchController::GetWordsForAnimalRound(5)).back(), "octopus");
    for (int round : {-1, 6, 100})
        EXPECT_TRUE(WordSearchController::GetWordsForAnimalRound(round).empty());
}

}  // namespace
}  // namespace WordSearch

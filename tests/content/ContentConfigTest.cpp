/*
 * Checks how the content tables become records when the input is missing, malformed or partly
 * usable. The tests write the files they need into a ContentFolder, hand its Resources and log to
 * one reader or to Load, and compare both the returned records and the captured messages. The
 * tables fail in different ways: a bad category or mode entry is dropped and its neighbours stay,
 * while one bad difficulty row rejects the whole table in favour of the defaults. Message texts
 * and counts are asserted too, so rewording a message or logging it twice breaks tests here.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ContentTestSupport.h"
#include "TempDir.h"
#include "content/ContentConfig.h"
#include "engine/storage/Resources.h"

namespace WordSearch {
namespace {

// A content folder of our own, for broken and missing files.
class ContentFolder {
  public:
    // resources_ is built from dir_.Path(), so dir_ must stay declared above it: members are
    // initialised in declaration order, not in the order of this list.
    ContentFolder() : resources_(dir_.Path()) {
        // The empty sink keeps the expected errors out of the test output, while capturing keeps
        // them for the assertions.
        log.SetSink([](engine::LogLevel, std::string_view) {});
        log.SetCapture(true);
    }
    // The folders are created first because an ofstream does not create them. Binary mode keeps
    // "\r\n" and bytes such as 0xff exactly as given, and the temporary stream closes at the end
    // of the statement, so the file is complete on return.
    void Write(const std::string& path, const std::string& text) {
        const auto file = dir_.Path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    const engine::Resources& Resources() const { return resources_; }
    engine::Logger log;

  private:
    engine::testing::TempDir dir_{"ws-content"};
    engine::Resources resources_;
};

// Keeps the order of the categories, so comparing the result checks the order as well as the
// names.
std::vector<std::string> Names(const std::vector<CategoryInfo>& categories) {
    std::vector<std::string> names;
    for (const auto& c : categories) names.push_back(c.categoryName);
    return names;
}

TEST(ContentConfig, MissingFilesGiveDefaultsWithOneErrorEach) {
    ContentFolder folder;
    const ContentConfig config = ContentConfig::Load(folder.Resources(), folder.log);
    EXPECT_EQ(Names(config.categories), (std::vector<std::string>{"Animals", "Sports"}));
    ASSERT_EQ(config.modes.size(), 1u);
    EXPECT_EQ(config.modes[0].sortType, SortType::Length);
    EXPECT_FALSE(config.modes[0].isTimed);
    EXPECT_FALSE(config.modes[0].isSequential);
    ASSERT_EQ(config.difficulties.size(), 3u);
    EXPECT_EQ(config.difficulties[2].maxWordLength, 12);
    EXPECT_TRUE(config.filterWords.empty());
    // Neither a Russian nor an English alphabet file exists here, so the lookup ends at the
    // built-in Latin letters.
    EXPECT_EQ(config.AlphabetFor("ru"), u"abcdefghijklmnopqrstuvwxyz");
    for (const char* file : {"categories.json", "modes.json", "difficulties.json"})
        EXPECT_EQ(folder.log.Count(std::string("[ContentConfig] ") + file + " is missing"), 1)
            << file;
}

TEST(ContentConfig, BrokenJsonGivesDefaults) {
    // An unfinished object, a wrong top-level type, a table that is no array, bytes that are not
    // UTF-8, and no text. For the mode and difficulty readers the third input is an object without
    // their table.
    const char* broken[] = {"{", "[]", "{\"categories\": 3}", "\xff\xfe", ""};
    for (const char* text : broken) {
        // A new folder for each text gives an empty log, so the three lines expected below are one
        // error from each reader.
        ContentFolder folder;
        EXPECT_EQ(Names(ContentConfig::ReadCategories(text, folder.Resources(), folder.log)),
                  (std::vector<std::string>{"Animals", "Sports"}))
            << text;
        EXPECT_EQ(ContentConfig::ReadModes(text, folder.log).size(), 1u) << text;
        EXPECT_EQ(ContentConfig::ReadDifficulties(text, folder.log).size(), 3u) << text;
        EXPECT_EQ(folder.log.Captured().size(), 3u) << text;
        for (const auto& line : folder.log.Captured())
            EXPECT_EQ(line.level, engine::LogLevel::Error) << line.text;
    }
}

TEST(ContentConfig, BadCategoryEntriesAreSkippedAndTheRestKept) {
    ContentFolder folder;
    // Birds names no wordsFile in the JSON, so its list is looked up by language and key, here
    // en/Birds under words. Fish names its own path, without the extension.
    folder.Write("words/en/Birds.txt", "owl\nswan\n");
    folder.Write("lists/fish.txt", "cod\n");
    // Nine entries, of which three survive. Dropped are the one without a name, "Ñ & ü", "Bi rds",
    // Trees for a colour component of 2, Cars for a negative chest level, and the bare 7.
    const std::string json = R"({"categories": [
        {"categoryName": "Birds", "icon": "icons/Birds.svg", "colorBackground": [0.5, 0.25, 0, 1],
         "colorIcon": "#FF000080", "chestLevel": 4},
        {"icon": "no name"},
        {"categoryName": "Ñ & ü"},
        {"categoryName": "Bi rds"},
        {"categoryName": "Trees", "colorIcon": [2, 0, 0, 1]},
        {"categoryName": "Cars", "chestLevel": -1},
        {"categoryName": "Fish", "wordsFile": "lists/fish"},
        {"categoryName": "Rocks"},
        7
    ]})";
    const auto categories = ContentConfig::ReadCategories(json, folder.Resources(), folder.log);
    EXPECT_EQ(Names(categories), (std::vector<std::string>{"Birds", "Fish", "Rocks"}));
    const CategoryInfo& birds = categories[0];
    EXPECT_EQ(birds.categoryIcon, "icons/Birds.svg");
    EXPECT_EQ(birds.colorBackground, (engine::ui::Color{0.5f, 0.25f, 0, 1}));
    // The last two hex digits are the alpha: 0x80 is 128 of 255, about 0.502.
    EXPECT_NEAR(birds.colorIcon.a, 128.0f / 255.0f, 1e-6);
    // A colour left out of the entry stays white and is no reason to skip it.
    EXPECT_EQ(birds.colorBanner, engine::ui::Color::White());
    EXPECT_EQ(birds.chestLevel, 4);
    ASSERT_TRUE(birds.wordsFile);
    EXPECT_EQ(birds.wordsFile->text, "owl\nswan\n");
    ASSERT_TRUE(categories[1].wordsFile);
    EXPECT_EQ(categories[1].wordsFile->text, "cod\n");
    // A category whose list is missing is kept; loading reports it.
    EXPECT_FALSE(categories[2].wordsFile);
    EXPECT_TRUE(folder.log.Contains("word list en/Rocks of category Rocks is missing"));
    EXPECT_EQ(folder.log.Count("is skipped"), 6);
    // The name "Bi rds" differs from "Birds", but its key does not, and the first entry with a key
    // wins.
    EXPECT_TRUE(folder.log.Contains("the key Birds is used twice"));
}

TEST(ContentConfig, ModesNeedANameASortTypeAndBooleans) {
    ContentFolder folder;
    // A sort type may be given by name or by number, 1 being Alphabetical. "Shuffle" is neither,
    // the string "yes" is not accepted as a boolean, and the last entry has no name, which leaves
    // two of five.
    const auto modes = ContentConfig::ReadModes(R"({"modes": [
        {"modeName": "Classic", "sortType": "Length"},
        {"modeName": "Clock", "sortType": 1, "isTimed": true, "isSequential": true},
        {"modeName": "Bad sort", "sortType": "Shuffle"},
        {"modeName": "Bad flag", "sortType": 0, "isTimed": "yes"},
        {"sortType": 0}
    ]})",
                                                folder.log);
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[0].modeName, "Classic");
    // A flag left out reads as false.
    EXPECT_FALSE(modes[0].isTimed);
    EXPECT_EQ(modes[1].sortType, SortType::Alphabetical);
    EXPECT_TRUE(modes[1].isTimed);
    EXPECT_TRUE(modes[1].isSequential);
    EXPECT_EQ(folder.log.Count("is skipped"), 3);
}

TEST(ContentConfig, DifficultiesNeedExactlyThreeCompleteRows) {
    const std::string row =
        R"({"difficultyName": "X", "boardRowSize": 5, "boardColumnSize": 4, "maxWords": 8,
            "maxWordLength": 5, "timedModeStartTime": 60.5, "timedModeFoundBouns": 3})";
    {
        ContentFolder folder;
        const auto rows = ContentConfig::ReadDifficulties(
            "{\"difficulties\": [" + row + "," + row + "," + row + "]}", folder.log);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[1].boardColumnSize, 4);
        EXPECT_FLOAT_EQ(rows[2].timedModeStartTime, 60.5f);
        EXPECT_TRUE(folder.log.Captured().empty());
    }
    // Two rows, four rows, a board size of 0, a fractional word length, and a number too large.
    const std::string broken[] = {
        "{\"difficulties\": [" + row + "," + row + "]}",
        "{\"difficulties\": [" + row + "," + row + "," + row + "," + row + "]}",
        "{\"difficulties\": [" + row + "," + row + R"(, {"difficultyName": "Y", "boardRowSize": 0,
            "boardColumnSize": 4, "maxWords": 8, "maxWordLength": 5, "timedModeStartTime": 1,
            "timedModeFoundBouns": 1}]})",
        "{\"difficulties\": [" + row + "," + row + R"(, {"difficultyName": "Y", "boardRowSize": 5,
            "boardColumnSize": 4, "maxWords": 8, "maxWordLength": 5.5, "timedModeStartTime": 1,
            "timedModeFoundBouns": 1}]})",
        // Past the float range: it would be an endless clock.
        "{\"difficulties\": [" + row + "," + row + R"(, {"difficultyName": "Y", "boardRowSize": 5,
            "boardColumnSize": 4, "maxWords": 8, "maxWordLength": 5, "timedModeStartTime": 1e300,
            "timedModeFoundBouns": 1}]})",
    };
    for (const auto& json : broken) {
        ContentFolder folder;
        const auto rows = ContentConfig::ReadDifficulties(json, folder.log);
        ASSERT_EQ(rows.size(), 3u);
        // The rows given have a size of 5 and the first default row has 6, so a 6 shows that the
        // valid rows were not kept either.
        EXPECT_EQ(rows[0].boardRowSize, 6) << json;
        ASSERT_EQ(folder.log.Captured().size(), 1u) << json;
        // These texts do parse, so the single error must be about the rows and not about the JSON.
        EXPECT_EQ(folder.log.Captured()[0].text.find("not valid JSON"), std::string::npos) << json;
    }
}

TEST(ContentConfig, FilterWordsAreTheUnionInLanguageOrder) {
    ContentFolder folder;
    // The blank line, the comment line and the blanks around "mist" are dropped, and so is the
    // "\r" in the next file. Bulgarian is read before German, so "mist" takes its place from there
    // and the German one adds nothing.
    folder.Write("filter/de.txt", "arsch\n\n# a comment\n  mist \n");
    folder.Write("filter/bg.txt", "гъз\r\nmist\n");
    // The byte 0xff never occurs in UTF-8, so this file gives no words and one message.
    folder.Write("filter/ru.txt", "\xff\n");
    const auto words = ContentConfig::ReadFilterWords(folder.Resources(), folder.log);
    EXPECT_EQ(testing::U8(words), (std::vector<std::string>{"гъз", "mist", "arsch"}));
    // Five languages have no file, one file is not text.
    EXPECT_EQ(folder.log.Count("[ContentConfig] The filter words"), 6);
}

TEST(ContentConfig, AlphabetsPerLanguageFallBackToEnglish) {
    ContentFolder folder;
    folder.Write("alphabets/ru.txt", "абв\n");
    folder.Write("alphabets/en.txt", "xyz");
    // A file holding only blanks counts as empty, so German falls back just as Japanese does,
    // which has no file.
    folder.Write("alphabets/de.txt", " \n");
    // The values go in by position: the first four tables stay empty and the alphabets take the
    // fifth place.
    const ContentConfig config{
        {}, {}, {}, {}, ContentConfig::ReadAlphabets(folder.Resources(), folder.log)};
    EXPECT_EQ(config.AlphabetFor("ru"), u"абв");
    EXPECT_EQ(config.AlphabetFor("de"), u"xyz");
    EXPECT_EQ(config.AlphabetFor("ja"), u"xyz");
    EXPECT_TRUE(folder.log.Contains("alphabets/de is missing or empty"));
}

}  // namespace
}  // namespace WordSearch

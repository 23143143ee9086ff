/*
 * Feeds whole tables as strings to the localization table and compares the languages, keys, texts
 * and warnings that result. A test loads first and asks afterwards, since the columns and rows
 * exist only once a load has succeeded. Each table writes to a capturing logger, so a test can
 * check what was accepted and also what was complained about. The last test gives up fixed
 * expectations and checks rules that must hold for random input.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "engine/core/Text.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/storage/StorageTestUtil.h"

using namespace engine;
using namespace engine::storage_test;

namespace {

Logger QuietLog() {
    Logger log;
    log.SetCapture(true);
    log.SetSink(nullptr);
    return log;
}

// Mixes CRLF and LF endings, a byte order mark before a comment, blank lines and empty cells, all
// of which must load without a warning. The row of spaces and one tab has two cells instead of
// four, so it passes only because it counts as blank.
const char* kTable =
    "\xEF\xBB\xBF# shipped texts\r\n"
    "Key\ten\tde\tes\r\n"
    "\r\n"
    "play\tPlay\tSpielen\tJugar\r\n"
    "# untranslated rows fall back to English\n"
    "shop\tShop\t\t\n"
    "score\t{0} of {1}\t{0} von {1}\t{0} de {1}\n"
    "   \t  \n"
    "onlyGerman\t\tNur deutsch\t\n";

}  // namespace

TEST(StorageLocalization, LooksUpTheCurrentLanguageWithEnglishFallback) {
    Logger log = QuietLog();
    LocalizationTable table(log);
    ASSERT_TRUE(table.Load(kTable));
    EXPECT_TRUE(log.Captured().empty());
    EXPECT_EQ(table.Languages(), (std::vector<std::string>{"en", "de", "es"}));
    EXPECT_EQ(table.Keys(), (std::vector<std::string>{"play", "shop", "score", "onlyGerman"}));

    struct Case {
        const char* language;
        const char* key;
        const char* expected;
    };
    // An empty cell ("shop" in "de") and an unknown language ("fr") both fall back to English, and
    // to no other language: "onlyGerman" gives an empty text in "en" and "fr".
    const Case cases[] = {
        {"en", "play", "Play"},   {"de", "play", "Spielen"},
        {"es", "play", "Jugar"},  {"de", "shop", "Shop"},
        {"fr", "play", "Play"},   {"de", "missing", ""},
        {"en", "onlyGerman", ""}, {"de", "onlyGerman", "Nur deutsch"},
        {"fr", "onlyGerman", ""}, {"de", "score", "{0} von {1}"},
    };
    for (const auto& c : cases) {
        table.SetLanguage(c.language);
        EXPECT_EQ(table.Language(), c.language);
        EXPECT_EQ(table.Get(c.key), c.expected) << c.language << "/" << c.key;
    }

    table.SetLanguage("es");
    EXPECT_EQ(table.Get("score", {"3", "10"}), "3 de 10");
    EXPECT_EQ(table.Get("missing", {"3"}), "");
    EXPECT_TRUE(table.Has("shop"));
    EXPECT_FALSE(table.Has("missing"));
    EXPECT_TRUE(table.HasText("shop", "en"));
    // HasText looks at the language's own cell without the fallback, so it is false here although
    // Get returns "Shop" for German.
    EXPECT_FALSE(table.HasText("shop", "de"));
    EXPECT_FALSE(table.HasText("shop", "fr"));
    EXPECT_FALSE(table.HasText("missing", "en"));
}

TEST(StorageLocalization, CellEscapesAreDecoded) {
    struct Case {
        const char* cell;
        const char* expected;
    };
    // Decoding has to go left to right, one escape at a time. In `\\n` the first two characters
    // become one backslash and the n stays a letter; replacing `\n` first would produce a line
    // break. Unknown escapes and a lone backslash at the end are kept as written.
    const Case cases[] = {
        {R"(one\ntwo)", "one\ntwo"}, {R"(a\tb)", "a\tb"}, {R"(C:\\new)", "C:\\new"},
        {R"(\\n)", "\\n"},           {R"(\\\n)", "\\\n"}, {R"(50\% off)", "50\\% off"},
        {R"(end\)", "end\\"},        {R"(\n\n)", "\n\n"},
    };
    for (const auto& c : cases) {
        Logger log = QuietLog();
        LocalizationTable table(log);
        ASSERT_TRUE(table.Load(std::string("Key\ten\nk\t") + c.cell + "\n")) << c.cell;
        EXPECT_EQ(table.Get("k"), c.expected) << c.cell;
    }
}

TEST(StorageLocalization, MalformedTableIsRefusedAndTheOldOneKept) {
    const std::string bad[] = {
        "",
        "# only a comment\n\n",
        "Name\ten\tde\nplay\tPlay\tSpielen\n",
        "Key\nplay\n",
        "Key\ten\ten\nplay\tPlay\tPlay\n",
        "Key\ten\t\tde\nplay\tPlay\t\tSpielen\n",
        "Key\ten\nplay\tSpi\xff"
        "len\n",
        "Key\ten\nplay\t\xed\xa0\x80\n",  // an encoded surrogate is not UTF-8
    };
    for (const auto& text : bad) {
        Logger log = QuietLog();
        LocalizationTable table(log);
        ASSERT_TRUE(table.Load("Key\ten\nplay\tPlay\n"));
        EXPECT_FALSE(table.Load(text)) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "not loaded")) << text;
        EXPECT_EQ(table.Get("play"), "Play") << text;
        // Some refused tables also hold "Play" for this key, so the language list is what shows
        // that nothing of them was taken over.
        EXPECT_EQ(table.Languages(), std::vector<std::string>{"en"}) << text;
    }
}

TEST(StorageLocalization, BadRowsAreSkippedNamingTheLine) {
    Logger log = QuietLog();
    LocalizationTable table(log);
    ASSERT_TRUE(
        table.Load("Key\ten\tde\n"
                   "play\tPlay\tSpielen\n"
                   "short\tShort\n"
                   "# comment\n"
                   "long\tLong\tLang\textra\n"
                   "play\tPlay again\tNochmal\n"
                   "\tNo key\tKein\n"
                   "last\tLast\tLetzte"));
    // A repeated key keeps its first place in the order but takes the values of the later row.
    EXPECT_EQ(table.Keys(), (std::vector<std::string>{"play", "last"}));
    EXPECT_EQ(table.Get("play"), "Play again");
    EXPECT_EQ(table.Get("last"), "Last") << "a last line without newline counts";
    EXPECT_FALSE(table.Has("short"));
    EXPECT_FALSE(table.Has("long"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "line 3:"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "line 5:"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "line 6: key \"play\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "line 7:"));
    EXPECT_EQ(log.Captured().size(), 4u);
}

TEST(StorageLocalization, HostileInputNeverBreaksTheTable) {
    const std::uint32_t seed = TestSeed();
    std::mt19937 rng(seed);
    Logger log = QuietLog();
    LocalizationTable table(log);
    // Raw bytes: almost never UTF-8, so almost always refused, and never a crash.
    for (int i = 0; i < 300; ++i) {
        const std::string bytes = RandomBytes(rng, 1 + rng() % 2000);
        const bool loaded = table.Load(bytes);
        // Checked in one direction only, because valid UTF-8 may still lack a usable header.
        if (!text::IsValidUtf8(bytes)) {
            EXPECT_FALSE(loaded) << "WS_TEST_SEED=" << seed;
        }
    }
    // Valid UTF-8 built from the table's own syntax: every outcome must still be consistent.
    const std::vector<std::string> tokens{"Key", "\t", "\n", "\r\n",        "#", "\\",
                                          "n",   "t",  "en", "de",          "é", "日",
                                          "{0}", "{",  " ",  "\xEF\xBB\xBF"};
    for (int i = 0; i < 2000; ++i) {
        // Half of the texts start with a good header, as random tokens alone would seldom get as
        // far as the rows.
        std::string text = rng() % 2 ? "Key\ten\tde\n" : "";
        const int length = static_cast<int>(rng() % 60);
        for (int t = 0; t < length; ++t) text += tokens[rng() % tokens.size()];
        log.ClearCaptured();
        if (!table.Load(text)) continue;
        const auto keys = table.Keys();
        EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size())
            << "WS_TEST_SEED=" << seed;
        for (const auto& language : table.Languages()) {
            table.SetLanguage(language);
            for (const auto& key : keys) {
                EXPECT_TRUE(table.Has(key));
                // Passing an argument makes placeholder replacement run on the random texts too,
                // where a cut inside a multi-byte character would show.
                EXPECT_TRUE(text::IsValidUtf8(table.Get(key, {"x"}))) << "WS_TEST_SEED=" << seed;
            }
        }
    }
}

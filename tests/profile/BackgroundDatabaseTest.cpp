/*
 * Checks the catalogue parser on text written in the test, then the real catalogue against the
 * pictures and colours it depends on, and lastly the price that grows with purchases. Parsing
 * yields a whole database or fails with a reason; Load turns such a failure into an empty
 * catalogue and a warning, so its caller gets a database either way. Shipped keeps what it loaded,
 * while the purchase count lives in the prefs, so tests that use them start a TestEngine first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Theme.h"
#include "profile/BackgroundDatabase.h"
#include "profile/BackgroundGlobal.h"

// The theme catalogue's reader, the shipped catalogue and the rising theme price.
namespace Lexmill {
namespace {

using engine::testing::TestEngine;

TEST(BackgroundDatabase, ReadsEntriesInOrderWithTheirColoursAndRoles) {
    std::string error;
    const auto database = BackgroundDatabase::FromJson(
        R"({"themes": [
              {"id": "0", "image": "ui/themes/A", "name": "Theme.Name.A"},
              {"id": "B", "image": "ui/themes/B", "wordFoundLine": "#112233",
               "hintHighlight": "#445566", "roles": {"colors": {"accent": "#102030"}}}]})",
        error);
    ASSERT_TRUE(database) << error;
    ASSERT_EQ(database->Count(), 2);
    EXPECT_EQ(database->Get(0)->ID, "0");
    EXPECT_EQ(database->Get(0)->NameKey, "Theme.Name.A");
    // Without colours of its own a theme keeps the defaults: a green line, a blue hint.
    EXPECT_EQ(database->Get(0)->WordFoundLine, (engine::ui::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(database->Get(0)->HintHighlight, (engine::ui::Color{0.0f, 0.5f, 1.0f, 1.0f}));
    const BackgroundIndo* b = database->GetByID("B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Image, "ui/themes/B");
    EXPECT_EQ(b->WordFoundLine, engine::ui::Color::FromHex("#112233"));
    EXPECT_EQ(b->HintHighlight, engine::ui::Color::FromHex("#445566"));
    EXPECT_EQ(b->Roles.GetColor("accent"), engine::ui::Color::FromHex("#102030"));
    // Roles hold just what the theme overrides; a colour it does not name is absent here and comes
    // from the base theme once the two are merged.
    EXPECT_FALSE(b->Roles.HasColor("ink"));
    EXPECT_EQ(database->IndexOf("B"), 1);
    // Past either end, or an unknown id: none.
    EXPECT_EQ(database->Get(2), nullptr);
    EXPECT_EQ(database->Get(-1), nullptr);
    EXPECT_EQ(database->GetByID("Forest"), nullptr);
    EXPECT_EQ(database->IndexOf("Forest"), -1);
}

TEST(BackgroundDatabase, RefusesBrokenCatalogues) {
    // Each case breaks one thing, and a single bad entry refuses the whole catalogue: with an id
    // given twice, the first of the two is not kept either.
    const struct {
        const char* name;
        const char* json;
    } cases[] = {
        {"not json", "{\"themes\": ["},
        {"not an object", "[1, 2]"},
        {"no themes", R"({"backgrounds": []})"},
        {"themes not an array", R"({"themes": {"id": "0"}})"},
        {"an entry not an object", R"({"themes": ["0"]})"},
        {"no id", R"({"themes": [{"image": "ui/themes/A"}]})"},
        {"no picture", R"({"themes": [{"id": "0"}]})"},
        {"an id twice", R"({"themes": [{"id": "0", "image": "a"}, {"id": "0", "image": "b"}]})"},
        {"a bad line colour", R"({"themes": [{"id": "0", "image": "a", "wordFoundLine": "red"}]})"},
        {"a hint colour of a number",
         R"({"themes": [{"id": "0", "image": "a", "hintHighlight": 3}]})"},
        {"bad roles",
         R"({"themes": [{"id": "0", "image": "a", "roles": {"colors": {"ink": "#12"}}}]})"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left by an earlier one cannot pass for this one's.
        std::string error;
        EXPECT_FALSE(BackgroundDatabase::FromJson(c.json, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(BackgroundDatabase, TheShippedCatalogueIsComplete) {
    TestEngine t;
    const BackgroundDatabase& shipped = BackgroundDatabase::Shipped(*t);
    ASSERT_GE(shipped.Count(), 8);
    // The starting theme of a fresh installation is in it.
    EXPECT_NE(shipped.GetByID("0"), nullptr);
    const std::filesystem::path content = t->GetResources().Root();
    // Each entry's roles are laid over these colours, so a button face that a theme leaves alone
    // is still checked, with its base colour.
    const engine::ui::Theme base = desktop::Theme::Record();
    std::set<std::string> pictures;
    for (const BackgroundIndo& entry : shipped.Entries()) {
        EXPECT_TRUE(std::filesystem::is_regular_file(content / (entry.Image + ".svg")))
            << entry.ID << ": " << entry.Image;
        // The second member is false when the picture is already in the set, so the message names
        // the later of the two themes.
        EXPECT_TRUE(pictures.insert(entry.Image).second) << entry.ID << " shares its picture";
        EXPECT_FALSE(entry.NameKey.empty()) << entry.ID;
        // Button faces the theme recolours keep their white labels readable.
        const engine::ui::Theme theme = base.Merged(entry.Roles);
        for (const char* face : {"accent", "menuContinue", "menuEvent", "menuLevels"})
            EXPECT_GE(
                desktop::Theme::ContrastRatio(theme.GetColor(face), theme.GetColor("buttonText")),
                4.5f)
                << entry.ID << ": " << face;
        // The line through a found word stands out from the found word's ink beneath it.
        EXPECT_GE(desktop::Theme::ContrastRatio(entry.WordFoundLine, base.GetColor("cell")), 3.0f)
            << entry.ID;
    }
    // A second call reads nothing again.
    EXPECT_EQ(&BackgroundDatabase::Shipped(*t), &shipped);
}

TEST(BackgroundDatabase, AMissingOrBadCatalogueIsEmptyAndLogged) {
    TestEngine t;
    std::vector<std::string> warnings;
    t->Log().SetSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
    });
    const std::filesystem::path folder = t.DataPath() / "content";
    std::filesystem::create_directories(folder);
    // The folder exists but holds no catalogue yet, which is the missing case; the same object
    // then serves the bad one.
    engine::Resources empty(folder);
    // Load is used because it reads on each call, whereas Shipped would hand back its first
    // result.
    EXPECT_EQ(BackgroundDatabase::Load(empty, t.Log()).Count(), 0);
    {
        // The inner block closes the stream, which writes the text out before the next Load reads
        // it.
        std::ofstream bad(folder / BackgroundDatabase::kResource);
        bad << "{\"themes\": 5}";
    }
    EXPECT_EQ(BackgroundDatabase::Load(empty, t.Log()).Count(), 0);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("[BackgroundDatabase]"), std::string::npos);
    EXPECT_NE(warnings[1].find("is bad"), std::string::npos);
}

TEST(BackgroundGlobal, ThePriceRisesWithEveryThemeBought) {
    TestEngine t;
    // The count starts at 1, not 0, so the first price is the plain base of 200 and not zero.
    EXPECT_EQ(BackgroundGlobal::ThemesUnlocked(), 1);
    EXPECT_EQ(BackgroundGlobal::Price(200, 1), 200);
    BackgroundGlobal::CountPurchase();
    EXPECT_EQ(BackgroundGlobal::Price(200, 1), 400);
    BackgroundGlobal::CountPurchase();
    EXPECT_EQ(BackgroundGlobal::Price(200, 1), 600);
    // The price is the product of both arguments and the count: 150 * 3 * 3 = 1350, the count
    // being 3 after two purchases.
    EXPECT_EQ(BackgroundGlobal::Price(150, 3), 1350);
    // The count is kept across runs.
    t.Restart();
    EXPECT_EQ(BackgroundGlobal::ThemesUnlocked(), 3);
    EXPECT_EQ(BackgroundGlobal::Price(200, 1), 600);
    // A damaged count or huge remote values never make a theme cheap.
    t->GetPrefs().SetInt(BackgroundGlobal::kThemesUnlockedPref, 2'000'000'000);
    // 100,000 * 100 * 2,000,000,000 is far beyond an int; the price stops at the largest int
    // instead of wrapping to a small or negative one.
    EXPECT_EQ(BackgroundGlobal::Price(100'000, 100), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace Lexmill

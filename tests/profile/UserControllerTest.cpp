/*
 * Checks when UserController writes the profile file, what text it writes and what survives a
 * restart. The profile loads on first use and then lives in memory; amounts changed through the
 * controller are written at once, while setters such as AddXP on the User itself wait for a later
 * save. The tests use that difference to set up states without a file, and use Restart to show
 * that a value came back from disk. SaveText gives the raw file and InnerText the profile text
 * escaped inside it. The later tests cover failed writes, disabled saving and the full reset.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScriptedAds.h"
#include "TestEngine.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/Prefs.h"
#include "profile/OptionsController.h"
#include "profile/UserController.h"

namespace Zalvo {
namespace {

using engine::testing::TestEngine;
namespace fs = std::filesystem;

// Holds no value when there is no file, so a test can tell "never saved" from "saved".
std::optional<std::string> SaveText(TestEngine& t) {
    return t->Data().Read(UserController::kSaveFile);
}

// The escaped profile text inside the file's first element.
std::string InnerText(const std::string& file) {
    // Parsing removes the outer layer of escaping. The result is itself JSON text, which tests can
    // search without doubled backslashes.
    const auto root = engine::Json::parse(file);
    return root.at("userdata").at(0).get<std::string>();
}

TEST(ProfileSaveFile, FirstStartGivesAGuestAndNoFileUntilASavePoint) {
    TestEngine t;
    User* user = UserController::GetUser(0);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->Name(), "Guest");
    EXPECT_EQ(user->XP(), 0);
    EXPECT_TRUE(user->mapsPlayed.empty());
    EXPECT_TRUE(user->Inventory().empty());
    EXPECT_EQ(UserController::Users()->size(), 1u);
    // An index outside the list gives null at either end; no profile is made for it.
    EXPECT_EQ(UserController::GetUser(1), nullptr);
    EXPECT_EQ(UserController::GetUser(-1), nullptr);
    EXPECT_FALSE(t->Data().Exists(UserController::kSaveFile));

    UserController::AddItemAmount(100, 0, "i_coins");
    ASSERT_TRUE(SaveText(t).has_value());
}

TEST(ProfileSaveFile, ReproducesTheExampleFileOfANewProfile) {
    TestEngine t;
    // Init has to come first, since Save writes nothing while no profile is loaded.
    UserController::Init();
    UserController::Save();
    // The whole text is compared, so the key order, the empty lists and the absence of spaces and
    // of a final newline are all part of the format.
    EXPECT_EQ(
        SaveText(t).value_or(""),
        R"({"userdata":["{\"_name\":\"Guest\",\"_xp\":0,\"inventoryKeys\":[],\"inventoryValues\":[],)"
        R"(\"scoresKeys\":[],\"scoresValues\":[],\"timersKeys\":[],\"timersValues\":[],)"
        R"(\"notificationsKeys\":[],\"notificationsValues\":[],\"inventory_equipedKeys\":[],)"
        R"(\"inventory_equipedValues\":[]}"]})");
    // Masking with perms::all drops the set-id and sticky bits. What is left must be 0600: the
    // owner may read and write, nobody else may do either.
    EXPECT_EQ(
        fs::status(t->Data().PathOf(UserController::kSaveFile)).permissions() & fs::perms::all,
        fs::perms::owner_read | fs::perms::owner_write);
}

TEST(ProfileSaveFile, RoundTripKeepsNamesWithQuotesBackslashesAndOtherScripts) {
    const std::string name = "Zoë \"Q\" \\ 日本\t\x01/end";
    TestEngine t;
    User& user = *UserController::GetUser(0);
    user.Name(name);
    user.SetScoreAmount(77, "topscore");
    user.SetEquippedItem("ë\"\\", "Theme");
    UserController::AddItemAmount(250, 0, "i_coins");
    // Taken after the last change, so that it matches what AddItemAmount has just written.
    const std::string profileText = user.Save();
    const std::string file = SaveText(t).value();
    EXPECT_EQ(InnerText(file), profileText) << "the element holds the profile text, escaped";
    EXPECT_NE(file.find(R"(\"_name\":\"Zoë \\\"Q\\\" \\\\ 日本\\t\\u0001/end\")"),
              std::string::npos)
        << file;

    t.Restart();
    User& loaded = *UserController::GetUser(0);
    EXPECT_EQ(loaded.Name(), name);
    EXPECT_EQ(loaded.GetItemAmount("i_coins"), 250);
    EXPECT_EQ(loaded.GetScoreAmount("topscore"), 77);
    EXPECT_EQ(loaded.GetEquippedItem("Theme"), "ë\"\\");
    EXPECT_EQ(loaded.Save(), profileText);
}

TEST(ProfileSaveFile, AnotherJsonReaderReadsTheFile) {
    if (std::system("python3 -c 'import json' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not available";
    TestEngine t;
    User& user = *UserController::GetUser(0);
    user.Name("Zoë \"Q\" \\ 日本\t\x01");
    UserController::AddItemAmount(5, 0, "i_sight");
    const std::string path = t->Data().PathOf(UserController::kSaveFile).string();
    const std::string command =
        "python3 -c \"import json,sys; d=json.load(open(sys.argv[1],encoding='utf-8')); "
        "p=json.loads(d['userdata'][0]); "
        "sys.stdout.write(json.dumps([p['_name'],p['inventoryKeys'],p['inventoryValues'],"
        "p['_xp']],separators=(',',':')))\" " +
        path;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[256];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    // pclose returns the child's exit status, so a Python exception fails the test here. The
    // output has to be read to its end first.
    ASSERT_EQ(::pclose(pipe), 0) << out;
    EXPECT_EQ(out, R"(["Zo\u00eb \"Q\" \\ \u65e5\u672c\t\u0001",["i_sight"],[5],0])");
}

TEST(ProfileSaveFile, EveryChangeThroughTheControllerIsWrittenAtOnce) {
    // A crash or a kill right after any of them must not lose it.
    struct Case {
        const char* name;
        void (*change)();
        const char* written;
    };
    // One engine runs through the whole table, so the order counts: the 10 coins of the first row
    // are what TryPurchase cuts to 6, with the 3 keys still beside them.
    const Case cases[] = {
        {"AddItemAmount", [] { UserController::AddItemAmount(10, 0, "i_coins"); },
         R"("inventoryKeys":["i_coins"],"inventoryValues":[10])"},
        {"SetItemAmount", [] { UserController::SetItemAmount(3, 0, "i_keys"); },
         R"("inventoryKeys":["i_coins","i_keys"],"inventoryValues":[10,3])"},
        {"AddScoreAmount", [] { UserController::AddScoreAmount(40, 0, "topscore"); },
         R"("scoresKeys":["topscore"],"scoresValues":[40])"},
        {"SetScoreAmount", [] { UserController::SetScoreAmount(9, 0, "Event_topscore"); },
         R"("scoresKeys":["topscore","Event_topscore"],"scoresValues":[40,9])"},
        {"AddXP", [] { UserController::AddXP(500, 0); }, R"("_xp":500)"},
        {"TryPurchase", [] { UserController::TryPurchase(4, 0, "i_coins"); },
         R"("inventoryValues":[6,3])"},
    };
    TestEngine t;
    for (const auto& c : cases) {
        c.change();
        // The fallback holds an empty profile text, so a missing file fails the check below, with
        // the case's name, instead of breaking the parse.
        const std::string inner = InnerText(SaveText(t).value_or(R"({"userdata":[""]})"));
        EXPECT_NE(inner.find(c.written), std::string::npos) << c.name << ": " << inner;
    }
}

TEST(ProfileSaveFile, TryPurchaseSpendsOnlyWhatThePlayerHas) {
    struct Case {
        const char* name;
        int coins;  // -1: no such item
        int cost;
        bool bought;
        int after;
    };
    // The two free purchases differ: an absent item reads as -1, which is below a cost of 0, and
    // is refused, while 0 coins cover a cost of 0.
    const Case cases[] = {
        {"one short", 99, 100, false, 99},         {"exact", 100, 100, true, 0},
        {"more than enough", 350, 100, true, 250}, {"absent item, free", -1, 0, false, -1},
        {"zero coins, free", 0, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        // Straight on the profile: no save before the purchase.
        if (c.coins >= 0) UserController::GetUser(0)->SetItemAmount(c.coins, "i_coins");
        EXPECT_EQ(UserController::TryPurchase(c.cost, 0, "i_coins"), c.bought);
        EXPECT_EQ(UserController::GetItemAmount(0, "i_coins"), c.after);
        // Nothing was saved before the purchase, so a file can exist here only if TryPurchase
        // wrote it.
        const auto file = SaveText(t);
        EXPECT_EQ(file.has_value(), c.bought) << "a purchase is a save point, a refusal is not";
        if (file) {
            EXPECT_NE(
                InnerText(*file).find("\"inventoryValues\":[" + std::to_string(c.after) + "]"),
                std::string::npos);
        }
    }
}

TEST(ProfileSaveFile, AmountsWithoutAProfileReadZero) {
    TestEngine t;
    EXPECT_EQ(UserController::GetItemAmount(0, "NOADS"), -1) << "absent on a real profile";
    // There is no profile 3, so reads give 0 and not the -1 of an absent item. Adding returns 0, a
    // purchase is refused, and none of this creates a file.
    EXPECT_EQ(UserController::GetItemAmount(3, "NOADS"), 0);
    EXPECT_EQ(UserController::GetScoreAmount(3, "topscore"), 0);
    EXPECT_EQ(UserController::AddItemAmount(5, 3, "i_coins"), 0);
    EXPECT_FALSE(UserController::TryPurchase(1, 3, "i_coins"));
    EXPECT_FALSE(t->Data().Exists(UserController::kSaveFile));
}

TEST(ProfileSaveFile, AFailedWriteWarnsKeepsThePlayInMemoryAndRetries) {
    TestEngine t;
    // Loads while the path is still free, so that the folder made next disturbs the writes and not
    // the load.
    UserController::Init();
    // A folder where the file should be makes the rename of every write fail.
    fs::create_directory(t->Data().PathOf(UserController::kSaveFile));
    // The new amount is returned even though the write behind it fails.
    EXPECT_EQ(UserController::AddItemAmount(30, 0, "i_coins"), 30);
    // A second failed write, so that the count of 1 below shows the warning is not repeated.
    UserController::Save();
    // Said once, naming the folder; the disk is not full.
    const std::string path = t->Data().PathOf(UserController::kSaveFile).string();
    EXPECT_EQ(t.Log().Count("cannot write " + path + " (" + path + " is a folder)"), 1);
    EXPECT_FALSE(t.Log().Contains("Device out of space"));
    EXPECT_FALSE(t->Data().SavesProgress());
    EXPECT_EQ(UserController::GetItemAmount(0, "i_coins"), 30);

    // With the path free again, the next save writes the whole profile and so includes the change
    // whose write failed: 30 + 1 = 31.
    fs::remove(t->Data().PathOf(UserController::kSaveFile));
    UserController::AddItemAmount(1, 0, "i_coins");
    t.Restart();
    EXPECT_EQ(UserController::GetItemAmount(0, "i_coins"), 31);
}

TEST(ProfileSaveFile, SavingBeforeAnyLoadLeavesTheFileAlone) {
    TestEngine t;
    UserController::AddItemAmount(70, 0, "i_coins");
    const std::string before = SaveText(t).value();
    // The new run has loaded nothing yet. A Save that wrote anyway would replace the 70 coins with
    // an empty profile.
    t.Restart();
    UserController::Save();  // e.g. a pause notification before the profile was loaded
    EXPECT_EQ(SaveText(t).value(), before);
    EXPECT_EQ(UserController::GetItemAmount(0, "i_coins"), 70);
}

TEST(ProfileSaveFile, ASecondInitKeepsChangesThatAreNotSavedYet) {
    TestEngine t;
    UserController::AddItemAmount(10, 0, "i_coins");
    UserController::GetUser(0)->AddXP(300);  // no save point
    // Reading the file again here would bring back its XP of 0, since the 300 exist only in
    // memory.
    UserController::Init();
    EXPECT_EQ(UserController::GetUser(0)->XP(), 300);
    EXPECT_EQ(UserController::Users()->size(), 1u);
}

TEST(ProfileSaveFile, ClearSavesAndCanSave) {
    TestEngine t;
    UserController::AddItemAmount(10, 0, "i_coins");
    UserController::ClearSaves();
    EXPECT_FALSE(t->Data().Exists(UserController::kSaveFile));
    UserController::ClearSaves();  // nothing there: no harm

    UserController::CanSave(false);
    // ClearSaves removed the file but not the profile in memory, so 10 + 10 gives the 20 checked
    // below.
    UserController::AddItemAmount(10, 0, "i_coins");
    UserController::GetUser(0)->SetTimerStartDate("dailygift");
    UserController::Save();
    EXPECT_FALSE(t->Data().Exists(UserController::kSaveFile));
    EXPECT_EQ(UserController::GetItemAmount(0, "i_coins"), 20) << "play goes on in memory";
}

TEST(ProfileSaveFile, ResetAllDeletesEverythingAndNothingIsWrittenAfterwards) {
    TestEngine t;
    // Takes the ad layer's place, so that the reset's call to it can be counted in resets.
    auto ads = testing::ScriptedAds::Install();
    ads->packageRemoved = true;
    UserController::AddItemAmount(500, 0, "i_coins");
    OptionsController::Init();
    OptionsController::Language("de");
    t->GetPrefs().SetInt("TotalWordsFound", 12);
    t->GetPrefs().Save();

    // Also turns saving off for the rest of this run. Without that, the saves below could write
    // the profile and the language again.
    UserController::ResetAll();
    EXPECT_FALSE(UserController::CanSave());
    EXPECT_FALSE(t->Data().Exists(UserController::kSaveFile));
    EXPECT_FALSE(t->GetPrefs().HasKey("TotalWordsFound"));
    EXPECT_EQ(ads->resets, 1);
    EXPECT_FALSE(ads->IsPackageAdsRemoved());

    // The saves of a pause notification that may arrive before the application quits.
    UserController::Save();
    OptionsController::Save();
    UserController::AddItemAmount(1, 0, "i_coins");
    EXPECT_FALSE(t->Data().Exists(UserController::kSaveFile));
    EXPECT_FALSE(t->GetPrefs().HasKey(OptionsController::kLanguageKey));

    t.Restart();
    // -1 means no such item, so the new run found no profile to load and started from nothing.
    EXPECT_EQ(UserController::GetItemAmount(0, "i_coins"), -1);
    EXPECT_FALSE(t->GetPrefs().HasKey("TotalWordsFound"));
    EXPECT_FALSE(t->GetPrefs().HasKey(OptionsController::kLanguageKey));
    EXPECT_TRUE(UserController::CanSave()) << "the next run may save again";
}

}  // namespace
}  // namespace Zalvo

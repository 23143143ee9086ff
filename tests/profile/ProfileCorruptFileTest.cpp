/*
 * Checks what UserController does with a damaged, foreign or merely reformatted profile file. The
 * tests plant bytes at SavePath in a new TestEngine's data folder, or let the game write its own,
 * and the first UserController call then loads the file, so the planting has to come before it.
 * Three outcomes are told apart: an unreadable file is renamed aside and a Guest starts, a partly
 * readable one is copied aside and rewritten at once, and an acceptable one stays as it is.
 * AsideFiles finds the kept files, GoodFile supplies real saved text to damage, and Restart shows
 * what reached the disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/Prefs.h"
#include "profile/UserController.h"

namespace Zalvo {
namespace {

using engine::testing::TestEngine;
namespace fs = std::filesystem;

// Binary mode keeps line ends and NUL bytes as given, and trunc drops what the path held before.
// The stream closes on return, so a load that follows sees the whole text.
void WriteRaw(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The size comes from the file system, so NUL bytes do not end the text early. file_size throws
// when the path does not exist, which fails the test instead of giving an empty string.
std::string ReadRaw(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(fs::file_size(path), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

std::vector<fs::path> AsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // With start position 0, rfind can match only at the front, so this is a prefix test;
        // whatever follows "bad-" is left open. directory_iterator promises no order, so callers
        // must check for a single entry before they use the first one.
        if (entry.path().filename().string().rfind("save_users_data.json.bad-", 0) == 0)
            found.push_back(entry.path());
    }
    return found;
}

fs::path SavePath(TestEngine& t) {
    return t.DataPath() / UserController::kSaveFile;
}

// A profile as this game writes it, with a bit of everything.
std::string GoodFile() {
    TestEngine t;
    User& user = *UserController::GetUser(0);
    // The quote, the backslash and the two-byte letter are in the name so that a cut through the
    // file can end inside an escape or inside a character.
    user.Name("Ann \"A\" \\ Ö");
    user.SetScoreAmount(321, "topscore");
    user.SetEquippedItem("2", "Theme");
    user.timers["dailygift"] = 63'871'234'567.25;
    user.MapStarted(1);
    // Has to come last: a change through the controller writes the profile at once, with the
    // changes above in it.
    UserController::AddItemAmount(150, 0, "i_coins");
    return ReadRaw(SavePath(t));
}

// The other things in the data folder that a bad profile file must not take with it.
void PlantNeighbours(TestEngine& t) {
    WriteRaw(t.DataPath() / "boards.json", "{\"keep\":1}");
    t->GetPrefs().SetInt("TotalWordsFound", 9);
    // Saved now because ExpectNeighbours reads the value after a Restart.
    t->GetPrefs().Save();
}

void ExpectNeighbours(TestEngine& t) {
    EXPECT_EQ(ReadRaw(t.DataPath() / "boards.json"), "{\"keep\":1}");
    EXPECT_EQ(t->GetPrefs().GetInt("TotalWordsFound"), 9);
}

// An unreadable file: a fresh Guest, the file renamed aside with its bytes, and the first save
// point writes a new file without touching the kept one.
void ExpectFreshProfileAndFileKeptAside(const std::string& name, const std::string& bytes) {
    SCOPED_TRACE(name);
    TestEngine t;
    PlantNeighbours(t);
    WriteRaw(SavePath(t), bytes);

    User* user = UserController::GetUser(0);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->Name(), "Guest");
    EXPECT_TRUE(user->Inventory().empty());
    EXPECT_EQ(UserController::Users()->size(), 1u);
    // The fresh Guest has not been saved yet, so no new file stands in the old one's place.
    EXPECT_FALSE(fs::exists(SavePath(t))) << "the bad file must be out of the way";
    const auto aside = AsideFiles(t.DataPath());
    // Guards aside[0] below. A failed ASSERT leaves just this helper, so a caller's loop goes on
    // with its next case.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::file_size(aside[0]), bytes.size());
    // Compared inside EXPECT_TRUE so that a mismatch does not print both texts, which can be 50 MB
    // long.
    EXPECT_TRUE(ReadRaw(aside[0]) == bytes) << "kept byte for byte";
    EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Warning, aside[0].string()))
        << "the warning names the kept file";

    // The Guest has no i_coins entry, yet adding 7 gives 7: an absent item counts as 0 when added
    // to, although it reads as -1.
    UserController::AddItemAmount(7, 0, "i_coins");
    t.Restart();
    EXPECT_EQ(UserController::GetItemAmount(0, "i_coins"), 7);
    // Still one: the newly written file loads without being set aside itself.
    EXPECT_EQ(AsideFiles(t.DataPath()).size(), 1u);
    EXPECT_TRUE(ReadRaw(aside[0]) == bytes);
    ExpectNeighbours(t);
}

TEST(ProfileCorruptFile, UnreadableFilesGiveAFreshProfileAndAreKeptAside) {
    const std::string good = GoodFile();
    // Parsing undoes the outer escaping and leaves the profile's own JSON text; Json(inner).dump()
    // below escapes it again. The object and string cases therefore hold a readable profile in the
    // wrong place, and must still be refused.
    const std::string inner = engine::Json::parse(good)["userdata"][0].get<std::string>();
    // 200,000 brackets are opened and one is closed. A reader that recursed for each level without
    // a limit could run out of stack here.
    const std::string deep = "{\"userdata\":[" + std::string(200'000, '[') + "]}";
    struct Case {
        const char* name;
        std::string bytes;
    };
    // An element has to be a string that holds a JSON object, so 5, null and a bare object fail,
    // and so does the string "[1,2]". 1e999 is beyond the largest double, about 1.8e308. The NUL
    // case passes its length, 13 + 3 + 2 = 18, because the constructor would otherwise stop at the
    // first NUL.
    const std::vector<Case> cases = {
        {"empty file", ""},
        {"blank", "  \n"},
        {"top level is a list", "[\"x\"]"},
        {"top level is a string", "\"userdata\""},
        {"top level is a number", "42"},
        {"no userdata", "{\"users\":[]}"},
        {"userdata is an object", "{\"userdata\":{\"0\":" + engine::Json(inner).dump() + "}}"},
        {"userdata is a string", "{\"userdata\":" + engine::Json(inner).dump() + "}"},
        {"userdata is a number", "{\"userdata\":5}"},
        {"userdata is null", "{\"userdata\":null}"},
        {"element is a number", "{\"userdata\":[5]}"},
        {"element is an object", "{\"userdata\":[{\"_name\":\"Ann\",\"_xp\":5}]}"},
        {"elements null and true", "{\"userdata\":[null,true]}"},
        {"element is cut-off JSON", "{\"userdata\":[\"{\\\"_name\\\":\"]}"},
        {"element is not JSON", "{\"userdata\":[\"hello\"]}"},
        {"element is a JSON list", "{\"userdata\":[\"[1,2]\"]}"},
        {"element overflows a double", "{\"userdata\":[\"{\\\"_xp\\\":1e999}\"]}"},
        {"bytes that are not UTF-8", "{\"userdata\":[\"{\\\"_name\\\":\\\"\xff\\\"}\"]}"},
        {"nesting far too deep", deep},
        {"NUL bytes", std::string("{\"userdata\":[\0\0\0]}", 18)},
    };
    for (const Case& c : cases) ExpectFreshProfileAndFileKeptAside(c.name, c.bytes);
}

TEST(ProfileCorruptFile, EveryTruncationOfAGoodFileIsKeptAside) {
    const std::string good = GoodFile();
    // More than 300 bytes means at least twelve full rounds below, at 25, 50 and so on up to 300.
    ASSERT_GT(good.size(), 300u);
    // A torn write would leave a prefix: every one of them is handled. The full round of checks
    // runs on a sample; every prefix gets the essential ones.
    for (size_t length = 1; length < good.size(); ++length) {
        // Length 0 is left to the "empty file" case and the full length is not damaged, so the
        // loop runs from 1 to size - 1.
        const std::string bytes = good.substr(0, length);
        if (length % 25 == 0) {
            ExpectFreshProfileAndFileKeptAside("first " + std::to_string(length) + " bytes", bytes);
            // The helper has made and dropped its own TestEngine, so this round must not go on to
            // make another.
            continue;
        }
        TestEngine t;
        WriteRaw(SavePath(t), bytes);
        EXPECT_EQ(UserController::GetUser(0)->Name(), "Guest") << length;
        const auto aside = AsideFiles(t.DataPath());
        ASSERT_EQ(aside.size(), 1u) << length;
        EXPECT_TRUE(ReadRaw(aside[0]) == bytes) << length;
    }
}

TEST(ProfileCorruptFile, BinaryGarbageIsKeptAside) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        // The standard fixes this generator's sequence, so a seed gives the same bytes on each
        // run. The first draw sets the length, 1 to 4096, so the file is not empty; the later ones
        // fill it with byte values from 0 to 255.
        std::mt19937 random(seed);
        std::string bytes(1 + random() % 4096, '\0');
        for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
        ExpectFreshProfileAndFileKeptAside("seed " + std::to_string(seed), bytes);
    }
}

TEST(ProfileCorruptFile, AFiftyMegabyteFileIsKeptAsideUnread) {
    // The outer JSON is well formed, 14 + 52,428,800 + 3 bytes, but its one element is a run of
    // letters and not JSON text.
    std::string bytes = "{\"userdata\":[\"";
    bytes.append(50u * 1024 * 1024, 'a');
    bytes += "\"]}";
    ExpectFreshProfileAndFileKeptAside("50 MB", bytes);
}

// A file that could only partly be read: what was read is the profile and is written back at
// once; the original bytes are kept as a copy.
TEST(ProfileCorruptFile, PartlyReadableFilesKeepTheReadablePartAndACopy) {
    const std::string good = GoodFile();
    const std::string inner = engine::Json::parse(good)["userdata"][0].get<std::string>();
    const std::string element = engine::Json(inner).dump();
    struct Case {
        const char* name;
        std::string bytes;
        int coins;  // what profile 0 then holds
        int xp;
    };
    // Profile 0 is the first readable element, not the first in the list. 1e300 fits a double but
    // not an int, so it is held at 2147483647, as is the item count, and that counts as a partial
    // read. A byte order mark or spacing inside the braces also leads to a copy, although nothing
    // of the profile is lost.
    const std::vector<Case> cases = {
        {"a bad element after the profile", "{\"userdata\":[" + element + ",5,\"junk\"]}", 150, 0},
        {"a bad element before the profile", "{\"userdata\":[{\"x\":1}," + element + "]}", 150, 0},
        {"huge numbers",
         "{\"userdata\":[\"{\\\"_name\\\":\\\"A\\\",\\\"_xp\\\":1e300,\\\"inventoryKeys\\\":["
         "\\\"i_coins\\\"],\\\"inventoryValues\\\":[99999999999999]}\"]}",
         2147483647, 2147483647},
        {"a key this game does not know",
         "{\"userdata\":[\"{\\\"_name\\\":\\\"A\\\",\\\"_xp\\\":3,\\\"future\\\":[1,2],"
         "\\\"inventoryKeys\\\":[\\\"i_coins\\\"],\\\"inventoryValues\\\":[4]}\"]}",
         4, 3},
        {"a timer at the largest number",
         "{\"userdata\":[\"{\\\"_name\\\":\\\"A\\\",\\\"_xp\\\":3,\\\"timersKeys\\\":["
         "\\\"dailygift\\\"],\\\"timersValues\\\":[1.7976931348623157e308],"
         "\\\"inventoryKeys\\\":[\\\"i_coins\\\"],\\\"inventoryValues\\\":[4]}\"]}",
         4, 3},
        {"a byte order mark", "\xEF\xBB\xBF" + good, 150, 0},
        {"another writer's spacing", "{ \"userdata\" : [ " + element + " ] }\n", 150, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        PlantNeighbours(t);
        WriteRaw(SavePath(t), c.bytes);

        EXPECT_EQ(UserController::GetItemAmount(0, "i_coins"), c.coins);
        EXPECT_EQ(UserController::GetUser(0)->XP(), c.xp);
        EXPECT_EQ(UserController::Users()->size(), 1u);
        const auto aside = AsideFiles(t.DataPath());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadRaw(aside[0]) == c.bytes) << "the original is kept byte for byte";
        // The main file is already the readable part, as the next save would write it.
        const std::string rewritten = ReadRaw(SavePath(t));
        // Parsing undoes the file's escaping, so both sides are plain profile text.
        EXPECT_EQ(engine::Json::parse(rewritten)["userdata"][0].get<std::string>(),
                  UserController::GetUser(0)->Save());

        // This load reads the rewritten file, so equal values show that nothing was lost in the
        // rewrite.
        t.Restart();
        EXPECT_EQ(UserController::GetItemAmount(0, "i_coins"), c.coins);
        EXPECT_EQ(AsideFiles(t.DataPath()).size(), 1u) << "a clean file is not copied again";
        ExpectNeighbours(t);
    }
}

TEST(ProfileCorruptFile, FilesThisGameWroteAreNeverSetAside) {
    TestEngine t;
    User* user = UserController::GetUser(0);
    user->Name("Zoë \"Q\" \\ \x01 日本");
    for (int round = 0; round < 5; ++round) {
        // The maps run 0, 1, 2, 0, 1, so the last two rounds go back to maps from before a
        // restart.
        user->MapStarted(round % 3);
        // A fractional step keeps the clock off whole seconds, so times with many decimals can
        // reach the file.
        t.Clock().AdvanceSeconds(61.123456789);
        user->MapComplete(round % 3, round % 2 == 0, round);
        user->SetNotificationID("dailygift", "id-" + std::to_string(round));
        user->SetTimerStartDate("eventtimer");
        UserController::AddItemAmount(-round * 1000, 0, "i_coins");
        // Five rounds add up to 617,283,945, which still fits an int.
        UserController::AddScoreAmount(123456789, 0, "topscore");
        t.Restart();
        EXPECT_TRUE(AsideFiles(t.DataPath()).empty()) << "round " << round;
        // Restart begins a new run that loads the profile again, so the old pointer must not be
        // used any more.
        user = UserController::GetUser(0);
        EXPECT_EQ(user->Name(), "Zoë \"Q\" \\ \x01 日本");
    }
}

TEST(ProfileCorruptFile, WhiteSpaceAroundAFileThisGameWroteIsFine) {
    const std::string good = GoodFile();
    struct Case {
        const char* name;
        std::string bytes;
    };
    // White space outside the braces is accepted without a copy, unlike the spacing inside them in
    // the partly readable cases.
    const Case cases[] = {
        {"a final newline", good + "\n"},
        {"a final CR LF", good + "\r\n"},
        {"spaces and tabs on both sides", " \t\n" + good + "  \t \n\n"},
    };
    for (const auto& c : cases) {
        TestEngine t;
        WriteRaw(SavePath(t), c.bytes);
        EXPECT_EQ(UserController::GetItemAmount(0, "i_coins"), 150) << c.name;
        EXPECT_EQ(UserController::GetScoreAmount(0, "topscore"), 321) << c.name;
        EXPECT_TRUE(AsideFiles(t.DataPath()).empty()) << c.name;
        EXPECT_FALSE(t.Log().Contains(engine::LogLevel::Warning, "could not be read")) << c.name;
        // Left as the player has it until the next save.
        EXPECT_EQ(ReadRaw(SavePath(t)), c.bytes) << c.name;
    }
}

// An empty list is a valid file that holds no profile, unlike a missing or null userdata, which is
// set aside.
TEST(ProfileCorruptFile, AnEmptyProfileListStartsAGuestWithoutKeepingAnything) {
    TestEngine t;
    WriteRaw(SavePath(t), "{\"userdata\":[]}");
    EXPECT_EQ(UserController::GetUser(0)->Name(), "Guest");
    EXPECT_TRUE(AsideFiles(t.DataPath()).empty());
}

}  // namespace
}  // namespace Zalvo

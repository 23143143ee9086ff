/*
 * Tests the preferences store against real SQLite files: values go into memory, reach the database
 * on Save or in the destructor, and are read back by a second store on the same path. Scopes
 * matter throughout, since closing one is what writes the last changes and releases the file
 * before it is reopened or altered. Failures are produced for real, with killed processes, locks,
 * damaged or deleted files and missing permissions. In each case the store must keep working, keep
 * what can be read, and tell of a loss in the log. Where nothing went wrong, several tests also
 * demand an empty log.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <random>

#include "PlayerProcess.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/StorageTestUtil.h"

namespace fs = std::filesystem;
using namespace engine;
using namespace engine::storage_test;

namespace {

// Changes a database behind the store's back, through a connection of its own. It returns void
// because the ASSERT macros need that.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // SQLite allocates the error text, so it is copied before being freed, and the connection is
    // closed before the assertion can leave the function.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Collects files and folders alike, since whatever stands at the database's path can be set aside.
std::vector<fs::path> BadCopies(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".bad-") != std::string::npos)
            found.push_back(entry.path());
    return found;
}

}  // namespace

TEST(StoragePrefs, EveryTypeRoundTripsThroughTheDatabase) {
    TempDir tmp;
    Logger log;
    log.SetCapture(true);
    const fs::path file = tmp / "prefs.db";
    // The length is given because a plain literal would end at the zero byte and leave just "a".
    const std::string withNul("a\0b", 3);
    // An empty string, accented text, an embedded zero, a long string and bytes that are not valid
    // UTF-8. A format that relies on terminators or on valid text would lose one of them.
    const std::vector<std::string> strings{"", "Mañana", withNul, std::string(5000, 'z'),
                                           "\xff\xfe"};
    const std::vector<std::int32_t> ints{0, -1, std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max(), 42};
    // Runs once on the live store and once after reopening, so a failure shows whether memory or
    // the database lost the value. Defaults differ from the stored values where a missing key
    // could pass unnoticed, as with "def" for the empty string.
    auto check = [&](const Prefs& p, const char* when) {
        EXPECT_EQ(p.GetInt("min"), std::numeric_limits<std::int32_t>::min()) << when;
        EXPECT_EQ(p.GetInt("max"), std::numeric_limits<std::int32_t>::max()) << when;
        EXPECT_EQ(p.GetFloat("third"), 1.f / 3.f) << when;
        // Minus zero compares equal to zero, so the sign bit is checked. The default is positive
        // and would fail.
        EXPECT_TRUE(std::signbit(p.GetFloat("negzero", 1.f))) << when;
        EXPECT_EQ(p.GetFloat("inf"), std::numeric_limits<float>::infinity()) << when;
        // NaN is not equal to itself, so it cannot be compared like the others.
        EXPECT_TRUE(std::isnan(p.GetFloat("nan"))) << when;
        EXPECT_EQ(p.GetString("text"), "Größe 日本 🙂") << when;
        EXPECT_EQ(p.GetString("nul"), withNul) << when;
        EXPECT_EQ(p.GetString("empty", "def"), "") << when;
        EXPECT_TRUE(p.GetBool("yes")) << when;
        EXPECT_FALSE(p.GetBool("no", true)) << when;
        EXPECT_EQ(p.GetStringArray("strings"), strings) << when;
        EXPECT_EQ(p.GetStringArray("noStrings", {"def"}), std::vector<std::string>{}) << when;
        EXPECT_EQ(p.GetIntArray("ints"), ints) << when;
        EXPECT_EQ(p.GetIntArray("noInts", {7}), std::vector<std::int32_t>{}) << when;
    };
    {
        Prefs prefs(file, log);
        prefs.SetInt("min", std::numeric_limits<std::int32_t>::min());
        prefs.SetInt("max", std::numeric_limits<std::int32_t>::max());
        prefs.SetFloat("third", 1.f / 3.f);
        prefs.SetFloat("negzero", -0.f);
        prefs.SetFloat("inf", std::numeric_limits<float>::infinity());
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        prefs.SetString("text", "Größe 日本 🙂");
        prefs.SetString("nul", withNul);
        prefs.SetString("empty", "");
        prefs.SetBool("yes", true);
        prefs.SetBool("no", false);
        prefs.SetStringArray("strings", strings);
        prefs.SetStringArray("noStrings", {});
        prefs.SetIntArray("ints", ints);
        prefs.SetIntArray("noInts", {});
        check(prefs, "in memory");
        EXPECT_TRUE(prefs.Save());
    }
    Prefs reopened(file, log);
    check(reopened, "after reopening");
    EXPECT_TRUE(log.Captured().empty());
}

TEST(StoragePrefs, ReadingAsAnotherTypeGivesTheDefault) {
    TempDir tmp;
    Logger log;
    const fs::path file = tmp / "prefs.db";
    {
        Prefs prefs(file, log);
        prefs.SetInt("level", 3);
        prefs.SetString("name", "7");
        prefs.SetBool("flag", true);
        prefs.SetIntArray("list", {1});
        // Writing another type replaces the type too.
        prefs.SetInt("changed", 5);
        prefs.SetString("changed", "five");
    }
    Prefs prefs(file, log);
    // Values are not converted between types: the integer 3 is not given out as text, nor the text
    // "7" as a number.
    EXPECT_EQ(prefs.GetString("level", "d"), "d");
    EXPECT_EQ(prefs.GetFloat("level", 9.5f), 9.5f);
    EXPECT_EQ(prefs.GetBool("level", true), true);
    EXPECT_EQ(prefs.GetIntArray("level", {8}), std::vector<std::int32_t>{8});
    EXPECT_EQ(prefs.GetInt("name", -1), -1);
    EXPECT_EQ(prefs.GetInt("flag", -1), -1);
    EXPECT_EQ(prefs.GetStringArray("list", {"d"}), std::vector<std::string>{"d"});
    // The integer 5 was replaced by text under the same key, so reading it as an integer finds
    // nothing.
    EXPECT_EQ(prefs.GetInt("changed", -1), -1);
    EXPECT_EQ(prefs.GetString("changed"), "five");
    EXPECT_EQ(prefs.GetInt("absent", 11), 11);
    EXPECT_TRUE(prefs.HasKey("level"));
    EXPECT_FALSE(prefs.HasKey("absent"));
    // Telling "another type" from "no value" without a default that could be a stored value.
    EXPECT_EQ(prefs.FindStringArray("list"), std::nullopt);
    EXPECT_EQ(prefs.FindStringArray("absent"), std::nullopt);
    // A stored empty list comes back as a value that holds an empty list, which is different from
    // no value at all.
    prefs.SetStringArray("words", {});
    EXPECT_EQ(prefs.FindStringArray("words"), std::vector<std::string>{});
}

TEST(StoragePrefs, SixtyFourBitIntegersRoundTripBeyondThirtyTwoBits) {
    TempDir tmp;
    Logger log;
    log.SetCapture(true);
    const fs::path file = tmp / "prefs.db";
    // Cut to 32 bits, the first value would read as 0 and the second, 2147483653, as -2147483643.
    // The last two would fit into 32 bits and show that the stored type decides, not the size.
    const std::int64_t values[] = {std::int64_t{1} << 32,
                                   (std::int64_t{1} << 31) + 5,
                                   std::numeric_limits<std::int64_t>::max(),
                                   std::numeric_limits<std::int64_t>::min(),
                                   -1,
                                   0};
    {
        Prefs prefs(file, log);
        for (size_t i = 0; i < std::size(values); ++i)
            prefs.SetInt64("n" + std::to_string(i), values[i]);
        EXPECT_TRUE(prefs.Save());
    }
    Prefs reopened(file, log);
    for (size_t i = 0; i < std::size(values); ++i) {
        const std::string key = "n" + std::to_string(i);
        EXPECT_EQ(reopened.GetInt64(key, 99), values[i]) << key;
        // Never read back cut to 32 bits.
        EXPECT_EQ(reopened.GetInt(key, 7), 7) << key;
    }
    // The other direction is strict as well: a 32-bit integer is not widened, and the default 8
    // comes back.
    reopened.SetInt("small", 3);
    EXPECT_EQ(reopened.GetInt64("small", 8), 8);
    EXPECT_EQ(reopened.GetInt64("absent", -4), -4);
    EXPECT_TRUE(log.Captured().empty());
}

TEST(StoragePrefs, DeletionsPersistAndTheDestructorSaves) {
    TempDir tmp;
    Logger log;
    const fs::path file = tmp / "prefs.db";
    {
        Prefs prefs(file, log);
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        prefs.SetInt("c", 3);
        ASSERT_TRUE(prefs.Save());
        // This deletion and the change after it come later than the save, so they reach the file
        // through the destructor alone.
        prefs.DeleteKey("a");
        prefs.SetInt("b", 20);
        EXPECT_FALSE(prefs.HasKey("a"));
        // No Save(): the destructor writes.
    }
    {
        Prefs prefs(file, log);
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_EQ(prefs.GetInt("b"), 20);
        EXPECT_EQ(prefs.GetInt("c"), 3);
        // Deleted and set again before a save: the new value stays.
        prefs.DeleteKey("c");
        prefs.SetInt("c", 30);
        ASSERT_TRUE(prefs.Save());
        // Clears the keys that were just saved. The value set afterwards must survive, so the
        // clearing has to be applied before it.
        prefs.DeleteAll();
        prefs.SetString("after", "x");
        EXPECT_FALSE(prefs.HasKey("b"));
    }
    Prefs prefs(file, log);
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_FALSE(prefs.HasKey("c"));
    EXPECT_EQ(prefs.GetString("after"), "x");
}

TEST(StoragePrefs, SavedValuesSurviveSigkill) {
    TempDir tmp;
    Logger log;
    log.SetCapture(true);
    const fs::path file = tmp / "prefs.db";
    // Each round opens the database that the killed process of the round before left behind, so
    // damage would add up and show.
    for (int round = 0; round < 3; ++round) {
        // Through this pipe the child says that its save is done, and the parent does not kill it
        // earlier.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        // No store is open in the parent at this point, since the one below closes at the end of
        // each round. SQLite connections must not be carried across a fork.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child stays in this branch until it is killed. If it left, a second process would
        // run the rest of the test. The death signal ends it should the parent die first.
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(ready[0]);
            Logger childLog;
            Prefs prefs(file, childLog);
            prefs.SetInt("round", round);
            prefs.SetString("name" + std::to_string(round), "player " + std::to_string(round));
            // The list grows by one element per round, so its length tells which round wrote it.
            prefs.SetIntArray("scores",
                              std::vector<std::int32_t>(static_cast<size_t>(round) + 1, 7));
            const char ok = prefs.Save() ? 'y' : 'n';
            // Set after the save: lost with the process, which shows the kill came before any
            // destructor could write.
            prefs.SetBool("unsaved", true);
            (void)!::write(ready[1], &ok, 1);
            // pause returns after a handled signal, hence the loop. The child must not exit by
            // itself, because that could run destructors.
            for (;;) ::pause();
        }
        ::close(ready[1]);
        // The parent has closed its own write end, so if the child dies early the read returns 0
        // and the assertion fails instead of waiting forever.
        char ok = 0;
        ASSERT_EQ(::read(ready[0], &ok, 1), 1);
        ::close(ready[0]);
        ::kill(pid, SIGKILL);
        // Waiting for the child makes sure it is gone, along with its locks, before the database
        // is opened here. The status proves that the signal ended it and not a normal exit.
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(ok, 'y') << "Save() failed in the child";

        Prefs prefs(file, log);
        EXPECT_EQ(prefs.GetInt("round", -1), round);
        // Names from earlier rounds must still be there: a later kill may not undo an older save.
        for (int earlier = 0; earlier <= round; ++earlier)
            EXPECT_EQ(prefs.GetString("name" + std::to_string(earlier)),
                      "player " + std::to_string(earlier))
                << "round " << round;
        EXPECT_EQ(prefs.GetIntArray("scores").size(), static_cast<size_t>(round) + 1);
        EXPECT_FALSE(prefs.HasKey("unsaved"));
    }
    // Opening a database whose last user was killed is an ordinary start and must not produce a
    // warning.
    EXPECT_TRUE(log.Captured().empty());
}

TEST(StoragePrefs, UnusableDatabaseIsSetAsideAndTheStoreStartsEmpty) {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 rng(12345);
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"random bytes", [&](const fs::path& f) { WriteFile(f, RandomBytes(rng, 8192)); }},
        {"text", [](const fs::path& f) { WriteFile(f, "level=3\nname=x\n"); }},
        {"sqlite header then garbage",
         [&](const fs::path& f) {
             // The header is 16 bytes with its closing zero, so the length is stated. It gets the
             // file past a check of the first bytes, and the damage shows up later.
             WriteFile(f, std::string("SQLite format 3\0", 16) + RandomBytes(rng, 8192));
         }},
        {"truncated database",
         [](const fs::path& f) {
             {
                 // The inner scope closes the store, which writes everything before the file is
                 // cut.
                 Logger quiet;
                 Prefs full(f, quiet);
                 // 400 values of 300 characters make about 120000 bytes, enough for many database
                 // pages. Cutting the file to a third keeps the start valid and loses the pages
                 // behind it.
                 for (int i = 0; i < 400; ++i)
                     full.SetString("key" + std::to_string(i), std::string(300, 'v'));
             }
             fs::resize_file(f, fs::file_size(f) / 3);
         }},
        {"another program's table",
         [](const fs::path& f) {
             // A sound SQLite file whose table has the expected name but other columns, so opening
             // it succeeds and reading the preferences does not.
             RunSql(f, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1,2);");
         }},
        {"a folder", [](const fs::path& f) { fs::create_directories(f / "inner"); }},
    };
    for (const auto& c : cases) {
        TempDir tmp;
        const fs::path file = tmp / "prefs.db";
        c.make(file);
        Logger log;
        log.SetCapture(true);
        log.SetSink(nullptr);
        {
            Prefs prefs(file, log);
            // After the bad file has been moved away, a new database takes its place, so the store
            // can save at once and does not merely run in memory.
            EXPECT_TRUE(prefs.IsPersistent()) << c.name;
            EXPECT_FALSE(prefs.HasKey("key0")) << c.name;
            const auto copies = BadCopies(tmp.Path());
            // Exactly one copy is expected: the original must be kept, and one opening must not
            // set it aside twice.
            ASSERT_EQ(copies.size(), 1u) << c.name;
            EXPECT_TRUE(copies[0].filename().string().rfind("prefs.db.bad-", 0) == 0) << c.name;
            // The warning has to name the full path of the copy, so the player can find the old
            // data.
            EXPECT_TRUE(log.Contains(LogLevel::Warning, copies[0].string())) << c.name;
            prefs.SetInt("fresh", 1);
            EXPECT_TRUE(prefs.Save()) << c.name;
        }
        // From here the log must stay empty, which shows that the replacement is a normal database
        // and not set aside again.
        log.ClearCaptured();
        Prefs again(file, log);
        EXPECT_EQ(again.GetInt("fresh"), 1) << c.name;
        EXPECT_TRUE(log.Captured().empty()) << c.name;
    }
}

TEST(StoragePrefs, DamagedRowsAreSkippedAndTheRestKept) {
    TempDir tmp;
    Logger log;
    log.SetCapture(true);
    log.SetSink(nullptr);
    const fs::path file = tmp / "prefs.db";
    {
        Prefs prefs(file, log);
        prefs.SetInt("good", 5);
        prefs.SetStringArray("words", {"cat", "dog"});
        prefs.SetIntArray("ints", {1, 2});
    }
    // Four kinds of damage: a type number the store does not know, text where an integer belongs,
    // a string list short of its last byte, and an integer list of three bytes, fewer than one
    // 32-bit integer takes.
    RunSql(file,
           "INSERT INTO prefs VALUES('unknownType', 99, 1);"
           "INSERT INTO prefs VALUES('intAsText', 1, 'abc');"
           "UPDATE prefs SET value = substr(value, 1, length(value) - 1) WHERE key = 'words';"
           "UPDATE prefs SET value = x'010000' WHERE key = 'ints';");
    {
        Prefs prefs(file, log);
        EXPECT_EQ(prefs.GetInt("good"), 5);
        for (const char* key : {"unknownType", "intAsText", "words", "ints"}) {
            // A damaged value counts as absent; a shortened list is not handed out with the part
            // that can still be read.
            EXPECT_FALSE(prefs.HasKey(key)) << key;
            // The key is looked for in quotes, so each damaged row needs a warning that names it.
            EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("\"") + key + "\"")) << key;
        }
        EXPECT_TRUE(BadCopies(tmp.Path()).empty()) << "one bad row is no reason to drop the file";
        // Deleting a key that was skipped removes its row too.
        prefs.DeleteKey("unknownType");
    }
    log.ClearCaptured();
    Prefs prefs(file, log);
    // The deleted row is gone from the file and causes no warning now. The skipped row that nobody
    // deleted is still there and is reported again, since skipping does not erase it.
    EXPECT_FALSE(log.Contains("unknownType"));
    EXPECT_TRUE(log.Contains("intAsText"));
}

TEST(StoragePrefs, FailedSaveKeepsChangesPendingForTheNextSave) {
    TempDir tmp;
    Logger log;
    log.SetCapture(true);
    log.SetSink(nullptr);
    const fs::path file = tmp / "prefs.db";
    Prefs prefs(file, log);
    prefs.SetInt("coins", 10);
    // Deleting a key that was never stored is allowed and must not make a later save fail.
    prefs.DeleteKey("never");

    // Another connection holds the write lock for longer than the store waits.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Waits for the lock, gives up and reports failure. The changes must stay marked as unsaved.
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot save"));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Nothing was set since the failed save, so this one can write the coins only if they were
    // still pending.
    EXPECT_TRUE(prefs.Save());
    // A second store reads the file while the first is still open, so the value comes from the
    // database and not from the first one's memory.
    Prefs reader(file, log);
    EXPECT_EQ(reader.GetInt("coins"), 10);
}

TEST(StoragePrefs, WithoutAnyDatabaseTheStoreStillWorksInMemory) {
    TempDir tmp;
    Logger log;
    log.SetCapture(true);
    log.SetSink(nullptr);
    // A plain file stands where the folder should be, so the database can be neither opened nor
    // created, and setting something aside does not help.
    WriteFile(tmp / "notAFolder", "x");
    Prefs prefs(tmp / "notAFolder/prefs.db", log);
    EXPECT_FALSE(prefs.IsPersistent());
    prefs.SetString("name", "kept");
    EXPECT_EQ(prefs.GetString("name"), "kept");
    // Save must say that nothing reached the disk, although the value can be read back from
    // memory.
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "in memory"));
    // The file in the way is not the store's own and must be left untouched.
    EXPECT_EQ(ReadFile(tmp / "notAFolder"), "x");
}

// The database is deleted under a running game (the player clears the data folder, a cleaner
// sweeps it). SQLite would go on writing to the unlinked file and report success, and every value
// would be gone at the next start.
TEST(StoragePrefs, SavingAfterTheDatabaseVanishedWritesEveryValueToANewOne) {
    struct Case {
        const char* name;
        bool wholeFolder;  // the folder goes too, not just the database and its journal
    };
    for (const Case c : {Case{"database removed", false}, Case{"folder removed", true}}) {
        TempDir tmp;
        Logger log;
        log.SetCapture(true);
        log.SetSink(nullptr);
        // The database lies in a subfolder that the store creates itself. It can be removed while
        // the temporary folder around it stays.
        const fs::path file = tmp / "data/prefs.db";
        {
            Prefs prefs(file, log);
            prefs.SetInt("coins", 10);
            prefs.SetString("name", "Ann");
            ASSERT_TRUE(prefs.Save()) << c.name;

            if (c.wholeFolder) {
                fs::remove_all(tmp / "data");
            } else {
                // The empty suffix stands for the database itself. Removing a file that does not
                // exist is no error for fs::remove, so missing journal files do no harm.
                for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
            }
            // Only the coins change after the loss. The name was saved earlier and is no longer
            // pending, so writing the pending changes alone would lose it; the new database needs
            // every value in memory.
            prefs.SetInt("coins", 11);
            EXPECT_TRUE(prefs.Save()) << c.name;
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "disappeared")) << c.name;
        }
        Prefs reader(file, log);
        EXPECT_EQ(reader.GetInt("coins"), 11) << c.name;
        EXPECT_EQ(reader.GetString("name"), "Ann") << c.name;  // saved before, not changed since
    }
}

TEST(StoragePrefs, TheDatabaseAndItsJournalFilesArePrivate) {
    struct Case {
        const char* name;
        bool earlierFileReadable;  // a database an earlier build left 0644
    };
    const Case cases[] = {{"a new database", false}, {"a database left readable", true}};
    // With this mask new files would normally come out as 0644, so the 0600 checked below has to
    // come from the store. The mask belongs to the whole process and is put back at the end for
    // the tests that follow.
    const mode_t oldMask = ::umask(022);
    for (const auto& c : cases) {
        TempDir tmp;
        Logger log;
        log.SetSink(nullptr);
        const fs::path file = tmp / "prefs.sqlite";
        if (c.earlierFileReadable) {
            {
                // Creates the database and closes it again, so the mode set next is what the
                // second opening finds and has to tighten.
                Prefs first(file, log);
                first.SetInt("a", 1);
            }
            ::chmod(file.c_str(), 0644);
        }
        Prefs prefs(file, log);
        prefs.SetInt("level", 3);
        ASSERT_TRUE(prefs.Save()) << c.name;
        // The journal files exist while the database is open.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const fs::path path = file.string() + suffix;
            struct stat info {};
            ASSERT_EQ(::stat(path.c_str(), &info), 0) << c.name << ": " << path;
            // The mask keeps the nine permission bits and drops the file type, which st_mode also
            // holds.
            EXPECT_EQ(info.st_mode & 0777, 0600u) << c.name << ": " << path;
        }
    }
    ::umask(oldMask);
}

// A data folder the player may read but not write: the preferences it holds are read and used,
// the good database is never renamed aside, and the failure to save is said once, not at every
// save.
TEST(StoragePrefs, InAReadOnlyFolderAGoodDatabaseIsReadAndKept) {
    // The body runs in a process of its own, where assertions would not reach this test. It
    // collects its findings as text and returns them; an empty text means that every check held.
    const auto result = engine::testing::RunAsPlayer([]() -> std::string {
        std::string problems;
        auto check = [&](bool ok, const std::string& what) {
            if (!ok) problems += what + "; ";
        };
        // The process id in the name keeps runs at the same time out of each other's folder.
        const fs::path folder =
            fs::temp_directory_path() / ("ws-prefs-ro-" + std::to_string(::getpid()));
        fs::create_directory(folder);
        const fs::path file = folder / "prefs.sqlite";
        Logger log;
        log.SetCapture(true);
        log.SetSink(nullptr);
        {
            Prefs first(file, log);
            first.SetString("name", "Ann");
            first.SetInt("level", 7);
        }
        ::chmod(folder.c_str(), 0500);
        // Mode 0500 allows listing and entering the folder, but not creating, renaming or removing
        // anything in it. SQLite therefore cannot add its journal files there, although the
        // database itself is readable.
        log.ClearCaptured();
        {
            Prefs prefs(file, log);
            check(prefs.GetString("name") == "Ann", "the name was not read");
            check(prefs.GetInt("level") == 7, "the level was not read");
            check(!prefs.IsPersistent(), "the store claims it can save");
            // Sets 8, 9 and 10 in turn. Each save must fail, and the last value must still be in
            // memory afterwards.
            for (int i = 0; i < 3; ++i) {
                prefs.SetInt("level", 8 + i);
                check(!prefs.Save(), "a save reported success");
            }
            check(prefs.GetInt("level") == 10, "the value in memory was lost");
            // Opening and three failed saves may add up to one warning; a game that saves often
            // would otherwise fill the log.
            check(log.Captured().size() == 1,
                  "not one warning but " + std::to_string(log.Captured().size()));
            check(log.Contains(LogLevel::Warning, "not saved"), "the warning does not say so");
        }
        check(BadCopies(folder).empty(), "the good database was set aside");
        check(fs::exists(file), "the database is gone");
        ::chmod(folder.c_str(), 0700);
        {
            // The folder is writable again, so the database can be opened normally. Level 7 shows
            // that neither the failed saves nor the destructor changed the file.
            Logger quiet;
            quiet.SetSink(nullptr);
            Prefs again(file, quiet);
            check(again.GetInt("level") == 7, "the database on disk changed");
        }
        // With an error code the cleanup does not throw, so a folder that cannot be removed does
        // not hide the findings.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        return problems;
    });
    // Without the means to run the body this way, the test is skipped and not counted as passed or
    // failed.
    if (!result.skipReason.empty()) GTEST_SKIP() << result.skipReason;
    EXPECT_TRUE(result.exited) << "killed by signal " << result.signal;
    EXPECT_EQ(result.answer, "");
}

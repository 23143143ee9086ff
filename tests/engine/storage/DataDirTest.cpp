/*
 * Puts a data folder through real file system conditions: path lookup, private modes, refused
 * names, failed and killed writes, cleanup at start, set-aside copies and folders that cannot be
 * used. Writes go through a temporary that carries the writer's pid and is renamed into place, so
 * a reader finds either the old bytes or the new ones. A DataDir clears the temporaries of dead
 * writers when it is constructed, which the kill test relies on at its end. Conditions that must
 * not touch the test process, such as a file size limit, a kill or missing permissions, are set up
 * in other processes.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "PlayerProcess.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/StorageTestUtil.h"

namespace fs = std::filesystem;
using namespace engine;
using namespace engine::storage_test;

namespace {

mode_t ModeOf(const fs::path& path) {
    struct stat st {};
    // No check here expects mode 0, so a missing path shows up as a mismatch.
    if (::stat(path.c_str(), &st) != 0) return 0;
    // Drops the file type bits and keeps the permission, setuid, setgid and sticky bits: 0100600
    // becomes 0600.
    return st.st_mode & 07777;
}

// Folders are listed along with files, so expected lists must name them too, as "boards" in the
// cleanup test.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(entry.path(), folder).string());
    // Directory iteration has no defined order; sorting makes the result comparable with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

bool AnyTemporary(const fs::path& folder) {
    for (const auto& name : FilesIn(folder))
        if (name.find(".tmp-") != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(StorageDataDir, ResolvePrefersCliThenEnvironmentThenXdgThenHome) {
    struct Case {
        const char* name;
        std::optional<std::string> cli, dataDir, xdg, home;
        std::string expected;
    };
    // A folder given by the command line or its own variable is used as it stands, while the XDG
    // and home fallbacks get the game's folder appended: "/xdg" becomes "/xdg/wordsearch". Empty
    // counts as unset at both of the first two levels, and the XDG convention itself says that
    // relative paths are to be ignored.
    const Case cases[] = {
        {"cli wins", "/cli", "/env", "/xdg", "/home/p", "/cli"},
        {"empty cli is unset", "", "/env", "/xdg", "/home/p", "/env"},
        {"data dir variable", std::nullopt, "/env", "/xdg", "/home/p", "/env"},
        {"empty variable is unset", std::nullopt, "", "/xdg", "/home/p", "/xdg/wordsearch"},
        {"xdg", std::nullopt, std::nullopt, "/xdg", "/home/p", "/xdg/wordsearch"},
        {"relative xdg is ignored", std::nullopt, std::nullopt, "rel/xdg", "/home/p",
         "/home/p/.local/share/wordsearch"},
        {"home", std::nullopt, std::nullopt, std::nullopt, "/home/p",
         "/home/p/.local/share/wordsearch"},
    };
    for (const auto& c : cases) {
        // All three variables go through ScopedEnv in every case, including those the case leaves
        // unset, so that values from the shell running the tests do not decide the result.
        ScopedEnv dataDir("WORDSEARCH_DATA_DIR", c.dataDir);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataDir::Resolve(c.cli), fs::path(c.expected)) << c.name;
    }
}

TEST(StorageDataDir, WritesReadsAndRemovesPrivateFiles) {
    TempDir tmp;
    Logger log;
    log.SetCapture(true);
    // None of the three levels exists yet, so the constructor has to create the parents as well.
    const fs::path root = tmp / "a/b/data";
    DataDir dir(root, log);
    ASSERT_TRUE(fs::is_directory(root));
    EXPECT_EQ(ModeOf(root), 0700u);

    // The length is passed because the bytes begin with a zero, at which the string constructor
    // would otherwise stop and yield an empty string. The 12 counts both zeros.
    const std::string binary("\0\x01\xff{\"x\":1}\n\0", 12);
    ASSERT_TRUE(dir.WriteAtomic("boards/3.json", binary));
    EXPECT_EQ(ModeOf(root / "boards"), 0700u);
    EXPECT_EQ(ModeOf(root / "boards/3.json"), 0600u);
    EXPECT_EQ(dir.Read("boards/3.json"), binary);
    EXPECT_EQ(dir.PathOf("boards/3.json"), root / "boards/3.json");
    EXPECT_TRUE(dir.Exists("boards/3.json"));
    EXPECT_FALSE(dir.Exists("boards")) << "a folder is not a file";

    // Replacing keeps exactly the new bytes, also when they are shorter, and the mode.
    ::chmod((root / "boards/3.json").c_str(), 0644);
    ASSERT_TRUE(dir.WriteAtomic("boards/3.json", "new"));
    EXPECT_EQ(dir.Read("boards/3.json"), "new");
    // The mode was widened to 0644 just before. It returns to 0600 because the rename puts a new
    // file in place of the old one instead of rewriting it.
    EXPECT_EQ(ModeOf(root / "boards/3.json"), 0600u);
    ASSERT_TRUE(dir.WriteAtomic("empty", ""));
    // An existing empty file reads as an empty string, which callers can tell from the nullopt of
    // a missing one.
    EXPECT_EQ(dir.Read("empty"), "");

    EXPECT_TRUE(dir.Remove("boards/3.json"));
    EXPECT_FALSE(dir.Exists("boards/3.json"));
    EXPECT_FALSE(dir.Remove("boards/3.json"));
    EXPECT_EQ(dir.Read("boards/3.json"), std::nullopt);
    EXPECT_FALSE(AnyTemporary(root));
    EXPECT_TRUE(log.Captured().empty()) << "a missing file is not worth a warning";
}

TEST(StorageDataDir, RefusesNamesThatLeaveTheFolder) {
    TempDir tmp;
    Logger log;
    log.SetCapture(true);
    DataDir dir(tmp / "data", log);
    WriteFile(tmp / "outside.txt", "precious");
    // Creates sub with a real file in it, so "sub//inside.txt" would reach something if it were
    // let through. Refusal therefore depends on the form of the name and not on whether the file
    // exists.
    WriteFile(tmp / "data/sub/inside.txt", "inside");

    // The last entry has a zero byte in the middle: a C file call would see only "a", a different
    // name from the one asked for. The third is absolute and points at a file that does exist.
    const std::string bad[] = {"",
                               "/etc/passwd",
                               (tmp / "outside.txt").string(),
                               "../outside.txt",
                               "sub/../../outside.txt",
                               "..",
                               "sub/..",
                               ".",
                               "./inside.txt",
                               "sub//inside.txt",
                               "sub/",
                               std::string("a\0b", 3)};
    for (const auto& name : bad) {
        log.ClearCaptured();
        EXPECT_FALSE(dir.WriteAtomic(name, "overwritten")) << name;
        EXPECT_EQ(dir.Read(name), std::nullopt) << name;
        EXPECT_FALSE(dir.Exists(name)) << name;
        EXPECT_FALSE(dir.Remove(name)) << name;
        EXPECT_EQ(dir.PathOf(name), fs::path()) << name;
        EXPECT_EQ(dir.SetAside(name), std::nullopt) << name;
        // One line from each of the six calls above, so no call may refuse silently or log its
        // refusal twice.
        EXPECT_EQ(log.Count("refused file name"), 6) << name;
    }
    EXPECT_EQ(ReadFile(tmp / "outside.txt"), "precious");
    EXPECT_EQ(ReadFile(tmp / "data/sub/inside.txt"), "inside");

    // Dots inside a name are fine; only whole "." and ".." parts are refused.
    for (const std::string name : {"..hidden", "a..b", "sub/...", "sub/.profile"}) {
        EXPECT_TRUE(dir.WriteAtomic(name, name)) << name;
        EXPECT_EQ(dir.Read(name), name) << name;
    }
}

TEST(StorageDataDir, FailedWriteKeepsTheOldFile) {
    TempDir tmp;
    Logger log;
    log.SetCapture(true);
    const fs::path root = tmp / "data";
    DataDir dir(root, log);

    // The name is taken by a folder: the rename fails.
    fs::create_directories(root / "taken/child");
    EXPECT_FALSE(dir.WriteAtomic("taken", "bytes"));
    EXPECT_TRUE(fs::is_directory(root / "taken/child"));
    // A parent of the name is a file.
    ASSERT_TRUE(dir.WriteAtomic("plain", "old"));
    // This would need "plain" to be a folder. The write must fail without replacing the file that
    // holds the name.
    EXPECT_FALSE(dir.WriteAtomic("plain/inner.json", "bytes"));
    EXPECT_EQ(dir.Read("plain"), "old");
    // Two writes have failed so far, and each has to leave at least one line.
    EXPECT_GE(log.Count("cannot write"), 2);
    EXPECT_FALSE(AnyTemporary(root));

    // The disk fills up half way (a file size limit stands in for it, in a child process so the
    // limit stays there).
    ASSERT_TRUE(dir.WriteAtomic("save.json", "old save"));
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // The limit is 65,536 bytes against a write of 1,048,576, so the write gets part of the
        // way and then fails with an error. That works only because SIGXFSZ is ignored above; by
        // default it would end the child.
        rlimit limit{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        Logger childLog;
        childLog.SetCapture(true);
        childLog.SetSink(nullptr);
        DataDir child(root, childLog);
        // Failed gtest assertions in the child would not reach the parent, so each check sets one
        // bit of the exit status: 5 would mean a claimed success and a leftover temporary. Leaving
        // through _exit skips destructors and exit handlers, so the child does not remove the
        // folder the parent still uses.
        int status = 0;
        if (child.WriteAtomic("save.json", std::string(1 << 20, 'x'))) status |= 1;
        if (child.Read("save.json") != "old save") status |= 2;
        if (AnyTemporary(root)) status |= 4;
        if (!childLog.Contains(LogLevel::Warning, "save.json")) status |= 8;
        ::_exit(status);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A child ended by a signal has no exit status, so this has to hold before WEXITSTATUS means
    // anything.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "bits: 1 write claimed success, 2 old file changed, "
                                         "4 temporary left behind, 8 no warning";
}

TEST(StorageDataDir, KilledWritesLeaveOldOrNewContentNeverATornFile) {
    TempDir tmp;
    Logger log;
    const fs::path root = tmp / "data";
    DataDir dir(root, log);
    const char* name = "save_users_data.json";
    constexpr size_t kSize = 1 << 20;

    // Generation g: a header, 1 MB of one letter, a trailer. Any mix of two generations, a short
    // file or a zero-filled tail fails to parse back to the exact bytes.
    auto contentOf = [](std::uint32_t generation) {
        // Consecutive generations differ in their letter. Generation 26 is back at 'a' like
        // generation 0, but the numbers in its header and trailer still tell the two apart.
        std::string bytes(kSize, static_cast<char>('a' + generation % 26));
        char mark[32];
        // Always 15 characters: "gen=" is 4, the padded number 10 and the newline 1. The largest
        // 32-bit value also has 10 digits, so the width cannot grow past what the two replacements
        // below overwrite.
        std::snprintf(mark, sizeof mark, "gen=%010u\n", generation);
        bytes.replace(0, 15, mark);
        bytes.replace(kSize - 15, 15, mark);
        return bytes;
    };
    auto generationOf =
        [&](const std::optional<std::string>& bytes) -> std::optional<std::uint32_t> {
        if (!bytes || bytes->size() != kSize || bytes->compare(0, 4, "gen=") != 0)
            return std::nullopt;
        const auto generation = static_cast<std::uint32_t>(std::stoul(bytes->substr(4, 10)));
        // The number in the header only says which content to expect. Rebuilding it and comparing
        // every byte is what catches a mix of two generations.
        if (*bytes != contentOf(generation)) return std::nullopt;
        return generation;
    };

    // There has to be a complete file before the first kill, since a child may die before it has
    // written anything.
    ASSERT_TRUE(dir.WriteAtomic(name, contentOf(0)));
    // Printed with the failures below so that the same sequence of delays can be run again. The
    // exact moment of a kill still depends on how the machine schedules the child.
    const std::uint32_t seed = TestSeed();
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 25000);
    std::uint32_t last = 0;
    int advanced = 0;
    int interrupted = 0;
    // At least kRounds kills; a busy machine that schedules the children late gets more rounds,
    // until the kills have both landed between writes and inside one.
    constexpr int kRounds = 60;
    constexpr int kMaxRounds = 600;
    // With kRounds at 60 the bar is more than 6, so at least 7 rounds must have moved the file
    // forward and at least one kill must have left a temporary.
    auto enoughSeen = [&] { return advanced > kRounds / 10 && interrupted > 0; };
    for (int round = 0; round < kMaxRounds && (round < kRounds || !enoughSeen()); ++round) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            Logger childLog;
            childLog.SetSink(nullptr);
            DataDir child(root, childLog);
            // This loop has no exit; the child writes until it is killed, and the parent-death
            // signal set above ends it if the test process goes first. Starting at last + 1 makes
            // each new content newer than the file on disk: after generation 4 it writes 5, 6 and
            // so on.
            for (std::uint32_t generation = last + 1;; ++generation)
                child.WriteAtomic(name, contentOf(generation));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // A normal exit would mean the child left its endless loop, so the round would not have
        // tested a kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        // A leftover temporary means this kill landed inside a write.
        if (AnyTemporary(root)) ++interrupted;
        const auto generation = generationOf(ReadFile(root / name));
        // Fatal, because the value is dereferenced next and a torn file makes the remaining rounds
        // pointless.
        ASSERT_TRUE(generation.has_value())
            << "torn file after round " << round << " (WS_TEST_SEED=" << seed << ")";
        // Equal is allowed: the child may be killed before its first write is complete, which
        // leaves the previous generation in place.
        ASSERT_GE(*generation, last) << "went back in time, round " << round;
        if (*generation > last) ++advanced;
        last = *generation;
    }
    // Otherwise the children never got a write done, or were never caught inside one, and the
    // test proved nothing.
    EXPECT_GT(advanced, kRounds / 10) << "WS_TEST_SEED=" << seed;
    EXPECT_GT(interrupted, 0) << "WS_TEST_SEED=" << seed;
    RecordProperty("advanced", advanced);
    RecordProperty("interrupted", interrupted);

    // Writes killed half way leave temporaries; the next start clears those of dead writers.
    DataDir reopened(root, log);
    EXPECT_FALSE(AnyTemporary(root));
    // The recursive listing must hold this one file and nothing else, so the killed writers have
    // left no other trace.
    EXPECT_EQ(FilesIn(root), std::vector<std::string>{name});
}

TEST(StorageDataDir, StartupClearsOnlyTemporariesOfDeadWriters) {
    TempDir tmp;
    Logger log;
    const fs::path root = tmp / "data";
    // A pid that is surely gone: a child that has been reaped.
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    // The form a temporary takes: a dot, the target's name, ".tmp-", the writer's pid and a
    // number. Cleanup goes by the pid, which is why a reaped child supplies it.
    const std::string deadTemp = ".save.json.tmp-" + std::to_string(dead) + "-3";
    WriteFile(root / deadTemp, "partial");
    // The same name one level down checks that cleanup also looks into subfolders.
    WriteFile(root / "boards" / deadTemp, "partial");
    // pid 1 is alive: its write may be in progress.
    WriteFile(root / ".save.json.tmp-1-0", "in progress");
    // Player files that merely look similar.
    WriteFile(root / "notes.tmp-5-5", "mine");
    // Here "x" stands where the pid belongs, and the name above lacks the leading dot. Either
    // difference must be enough to keep the file.
    WriteFile(root / ".save.json.tmp-x-1", "mine");

    DataDir dir(root, log);
    // boards stays although its only file was cleared: cleanup removes files, not the folders they
    // leave empty.
    EXPECT_EQ(FilesIn(root), (std::vector<std::string>{".save.json.tmp-1-0", ".save.json.tmp-x-1",
                                                       "boards", "notes.tmp-5-5"}));
}

TEST(StorageDataDir, SetAsideNamesTheCopyByUtcTimeAndCounter) {
    TempDir tmp;
    Logger log;
    log.SetCapture(true);
    const fs::path root = tmp / "data";
    DataDir dir(root, log);
    // 2026-12-23 17:55:00 UTC.
    const auto when = std::chrono::system_clock::time_point(std::chrono::seconds(1798048500));
    // A clock that stands still makes all three copies fall on the same second, which forces the
    // counter into use.
    dir.SetClock([when] { return when; });

    const std::string expected[] = {"save.json.bad-20261223T175500Z",
                                    "save.json.bad-20261223T175500Z-1",
                                    "save.json.bad-20261223T175500Z-2"};
    // Each round writes different bytes under the same name. The first copy gets the bare time
    // stamp, the next two get -1 and -2, and reading each copy back shows that it holds the bytes
    // of its own round.
    for (int i = 0; i < 3; ++i) {
        const std::string bytes = "broken " + std::to_string(i);
        ASSERT_TRUE(dir.WriteAtomic("save.json", bytes));
        log.ClearCaptured();
        const auto moved = dir.SetAside("save.json");
        ASSERT_TRUE(moved.has_value()) << i;
        EXPECT_EQ(*moved, root / expected[i]);
        EXPECT_EQ(ReadFile(*moved), bytes) << "an earlier copy was overwritten";
        EXPECT_FALSE(dir.Exists("save.json"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, moved->string())) << i;
    }

    ASSERT_TRUE(dir.WriteAtomic("boards/1.json", "x"));
    // The copy stays in the subfolder of its original. It needs no counter, as no copy of that
    // name exists yet.
    EXPECT_EQ(dir.SetAside("boards/1.json"), root / "boards/1.json.bad-20261223T175500Z");
    EXPECT_EQ(dir.SetAside("missing.json"), std::nullopt);

    EXPECT_EQ(DataDir::UtcStamp(std::chrono::system_clock::time_point{}), "19700101T000000Z");
}

// A data folder the player cannot use: the game must go on without saving and say so once, not
// abort (a filesystem call that throws on "permission denied" would end it with rc 134).
TEST(StorageDataDir, AFolderThatCannotBeUsedIsReportedOnceAndNothingIsWritten) {
    struct Case {
        const char* name;
        const char* reason;  // in the one warning
        // Prepares the folder under `base` and returns the data folder to use.
        fs::path (*prepare)(const fs::path& base);
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointer in Case.
    // Mode 0 keeps the player from entering the folder at all, whereas 0500 allows listing and
    // reading but no new files.
    const Case cases[] = {
        {"under a folder the player may not read", "Permission denied",
         [](const fs::path& base) {
             fs::create_directory(base / "locked");
             ::chmod((base / "locked").c_str(), 0);
             return base / "locked" / "wordsearch";
         }},
        {"a file in its place", "not a folder",
         [](const fs::path& base) {
             WriteFile(base / "data", "x");
             return base / "data";
         }},
        {"a read-only folder", "no permission to write",
         [](const fs::path& base) {
             WriteFile(base / "data" / "kept.json", "{\"kept\":1}");
             ::chmod((base / "data").c_str(), 0500);
             return base / "data";
         }},
    };
    for (const auto& c : cases) {
        // Root is not held back by file modes, so the case runs as an ordinary player in another
        // process. Failures are gathered in a string and handed back, because gtest assertions
        // made there would not count here; an empty answer means every check passed.
        const auto result = engine::testing::RunAsPlayer([&c]() -> std::string {
            std::string problems;
            auto check = [&](bool ok, const std::string& what) {
                if (!ok) problems += what + "; ";
            };
            // The pid in the name keeps runs apart, and creating the folder in this process makes
            // the player its owner, which the later chmod calls need.
            const fs::path base =
                fs::temp_directory_path() / ("ws-unusable-" + std::to_string(::getpid()));
            fs::create_directory(base);
            const fs::path root = c.prepare(base);
            {
                Logger log;
                log.SetCapture(true);
                log.SetSink(nullptr);
                DataDir data(root, log);
                check(!data.Usable(), "the folder counts as usable");
                check(data.UnusableReason().find(c.reason) != std::string::npos,
                      "reason: " + data.UnusableReason());
                check(log.Captured().size() == 1, "not exactly one line at the start");
                check(log.Contains(LogLevel::Warning, root.string()) &&
                          log.Contains(LogLevel::Warning, "nothing is saved"),
                      "the warning does not name the folder and what it means");
                check(!data.WriteAtomic("save.json", "{}"), "a write reported success");
                check(!data.SetAside("kept.json"), "a set-aside reported success");
                check(!data.Read("save.json"), "a file that was never written was read");
                // Still one line after three further calls: the warning belongs to the start and
                // is not repeated for each operation.
                check(log.Captured().size() == 1,
                      "a write, read or set-aside repeated the warning");
                // Unusable refers to writing: files in a folder that allows reading must still be
                // readable. The name is wrapped in a string so that the text is compared and not
                // the two pointers.
                if (std::string(c.name) == "a read-only folder")
                    check(data.Read("kept.json") == std::optional<std::string>("{\"kept\":1}"),
                          "a file in a read-only folder cannot be read");
            }
            // Without write and search permission on these folders remove_all could not delete
            // what is in them. Each case creates only one of the two, and the chmod of the other
            // just fails.
            for (const char* folder : {"locked", "data"}) ::chmod((base / folder).c_str(), 0700);
            std::error_code ignored;
            fs::remove_all(base, ignored);
            return problems;
        });
        // GTEST_SKIP returns from the test, so the remaining cases are not tried either.
        if (!result.skipReason.empty()) GTEST_SKIP() << result.skipReason;
        // Tells a process ended by a signal, such as an abort after an uncaught exception, from
        // one that ran through and reported problems.
        EXPECT_TRUE(result.exited) << c.name << ": killed by signal " << result.signal;
        EXPECT_EQ(result.answer, "") << c.name;
    }
}

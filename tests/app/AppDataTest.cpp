// The game's program and its data folder, as a player meets them: killed at any moment, started
// on a folder it cannot use, asked for a board on which no word fits.

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "PlayerProcess.h"
#include "TempDir.h"
#include "app/QuitDeadline.h"

namespace {

namespace fs = std::filesystem;

// A run of the game with its output (stdout and stderr) on a pipe.
class GameRun {
  public:
    struct Options {
        std::vector<std::string> arguments;
        std::vector<std::string> environment;  // "NAME=value"
        int uid = -1;                          // run as this user (from root); -1: as we are
        bool privateUmask = false;             // 022 instead of whatever the test runs with
    };

    explicit GameRun(const Options& options) {
        int out[2];
        if (::pipe(out) != 0) return;
        std::fflush(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(out[1], STDERR_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::setenv("SDL_RENDER_DRIVER", "software", 1);
            for (const auto& variable : options.environment) {
                const size_t equals = variable.find('=');
                ::setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(),
                         1);
            }
            if (options.privateUmask) ::umask(022);
            if (options.uid >= 0 && ::geteuid() == 0) {
                const passwd* user = ::getpwuid(static_cast<uid_t>(options.uid));
                if (::setgroups(0, nullptr) != 0 ||
                    ::setgid(user ? user->pw_gid : static_cast<gid_t>(options.uid)) != 0 ||
                    ::setuid(static_cast<uid_t>(options.uid)) != 0)
                    ::_exit(126);
            }
            std::vector<char*> argv{const_cast<char*>(WS_APP_BINARY)};
            for (const auto& argument : options.arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            ::execv(WS_APP_BINARY, argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        output_ = ::fdopen(out[0], "r");
    }
    ~GameRun() {
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
        if (output_ != nullptr) std::fclose(output_);
    }

    // The next line of output; false at its end.
    bool NextLine(std::string& line) {
        std::array<char, 1024> buffer{};
        if (output_ == nullptr || std::fgets(buffer.data(), buffer.size(), output_) == nullptr)
            return false;
        line = buffer.data();
        text_ += line;
        return true;
    }
    // Reads to the end and waits; the exit code, or -1 when a signal ended it.
    int Finish() {
        std::string line;
        while (NextLine(line)) {
        }
        return Wait();
    }
    void Kill() { ::kill(pid_, SIGKILL); }
    void Send(int signal) { ::kill(pid_, signal); }
    // Waits at most `seconds` for the game to end; false when it is still running.
    bool EndsWithin(double seconds) {
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::milliseconds(static_cast<long>(seconds * 1000));
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            const pid_t done = ::waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                waited_ = true;
                signaled_ = WIFSIGNALED(status);
                signal_ = signaled_ ? WTERMSIG(status) : 0;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // The rest of the output of a game that has ended.
    void ReadRest() {
        std::string line;
        while (NextLine(line)) {
        }
    }
    int Signal() const { return signal_; }
    int Wait() {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        waited_ = true;
        signaled_ = WIFSIGNALED(status);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool Signaled() const { return signaled_; }
    const std::string& Text() const { return text_; }

  private:
    pid_t pid_ = -1;
    FILE* output_ = nullptr;
    std::string text_;
    bool waited_ = false;
    bool signaled_ = false;
    int signal_ = 0;
};

int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// kill -9 while autoplay is finding words: the next start shows the same board with every word
// found before the one being dragged (a word whose line is printed may not be saved yet).
TEST(AppData, AGameKilledWhileFindingWordsComesBackWithTheWordsItFound) {
    const std::regex foundLine(R"(\[UIScreenGame\] Found \S+ \((\d+)/(\d+)\))");
    for (const int killAfter : {2, 5}) {
        engine::testing::TempDir data("ws-kill");
        const std::vector<std::string> board = {"--data-dir", data.Path().string(), "--lang",
                                                "en",         "--category",         "Animals"};
        int found = 0;
        int words = 0;
        {
            GameRun::Options options;
            options.arguments = board;
            options.arguments.insert(options.arguments.end(), {"--autoplay", "--frames", "3000"});
            GameRun run(options);
            std::string line;
            std::smatch match;
            while (found < killAfter && run.NextLine(line)) {
                if (!std::regex_search(line, match, foundLine)) continue;
                found = std::stoi(match[1]);
                words = std::stoi(match[2]);
            }
            ASSERT_EQ(found, killAfter) << run.Text();
            ASSERT_GT(words, killAfter) << "the board was complete: nothing to come back";
            run.Kill();
            run.Finish();
            ASSERT_TRUE(run.Signaled()) << run.Text();
        }
        GameRun::Options again;
        again.arguments = board;
        again.arguments.insert(again.arguments.end(), {"--frames", "60"});
        GameRun restart(again);
        EXPECT_EQ(restart.Finish(), 0) << restart.Text();
        const std::regex shown(R"(\[UIScreenGame\] Board \d+x\d+ with (\d+) words, (\d+) found)");
        std::smatch match;
        ASSERT_TRUE(std::regex_search(restart.Text(), match, shown)) << restart.Text();
        EXPECT_NE(restart.Text().find("[RoundStarter] Restoring the saved"), std::string::npos)
            << "killed after " << killAfter << " words, a new board was made:\n"
            << restart.Text();
        EXPECT_EQ(std::stoi(match[1]), words);
        EXPECT_GE(std::stoi(match[2]), killAfter - 1) << restart.Text();
        EXPECT_LE(std::stoi(match[2]), killAfter) << restart.Text();
    }
}

// The data folder lies under a folder the player may not read (another user's home): the game
// says so once, naming the folder, and plays without saving instead of aborting.
// Whether the player account may start the game of this build: a build tree under a private
// home folder is out of its reach, and the test would fail for a reason the game cannot help.
bool PlayerCanStartTheGame() {
    const char* source = std::getenv("WS_SOURCE_DIR");
    const std::string content = source != nullptr ? std::string(source) + "/content" : "";
    const auto result = engine::testing::RunAsPlayer([content]() -> std::string {
        if (::access(WS_APP_BINARY, X_OK) != 0) return "the game cannot be started";
        if (!content.empty() && ::access(content.c_str(), R_OK | X_OK) != 0)
            return "the content cannot be read";
        return "yes";
    });
    return result.answer == "yes";
}

TEST(AppData, ADataFolderUnderAFolderThePlayerCannotReadStillPlays) {
    const int player = engine::testing::PlayerUid();
    if (player < 0) GTEST_SKIP() << "running as root and there is no \"nobody\" account";
    if (::geteuid() == 0 && !PlayerCanStartTheGame())
        GTEST_SKIP() << "the \"nobody\" account cannot reach this build tree";
    engine::testing::TempDir base("ws-locked");
    ::chmod(base.Path().c_str(), 0755);
    const fs::path locked = base / "home-of-someone-else";
    fs::create_directory(locked);
    // Not the player's: as root the test plays as "nobody", who may not enter it.
    ::chmod(locked.c_str(), ::geteuid() == 0 ? 0700 : 0);
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
        fs::path folder;
    };
    const std::string xdg = (locked / "share").string();
    const std::string dir = (locked / "wordsearch").string();
    const Case cases[] = {
        {"--data-dir", {"--data-dir", dir}, {}, dir},
        {"WORDSEARCH_DATA_DIR", {}, {"WORDSEARCH_DATA_DIR=" + dir}, dir},
        {"XDG_DATA_HOME",
         {},
         {"WORDSEARCH_DATA_DIR=", "XDG_DATA_HOME=" + xdg},
         xdg + "/wordsearch"},
    };
    for (const auto& c : cases) {
        GameRun::Options options;
        options.arguments = c.arguments;
        options.arguments.insert(options.arguments.end(), {"--frames", "60"});
        options.environment = c.environment;
        options.environment.push_back("HOME=" + base.Path().string());
        options.uid = player;
        GameRun run(options);
        EXPECT_EQ(run.Finish(), 0) << c.name << "\n" << run.Text();
        EXPECT_EQ(run.Text().find("filesystem error"), std::string::npos) << c.name;
        EXPECT_EQ(Occurrences(run.Text(),
                              "[DataDir] The data folder " + c.folder.string() + " cannot be used"),
                  1)
            << c.name << "\n"
            << run.Text();
        EXPECT_NE(run.Text().find("[App] First frame of the main screen"), std::string::npos)
            << c.name << ": the game did not go on\n"
            << run.Text();
    }
    ::chmod(locked.c_str(), 0700);
}

TEST(AppData, AutoplayOnABoardWithoutAPlaceForAnyWordQuitsWithAMessage) {
    engine::testing::TempDir data("ws-noboard");
    GameRun::Options options;
    // The frame limit only ends a run that would otherwise wait for ever.
    options.arguments = {"--data-dir", data.Path().string(), "--size", "1x1",
                         "--autoplay", "--frames",           "600"};
    GameRun run(options);
    EXPECT_EQ(run.Finish(), 6) << run.Text();
    EXPECT_NE(run.Text().find("no board could be made"), std::string::npos) << run.Text();
}

TEST(AppData, EveryFileTheGameLeavesIsThePlayersAlone) {
    engine::testing::TempDir base("ws-modes");
    const fs::path data = base / "data";
    GameRun::Options options;
    options.arguments = {"--data-dir", data.string(), "--lang", "en",
                         "--autoplay", "--frames",    "150"};
    options.privateUmask = true;  // a usual umask makes files 0644 unless the game asks for less
    GameRun run(options);
    EXPECT_EQ(run.Finish(), 0) << run.Text();
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        struct stat info {};
        ASSERT_EQ(::lstat(entry.path().c_str(), &info), 0);
        if (S_ISDIR(info.st_mode)) {
            EXPECT_EQ(info.st_mode & 0777, 0700u) << entry.path();
        } else {
            ++files;
            EXPECT_EQ(info.st_mode & 0777, 0600u) << entry.path();
        }
    }
    EXPECT_GE(files, 2) << "expected at least the preferences and a saved board\n" << run.Text();
    struct stat folder {};
    ASSERT_EQ(::stat(data.c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
}

// A disk that stops answering in the middle of a save (every fsync held): SIGTERM still ends the
// game, within a bounded time, and the files keep their last complete save.
TEST(AppData, AQuitSignalEndsAGameWhoseSaveHangs) {
    engine::testing::TempDir base("ws-held");
    const fs::path data = base / "data";
    const fs::path gate = base / "hold";
    const std::vector<std::string> board = {"--data-dir", data.string(), "--lang",
                                            "en",         "--category",  "Animals"};
    std::string asan = "verify_asan_link_order=0";
    if (const char* options = std::getenv("ASAN_OPTIONS")) asan = std::string(options) + ":" + asan;
    GameRun::Options options;
    options.arguments = board;
    options.arguments.insert(options.arguments.end(), {"--autoplay", "--frames", "3000"});
    options.environment = {"LD_PRELOAD=" + std::string(WS_HOLD_SYNC_LIBRARY),
                           "WS_TEST_HOLD_SYNC=" + gate.string(), "ASAN_OPTIONS=" + asan};
    GameRun run(options);
    std::string line;
    int found = 0;
    while (found < 2 && run.NextLine(line))
        if (line.find("[UIScreenGame] Found") != std::string::npos) ++found;
    ASSERT_EQ(found, 2) << run.Text();
    // The first word is on the disk now; from the next save on, the disk answers no more.
    std::ofstream(gate) << "held";
    bool held = false;
    while (!held && run.NextLine(line))
        held = line.find("[HoldSync] a save is held") != std::string::npos;
    ASSERT_TRUE(held) << run.Text();

    run.Send(SIGTERM);
    const auto sent = std::chrono::steady_clock::now();
    const bool ended = run.EndsWithin(desktop::QuitDeadline::kGraceSeconds + 3);
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
    fs::remove(gate);
    ASSERT_TRUE(ended) << "SIGTERM was ignored while a save hung";
    run.ReadRest();
    EXPECT_TRUE(run.Signaled() && run.Signal() == SIGTERM) << run.Text();
    EXPECT_GE(took, desktop::QuitDeadline::kGraceSeconds - 0.2) << "no time was given to the save";
    EXPECT_NE(run.Text().find("quitting now"), std::string::npos) << run.Text();

    // What was saved before the disk stopped comes back.
    GameRun::Options again;
    again.arguments = board;
    again.arguments.insert(again.arguments.end(), {"--frames", "30"});
    GameRun restart(again);
    EXPECT_EQ(restart.Finish(), 0) << restart.Text();
    EXPECT_NE(restart.Text().find("[RoundStarter] Restoring the saved"), std::string::npos)
        << restart.Text();
}

}  // namespace

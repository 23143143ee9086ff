/*
 * Kills a running game again and again and checks that the save file stays whole and up to date.
 * Each round forks a child that adds coins and sends each new amount through a pipe, kills it
 * after a random delay, drains the pipe and parses the file. All rounds share one folder, so a
 * child goes on from the amount the last one left. The variable lastKnown ties the rounds
 * together: reports raise it, then the file's own amount replaces it.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "TempDir.h"
#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/storage/DataDir.h"
#include "profile/UserController.h"

namespace Zalvo {
namespace {

namespace fs = std::filesystem;

// The child: starts the game on the folder, then keeps adding a coin (a save point) and reports
// each amount on the pipe once the save has returned. It runs until it is killed.
[[noreturn]] void RunChild(const fs::path& folder, int reportFd) {
    engine::EngineOptions options;
    options.dataDir = folder;
    options.contentDir = engine::testing::ContentDir();
    options.clock = std::make_unique<engine::FakeClock>();
    options.seed = 1;
    options.readUserSettings = false;
    engine::Engine engine(std::move(options));
    engine.Log().SetSink([](engine::LogLevel, std::string_view) {});
    UserController::Init();
    for (int i = 0; i < 1'000'000; ++i) {
        // The save happens inside AddItemAmount, so an amount reaches the pipe after its save has
        // returned. Four bytes go into a pipe in one piece, so a kill cannot leave half an amount
        // for the parent to read.
        const int32_t amount = UserController::AddItemAmount(1, 0, "i_coins");
        if (::write(reportFd, &amount, sizeof amount) != sizeof amount) break;
    }
    ::_exit(0);
}

// The coins in the file, or nullopt when there is no file yet. Fails the test when the file does
// not parse.
std::optional<int> CoinsInFile(const fs::path& file, bool& readable) {
    // A missing file counts as readable. The caller tells it from a broken one by this flag, as
    // both return nullopt.
    readable = true;
    if (!fs::exists(file)) return std::nullopt;
    engine::Logger log;
    log.SetSink([](engine::LogLevel, std::string_view) {});
    engine::DataDir reader(file.parent_path(), log);
    const auto bytes = reader.Read(file.filename().string());
    const auto root = engine::Json::parse(bytes.value_or(""), nullptr, false);
    if (root.is_discarded() || !root.contains("userdata") || !root["userdata"].is_array() ||
        root["userdata"].empty() || !root["userdata"][0].is_string()) {
        readable = false;
        return std::nullopt;
    }
    const auto profile =
        engine::Json::parse(root["userdata"][0].get<std::string>(), nullptr, false);
    if (profile.is_discarded() || !profile.contains("inventoryKeys")) {
        readable = false;
        return std::nullopt;
    }
    const auto& keys = profile["inventoryKeys"];
    // Keys and values are parallel arrays, so the index found in one is used in the other. A
    // profile without i_coins counts as unreadable, because the child's saves come from adding
    // that item.
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == "i_coins") return profile["inventoryValues"][i].get<int>();
    readable = false;
    return std::nullopt;
}

bool HasTemporaryFile(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos) return true;
    return false;
}

TEST(ProfileCrash, KilledWhileSavingTheFileAlwaysHoldsTheLastSaveThatReturned) {
    constexpr int kKills = 220;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    engine::testing::TempDir folder("ws-crash");
    const fs::path file = folder.Path() / UserController::kSaveFile;

    int lastKnown = 0;  // the newest amount the file must hold at least
    int killedMidWrite = 0;
    int killedAfterSaves = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            RunChild(folder.Path(), pipeFds[1]);
        }
        ::close(pipeFds[1]);

        // Most kills land among the saves, some while the child is still starting up.
        int32_t reported = 0;
        bool anyReport = false;
        // Seven rounds in eight wait for the first report and then up to 3999 microseconds more;
        // the others sleep at most 2999 without waiting.
        if (random() % 8 != 0) {
            anyReport = ::read(pipeFds[0], &reported, sizeof reported) == sizeof reported;
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        }
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself";

        // Everything the child reported before it died.
        int32_t value = 0;
        std::string partial;
        // The loop ends because both write ends are closed by now, the parent's by close and the
        // child's by its death, so read returns 0. A write end still open here would block the
        // test.
        while (::read(pipeFds[0], &value, sizeof value) == sizeof value) {
            reported = value;
            anyReport = true;
        }
        ::close(pipeFds[0]);
        if (anyReport) {
            ASSERT_GE(reported, lastKnown) << "kill " << kill;
            lastKnown = reported;
            ++killedAfterSaves;
        }
        if (HasTemporaryFile(folder.Path())) ++killedMidWrite;

        bool readable = false;
        const std::optional<int> coins = CoinsInFile(file, readable);
        ASSERT_TRUE(readable) << "kill " << kill << ": the file does not parse";
        // No save is proven yet, so the file may be missing. It may also hold 1, when the kill
        // fell between the first save and its report.
        if (lastKnown == 0) {
            if (coins) {
                EXPECT_LE(*coins, 1) << "kill " << kill;
                lastKnown = *coins;
            }
            continue;
        }
        ASSERT_TRUE(coins.has_value()) << "kill " << kill << ": a save returned, yet no file";
        // At least the last save that returned; at most the one the child was in.
        ASSERT_GE(*coins, lastKnown) << "kill " << kill;
        ASSERT_LE(*coins, lastKnown + 1) << "kill " << kill;
        // The next child starts from the file, not from the last report. If 57 was reported and
        // the file holds 58, the next first report is 59.
        lastKnown = *coins;
    }
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".bad-"), std::string::npos)
            << "a file was found unreadable: " << entry.path();
    std::printf(
        "[ProfileCrash] %d kills, %d after at least one save, %d left a write half done, "
        "final amount %d\n",
        kKills, killedAfterSaves, killedMidWrite, lastKnown);
    // More than 110 of the 220 kills must follow a report; about 192 are expected from the seven
    // in eight that wait for one.
    EXPECT_GT(killedAfterSaves, kKills / 2);
    EXPECT_GT(killedMidWrite, 0) << "no kill interrupted a write: the test proved little";
}

}  // namespace
}  // namespace Zalvo

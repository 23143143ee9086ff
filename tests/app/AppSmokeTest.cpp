/*
 * These tests run the built game as a separate process and judge it by its exit code, its printed
 * output and the files it leaves. Most go through RunApp with an environment and an argument
 * string, and a temporary folder keeps each profile apart. The hang-up test starts the process
 * itself with fork and a pipe, because it must send a signal while the game is still running.
 * Startup is followed through log lines, so changing their wording breaks these tests.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "RunApp.h"
#include "TempDir.h"

namespace {

using app_test::RunApp;

TEST(AppSmoke, OpensAWindowAndQuitsCleanly) {
    engine::testing::TempDir data;
    const auto result =
        RunApp(app_test::kHeadless, "--frames 5 --data-dir " + data.Path().string());
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

// A plain start: the start scene brings the services up in their order, the main scene follows
// and its first screen is the main screen; quitting leaves the profile and the options behind.
TEST(AppSmoke, StartsThroughTheScenesToTheMainScreenAndSavesOnQuit) {
    engine::testing::TempDir data;
    const auto result =
        RunApp(app_test::kHeadless, "--frames 40 --data-dir " + data.Path().string());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::vector<std::string> order = {"start: CheckVersion",
                                            "start: UserController.Init",
                                            "start: LocalizationController.Init",
                                            "start: FirebaseRemoteSettings.Init",
                                            "start: OptionsController.Init",
                                            "start: AnalyticsController.Init",
                                            "[App] First frame of the main screen"};
    size_t at = 0;
    for (const auto& line : order) {
        const size_t next = result.output.find(line, at);
        ASSERT_NE(next, std::string::npos) << line << " missing or out of order\n" << result.output;
        // The next search starts at this match, not behind it. That is enough, because no expected
        // line is the beginning of another, so one place in the output can't satisfy two of them.
        at = next;
    }
    EXPECT_EQ(result.output.find("[RoundStarter]"), std::string::npos) << "no board without asking";
    EXPECT_TRUE(std::filesystem::is_regular_file(data / "save_users_data.json"));
    EXPECT_TRUE(std::filesystem::is_regular_file(data / "prefs.sqlite"));
}

TEST(AppSmoke, WithoutADisplayItSaysSoAndFails) {
    engine::testing::TempDir data;
    // Both display variables are removed and the x11 driver is named outright, so SDL has no
    // server to reach and doesn't fall back to another driver.
    const auto result = RunApp("-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11",
                               "--frames 5 --data-dir " + data.Path().string());
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.output.find("cannot open a window"), std::string::npos) << result.output;
}

TEST(AppSmoke, RejectsUnknownArgumentsAndLanguages) {
    for (const char* arguments : {"--no-such-flag", "--lang xx"}) {
        const auto result = RunApp("SDL_VIDEODRIVER=dummy", arguments);
        // Exit code 2 marks refused arguments, apart from the 0 of a normal quit.
        EXPECT_EQ(result.exitCode, 2) << arguments;
        EXPECT_NE(result.output.find("usage"), std::string::npos) << arguments;
    }
}

// Closing the terminal is a quit like any other: the game ends normally, its quit handlers run.
TEST(AppSmoke, AHangUpQuitsTheGameNormally) {
    engine::testing::TempDir data;
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        // Once both output streams point at the pipe, the original descriptors are surplus and
        // would otherwise be inherited by the game.
        close(out[0]);
        close(out[1]);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        const std::string dir = data.Path().string();
        // No --frames is passed, so the game runs until the signal ends it.
        execl(WS_APP_BINARY, WS_APP_BINARY, "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl failed. _exit leaves at once, so the forked copy neither carries
        // on with the test nor runs the exit handlers of the parent.
        _exit(127);
    }
    // The parent must give up its writing end, or the read loop below would never see the end of
    // the output after the game has gone.
    close(out[1]);
    FILE* output = fdopen(out[0], "r");
    ASSERT_NE(output, nullptr);
    std::string text;
    std::array<char, 512> line{};
    bool hungUp = false;
    while (fgets(line.data(), line.size(), output) != nullptr) {
        // A line longer than the buffer arrives in pieces. Searching the collected text instead of
        // the last piece still finds the message.
        text += line.data();
        // The scene starts on the first frame, inside the main loop.
        if (!hungUp && text.find("[App] First frame of the main screen") != std::string::npos) {
            // The text keeps containing the message from now on, so this flag limits the signal to
            // one.
            hungUp = true;
            kill(child, SIGHUP);
        }
    }
    fclose(output);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(hungUp) << text;
    // Unhandled, SIGHUP kills the process and this check fails. A normal exit shows that the game
    // caught it.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << text;
    EXPECT_EQ(WEXITSTATUS(status), 0) << text;
    EXPECT_NE(text.find("[App] The terminal hung up: quitting"), std::string::npos) << text;
}

}  // namespace

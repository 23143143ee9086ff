#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "TempDir.h"

namespace {

struct RunResult {
    int exitCode;
    std::string output;
};

RunResult RunApp(const std::string& environment, const std::string& arguments) {
    const std::string command =
        "env " + environment + " " + WS_APP_BINARY + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 512> buffer{};
    while (pipe && fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    const int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(AppSmoke, OpensAWindowAndQuitsCleanly) {
    engine::testing::TempDir data;
    const auto result =
        RunApp("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software",
               "--frames 5 --data-dir " + data.Path().string());
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST(AppSmoke, WithoutADisplayItSaysSoAndFails) {
    engine::testing::TempDir data;
    const auto result = RunApp("-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11",
                               "--frames 5 --data-dir " + data.Path().string());
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.output.find("cannot open a window"), std::string::npos) << result.output;
}

TEST(AppSmoke, RejectsUnknownArguments) {
    const auto result = RunApp("SDL_VIDEODRIVER=dummy", "--no-such-flag");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find("usage"), std::string::npos);
}

}  // namespace

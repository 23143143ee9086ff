#pragma once

// Runs the game's own program, as a player would start it, and collects what it printed.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace app_test {

struct RunResult {
    int exitCode;  // -1 when it did not exit normally
    std::string output;
};

// The drivers that need no display, no sound card and no GPU.
inline constexpr const char* kHeadless =
    "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software";

// `environment` is what env(1) takes before the program ("NAME=value", "-u NAME").
inline RunResult RunApp(const std::string& environment, const std::string& arguments) {
    const std::string command =
        "env " + environment + " " + WS_APP_BINARY + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 512> buffer{};
    while (pipe && fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    const int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace app_test

#pragma once

#include <functional>
#include <string>

namespace engine::testing {

// How a child process ended.
struct PlayerResult {
    bool exited = false;  // false: killed by a signal (an abort, a crash)
    int exitCode = -1;
    int signal = 0;
    std::string answer;  // what the body returned: empty when all went well
    // Set when no ordinary user could be had (root without a "nobody" account): the test skips.
    std::string skipReason;
};

// The user id an ordinary player has in tests: ours, or "nobody" when we are root (whom file
// permissions do not stop). -1 when root and there is no such account.
int PlayerUid();

// Runs `body` in a forked child as an ordinary player: root becomes "nobody" first, so folders
// and files without permissions stop the child as they stop a player. The body returns an empty
// text when all went well, else what went wrong; a crash, an abort or an exception (exit code 134,
// as the uncaught exception that ends the game) shows in the result.
PlayerResult RunAsPlayer(const std::function<std::string()>& body);

}  // namespace engine::testing

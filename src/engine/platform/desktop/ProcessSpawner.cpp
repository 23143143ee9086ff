/*
 * Starts programs without waiting for them and keeps their process ids until they have ended. Reap
 * has to be called from time to time, since a finished child stays in the process table until it
 * is waited for.
 */
#include "engine/platform/desktop/ProcessSpawner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

extern char** environ;

namespace engine::platform::desktop {

ChildProcesses::~ChildProcesses() {
    // Children still running are left to finish on their own (init adopts them).
    Reap();
}

bool ChildProcesses::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // These point into argv's own strings, which outlive the spawn call.
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    // The argument list must end in a null pointer.
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child reads end-of-file and its output is discarded.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int result = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) return false;
    children_.push_back(pid);
    return true;
}

void ChildProcesses::Reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // Zero means still running, so the id is kept; an error means there is nothing left to
        // wait for.
        return done == pid || done < 0;
    });
}

}  // namespace engine::platform::desktop

#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace engine::platform::desktop {

// Starts a program with an argument vector (never through a shell); true when it started.
// Tests inject their own so nothing is really launched.
using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

// The programs the desktop layers start (the browser opener, the notification sender):
// posix_spawnp of argv[0] from PATH, output to /dev/null. Finished children are collected by
// Reap() on the main thread so none lingers as a zombie.
class ChildProcesses {
  public:
    ChildProcesses() = default;
    ~ChildProcesses();
    ChildProcesses(const ChildProcesses&) = delete;
    ChildProcesses& operator=(const ChildProcesses&) = delete;

    bool Spawn(const std::vector<std::string>& argv);
    void Reap();
    size_t Running() const { return children_.size(); }

  private:
    std::vector<pid_t> children_;
};

}  // namespace engine::platform::desktop

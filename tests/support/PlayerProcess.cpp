/*
 * Runs a test body in a forked child without root rights and brings its answer and exit status
 * back through a pipe. The parent reads the pipe to its end first and collects the child
 * afterwards. A failed pipe or fork is told in the answer with exited still false, a missing
 * account in skipReason.
 */
#include "PlayerProcess.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>

namespace engine::testing {

int PlayerUid() {
    if (::geteuid() != 0) return static_cast<int>(::geteuid());
    const passwd* nobody = ::getpwnam("nobody");
    // An account of that name with id 0 would still be root, so it counts as absent.
    return nobody != nullptr && nobody->pw_uid != 0 ? static_cast<int>(nobody->pw_uid) : -1;
}

PlayerResult RunAsPlayer(const std::function<std::string()>& body) {
    PlayerResult result;
    const int uid = PlayerUid();
    if (uid < 0) {
        result.skipReason = "running as root and there is no \"nobody\" account to drop to";
        return result;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        result.answer = std::string("pipe: ") + std::strerror(errno);
        return result;
    }
    // Output still in the buffers would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        result.answer = std::string("fork: ") + std::strerror(errno);
        return result;
    }
    if (child == 0) {
        ::close(fds[0]);
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwuid(static_cast<uid_t>(uid));
            const gid_t gid = nobody != nullptr ? nobody->pw_gid : static_cast<gid_t>(uid);
            // The user id goes last, because giving it up also gives up the right to change the
            // groups.
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 ||
                ::setuid(static_cast<uid_t>(uid)) != 0) {
                const char message[] = "cannot drop to the nobody account";
                (void)!::write(fds[1], message, sizeof message - 1);
                ::_exit(1);
            }
        }
        // An exception must not reach the test framework inside the child (which would go on
        // running the other tests there); in the game nothing catches it, so it ends the run.
        std::string answer;
        int code = 0;
        try {
            answer = body();
        } catch (const std::exception& error) {
            answer = std::string("uncaught exception: ") + error.what();
            code = 134;
        } catch (...) {
            answer = "uncaught exception";
            code = 134;
        }
        (void)!::write(fds[1], answer.data(), answer.size());
        ::close(fds[1]);
        ::_exit(code);
    }
    ::close(fds[1]);
    char buffer[512];
    // Reading comes before waiting: a child whose answer is larger than the pipe holds would block
    // in its write and never exit. The end is seen as 0 only because the parent closed its own
    // write end above.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        result.answer.append(buffer, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    // Tries again when a signal interrupts the wait.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    result.exited = WIFEXITED(status);
    // The exit code has a meaning only for a child that exited by itself; one killed by a signal
    // gets -1.
    result.exitCode = result.exited ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return result;
}

}  // namespace engine::testing

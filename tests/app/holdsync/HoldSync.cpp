// Preloaded into the game by a test: while the file named by $WS_TEST_HOLD_SYNC exists, every
// fsync and fdatasync waits, as on a disk that has stopped answering. The first held call says so
// on stderr, so the test knows a save is stuck.
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<bool> told{false};

void HoldWhileGateExists() {
    const char* gate = std::getenv("WS_TEST_HOLD_SYNC");
    if (gate == nullptr || ::access(gate, F_OK) != 0) return;
    if (!told.exchange(true)) {
        static const char kLine[] = "[HoldSync] a save is held\n";
        const ssize_t written = ::write(STDERR_FILENO, kLine, sizeof kLine - 1);
        static_cast<void>(written);
    }
    const timespec pause{0, 20 * 1000 * 1000};
    while (::access(gate, F_OK) == 0) ::nanosleep(&pause, nullptr);
}

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
    HoldWhileGateExists();
    static const auto real = Next<int (*)(int)>("fsync");
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    HoldWhileGateExists();
    static const auto real = Next<int (*)(int)>("fdatasync");
    return real(fd);
}

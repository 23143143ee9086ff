/*
 * Gives the process a limited time to end after a quit signal, then ends it by that signal. The
 * handlers and the watcher thread meet through the semaphore and the two atomics: a handler stores
 * the signal and posts, and the watcher wakes, starts the grace period and waits for a second post
 * or the deadline. The constructor starts the watcher before it installs the handlers; the
 * destructor restores the old handlers, then stops and joins the watcher, so the semaphore
 * outlives the thread that waits on it.
 */
#include "app/QuitDeadline.h"

#include <semaphore.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace desktop {
namespace {

constexpr std::array<int, 3> kQuitSignals = {SIGTERM, SIGINT, SIGHUP};

// A signal handler can reach the program only through process-wide, lock-free state; there is
// one deadline per process.
sem_t posted;
std::atomic<int> lastSignal{0};
std::atomic<bool> stopping{false};
std::array<struct sigaction, kQuitSignals.size()> previous{};

// Runs in signal context. The number is stored before the post, so the woken watcher reads this
// signal or a later one, not an older one.
void OnQuitSignal(int signal) {
    for (size_t i = 0; i < kQuitSignals.size(); ++i) {
        if (kQuitSignals[i] != signal) continue;
        const struct sigaction& before = previous[i];
        // With SA_SIGINFO the handler takes three arguments and is not held in sa_handler; SIG_DFL
        // and SIG_IGN are markers, not functions to call.
        if ((before.sa_flags & SA_SIGINFO) == 0 && before.sa_handler != SIG_DFL &&
            before.sa_handler != SIG_IGN)
            before.sa_handler(signal);
    }
    const int saved = errno;
    lastSignal.store(signal);
    ::sem_post(&posted);  // async-signal-safe
    errno = saved;
}

// Waits for a post until the deadline; false when it passed.
bool WaitUntil(const timespec& deadline) {
    for (;;) {
        if (::sem_timedwait(&posted, &deadline) == 0) return true;
        if (errno != EINTR) return false;
    }
}

[[noreturn]] void EndBy(int signal) {
    char line[160];
    const int length = std::snprintf(line, sizeof line,
                                     "wordsearch: still not ended %.0f s after %s; quitting now "
                                     "(the files hold their last complete save)\n",
                                     QuitDeadline::kGraceSeconds, ::strsignal(signal));
    if (length > 0) {
        const ssize_t written = ::write(STDERR_FILENO, line, static_cast<size_t>(length));
        static_cast<void>(written);
    }
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    ::kill(::getpid(), signal);
    ::_exit(128 + signal);
}

}  // namespace

QuitDeadline::QuitDeadline() {
    ::sem_init(&posted, 0, 0);
    lastSignal.store(0);
    stopping.store(false);
    // The watcher blocks the quit signals, so they are always handled on the main thread, as SDL
    // and the hang-up watch expect.
    sigset_t quit, before;
    sigemptyset(&quit);
    for (const int signal : kQuitSignals) sigaddset(&quit, signal);
    ::pthread_sigmask(SIG_BLOCK, &quit, &before);
    watcher_ = std::thread([this] { Watch(); });
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    for (size_t i = 0; i < kQuitSignals.size(); ++i) {
        struct sigaction action {};
        action.sa_handler = OnQuitSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(kQuitSignals[i], &action, &previous[i]);
    }
}

QuitDeadline::~QuitDeadline() {
    for (size_t i = 0; i < kQuitSignals.size(); ++i)
        ::sigaction(kQuitSignals[i], &previous[i], nullptr);
    // Set before the post, so the woken watcher finds it and returns instead of starting a grace
    // period.
    stopping.store(true);
    ::sem_post(&posted);
    watcher_.join();
    ::sem_destroy(&posted);
}

void QuitDeadline::Watch() {
    for (;;) {
        while (::sem_wait(&posted) != 0) {
        }
        if (stopping.load()) return;
        const int first = lastSignal.load();
        if (first == 0) continue;
        // sem_timedwait takes an absolute CLOCK_REALTIME time, so the 2.0 s are added to now as 2
        // seconds and 0 ns.
        timespec deadline{};
        ::clock_gettime(CLOCK_REALTIME, &deadline);
        const auto grace = static_cast<long long>(kGraceSeconds * 1e9);
        deadline.tv_sec += static_cast<time_t>(grace / 1000000000);
        deadline.tv_nsec += static_cast<long>(grace % 1000000000);
        if (deadline.tv_nsec >= 1000000000) {
            deadline.tv_sec += 1;
            deadline.tv_nsec -= 1000000000;
        }
        // The game ending the normal way destroys the deadline, which stops this wait.
        const bool again = WaitUntil(deadline);
        if (stopping.load()) return;
        // A second signal decides how the process ends: SIGINT followed by SIGTERM ends it by
        // SIGTERM.
        EndBy(again ? lastSignal.load() : first);
    }
}

}  // namespace desktop

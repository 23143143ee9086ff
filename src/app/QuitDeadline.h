#pragma once

#include <thread>

namespace desktop {

// A signal that asks the game to quit (SIGTERM, SIGINT, SIGHUP) is answered by the main loop,
// which quits the normal way and saves. A save stuck on a slow or hung disk would keep the loop
// from ever getting there, and the game would answer nothing but kill -9. While a deadline lives,
// the game gets kGraceSeconds after the first such signal to end; then, or at a second signal,
// the process ends itself by that signal. Every file is written atomically, so what is on the disk
// then is the last complete save.
//
// Made after SDL and the hang-up watch have installed their handlers, which it passes every
// signal on to.
class QuitDeadline {
  public:
    static constexpr double kGraceSeconds = 2.0;

    QuitDeadline();
    ~QuitDeadline();
    QuitDeadline(const QuitDeadline&) = delete;
    QuitDeadline& operator=(const QuitDeadline&) = delete;

  private:
    void Watch();

    std::thread watcher_;
};

}  // namespace desktop

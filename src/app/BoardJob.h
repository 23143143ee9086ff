#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/Board.h"
#include "core/BoardConfig.h"
#include "engine/core/Log.h"

namespace desktop {

// One board generation on its own worker thread. The worker shares only the done flag (under a
// mutex) and the result with the main thread, which polls once per frame; log lines the
// generator writes are collected on the worker and handed to the main thread's log with the board.
class BoardJob {
  public:
    BoardJob(std::shared_ptr<WordSearch::BoardConfig> config, uint64_t seed);
    // Waits for the worker (a generation has a time budget, so this is bounded).
    ~BoardJob();
    BoardJob(const BoardJob&) = delete;
    BoardJob& operator=(const BoardJob&) = delete;

    bool Done() const;
    // Once Done(): the board (nullptr when none could be made), its log lines written to `log`.
    std::shared_ptr<WordSearch::Board> Take(engine::Logger& log);

  private:
    mutable std::mutex mutex_;
    bool done_ = false;
    std::shared_ptr<WordSearch::Board> board_;
    std::vector<engine::LogLine> lines_;
    std::thread worker_;
};

}  // namespace desktop

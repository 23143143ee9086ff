/*
 * Generates the board on a thread started by the constructor. That thread logs to a private, muted
 * logger, so only the caller of Take writes to the shared log.
 */
#include "app/BoardJob.h"

#include <utility>

#include "core/BoardCreator.h"

namespace desktop {

BoardJob::BoardJob(std::shared_ptr<WordSearch::BoardConfig> config, uint64_t seed) {
    worker_ = std::thread([this, config = std::move(config), seed] {
        engine::Logger log;
        log.SetCapture(true);
        log.SetSink([](engine::LogLevel, std::string_view) {});
        auto board = WordSearch::BoardCreator::Generate(*config, seed, log);
        std::lock_guard lock(mutex_);
        board_ = std::move(board);
        lines_ = log.Captured();
        done_ = true;
    });
}

BoardJob::~BoardJob() {
    if (worker_.joinable()) worker_.join();
}

bool BoardJob::Done() const {
    std::lock_guard lock(mutex_);
    return done_;
}

std::shared_ptr<WordSearch::Board> BoardJob::Take(engine::Logger& log) {
    // Joins before locking: the worker needs mutex_ to store its result, so the other order could
    // deadlock.
    if (worker_.joinable()) worker_.join();
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_) log.Write(line.level, line.text);
    lines_.clear();
    return std::move(board_);
}

}  // namespace desktop

#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine::platform {

// Actions a layer answers with later: each runs from the first Run() after its delay has passed,
// in the order posted. Actions posted while running wait for the next Run().
class PostQueue {
  public:
    void Post(std::function<void()> action, double seconds = 0) {
        timers_.push_back({seconds, std::move(action)});
    }
    void Run(double elapsedSeconds) {
        for (auto& timer : timers_) timer.remaining -= elapsedSeconds;
        std::vector<Timer> due;
        std::vector<Timer> later;
        for (auto& timer : timers_)
            (timer.remaining <= 0 ? due : later).push_back(std::move(timer));
        timers_ = std::move(later);
        for (auto& timer : due) timer.action();
    }
    bool Empty() const { return timers_.empty(); }
    void Clear() { timers_.clear(); }

  private:
    struct Timer {
        double remaining;
        std::function<void()> action;
    };
    std::vector<Timer> timers_;
};

}  // namespace engine::platform

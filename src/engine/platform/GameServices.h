#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace engine::platform {

// Game services with leaderboards: sign-in, score reports and the leaderboard view.
class GameServices {
  public:
    virtual ~GameServices() = default;

    // Signs the player in; ends in LoginSucceeded or LoginFailed from a later tick. Does nothing
    // more while a sign-in is under way or once signed in.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    // Refused (done(false)) while not signed in. done may be empty.
    virtual void ReportScore(const std::string& leaderboard, int64_t score,
                             std::function<void(bool)> done = {}) = 0;
    // The leaderboard view (all boards when the name is empty).
    virtual void ShowLeaderboardUI(const std::string& leaderboard = "") = 0;
    // This device's best score reported to a board.
    virtual std::optional<int64_t> BestScore(const std::string& leaderboard) const = 0;

    virtual void Tick(double realSeconds) = 0;

    Event<> LoginSucceeded;
    Event<const std::string&> LoginFailed;  // reason
};

}  // namespace engine::platform

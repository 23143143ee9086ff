/*
 * Implements scripted sign-in, score reports and promo code lookups. Game service callbacks are
 * queued for the next Tick, whereas a promo lookup settles its state within RedeemCode.
 */
#include "engine/platform/scripted/ScriptedServices.h"

#include <utility>

namespace engine::platform::scripted {

void ScriptedGameServices::Initialize() {
    ++initializeCalls;
    // A repeated call is counted but starts no second sign-in; after a failure a new attempt is
    // possible.
    if (signedIn_ || signingIn_) return;
    signingIn_ = true;
    queued_.push_back([this] {
        signingIn_ = false;
        if (loginSucceeds) {
            signedIn_ = true;
            LoginSucceeded.Invoke();
        } else {
            LoginFailed.Invoke(loginFailure);
        }
    });
}

void ScriptedGameServices::ReportScore(const std::string& leaderboard, int64_t score,
                                       std::function<void(bool)> done) {
    // Decided at the time of the call, so a sign-in that completes before `done` runs does not
    // turn a refusal into a success.
    const bool accepted = signedIn_;
    if (accepted) {
        reports.push_back({leaderboard, score});
        auto it = best_.find(leaderboard);
        // Only a higher score replaces the best: 50 then 30 leaves 50, though both are in
        // `reports`.
        if (it == best_.end() || score > it->second) best_[leaderboard] = score;
    }
    if (done) queued_.push_back([done = std::move(done), accepted] { done(accepted); });
}

void ScriptedGameServices::ShowLeaderboardUI(const std::string& leaderboard) {
    leaderboardViews.push_back(leaderboard);
}

std::optional<int64_t> ScriptedGameServices::BestScore(const std::string& leaderboard) const {
    auto it = best_.find(leaderboard);
    if (it == best_.end()) return std::nullopt;
    return it->second;
}

void ScriptedGameServices::Tick(double) {
    // Callbacks may queue more work, which then runs on the next tick.
    auto queued = std::move(queued_);
    queued_.clear();
    for (auto& action : queued) action();
}

void ScriptedPromoCodes::RedeemCode(const std::string& code) {
    lookups.push_back(code);
    // Cleared first, so a failed or waiting lookup does not show the previous code's value.
    value_.clear();
    if (!reachable) {
        state_ = PromoCodeState::WaitingForResponse;
        return;
    }
    auto it = values.find(code);
    if (it == values.end()) {
        state_ = PromoCodeState::ERROR;
        return;
    }
    value_ = it->second;
    state_ = PromoCodeState::OK;
}

}  // namespace engine::platform::scripted

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/GameServices.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/PromoCodeClient.h"
#include "engine/platform/Sharing.h"
#include "engine/platform/StoreReview.h"

namespace engine::platform::scripted {

// Game services for tests: sign-in succeeds or fails as scripted, from the next tick.
class ScriptedGameServices final : public GameServices {
  public:
    // A score that was accepted; those sent while signed out are not recorded.
    struct Report {
        std::string leaderboard;
        int64_t score;
    };

    // Read when the queued sign-in runs, not when Initialize is called, so a test can still change
    // the outcome before the tick.
    bool loginSucceeds = true;
    std::string loginFailure = "Sign-in cancelled";
    int initializeCalls = 0;
    std::vector<Report> reports;
    std::vector<std::string> leaderboardViews;

    void Initialize() override;
    // Stays false while a sign-in is pending and after one fails.
    bool IsInitialized() const override { return signedIn_; }
    void ReportScore(const std::string& leaderboard, int64_t score,
                     std::function<void(bool)> done = {}) override;
    void ShowLeaderboardUI(const std::string& leaderboard = "") override;
    // The highest accepted score, or nullopt when none was accepted for that leaderboard.
    std::optional<int64_t> BestScore(const std::string& leaderboard) const override;
    void Tick(double realSeconds) override;

  private:
    std::vector<std::function<void()>> queued_;
    std::map<std::string, int64_t> best_;
    bool signedIn_ = false;
    // True from Initialize until the tick that settles the sign-in, to keep a second attempt from
    // being queued.
    bool signingIn_ = false;
};

class ScriptedStoreReview final : public StoreReview {
  public:
    bool canRequest = true;
    int requests = 0;
    int storePageOpens = 0;

    using StoreReview::RequestReview;
    bool CanRequestReview() const override { return canRequest; }
    // A dialog shown stays open until CloseDialog(); without one the caller goes on at once.
    void RequestReview(std::function<void()> onClosed) override {
        if (!canRequest || dialogOpen_) {
            if (onClosed) onClosed();
            return;
        }
        ++requests;
        dialogOpen_ = true;
        onClosed_ = std::move(onClosed);
    }
    bool DialogShowing() const { return dialogOpen_; }
    void CloseDialog() {
        if (!dialogOpen_) return;
        dialogOpen_ = false;
        if (auto closed = std::exchange(onClosed_, nullptr)) closed();
    }
    void OpenStorePage() override { ++storePageOpens; }

  private:
    bool dialogOpen_ = false;
    std::function<void()> onClosed_;
};

class ScriptedSharing final : public Sharing {
  public:
    // One record serves both kinds of share: plain text leaves `url` empty, and a link's message
    // goes into `text`.
    struct Share {
        std::string text;
        std::string url;
    };
    std::vector<Share> shares;

    void ShareText(const std::string& text) override { shares.push_back({text, ""}); }
    void ShareUrl(const std::string& url, const std::string& message = "") override {
        shares.push_back({message, url});
    }
};

// Records the links it is asked to open; refuses the ones any LinkOpener refuses.
class ScriptedLinks final : public LinkOpener {
  public:
    std::vector<std::string> opened;
    std::vector<std::string> refused;

    bool OpenUrl(const std::string& url) override {
        // The check comes from the base class, so a test sees the same refusals as with other
        // openers that use it.
        if (!IsAllowedUrl(url)) {
            refused.push_back(url);
            return false;
        }
        opened.push_back(url);
        return true;
    }
};

// Answers lookups from a table the test fills; codes not in it are ERROR, unless `reachable` is
// false (the lookup then stays WaitingForResponse, as with no network).
class ScriptedPromoCodes final : public PromoCodeClient {
  public:
    std::map<std::string, std::string> values;  // code -> value
    // Read only inside RedeemCode: setting it back to true does not finish a waiting lookup, and
    // the code must be redeemed again.
    bool reachable = true;
    // Every code asked for, in order, including repeats and those that failed or are waiting.
    std::vector<std::string> lookups;

    void RedeemCode(const std::string& code) override;
    PromoCodeState state() const override { return state_; }
    // Empty until a lookup finds its code, and emptied again at the start of the next one.
    const std::string& value() const override { return value_; }

  private:
    PromoCodeState state_ = PromoCodeState::None;
    std::string value_;
};

class ScriptedReachability final : public NetworkReachability {
  public:
    // Separate from the flag in ScriptedPromoCodes, so a test that simulates being offline sets
    // both.
    bool reachable = true;
    bool IsReachable() const override { return reachable; }
};

}  // namespace engine::platform::scripted

#pragma once

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Event.h"

namespace Lexmill {

// The round logic's view of the interstitial pacing gate and the ad facade. Every ad call of the
// game flow goes through this one seam, so the round logic does not change when the ad layer
// behind it does. Without one installed no ad network is present: the gate refuses, nothing is
// loaded or shown, and no outcome is ever raised.
class RoundAds {
  public:
    virtual ~RoundAds() = default;
    // The pacing gate: true when an interstitial may be shown now (and the interval restarts).
    virtual bool ShowInterstitial() = 0;
    virtual bool IsInterstitialAdLoaded(const std::string& id) = 0;
    // True when an interstitial was shown.
    virtual bool ShowInterstitialAd(const std::string& id, const std::string& analyticsName) = 0;
    // Raised when an interstitial closes / a rewarded ad earned its reward.
    virtual engine::Event<const std::string&>& InterstitialAdComplete() = 0;
    virtual engine::Event<const std::string&>& RewardedAdComplete() = 0;
};

// Local notifications: schedule one after a delay (seconds), get its identifier; cancel by it.
// Without one installed nothing is scheduled and the identifier is empty.
class RoundReminders {
  public:
    virtual ~RoundReminders() = default;
    virtual std::string Schedule(const std::string& name, const std::string& title,
                                 const std::string& body, double delay, double repeat) = 0;
    virtual void Cancel(const std::string& id) = 0;
};

// Game services: the platform leaderboard that receives the player's accumulated score.
// Without one installed the score stays local.
class RoundScoreReport {
  public:
    virtual ~RoundScoreReport() = default;
    virtual void SubmitTopScore(int score) = 0;
};

// The seams above, kept in the current engine.
class GameControllerServices {
  public:
    static RoundAds* Ads() { return Installed().ads.get(); }
    static RoundReminders* Reminders() { return Installed().reminders.get(); }
    static RoundScoreReport* ScoreReport() { return Installed().scoreReport.get(); }

    static void Install(std::shared_ptr<RoundAds> ads) { Installed().ads = std::move(ads); }
    static void Install(std::shared_ptr<RoundReminders> reminders) {
        Installed().reminders = std::move(reminders);
    }
    static void Install(std::shared_ptr<RoundScoreReport> report) {
        Installed().scoreReport = std::move(report);
    }

  private:
    struct Slot {
        std::shared_ptr<RoundAds> ads;
        std::shared_ptr<RoundReminders> reminders;
        std::shared_ptr<RoundScoreReport> scoreReport;
    };
    static Slot& Installed() { return engine::Engine::Get().Slot<Slot>(); }
};

}  // namespace Lexmill

#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/AdNetworkBase.h"

namespace engine::platform::scripted {

// An ad network for tests: fill, delays and failures are set by the test, every call is recorded,
// and the test decides how the ad on screen ends (watched, closed, failed, left the game).
// Everything it reports arrives from a later Tick, as with a real network.
class ScriptedAdNetwork final : public AdNetworkBase {
  public:
    struct LoadCall {
        AdKind kind;
        std::string adUnitId;
        AdRequest request;
    };
    struct ShowCall {
        AdKind kind;
        std::string adUnitId;
    };

    explicit ScriptedAdNetwork(Logger& log) : AdNetworkBase(log) {}

    // --- Script ---------------------------------------------------------------------------
    double initializeDelay = 0;
    double loadDelay = 0;
    // Loads fill unless switched off (per kind, or for every kind with `fill`).
    bool fill = true;
    std::map<AdKind, bool> fillByKind;
    std::string noFillReason = "No fill";
    // A rewarded ad's Show fails with this reason instead of going on screen.
    std::optional<std::string> showFailure;

    // --- Records --------------------------------------------------------------------------
    int initializeCalls = 0;
    std::vector<LoadCall> loads;
    std::vector<ShowCall> shows;

    // --- Outcomes of the ad on screen -------------------------------------------------------
    bool IsShowing() const { return ShownAd() != nullptr; }
    // Watched to the end: a rewarded ad earns `reward`, then closes.
    void WatchToEnd(AdReward reward = {"reward", 1});
    // Closed by the player before the end: no reward.
    void CloseEarly();
    void LeaveApplication() { LeaveApplicationFromShown(); }

    // Loads of one kind, and the last one's request.
    int LoadCount(AdKind kind) const;
    const LoadCall* LastLoad(AdKind kind) const;

    void Initialize(std::function<void()> onComplete) override;

  protected:
    double InitializeDelay() const override { return initializeDelay; }
    double LoadDelay(AdKind) const override { return loadDelay; }
    std::optional<std::string> DecideLoad(AdKind kind, const std::string& adUnitId,
                                          const AdRequest& request) override;
    void Present(AdKind kind, const std::shared_ptr<Ad>& ad) override;
    std::optional<std::string> ShowFailure(AdKind kind) override;
};

}  // namespace engine::platform::scripted

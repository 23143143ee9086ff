/*
 * Declares game services that answer from local state: the sign-in flag is read directly, and best
 * scores sit in a map keyed by leaderboard, beside the file object that stores them. Work put on
 * the queue runs only from Tick, so the owner must keep ticking for it to happen. One reference
 * tracks the leaderboard overlay and doubles as the record of whether it is showing.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/platform/GameServices.h"
#include "engine/platform/PostQueue.h"
#include "engine/platform/desktop/OverlayKit.h"
#include "engine/platform/desktop/StateFile.h"
#include "engine/ui/Canvas.h"

namespace engine::platform::desktop {

// These defaults are also the fallbacks DesktopPlatform passes when it reads the two settings, so
// changing one here changes what an unset key gives.
struct DesktopGameServicesSettings {
    double loginDelay = 0.5;  // "game_services_login_delay_seconds"
    bool loginFails = false;  // "game_services_login_fails"
};

// Game services on the desktop: sign-in succeeds (or fails when the setting says so), scores are
// this device's best per leaderboard, kept in "game_services.json", and the leaderboard view is
// an overlay listing them.
class DesktopGameServices final : public GameServices {
  public:
    static constexpr const char* kFileName = "game_services.json";

    DesktopGameServices(Logger& log, std::function<DataDir&()> data,
                        std::function<ui::Canvas&()> canvas, DesktopGameServicesSettings settings,
                        overlay::BackProvider back = {});
    ~DesktopGameServices() override;

    void Initialize() override;
    bool IsInitialized() const override { return signedIn_; }
    void ReportScore(const std::string& leaderboard, int64_t score,
                     std::function<void(bool)> done = {}) override;
    void ShowLeaderboardUI(const std::string& leaderboard = "") override;
    std::optional<int64_t> BestScore(const std::string& leaderboard) const override;
    void Tick(double realSeconds) override { queue_.Run(realSeconds); }

    bool LeaderboardShowing() const { return static_cast<bool>(overlay_); }
    bool CloseLeaderboard();

  private:
    void Save();

    Logger& log_;
    StateFile file_;
    std::function<ui::Canvas&()> canvas_;
    DesktopGameServicesSettings settings_;
    std::map<std::string, int64_t> best_;
    PostQueue queue_;
    ui::Ref<ui::Element> overlay_;
    bool signedIn_ = false;
    bool signingIn_ = false;
    // Stays empty when the engine offers no back key.
    overlay::BackProvider back_;
    overlay::BackGuard backGuard_;
};

}  // namespace engine::platform::desktop

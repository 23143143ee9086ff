#pragma once

#include <string>

#include "engine/SingletonComponent.h"
#include "engine/core/Routine.h"

namespace Zalvo {

// The one object of the start scene that brings the services up in a fixed order, lives for the
// whole run, hands the application's life cycle (pause, quit, destroy, every frame) to the static
// service controllers and reports the banner while a rewarded ad is ready.
//
// At creation: the version check, the profile, the language, the remote settings; 0.01 s later
// (Init) the remaining services and the banner report. Each step is logged as
// "[ZalvoComponent] start: <step>", so a log shows the order.
class ZalvoComponent : public SingletonComponent<ZalvoComponent> {
  public:
    static constexpr const char* kLastVersionKey = "LastVersion";
    static constexpr double kInitDelaySeconds = 0.01;
    // After a banner report the next check waits this long, then the retry wait once more.
    static constexpr double kBannerReportSeconds = 35;
    // Between checks while no rewarded ad is loaded.
    static constexpr double kBannerRetrySeconds = 1;

    // The version text of this build.
    static std::string AppVersion();

    // Tests give another version to play a new release.
    explicit ZalvoComponent(std::string version = AppVersion());

    // Whether the layout keeps room for a banner at the bottom.
    bool ShowBotBanner = true;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    void Update() override;

  private:
    // Stores the version when it differs from the one seen at the last start.
    void CheckVersion();
    // The services that start 0.01 s after creation.
    void Init();
    void Step(const char* name);
    // Forever: while a rewarded ad is loaded, report the banner at most once every 36 s.
    engine::Routine CheckBanner();

    std::string version_;
};

}  // namespace Zalvo

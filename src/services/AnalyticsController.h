#pragma once

#include <optional>
#include <string>
#include <vector>

#include "profile/Analytics.h"
#include "services/AnalyticsLog.h"

namespace Zalvo {

// The one way the game reports what players do. Every event goes to two channels, analytics and
// attribution, each carrying at most one value under the name "value"; screen views go to the
// analytics channel only. On the desktop each channel is a line file in the data folder
// ("analytics.jsonl", "attribution.jsonl"), written only while the player has not revoked
// analytics consent. Sending never fails from the caller's point of view. State lives in the
// current engine.
class AnalyticsController {
  public:
    static constexpr const char* kAnalyticsFile = "analytics.jsonl";
    static constexpr const char* kAnalyticsRotatedFile = "analytics.1.jsonl";
    static constexpr const char* kAttributionFile = "attribution.jsonl";
    static constexpr const char* kAttributionRotatedFile = "attribution.1.jsonl";
    // The stored consent record, read so a player who said no is not recorded before this run's
    // consent decision arrives.
    static constexpr const char* kConsentRecordKey = "Zalvo_AppConsent";

    // Called at start-up and when the application returns from the background: installs the two
    // channels as the game's analytics route (Analytics::Current) unless one is installed.
    static void Init();

    // Both channels. `value` absent (nullopt) leaves "value" out; `bImportant` has no effect.
    static void CustomEvent(const std::string& name, const std::optional<std::string>& value,
                            bool bImportant = false);
    static void Analytics_CustomEvent(const std::string& name,
                                      const std::optional<std::string>& value);
    static void Attribution_CustomEvent(const std::string& name,
                                        const std::optional<std::string>& value);
    // A screen view: an analytics-channel event named after the screen, with the value "1".
    static void SetCurrentScreen(const std::string& screenID);

    // The analytics consent of the consent decision (true unless revoked). Without any decision
    // or stored record the player counts as consenting.
    static void Consent(bool bHasConsent);
    static bool HasConsent();

    // The two service flags of the mobile build; the desktop sets neither.
    static bool bTenjinAvailable();
    static bool bFirebaseAvailable();
    static bool AnalyticsActive() { return bTenjinAvailable() || bFirebaseAvailable(); }

    // Flushes both files to the disk (the bootstrap calls it on pause and quit).
    static void Flush();

    // What the channels hold, oldest first (tests, the tour).
    static std::vector<AnalyticsRecord> ReadAnalytics();
    static std::vector<AnalyticsRecord> ReadAttribution();
    // The event names of the analytics channel, oldest first.
    static std::vector<std::string> AnalyticsNames();
};

// The controller's channels as the game's analytics route.
class AnalyticsChannels final : public Analytics {
  public:
    void CustomEvent(const std::string& name, const std::optional<std::string>& value) override {
        AnalyticsController::CustomEvent(name, value);
    }
    void SetCurrentScreen(const std::string& screenId) override {
        AnalyticsController::SetCurrentScreen(screenId);
    }
};

}  // namespace Zalvo

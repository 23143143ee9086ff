#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/platform/Dialogs.h"
#include "engine/platform/PrivacyService.h"

namespace Zalvo {

// What the player allows. At start-up it asks the privacy service where the device is and
// applies the player's last answer (or, with none yet, the default of the region: asked where
// the law wants it, granted elsewhere) to the ad network, the notification layer and analytics.
// It also builds and answers the consent dialog the settings screen opens. State lives in the
// current engine.
class ConsentController {
  public:
    static constexpr const char* kConsentKey = "CONSENT";
    static constexpr const char* kConsentGrantedKey = "ConsentGranted";
    static constexpr const char* kPrivacyPolicySetting = "privacy_policy_url";
    static constexpr const char* kButtonId = "em-demo-consent-button-ok";
    static constexpr const char* kAdsToggleId = "em-demo-consent-toggle-ads";
    static constexpr const char* kNotificationsToggleId = "em-demo-consent-toggle-notifs";

    // The dialog's texts; English until LocalizeConsent replaces them.
    struct Texts {
        std::string EnTitle = "Data privacy";
        std::string EnFirstParagraph = "You can change your choice at any time in the settings.";
        std::string EnSecondParagraph = "This game is free thanks to ads.";
        std::string EnButtonTitle = "Accept";
        std::string EnAdsToggleTitle = "Personalized ads";
        std::string EnAdsToggleOnDesc = "You will see ads that match your interests.";
        std::string EnAdsToggleOffDesc = "You will see ads that are not personalized.";
        std::string EnNotifsToggleTitle = "Notifications";
        std::string EnNotifsToggleDesc = "Reminders when a gift or an event is ready.";
        std::string EnAnalyticsToggleTitle = "Usage statistics";
        std::string EnAnalyticsToogleDesc = "Anonymous data that helps us improve the game.";
        std::string EnAnalyticsToggleUnavailDesc = "Anonymous data that helps us improve the game.";
    };

    // The region query; its answer takes the start-up decision.
    static void Init();
    // A yes/no decision for every package, stored as the start-up answer.
    static void SetConsent(bool consent);
    static void SetConsentValues(bool consent, bool saveconsent);
    // The consent dialog, as the settings screen's consent row opens it (dismissible there).
    static void ShowConsentDialog(bool dismissible);
    static std::shared_ptr<engine::platform::ConsentDialog> ConstructConsentDialog(
        bool dismissible);
    static void LocalizeConsent();
    // The configured privacy-policy address (empty when none is configured).
    static std::string PrivacyPolicyLink();

    static void DemoDialog_ToggleStateUpdated(const std::string& toggleId, bool isOn);
    static void DemoDialog_Dismissed();
    static void DemoDialog_Completed(const std::string& buttonId,
                                     const std::map<std::string, bool>& toggles);

    static bool IsInEEARegion();
    // Consent must be asked: in the EEA, and while the region is unknown.
    static bool ShouldRequestConsent();
    static bool IsConsentDialogueOpen();
    static bool IsSkippableConsent();
    static bool BlockPlayAccept();
    static engine::platform::ConsentDialog* CurrentDialog();
    static const Texts& DialogTexts();

  private:
    static void OnRegion(engine::platform::PrivacyRegion region);
};

}  // namespace Zalvo

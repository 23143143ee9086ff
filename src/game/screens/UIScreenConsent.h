#pragma once

#include <any>
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "ui/ScreenContext.h"
#include "ui/UIScreen.h"

namespace Lexmill {

// The consent question ("Consent"): at its first showing the player's age, with a thank-you note;
// a player old enough then goes on to the consent page (yes or no), a younger one is done at once
// with nothing personal allowed. Later showings open on the consent page. Either way the answer
// is the whole decision (ads, notifications, statistics) and starts the ad network; the popup
// closes with "completedOnboarding".
class UIScreenConsent : public Zalvo::UIScreen {
  public:
    static constexpr const char* kHasShownAgeKey = "hasShownAge";
    static constexpr const char* kScreenView = "UIConsent";
    static constexpr const char* kUnderAgeEvent = "IsUnderAge";
    static constexpr float kThanksFadeSeconds = 0.5f;
    static constexpr float kThanksIntervalSeconds = 0.55f;

    UIScreenConsent(Zalvo::ScreenContext& context, engine::ui::Element& parent);

    void OnShowing(const std::any& data) override;

    // The two age buttons and the two consent buttons.
    void OnOldEnough();
    void OnTooYoung();
    void OnConsentYes() { Answer(true); }
    void OnConsentNo() { Answer(false); }

    bool ShowsAgePage() const;
    bool ShowsConsentPage() const;

    engine::ui::Ref<engine::ui::Button> consentYesButton;
    engine::ui::Ref<engine::ui::Button> consentNoButton;
    engine::ui::Ref<engine::ui::Element> agePageCanvas;
    engine::ui::Ref<engine::ui::Element> consentPageCanvas;
    engine::ui::Ref<engine::ui::Button> Plus;
    engine::ui::Ref<engine::ui::Button> Minus;
    engine::ui::Ref<engine::ui::Element> Thanks;
    bool isUnderAge = true;
    bool bConsentGiven = true;

  private:
    void BuildAgePage(engine::ui::Element& card);
    void BuildConsentPage(engine::ui::Element& card);
    // Shows one page (opaque, taking input) and hides the other (transparent, ignoring input).
    void ShowPage(bool consentPage);
    void ThankYou();
    void Answer(bool consent);
    // The player's decision for every package, and the ad network started with it.
    void Decide(bool consent);

    std::shared_ptr<Zalvo::ScreenContext> context_;
};

}  // namespace Lexmill

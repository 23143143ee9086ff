#pragma once

#include <any>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Slider.h"
#include "profile/RewardedAds.h"
#include "ui/ScreenContext.h"
#include "ui/UIScreen.h"

namespace Lexmill {

class UIPopupPromoCode;

// The settings screen ("Settings"): the music and effects volumes, automatic hints, an hour
// without interstitials for a rewarded ad (with the time left while it runs), removing ads and
// restoring purchases, the privacy (consent) dialog, feedback by mail, the language screen, the
// promotion-code field and resetting everything (after a question). Every action is a service
// of its own; the screen only shows and forwards.
class UIScreenSettings : public Zalvo::UIScreen {
  public:
    static constexpr const char* kId = "Settings";
    static constexpr const char* kScreenView = "UISettings";
    // Set once the player moved a volume slider.
    static constexpr const char* kUserSetVolumePref = "UserSetVolume";
    static constexpr const char* kSupportSetting = "support_email";
    static constexpr const char* kNoAdsProduct = "removeads";
    static constexpr double kTimerTextSeconds = 0.25;

    UIScreenSettings(Zalvo::ScreenContext& context, engine::ui::Element& parent);

    void OnShowing(const std::any& data) override;
    void OnHiding() override;

    void OnMusicValueChanged();
    void OnSFXValueChanged();
    void OnAutoHint();
    // The board's colour-blind palette, on or off.
    void OnColourBlindPalette();
    void OnAdsButtonClicked();
    void SetToggle(bool on);
    void UpdateTimerText();
    void OnRemoveAdsButton();
    void OnRestorePurchasesButton();
    void OnConsentButton();
    void OnFeedbackButtonClicked();
    void OnLanguageButton();
    // Asks first (the reset popup); the popup's answer resets.
    void ResetAllAndExit();
    // The promotion-code field's end of editing.
    void OnPromoCodeEdited(const std::string& value);

    engine::ui::Ref<engine::ui::Slider> MusicSlider;
    engine::ui::Ref<engine::ui::Slider> SFXSlider;
    engine::ui::Ref<engine::ui::Button> _autoHintButton;
    engine::ui::Ref<engine::ui::Image> _autoHintImage;
    engine::ui::Ref<engine::ui::Image> _autoHintImageB;
    engine::ui::Ref<engine::ui::Element> RestorePurchasesButton;
    engine::ui::Ref<engine::ui::InputField> promoField;
    // The profile name (its component takes a name of three letters or more).
    engine::ui::Ref<engine::ui::InputField> nameField;
    engine::ui::Ref<engine::ui::Button> paletteSwitch;
    // The player owns the no-ads item: the one-hour button has nothing to do.
    bool bNoAds = false;

    engine::ui::Button* AdsButton() const { return ads_.Get(); }
    engine::ui::LocalizedText* AdsStatus() const { return adsStatus_.Get(); }
    engine::ui::Button* RemoveAdsButton() const { return removeAds_.Get(); }
    engine::ui::Button* ConsentButton() const { return consent_.Get(); }
    engine::ui::Button* FeedbackButton() const { return feedback_.Get(); }
    engine::ui::Button* LanguageButton() const { return language_.Get(); }
    engine::ui::Button* ResetButton() const { return reset_.Get(); }
    engine::ui::Button* RedeemButton() const { return redeem_.Get(); }
    bool TimerTextRunning() const { return timerText_ != 0; }

  private:
    void PaintAutoHints();
    void ShowVolumes();
    UIPopupPromoCode* Promo() const;
    engine::Routine RepeatTimerText();
    // The store's part of the screen: buying "removeads" or restoring purchases.
    void CallStore(bool restore);
    // The privacy dialog, dismissible.
    void ShowConsentDialog();

    std::shared_ptr<Zalvo::ScreenContext> context_;
    engine::ui::Ref<engine::ui::Button> ads_;
    engine::ui::Ref<engine::ui::LocalizedText> adsStatus_;
    engine::ui::Ref<engine::ui::Button> removeAds_;
    engine::ui::Ref<engine::ui::Button> consent_;
    engine::ui::Ref<engine::ui::Button> feedback_;
    engine::ui::Ref<engine::ui::Button> language_;
    engine::ui::Ref<engine::ui::LocalizedText> languageName_;
    engine::ui::Ref<engine::ui::Button> reset_;
    engine::ui::Ref<engine::ui::Button> redeem_;
    engine::RoutineId timerText_ = 0;
    Zalvo::RewardedAdRequest adRequest_;
    engine::Subscription storeBought_;
    bool showing_ = false;
    std::string lastSubmitted_;
};

}  // namespace Lexmill

#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "engine/ComponentRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "profile/RewardedAds.h"
#include "ui/ScreenContext.h"
#include "ui/UIScreen.h"

namespace Lexmill {

// The offer when the event's clock runs out ("TimeIsUp"): a bar fills over kAnswerSeconds while
// the player may watch a rewarded ad for kExtraSeconds more. A watched ad sends
// "Button_ExtraTime"; anything else (the bar full, no ad ready, an ad closed early or skipped, the
// close button or the back key) sends "Event_TimeUpNoAd", so the event always goes on or ends.
// It answers once per showing.
class UIPopupTimeIsUp : public Zalvo::UIScreen {
  public:
    static constexpr const char* kScreenView = "UITimeIsUp";
    static constexpr const char* kAdPlacement = "Event_ExtraTime";
    static constexpr double kAnswerSeconds = 10.0;
    static constexpr int kExtraSeconds = 30;

    UIPopupTimeIsUp(Zalvo::ScreenContext& context, engine::ui::Element& parent);

    void OnShowing(const std::any& data) override;
    // The extra-time button: asks for the rewarded ad.
    void StartExtraTimeAd();
    bool Answered() const { return answered_; }
    bool WaitingForAd() const { return adRequest_.Waiting(); }

    engine::ui::Button* ExtraTimeButton() const { return extraButton_.Get(); }
    engine::ui::Image* FillBar() const { return fill_.Get(); }
    engine::ui::LocalizedText* SecondsLabel() const { return seconds_.Get(); }
    engine::ui::Image* Card() const { return card_.Get(); }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Answer(bool watched);
    void Closed();

    std::shared_ptr<Zalvo::ScreenContext> context_;
    engine::ui::Ref<engine::ui::Image> card_;
    engine::ui::Ref<engine::ui::Image> fill_;
    engine::ui::Ref<engine::ui::LocalizedText> seconds_;
    engine::ui::Ref<engine::ui::Button> extraButton_;
    Zalvo::RewardedAdRequest adRequest_;
    bool open_ = false;
    bool answered_ = false;
    // The showing the timeout belongs to.
    uint64_t showing_ = 0;
};

}  // namespace Lexmill

#pragma once

#include <any>
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/LocalizedText.h"
#include "ui/ScreenContext.h"
#include "ui/UIScreen.h"

namespace Lexmill {

// The daily gift ("DailyReward"): while its timer has run out, the claim pays a chest through the
// reward panel and starts the next day's wait; before that it shows the time left and pays
// nothing.
class UIScreenDailyReward : public Zalvo::UIScreen {
  public:
    static constexpr const char* kScreenView = "UIDailyReward";
    static constexpr const char* kDailyGift = "dailygift";
    static constexpr float kRefreshSeconds = 0.33f;

    UIScreenDailyReward(Zalvo::ScreenContext& context, engine::ui::Element& parent);

    void OnShowing(const std::any& data) override;
    // Pays the chest and restarts the timer when the gift is ready; does nothing otherwise.
    void OnClaim();
    bool GiftReady() const;

    engine::ui::Button* ClaimButton() const { return claim_.Get(); }
    engine::ui::LocalizedText* Status() const { return status_.Get(); }

  protected:
    void Update() override;

  private:
    void Refresh();

    std::shared_ptr<Zalvo::ScreenContext> context_;
    engine::ui::Ref<engine::ui::Button> claim_;
    engine::ui::Ref<engine::ui::LocalizedText> status_;
    float refreshIn_ = 0.0f;
};

}  // namespace Lexmill

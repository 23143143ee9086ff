#pragma once

#include <any>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Text.h"
#include "engine/core/Subscription.h"
#include "ui/ScreenContext.h"
#include "ui/UIScreen.h"

namespace Lexmill {

// The popup a player meets when the hints run out ("NoHints"): buy hints with coins, or earn
// more with a rewarded advertisement. When the coins are short the buy offer gives way to a link
// to the shop and the price turns red.
class UIScreenNoHints : public Zalvo::UIScreen {
  public:
    static constexpr const char* kScreenView = "UINoHints";
    static constexpr const char* kAdPlacement = "NoMoreHints";
    static constexpr const char* kHints = "i_sight";
    static constexpr const char* kCoins = "i_coins";

    // Builds the popup (hidden) under `parent`.
    UIScreenNoHints(Zalvo::ScreenContext& context, engine::ui::Element& parent);

    void OnShowing(const std::any& data) override;
    void UpdateUI();
    void OnBuyHint();
    // Asks for a rewarded ad; with none ready nothing waits for one.
    void OnWatchAd();
    void AdComplete();
    // A rewarded ad is on its way for this popup.
    bool WaitingForAd() const { return adRequest_.Active(); }

    engine::ui::Ref<engine::ui::Text> _hintPrice;
    engine::ui::Ref<engine::ui::Text> _hintBuyAmount;
    engine::ui::Ref<engine::ui::Text> _hintAdAmount;
    engine::ui::Ref<engine::ui::Button> _buyButton;
    engine::ui::Ref<engine::ui::Button> _adButton;
    engine::ui::Ref<engine::ui::Element> _buyHintContainer;
    engine::ui::Ref<engine::ui::Element> _shopContainer;

  protected:
    void Awake() override;

  private:

    engine::ui::Ref<engine::ui::Text> title_;
    engine::ui::Ref<engine::ui::Text> buyLabel_;
    engine::ui::Ref<engine::ui::Text> adLabel_;
    engine::ui::Ref<engine::ui::Text> shopLabel_;
    std::shared_ptr<Zalvo::ScreenContext> context_;
    engine::Subscription adRequest_;
};

}  // namespace Lexmill

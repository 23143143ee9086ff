#pragma once

#include <any>
#include <string>

#include "engine/ComponentRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "monetization/RewardedAdComponent.h"
#include "ui/ScreenContext.h"
#include "ui/UIScreen.h"

namespace Lexmill {

// The popup a player meets when the hints run out ("NoHints"): buy hints with coins, or earn
// more with a rewarded advertisement. The price carries a coin, and the player's coins are shown
// under it. When the coins are short the buy offer gives way to a link to the shop and the price
// turns to the theme's "danger" colour.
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
    bool WaitingForAd() const { return AdOffer() != nullptr && AdOffer()->Playing(); }
    Zalvo::RewardedAdComponent* AdOffer() const { return adOffer_.Get(); }

    engine::ui::Ref<engine::ui::LocalizedText> _hintPrice;
    engine::ui::Ref<engine::ui::LocalizedText> _hintBuyAmount;
    engine::ui::Ref<engine::ui::LocalizedText> _hintAdAmount;
    // "You have {0}" coins, beside a coin.
    engine::ui::Ref<engine::ui::LocalizedText> _balance;
    engine::ui::Ref<engine::ui::Button> _buyButton;
    engine::ui::Ref<engine::ui::Button> _adButton;
    engine::ui::Ref<engine::ui::Element> _buyHintContainer;
    engine::ui::Ref<engine::ui::Element> _shopContainer;

    engine::ui::LocalizedText* Title() const { return title_.Get(); }
    engine::ui::LocalizedText* BuyLabel() const { return buyLabel_.Get(); }
    engine::ui::Image* Card() const { return card_.Get(); }

  protected:
    void Awake() override;

  private:
    engine::ui::Ref<engine::ui::Image> card_;
    engine::ui::Ref<engine::ui::LocalizedText> title_;
    engine::ui::Ref<engine::ui::LocalizedText> buyLabel_;
    engine::ui::Ref<engine::ui::LocalizedText> adLabel_;
    engine::ui::Ref<engine::ui::LocalizedText> shopLabel_;
    std::shared_ptr<Zalvo::ScreenContext> context_;
    engine::ComponentRef<Zalvo::RewardedAdComponent> adOffer_;
};

}  // namespace Lexmill

#pragma once

#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/LocalizedText.h"
#include "game/PurchaseGrants.h"
#include "ui/ScreenContext.h"
#include "ui/UIScreen.h"

namespace Lexmill {

// The shop ("Shop"): coin packs, the no-ads pack, the all-categories pack, the special offer
// while its window runs, the subscription and a free daily reward. Prices are the store's own
// texts (money, not a game currency); what each pack gives is shown with the items' pictures, and
// the player's coins, hints and keys stay in sight. A purchase is paid through the reward panel.
//
// The shop is built with the scene and stays, so it also grants purchases that complete while it
// is closed, and those left from an earlier run, at the next chance (see PurchaseGrants).
class UIScreenCashShop : public Zalvo::UIScreen {
  public:
    static constexpr const char* kScreenView = "UIShop";
    static constexpr double kRefreshSeconds = 1.0;

    // One purchase button of the shop: the product, its analytics event and its price label.
    struct Offer {
        std::string product;
        std::string startEvent;
        engine::ui::Ref<engine::ui::Button> button;
        engine::ui::Ref<engine::ui::LocalizedText> price;
    };

    UIScreenCashShop(Zalvo::ScreenContext& context, engine::ui::Element& parent);

    void OnShowing(const std::any& data) override;
    // Prices, owned packs, the special offer and the daily reward as they are now.
    void UpdateUI();
    void Buy(const std::string& product);
    void OnClaimDailyReward();
    bool DailyRewardReady() const;
    // Grants what was paid for and not yet granted; true when something was.
    bool GrantPending();

    // The offers in the order shown: "tierspecial", "tier1", "tier5", "tier20", "tier50", "vip".
    const Offer* FindOffer(const std::string& product) const;
    engine::ui::Button* DailyButton() const { return _buttonDaily.Get(); }
    engine::ui::LocalizedText* DailyLabel() const { return dailyLabel_.Get(); }
    engine::ui::Element* SpecialOffer() const { return special_.Get(); }
    engine::ui::LocalizedText* Balance(const std::string& item) const;

    // Real seconds since the shop was last shown.
    double ShownFor() const;

    engine::ui::Callbacks<> PurchaseComplete;
    engine::ui::Callbacks<> PurchaseFailed;

  protected:
    void Start() override;
    void Update() override;

  private:
    void BuildOffer(engine::ui::Element& parent, const std::string& product, const char* titleKey,
                    const char* startEvent, float height);
    void SetOwned(const std::string& product, bool owned, const char* ownedKey);
    void OnPurchaseCompleted(const std::string& product);
    void OnPurchaseFailed(const std::string& product);

    std::shared_ptr<Zalvo::ScreenContext> context_;
    std::vector<Offer> offers_;
    std::map<std::string, engine::ui::Ref<engine::ui::LocalizedText>> balances_;
    engine::ui::Ref<engine::ui::Element> special_;
    engine::ui::Ref<engine::ui::LocalizedText> offerEnds_;
    engine::ui::Ref<engine::ui::Button> _buttonDaily;
    engine::ui::Ref<engine::ui::LocalizedText> dailyLabel_;
    double refreshIn_ = 0;
    double shownAt_ = 0;
};

}  // namespace Lexmill

#pragma once

#include <memory>
#include <string>

#include "content/ContentRecords.h"
#include "engine/ComponentRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/screens/CategoryActions.h"
#include "monetization/RewardedAdComponent.h"

namespace Zalvo {
class ScreenContext;
}

namespace WordSearch {

class UIScreenCategories;

// The unlock screen of the selected category: unlock it for one key, or for ten rewarded ads
// watched over any number of visits. The price shows a key beside it and the player's keys are
// in sight under it; the parts stand in a column, styled by theme roles.
class UIScreenUnlockCategory : public engine::ui::Element {
  public:
    // The context keeps the ads watched towards an unlock, asks for the rewarded ads and plays
    // the sounds.
    explicit UIScreenUnlockCategory(Zalvo::ScreenContext& context);
    ~UIScreenUnlockCategory() override;

    // The category list to reload after an unlock (optional).
    void SetCategoryList(UIScreenCategories* list) { categoryList_ = list; }
    // Where the ad button asks for its rewarded ads (the context's when none is set).
    void SetRewardedAds(Zalvo::RewardedAds* ads);
    // What the screen asks of the game (the back step, reports); without it those are skipped.
    void SetActions(std::shared_ptr<CategoryActions> actions) { actions_ = std::move(actions); }

    void OnShowing();
    // The buy button: spend a key.
    void OnBuy();
    // The ad button: request a rewarded ad that counts towards the unlock; only a watched ad
    // of this request counts.
    void OnWatchAd();
    void OnRewardedAdComplete();
    // A rewarded ad is on its way for this screen.
    bool WaitingForAd() const { return AdOffer() != nullptr && AdOffer()->Playing(); }
    Zalvo::RewardedAdComponent* AdOffer() const { return adOffer_.Get(); }

    // Ads watched so far towards unlocking a category.
    int AdsWatched(const std::string& key) const;

    // Drawn keys: a ring, a shaft and two teeth, `height` tall, in the theme's "key" colour.
    static engine::ui::Element* MakeKeyIcon(engine::ui::Element& parent, const char* name,
                                            float height);

    engine::ui::LocalizedText* titleText = nullptr;
    engine::ui::Element* priceRow = nullptr;
    engine::ui::Element* priceIcon = nullptr;
    engine::ui::LocalizedText* priceText = nullptr;
    // "You have {0}" keys, beside a key.
    engine::ui::LocalizedText* balanceText = nullptr;
    engine::ui::Element* buyPanel = nullptr;
    engine::ui::Button* buyButton = nullptr;
    engine::ui::Element* shopPanel = nullptr;
    engine::ui::Button* adButton = nullptr;
    engine::ui::LocalizedText* adCounterText = nullptr;

  private:
    void UpdateCounterText(const std::string& key);
    void ReloadCategoryList();
    // The selected category when it is a real one (null, with a warning, otherwise).
    std::shared_ptr<CategoryInfo> Selected() const;

    std::shared_ptr<Zalvo::ScreenContext> context_;

    engine::ui::Ref<UIScreenCategories> categoryList_;
    std::shared_ptr<CategoryActions> actions_;
    // The ad button's offer; its analytics name follows the category shown.
    engine::ComponentRef<Zalvo::RewardedAdComponent> adOffer_;
};

}  // namespace WordSearch

#pragma once

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Text.h"

namespace WordSearch {

class UIScreenCategories;

// The unlock screen of the selected category: unlock it for one key, or for ten rewarded ads
// watched over any number of visits.
class UIScreenUnlockCategory : public engine::ui::Element {
  public:
    UIScreenUnlockCategory();
    ~UIScreenUnlockCategory() override;

    // The category list to reload after an unlock (optional).
    void SetCategoryList(UIScreenCategories* list) { categoryList_ = list; }

    void OnShowing();
    // The buy button: spend a key.
    void OnBuy();
    // The ad button: request a rewarded ad that counts towards the unlock.
    void OnWatchAd();
    // Outcomes of the rewarded ad.
    void OnRewardedAdComplete(const std::string& id);
    void OnRewardedAdSkipped(const std::string& id);

    // Ads watched so far towards unlocking a category.
    static int AdsWatched(const std::string& key);

    engine::ui::Text* titleText = nullptr;
    engine::ui::Text* priceText = nullptr;
    engine::ui::Element* buyPanel = nullptr;
    engine::ui::Button* buyButton = nullptr;
    engine::ui::Element* shopPanel = nullptr;
    engine::ui::Button* adButton = nullptr;
    engine::ui::Text* adCounterText = nullptr;

  private:
    void UpdateCounterText(const std::string& key);
    void Subscribe();
    void Unsubscribe();
    void ReloadCategoryList();

    engine::ui::Ref<UIScreenCategories> categoryList_;
};

}  // namespace WordSearch

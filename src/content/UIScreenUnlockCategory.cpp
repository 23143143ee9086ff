/*
 * Shows the unlock screen for the selected category and carries out its two ways to unlock: paying
 * with a key, or watching rewarded ads counted in the preferences under the category's key.
 * OnShowing fills the texts and picks the panel that fits the key balance. A press leads to OnBuy
 * or OnWatchAd, and a finished ad goes on to OnRewardedAdComplete, which stores the new count
 * before it decides on the unlock. Both routes end by reloading the category list and going back.
 * Each step looks up the selection again and does nothing without a real category.
 */
#include "content/UIScreenUnlockCategory.h"

#include "content/CategoryController.h"
#include "content/GameActions.h"
#include "content/UIScreenCategories.h"
#include "engine/Engine.h"
#include "engine/Sounds.h"
#include "engine/core/Text.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/storage/Prefs.h"
#include "profile/RewardedAds.h"
#include "profile/UserController.h"

namespace WordSearch {

namespace {

// Anchor and pivot are the same point, the middle of the edge at y 0, so x stays 0 to centre the
// element and y is the distance from the parent's edge to the element's own.
void Place(engine::ui::Element* e, float y, float width, float height) {
    e->SetAnchor({0.5f, 0.0f});
    e->SetPivot({0.5f, 0.0f});
    e->SetAnchoredPosition(0, y);
    e->SetSizeDelta({width, height});
}

// The selected category when it is a real one.
std::shared_ptr<CategoryInfo> Selected() {
    auto category = CategoryController::GetSelectedCategory();
    // The synthetic "Random" category has ID -1 and is turned away here like a missing selection.
    if (category && category->categoryID >= 0) return category;
    engine::Engine::Get().Log().Warning(
        "[UIScreenUnlockCategory] No category is selected; there is nothing to unlock.");
    return nullptr;
}

}  // namespace

UIScreenUnlockCategory::UIScreenUnlockCategory() : Element("UIScreenUnlockCategory") {
    titleText = Create<engine::ui::Text>("Title");
    Place(titleText, 500, 900, 120);
    priceText = Create<engine::ui::Text>("Price");
    Place(priceText, 700, 300, 100);

    buyPanel = Create<engine::ui::Element>("BuyPanel");
    Place(buyPanel, 850, 600, 180);
    buyButton = buyPanel->Create<engine::ui::Button>("BuyButton");
    buyButton->Stretch();
    buyButton->onClick.Add([this] { OnBuy(); });

    shopPanel = Create<engine::ui::Element>("ShopPanel");
    // Takes the same rectangle as the buy panel, because OnShowing makes just one of the two
    // active.
    Place(shopPanel, 850, 600, 180);

    adButton = Create<engine::ui::Button>("AdButton");
    Place(adButton, 1100, 600, 180);
    adButton->onClick.Add([this] { OnWatchAd(); });
    adCounterText = adButton->Create<engine::ui::Text>("AdCounter");
    adCounterText->Stretch();
}

UIScreenUnlockCategory::~UIScreenUnlockCategory() = default;

int UIScreenUnlockCategory::AdsWatched(const std::string& key) {
    return engine::Engine::Get().GetPrefs().GetInt(CategoryController::kAdsWatchedPrefix + key, 0);
}

void UIScreenUnlockCategory::OnShowing() {
    GameActions::Get().SetCurrentScreen("UIUnlockCategory");
    auto category = Selected();
    if (!category) return;
    auto& localization = engine::Engine::Get().Localization();
    titleText->SetText(engine::text::Format("{0}: {1}", localization.Get("GSel.Category"),
                                            category->LocalizedName()));
    priceText->SetText("-1");
    const bool noKeys = Zalvo::UserController::GetItemAmount(0, "i_keys") < 1;
    shopPanel->SetActive(noKeys);
    buyPanel->SetActive(!noKeys);
    priceText->SetColor(noKeys ? engine::ui::Color{1, 0, 0, 1} : engine::ui::Color::Black());
    UpdateCounterText(category->categoryKey());
}

void UIScreenUnlockCategory::OnBuy() {
    auto category = Selected();
    // The order matters: without a real category the purchase is not even tried, and a refused
    // purchase leaves before the event, the reload and the way back.
    if (!category || !CategoryController::BuySelectedCategory()) return;
    IGameActions& actions = GameActions::Get();
    actions.CustomEvent("BuyCategory" + category->categoryKey(), "");
    ReloadCategoryList();
    actions.Back();
    engine::Sounds::Get().PlaySoundAction("Use_Key");
}

void UIScreenUnlockCategory::OnWatchAd() {
    auto category = Selected();
    if (!category) return;
    Zalvo::RewardedAds& ads =
        rewardedAds_ != nullptr ? *rewardedAds_ : engine::Engine::Get().Slot<Zalvo::RewardedAds>();
    const std::string placement = "AdCategory_" + category->categoryKey();
    // A second press while the ad shows changes nothing (an ad closed early says nothing, so a
    // press once another ad is ready asks again).
    if (adRequest_.Active() && !ads.IsReady(placement)) return;
    // Both outcomes release the request, but only a completed ad is counted.
    adRequest_ = ads.Request(
                        placement,
                        [this] {
                            adRequest_.Release();
                            OnRewardedAdComplete();
                        },
                        [this] { adRequest_.Release(); })
                     .pending;
}

void UIScreenUnlockCategory::OnRewardedAdComplete() {
    auto category = Selected();
    if (!category) return;
    const std::string key = category->categoryKey();
    auto& prefs = engine::Engine::Get().GetPrefs();
    const int before = AdsWatched(key);
    prefs.SetInt(CategoryController::kAdsWatchedPrefix + key, before + 1);
    IGameActions& actions = GameActions::Get();
    // The count from before this ad is compared, hence the minus one: with ten ads to watch, a
    // stored 9 makes this the tenth and unlocks. Using >= also unlocks when the stored count is
    // already past the goal.
    if (before >= CategoryController::kAdsToUnlock - 1) {
        actions.CustomEvent("AdUnlockCategory" + key, "");
        CategoryController::UnlockCategory(key);
        ReloadCategoryList();
        engine::Sounds::Get().PlaySoundAction("Use_Key");
        actions.Back();
    } else {
        engine::Sounds::Get().PlaySoundAction("Use_Hint");
    }
    // Reads the count back from the preferences, so it has to follow SetInt: with ten to watch, a
    // fourth ad gives "6 Left".
    UpdateCounterText(key);
}

void UIScreenUnlockCategory::UpdateCounterText(const std::string& key) {
    adCounterText->SetText(std::to_string(CategoryController::kAdsToUnlock - AdsWatched(key)) +
                           " Left");
}

void UIScreenUnlockCategory::ReloadCategoryList() {
    // The list is optional, so an unlock without one just skips the reload.
    if (auto* list = categoryList_.Get()) list->ReloadData();
}

}  // namespace WordSearch

/*
 * Builds the unlock screen's column once and fills it for the selected category in OnShowing,
 * which also picks between the buy and the shop panel by the player's key count. Two paths lead to
 * an unlock: OnBuy asks CategoryController to buy the category, while OnRewardedAdComplete adds
 * one to a stored per-category count and unlocks when it reaches kAdsToUnlock. Both then reload
 * the category list, play a sound and step back. The handlers ask for the selection afresh and do
 * nothing when there is none, so a category must be selected before the screen is shown.
 */
#include "game/screens/UIScreenUnlockCategory.h"

#include "content/CategoryController.h"
#include "engine/Engine.h"
#include "engine/Sounds.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Layout.h"
#include "game/screens/UIScreenCategories.h"
#include "profile/Analytics.h"
#include "profile/RewardedAds.h"
#include "profile/UserController.h"
#include "ui/ItemIcon.h"
#include "ui/ScreenContext.h"

namespace WordSearch {

namespace {

// The column of the screen: it starts under the popup card's top edge.
constexpr float kTop = 500.0f;
constexpr float kGap = 30.0f;
constexpr engine::ui::Vec2 kTitleSize{900.0f, 120.0f};
constexpr float kPriceHeight = 100.0f;
constexpr float kBalanceHeight = 60.0f;
constexpr engine::ui::Vec2 kButtonSize{600.0f, 180.0f};

// Starts from fresh hints, so everything but the preferred size is left at its default.
void PreferSize(engine::ui::Element* e, engine::ui::Vec2 size) {
    engine::ui::LayoutHints hints;
    hints.preferredWidth = size.x;
    hints.preferredHeight = size.y;
    e->SetHints(hints);
}

// Rows take the title's width of 900; with centred children, their contents line up under the
// title whatever their own width.
engine::ui::RowLayout* Row(engine::ui::Element& parent, const char* name, float height) {
    auto* row = parent.Create<engine::ui::RowLayout>(name);
    row->SetChildAlignment({0.5f, 0.5f});
    row->SetSpacing(16.0f);
    PreferSize(row, {kTitleSize.x, height});
    return row;
}

// The label ignores touches so that a tap on it reaches what lies beneath, as with the ad counter
// lying on the ad button.
engine::ui::LocalizedText* Label(engine::ui::Element& parent, const char* name, const char* key) {
    auto* label = parent.Create<engine::ui::LocalizedText>(name, key);
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace

UIScreenUnlockCategory::UIScreenUnlockCategory(Zalvo::ScreenContext& context)
    : Element("UIScreenUnlockCategory"), context_(context.Share()) {
    auto* column = Create<engine::ui::ColumnLayout>("Column");
    column->Stretch();
    column->SetPadding({0.0f, kTop, 0.0f, 0.0f});
    column->SetSpacing(kGap);
    column->SetChildAlignment({0.5f, 0.0f});

    titleText = Label(*column, "Title", "Unlock.Title");
    PreferSize(titleText, kTitleSize);
    titleText->SetFontRole("unlockTitle");
    titleText->SetColorRole("ink");
    titleText->SetAutoSize(true, 36.0f, 60.0f);

    priceRow = Row(*column, "PriceRow", kPriceHeight);
    priceIcon = MakeKeyIcon(*priceRow, "Key", kPriceHeight * 0.7f);
    priceText = Label(*priceRow, "Price", "Price.Spend");
    priceText->SetFontRole("unlockPrice");
    priceText->SetColorRole("price");

    auto* balance = Row(*column, "Balance", kBalanceHeight);
    balanceText = Label(*balance, "Amount", "Count.Keys");
    balanceText->SetFontRole("popupBalance");
    balanceText->SetColorRole("inkSoft");
    MakeKeyIcon(*balance, "Key", kBalanceHeight * 0.7f);

    buyPanel = column->Create<engine::ui::Element>("BuyPanel");
    PreferSize(buyPanel, kButtonSize);
    buyButton = buyPanel->Create<engine::ui::Button>("BuyButton");
    buyButton->Stretch();
    buyButton->onClick.Add([this] { OnBuy(); });

    shopPanel = column->Create<engine::ui::Element>("ShopPanel");
    PreferSize(shopPanel, kButtonSize);

    adButton = column->Create<engine::ui::Button>("AdButton");
    PreferSize(adButton, kButtonSize);
    adCounterText = Label(*adButton, "AdCounter", "Count.AdsLeft");
    // Inside the capsule's round ends; a long count in a long language gets a smaller size.
    adCounterText->Stretch(40.0f, 0.0f, 40.0f, 0.0f);
    adCounterText->SetAutoSize(true, engine::ui::Text::kSmallestFitSize, 52.0f);
    // Comes last because the offer is attached to adButton, which must exist by now.
    SetRewardedAds(&context.RewardedAd());
}

// The icon is asked for at 1.7 times `height`: the price row passes 100 * 0.7 = 70 and gets 119,
// the balance row passes 60 * 0.7 = 42 and gets 71.4.
engine::ui::Element* UIScreenUnlockCategory::MakeKeyIcon(engine::ui::Element& parent,
                                                         const char* name, float height) {
    // The game's key, as every price and balance shows it.
    return Zalvo::ItemIcon::Create(parent, name, "i_keys", height * 1.7f);
}

UIScreenUnlockCategory::~UIScreenUnlockCategory() = default;

void UIScreenUnlockCategory::SetRewardedAds(Zalvo::RewardedAds* ads) {
    // The previous offer goes first, so two offers do not serve the same button. Passing null
    // stops after this step and leaves the screen with no offer until OnWatchAd makes one.
    if (auto* old = adOffer_.Get()) old->Destroy();
    adOffer_.Reset();
    if (ads == nullptr) return;
    auto* offer = context_->Engine().AddComponent<Zalvo::RewardedAdComponent>(
        "UnlockCategoryAd", *ads, adButton, "AdCategory_");
    // The screen may go before the offer: the handle tells whether it is still there.
    engine::ui::Ref<UIScreenUnlockCategory> self(this);
    offer->Complete.Add([self] {
        if (auto* screen = self.Get()) screen->OnRewardedAdComplete();
    });
    adOffer_ = offer;
}

// The count is kept in the preferences under the category's key, so it carries over between
// visits; a category with no entry yet counts as 0.
int UIScreenUnlockCategory::AdsWatched(const std::string& key) const {
    return context_->Prefs().GetInt(CategoryController::kAdsWatchedPrefix + key, 0);
}

// A null category and one with a negative id are treated alike.
std::shared_ptr<CategoryInfo> UIScreenUnlockCategory::Selected() const {
    auto category = CategoryController::GetSelectedCategory();
    if (category && category->categoryID >= 0) return category;
    context_->Engine().Log().Warning(
        "[UIScreenUnlockCategory] No category is selected; there is nothing to unlock.");
    return nullptr;
}

void UIScreenUnlockCategory::OnShowing() {
    if (actions_) actions_->Reports().SetCurrentScreen("UIUnlockCategory");
    auto category = Selected();
    if (!category) return;
    if (auto* offer = AdOffer()) {
        // Set before ReportAgain, since the offer may have been created for, or last shown with, a
        // different category.
        offer->AnalyticsLocation = "AdCategory_" + category->categoryKey();
        offer->ReportAgain();
    }
    titleText->SetArgs({category->LocalizedName()});
    // The price drawn here and the `keys < 1` test below both assume a price of one key; change
    // them together.
    priceText->SetArgs({"1"});
    const int keys = Zalvo::UserController::GetItemAmount(0, "i_keys");
    balanceText->SetCount("Count.Keys", keys);
    const bool noKeys = keys < 1;
    // Exactly one of the two panels is active: with 0 keys the shop panel and a price in the
    // danger colour, with 1 or more the buy panel and the normal colour.
    shopPanel->SetActive(noKeys);
    buyPanel->SetActive(!noKeys);
    priceText->SetColorRole(noKeys ? "danger" : "price");
    UpdateCounterText(category->categoryKey());
}

void UIScreenUnlockCategory::OnBuy() {
    auto category = Selected();
    // A refused purchase ends here, before anything is reported, reloaded or closed.
    if (!category || !CategoryController::BuySelectedCategory()) return;
    // The local copy keeps the actions object alive through the calls below, even if actions_ is
    // replaced meanwhile.
    const std::shared_ptr<CategoryActions> actions = actions_;
    if (actions) actions->Reports().CustomEvent("BuyCategory" + category->categoryKey(), "");
    // Reloaded after the purchase and before stepping back, so the list is rebuilt from the new
    // state before the player returns to it.
    ReloadCategoryList();
    if (actions) actions->Back();
    context_->Sounds().PlaySoundAction("Use_Key");
}

void UIScreenUnlockCategory::OnWatchAd() {
    auto category = Selected();
    if (!category) return;
    // With no offer left, for example after SetRewardedAds(nullptr), one is made from the
    // context's own rewarded ads.
    if (!adOffer_) SetRewardedAds(&context_->RewardedAd());
    if (auto* offer = AdOffer()) {
        offer->AnalyticsLocation = "AdCategory_" + category->categoryKey();
        offer->OnPlayRewardedAd();
    }
}

// The selection is read when the ad completes, not when it was requested, so the ad counts towards
// the category selected at that moment. With no selection nothing is counted.
void UIScreenUnlockCategory::OnRewardedAdComplete() {
    auto category = Selected();
    if (!category) return;
    const std::string key = category->categoryKey();
    engine::Prefs& prefs = context_->Prefs();
    const int before = AdsWatched(key);
    prefs.SetInt(CategoryController::kAdsWatchedPrefix + key, before + 1);
    const std::shared_ptr<CategoryActions> actions = actions_;
    // `before` excludes the ad just watched, hence the minus one. If kAdsToUnlock is 10, a stored
    // 8 becomes 9 and just plays the hint sound, while a stored 9 becomes 10 and unlocks.
    if (before >= CategoryController::kAdsToUnlock - 1) {
        if (actions) actions->Reports().CustomEvent("AdUnlockCategory" + key, "");
        CategoryController::UnlockCategory(key);
        ReloadCategoryList();
        context_->Sounds().PlaySoundAction("Use_Key");
        if (actions) actions->Back();
    } else {
        context_->Sounds().PlaySoundAction("Use_Hint");
    }
    // Reads the count back from the preferences, so it has to follow the SetInt above.
    UpdateCounterText(key);
}

void UIScreenUnlockCategory::UpdateCounterText(const std::string& key) {
    adCounterText->SetCount("Count.AdsLeft", CategoryController::kAdsToUnlock - AdsWatched(key));
}

// The list is optional and held through a Ref, so having none, or one that is gone, simply skips
// the reload.
void UIScreenUnlockCategory::ReloadCategoryList() {
    if (auto* list = categoryList_.Get()) list->ReloadData();
}

}  // namespace WordSearch

/*
 * Builds the shop popup, keeps its prices, balances and timers current, and pays out completed
 * purchases. BuildOffer makes one row per product and records its button and price label in
 * offers_, where Buy, SetOwned and UpdateUI find them. Buying only starts a purchase: the goods
 * come through GrantPending, which runs at start, on showing, on a regular refresh and when a
 * purchase completes. UpdateUI redraws from the item counts, the store's data and the timers. The
 * free daily reward takes its own path, guarded by its timer.
 */
#include "game/screens/UIScreenCashShop.h"

#include <algorithm>

#include "content/CategoryController.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/flow/UiFlow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Theme.h"
#include "game/GameController.h"
#include "game/screens/PopupCloseButton.h"
#include "monetization/IAPController.h"
#include "profile/Analytics.h"
#include "profile/TimeController.h"
#include "profile/User.h"
#include "profile/UserController.h"
#include "ui/ItemIcon.h"
#include "ui/ScreenIds.h"
#include "ui/ScreenKit.h"

namespace Lexmill {

using engine::ui::LocalizedText;
using Zalvo::IAPController;
using Zalvo::ScreenKit::Height;
using Zalvo::ScreenKit::Label;

namespace {

constexpr const char* kTag = "[UIScreenCashShop] ";
constexpr float kOfferHeight = 170.0f;
constexpr float kPriceWidth = 300.0f;
constexpr float kItemIcon = 52.0f;

// The share of a row beside its button: whatever room the button leaves.
engine::ui::LayoutHints RoomLeft() {
    engine::ui::LayoutHints hints;
    // A preferred width of 0 with a flexible share makes the width depend on the free room and not
    // on the content. In a row 900 wide, 48 of padding, 20 of spacing and a 300 wide button leave
    // 532.
    hints.preferredWidth = 0.0f;
    hints.flexibleWidth = 1.0f;
    hints.flexibleHeight = 1.0f;
    return hints;
}

int Amount(Zalvo::ScreenContext& context, const char* item) {
    // A negative count is shown as 0.
    return std::max(0, context.Items().Amount(item));
}

// Every category counts as unlocked (bought, or each one opened).
bool AllCategoriesOpen(Zalvo::ScreenContext& context) {
    if (context.Items().Amount(Chests::kAllUnlocked) > 0) return true;
    const auto& categories = WordSearch::CategoryController::CategoryInfos();
    // Without a loaded list the answer must be no: all_of is true for an empty range, which would
    // mark the category packs as owned.
    if (!categories || categories->empty()) return false;
    return std::all_of(categories->begin(), categories->end(), [](const auto& info) {
        return WordSearch::CategoryController::IsCategoryUnlocked(info->categoryKey());
    });
}

// A picture and its number, as the shop lists what a pack gives.
void ItemAmount(engine::ui::Element& parent, const std::string& item, const std::string& amount) {
    // The item's key also names the elements: "i_coins" gives "i_coinsIcon" and "i_coinsAmount".
    Zalvo::ItemIcon::Create(parent, item + "Icon", item, kItemIcon);
    auto* label = Label(parent, (item + "Amount").c_str(), "Shop.Amount", "popupBalance", "ink");
    label->SetArgs({amount});
}

// The line under a pack's items naming what is not an item.
const char* MarksKey(const std::string& product) {
    // The products not named here, such as tier5, get the plain no-ads line.
    if (product == "tier50" || product == "tierspecial") return "Shop.AllAndNoAds";
    if (product == "vip") return "Shop.VipPerks";
    return "Rewards.NoAds";
}

}  // namespace

UIScreenCashShop::UIScreenCashShop(Zalvo::ScreenContext& context, engine::ui::Element& parent)
    : UIScreen(Zalvo::Screens::Shop, Zalvo::ScreenKit::PopupRoot(parent, Zalvo::Screens::Shop)),
      context_(context.Share()) {
    IsPopup = true;
    Initialize();
    const engine::ui::Theme& theme = context.Theme();
    auto* card = Zalvo::ScreenKit::Card(*RectT(), {1000.0f, 1840.0f});
    AddPopupCloseButton(context, *card, Zalvo::Screens::Shop);
    auto* column = Zalvo::ScreenKit::Column(context, *card, true);
    column->SetSpacing(20.0f);

    auto* title = Label(*column, "Title", "UI.Shop", "popupTitle", "ink");
    title->SetHints(Height(90.0f));

    // What the player has, in sight while buying.
    auto* balances = Zalvo::ScreenKit::CentredRow(*column, "Balances", 16.0f);
    balances->SetHints(Height(70.0f));
    // The same key picks the icon, names the label and finds it again in balances_. UpdateUI and
    // Balance rely on these keys, so an item added here must be added to the loop in UpdateUI too.
    for (const char* item : {"i_coins", "i_sight", "i_keys"}) {
        auto* icon = Zalvo::ItemIcon::Create(*balances, std::string(item) + "Icon", item,
                                             theme.Size("balanceIcon", 48.0f));
        // A purchase's coins, hints and keys fly here while the shop is open.
        context.Balances().Add(item, *icon);
        auto* amount = Label(*balances, item, "Shop.Amount", "popupBalance", "ink");
        amount->SetHints(Zalvo::ScreenKit::Square(0.0f));
        engine::ui::LayoutHints hints;
        hints.preferredWidth = 170.0f;
        amount->SetHints(hints);
        amount->SetAlignment(engine::ui::HAlign::Left, engine::ui::VAlign::Middle);
        balances_[item] = amount;
    }

    // The special offer, while its window runs.
    auto* special = column->Create<engine::ui::Element>("Special");
    // Holds the whole offer, so UpdateUI can hide its frame, countdown and product row in one
    // step. The height covers the 50 of the countdown, the 180 of the row and 28 of padding, 258
    // together before any spacing.
    special->SetHints(Height(260.0f));
    special_ = special;
    auto* specialCard = special->Create<engine::ui::Image>("Card");
    specialCard->Stretch();
    specialCard->SetColorRole("accent");
    specialCard->SetRadiusRole("panel");
    auto* specialColumn = specialCard->Create<engine::ui::ColumnLayout>("Column");
    specialColumn->Stretch();
    specialColumn->SetPadding({24.0f, 14.0f, 24.0f, 14.0f});
    specialColumn->SetStretchChildren(true);
    auto* ends = Label(*specialColumn, "Ends", "Shop.OfferEnds", "cardDetail", "buttonText");
    ends->SetHints(Height(50.0f));
    offerEnds_ = ends;
    BuildOffer(*specialColumn, "tierspecial", "Shop.Special", "Product_tierspecial",
               kOfferHeight + 10.0f);

    // The order of these calls is the order of the rows in the column. The last name in each is
    // the event Buy reports, not a text on screen.
    BuildOffer(*column, "tier1", "Shop.T1", "StartBuy_T1", kOfferHeight);
    BuildOffer(*column, "tier5", "Shop.T5", "StartBuy_T5", kOfferHeight);
    BuildOffer(*column, "tier20", "Shop.T20", "StartBuy_T20", kOfferHeight);
    BuildOffer(*column, "tier50", "Shop.T50", "StartBuy_T50", kOfferHeight);
    BuildOffer(*column, "vip", "Shop.Vip", "StartBuy_Subscription", kOfferHeight);

    // The free daily reward: at least 100 coins, 2 hints and 25 score.
    auto* daily = column->Create<engine::ui::Image>("Daily");
    daily->SetHints(Height(kOfferHeight));
    daily->SetColorRole("panel");
    daily->SetRadiusRole("panel");
    auto* dailyRow = daily->Create<engine::ui::RowLayout>("Row");
    dailyRow->Stretch();
    dailyRow->SetPadding({24.0f, 12.0f, 24.0f, 12.0f});
    dailyRow->SetSpacing(20.0f);
    dailyRow->SetChildAlignment({0.0f, 0.5f});
    auto* dailyDetails = dailyRow->Create<engine::ui::ColumnLayout>("Details");
    dailyDetails->SetHints(RoomLeft());
    dailyDetails->SetStretchChildren(true);
    auto* dailyTitle = Label(*dailyDetails, "Title", "Shop.Daily", "cardTitle", "ink");
    dailyTitle->SetHints(Height(70.0f));
    dailyTitle->SetAlignment(engine::ui::HAlign::Left, engine::ui::VAlign::Middle);
    dailyTitle->SetAutoSize(true, 30.0f, dailyTitle->FontSize());
    auto* dailyItems = dailyDetails->Create<engine::ui::RowLayout>("Items");
    dailyItems->SetHints(Height(64.0f));
    dailyItems->SetSpacing(10.0f);
    dailyItems->SetChildAlignment({0.0f, 0.5f});
    // These figures are fixed texts, not read from the reward itself, so they have to be changed
    // together with what PurchaseGrants::DailyReward pays.
    ItemAmount(*dailyItems, "i_coins", "100+");
    ItemAmount(*dailyItems, "i_sight", "2");
    ItemAmount(*dailyItems, "topscore", "25");
    auto* claim = dailyRow->Create<engine::ui::Button>("Claim");
    claim->SetCapsule(true);
    claim->SetColorRole("adButton");
    engine::ui::LayoutHints buttonHints;
    buttonHints.preferredWidth = kPriceWidth;
    buttonHints.preferredHeight = 120.0f;
    claim->SetHints(buttonHints);
    auto* claimLabel = Label(*claim, "Label", "Shop.Free", "cardButton", "buttonText");
    claimLabel->Stretch(24.0f, 0.0f, 24.0f, 0.0f);
    claimLabel->SetAutoSize(true, 24.0f, claimLabel->FontSize());
    claim->onClick.Add([this] { OnClaimDailyReward(); });
    _buttonDaily = claim;
    dailyLabel_ = claimLabel;

    auto* restore =
        Zalvo::ScreenKit::CapsuleButton(*column, "Restore", "secondaryButton", "Shop.Restore");
    restore->SetHints(Height(100.0f));
    restore->onClick.Add([] { IAPController::RestorePurchases(); });

    // Heard all the time, not only while shown: a purchase is granted whenever it completes.
    Keep(IAPController::PurchaseCompleted().Subscribe(
        [this](const std::string& product) { OnPurchaseCompleted(product); }));
    Keep(IAPController::PurchaseFailed().Subscribe(
        [this](const std::string& product) { OnPurchaseFailed(product); }));
}

// Builds one product's row: what it gives on the left, the buy button on the right. The amounts
// come from PurchaseGrants::For, so a changed grant shows up here without further edits. The entry
// added to offers_ at the end is what lets UpdateUI refresh the price and SetOwned turn the button
// off; a row without it would keep its placeholder.
void UIScreenCashShop::BuildOffer(engine::ui::Element& parent, const std::string& product,
                                  const char* titleKey, const char* startEvent, float height) {
    auto* row = parent.Create<engine::ui::Image>("Offer_" + product);
    row->SetHints(Height(height));
    // The special offer lies on an accent coloured card of its own, so its row takes a different
    // role from the others.
    row->SetColorRole(product == "tierspecial" ? "card" : "panel");
    row->SetRadiusRole("panel");
    auto* line = row->Create<engine::ui::RowLayout>("Row");
    line->Stretch();
    line->SetPadding({24.0f, 10.0f, 24.0f, 10.0f});
    line->SetSpacing(20.0f);
    line->SetChildAlignment({0.0f, 0.5f});

    auto* details = line->Create<engine::ui::ColumnLayout>("Details");
    details->SetHints(RoomLeft());
    details->SetStretchChildren(true);
    auto* title = Label(*details, "Title", titleKey, "cardTitle", "ink");
    title->SetHints(Height(58.0f));
    title->SetAlignment(engine::ui::HAlign::Left, engine::ui::VAlign::Middle);
    title->SetAutoSize(true, 30.0f, title->FontSize());
    const auto grant = PurchaseGrants::For(product);
    bool anyItem = false;
    auto* items = details->Create<engine::ui::RowLayout>("Items");
    items->SetHints(Height(56.0f));
    items->SetSpacing(10.0f);
    items->SetChildAlignment({0.0f, 0.5f});
    if (grant)
        for (const RewardItem& reward : grant->rewards) {
            // These two are lasting rights and not amounts to count, so they are left to the marks
            // line and do not set anyItem.
            if (reward.Type == Chests::kRemoveAds || reward.Type == Chests::kAllUnlocked) continue;
            ItemAmount(*items, reward.Type, std::to_string(reward.Amount));
            anyItem = true;
        }
    // A product with no grant, or with nothing but lasting rights, shows no item row. The marks
    // line then takes over that height: 56 + 40 = 96, so the text comes to 58 + 96 = 154 either
    // way.
    if (!anyItem) items->SetActive(false);
    auto* marks = Label(*details, "Marks", MarksKey(product), "cardDetail", "inkSoft");
    marks->SetHints(Height(anyItem ? 40.0f : 96.0f));
    marks->SetAlignment(engine::ui::HAlign::Left, engine::ui::VAlign::Middle);
    marks->SetAutoSize(true, 24.0f, marks->FontSize());

    auto* button = line->Create<engine::ui::Button>("Buy");
    button->SetCapsule(true);
    button->SetColorRole("accent");
    engine::ui::LayoutHints hints;
    hints.preferredWidth = kPriceWidth;
    hints.preferredHeight = 120.0f;
    button->SetHints(hints);
    // The store's own price text: money, with no game currency beside it.
    auto* price = Label(*button, "Price", "Shop.StorePrice", "cardButton", "buttonText");
    price->Stretch(24.0f, 0.0f, 24.0f, 0.0f);
    price->SetAutoSize(true, 24.0f, price->FontSize());
    // Stands in until UpdateUI gets the store's price, and stays if the store has none to give.
    price->SetArgs({"..."});
    // The product is captured by value, because the parameter is a reference and the click comes
    // long after this call has returned.
    button->onClick.Add([this, product] { Buy(product); });
    offers_.push_back({product, startEvent, button, price});
}

// Returns null for a product without a row. The pointer leads into offers_, so it must not be kept
// across a BuildOffer call, which adds to that list.
const UIScreenCashShop::Offer* UIScreenCashShop::FindOffer(const std::string& product) const {
    for (const Offer& offer : offers_)
        if (offer.product == product) return &offer;
    return nullptr;
}

// Null when the item has no balance label or when the label itself is gone, so callers test the
// result.
LocalizedText* UIScreenCashShop::Balance(const std::string& item) const {
    auto it = balances_.find(item);
    return it == balances_.end() ? nullptr : it->second.Get();
}

void UIScreenCashShop::Start() {
    // Purchases left from an earlier run are granted as soon as the scene runs.
    GrantPending();
}

void UIScreenCashShop::OnShowing(const std::any& /*data*/) {
    shownAt_ = GetEngine().RealTime();
    context_->Reports().SetCurrentScreen(kScreenView);
    // Granting comes before the redraw so that the balances already include what was paid.
    // UpdateUI is still called here, since GrantPending redraws only when it granted something.
    GrantPending();
    UpdateUI();
}

// Counts real time from the latest showing and does not stop when the popup is hidden.
double UIScreenCashShop::ShownFor() const {
    return GetEngine().RealTime() - shownAt_;
}

void UIScreenCashShop::Update() {
    // Unscaled time keeps the refresh going while the game's own time is slowed or stopped.
    refreshIn_ -= GetEngine().UnscaledDeltaTime();
    if (refreshIn_ > 0) return;
    // Starts a full period again instead of carrying the overrun over, so one very long frame
    // leads to a single refresh and not to several in a row.
    refreshIn_ = kRefreshSeconds;
    // Runs with the shop closed as well, so a pending purchase does not wait for the player to
    // open it; only the redraw needs the popup to be active.
    GrantPending();
    if (IsActive()) UpdateUI();
}

// Works on top of the prices UpdateUI has just set: an owned product gets its button turned off
// and its price replaced by the given text, while one not owned keeps the price and has its button
// turned on. An unlisted product is ignored.
void UIScreenCashShop::SetOwned(const std::string& product, bool owned, const char* ownedKey) {
    const Offer* offer = FindOffer(product);
    if (offer == nullptr) return;
    if (auto* button = offer->button.Get()) button->SetInteractable(!owned);
    if (owned)
        if (auto* price = offer->price.Get()) price->SetKey(ownedKey);
}

void UIScreenCashShop::UpdateUI() {
    for (const char* item : {"i_coins", "i_sight", "i_keys"})
        if (auto* balance = Balance(item))
            balance->SetArgs({std::to_string(Amount(*context_, item))});

    // Prices go first: each offer with store data is put into its buying state, and the SetOwned
    // calls below then turn off the owned ones. In the other order an owned product would get its
    // price and button back.
    for (const Offer& offer : offers_) {
        auto* price = offer.price.Get();
        if (price == nullptr) continue;
        const auto data = IAPController::EM_GetProductLocalizedData(offer.product);
        // An offer without store data keeps the text it has, which is "..." if no price ever came,
        // and the loop goes on to the next one.
        if (!data) {
            GetEngine().Log().Warning("NOLOCALIZED PRICE DATA!");
            continue;
        }
        price->SetKey("Shop.StorePrice", {data->at("Price")});
        if (auto* button = offer.button.Get()) button->SetInteractable(true);
    }
    // Ownership is judged by the item held and not by a purchase record, so tier1 is also marked
    // when NOADS came from another pack.
    SetOwned("tier1", context_->Items().Amount("NOADS") > 0, "Shop.Purchased");
    // Both category packs hang on this one answer, so a player who opened the last category
    // without buying a pack finds them turned off too.
    const bool allOpen = AllCategoriesOpen(*context_);
    SetOwned("tier50", allOpen, "Shop.Purchased");
    SetOwned("tierspecial", allOpen, "Shop.Owned");
    const double offerLeft = context_->Items().TimeRemaining(GameController::kOfferTimer);
    if (allOpen && offerLeft > 0)
        if (Zalvo::User* user = Zalvo::UserController::GetUser(0))
            user->SetTimerStartDate(10, GameController::kOfferTimer);
    // Read a second time because the branch above may have just changed the timer; the visibility
    // and the countdown must use the new value.
    const double left = context_->Items().TimeRemaining(GameController::kOfferTimer);
    // Only the display is hidden: the tierspecial entry stays in offers_ and goes on being
    // refreshed.
    if (auto* special = special_.Get()) special->SetActive(left > 0 && !allOpen);
    if (auto* ends = offerEnds_.Get())
        ends->SetArgs({Zalvo::TimeController::GetTimeDisplay(std::max(0.0, left), true)});

    // The same condition as in DailyRewardReady, written out because the label also needs the time
    // left.
    const double dailyLeft = context_->Items().TimerRemaining(GameController::kDailyGift,
                                                              GameController::DailyGiftTime());
    const bool ready = dailyLeft <= 0.0;
    if (auto* daily = _buttonDaily.Get()) daily->SetInteractable(ready);
    if (auto* label = dailyLabel_.Get()) {
        if (ready)
            label->SetKey("Shop.Free");
        else
            label->SetKey("Shop.NextIn", {Zalvo::TimeController::GetTimeDisplay(dailyLeft, true)});
    }
}

// Starts a purchase and grants nothing itself; the outcome arrives later through
// OnPurchaseCompleted or OnPurchaseFailed. A product without a row is still sent to the store,
// only without its start event.
void UIScreenCashShop::Buy(const std::string& product) {
    const Offer* offer = FindOffer(product);
    if (offer != nullptr) context_->Reports().CustomEvent(offer->startEvent, std::nullopt);
    IAPController::PurchaseProduct(product);
}

// Shows the rewards of each purchase granted by this call and tells whether there were any. A
// grant without rewards shows nothing but still counts, so the redraw and the result cover it.
// Four methods call this, at times shortly after one another, so it relies on PurchaseGrants
// handing out each purchase only once.
bool UIScreenCashShop::GrantPending() {
    const auto granted = PurchaseGrants::GrantPending();
    for (const PurchaseGrant& grant : granted)
        if (!grant.rewards.empty()) context_->Rewards().ShowPaidRewards(grant.rewards);
    if (!granted.empty() && IsActive()) UpdateUI();
    return !granted.empty();
}

// The product named here is only logged: what gets paid is decided by the pending purchases, so a
// purchase is treated alike whether this signal or the regular refresh finds it first.
void UIScreenCashShop::OnPurchaseCompleted(const std::string& product) {
    GetEngine().Log().Log(kTag + std::string("purchase completed: ") + product);
    // Listeners are told before the grant, so they cannot count on the new items being there yet.
    PurchaseComplete.Invoke();
    GrantPending();
    // Redraws even if GrantPending found nothing, as when the regular refresh had already paid
    // this purchase.
    if (IsActive()) UpdateUI();
}

void UIScreenCashShop::OnPurchaseFailed(const std::string& product) {
    GetEngine().Log().Log(kTag + std::string("purchase failed: ") + product);
    PurchaseFailed.Invoke();
    context_->Reports().CustomEvent("IAP_Failed", product);
}

bool UIScreenCashShop::DailyRewardReady() const {
    // Exactly 0 left counts as ready, as it does for the button in UpdateUI.
    return context_->Items().TimerRemaining(GameController::kDailyGift,
                                            GameController::DailyGiftTime()) <= 0.0;
}

void UIScreenCashShop::OnClaimDailyReward() {
    // Paid only when the daily-gift timer has run out; the timer starts over first, so it cannot
    // be paid twice.
    if (!DailyRewardReady()) return;
    // Checked before the timer is restarted: without a controller nothing is reported or paid, and
    // the player keeps the claim for later.
    auto* game = context_->Game();
    if (game == nullptr) {
        GetEngine().Log().Warning(kTag + std::string("There is no game controller."));
        return;
    }
    context_->Reports().CustomEvent("OnClaimDailyReward", std::nullopt);
    game->StartDailyGiftTimer();
    // One random value drawn here is handed to DailyReward, which turns it into the list of
    // rewards to pay.
    context_->Rewards().StartRewards(
        PurchaseGrants::DailyReward(context_->Engine().GetRandom().Value()), false);
    // The timer has just been restarted, so this turns the claim button off at once and shows the
    // countdown instead of waiting for the next refresh.
    UpdateUI();
}

}  // namespace Lexmill

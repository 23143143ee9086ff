/*
 * Offers more hints for coins or for a rewarded ad. The constructor builds one card holding both
 * offers, and UpdateUI fills in amounts, price and balance and chooses between the buy button and
 * the shop link. A purchase runs through OnBuyHint and leaves the popup up with refreshed numbers,
 * while a finished ad arrives through the ad component's Complete event and AdComplete, which ends
 * with a Back press. Amounts and prices come from the tunables and remote settings, and coins and
 * hints are held by Items(), so nothing is cached here.
 */
#include "game/screens/UIScreenNoHints.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Sounds.h"
#include "engine/flow/EventBus.h"
#include "engine/flow/UiFlow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Theme.h"
#include "game/screens/PopupCloseButton.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/Analytics.h"
#include "profile/GameEvents.h"
#include "ui/ItemIcon.h"
#include "ui/ScreenIds.h"
#include "ui/ScreenKit.h"

namespace Lexmill {

using engine::ui::LocalizedText;

namespace {

using Zalvo::ScreenKit::Height;
using Zalvo::ScreenKit::Label;
using Zalvo::ScreenKit::Square;

engine::ui::Element* MakeRoot(engine::ui::Element& parent) {
    return Zalvo::ScreenKit::PopupRoot(parent, Zalvo::Screens::NoHints);
}

// A capsule button of the popup, its label filling it.
engine::ui::Button* CapsuleButton(engine::ui::Element& parent, const char* name,
                                  const char* colorRole, const char* key,
                                  engine::ui::Ref<LocalizedText>& label) {
    auto* button = parent.Create<engine::ui::Button>(name);
    button->SetCapsule(true);
    button->SetColorRole(colorRole);
    auto* text = Label(*button, "Label", key, "popupButton", "buttonText");
    text->Stretch();
    // Hands the label back through the caller's ref, so the constructor can fill its label members
    // while the button is the return value.
    label = text;
    return button;
}

// The game's coin, as every price and balance shows it.
engine::ui::Image* CoinIcon(engine::ui::Element& parent, const char* name, float size) {
    return Zalvo::ItemIcon::Create(parent, name, "i_coins", size);
}

// Children side by side, centred in the row's rectangle.
engine::ui::RowLayout* CentredRow(engine::ui::Element& parent, const char* name, float spacing) {
    auto* row = parent.Create<engine::ui::RowLayout>(name);
    row->SetChildAlignment({0.5f, 0.5f});
    row->SetSpacing(spacing);
    return row;
}

}  // namespace

UIScreenNoHints::UIScreenNoHints(Zalvo::ScreenContext& context, engine::ui::Element& parent)
    : UIScreen(Zalvo::Screens::NoHints, MakeRoot(parent)), context_(context.Share()) {
    IsPopup = true;
    Initialize();
    engine::ui::Element* root = RectT();
    const engine::ui::Theme& theme = context.Theme();
    const float row = theme.Size("popupRow", 110.0f);
    const float buttonHeight = theme.Size("popupButtonHeight", 150.0f);
    const float spacing = theme.Size("popupSpacing", 30.0f);

    auto* card = root->Create<engine::ui::Image>("Card");
    card->SetAnchor({0.5f, 0.5f});
    card->SetPivot({0.5f, 0.5f});
    // The height fits the column with just one of BuyOffer and ShopLink counted. At the sizes
    // given here the rows take 130 + 110 + 60 + 150 + 110 + 150 = 710, five gaps 150 and the
    // padding 120 + 60, which makes 1040 of 1060. A further row needs a taller card.
    card->SetSizeDelta({900.0f, 1060.0f});
    card->SetRadiusRole("card");
    card->SetColorRole("card");
    card_ = card;
    AddPopupCloseButton(context, *card, Zalvo::Screens::NoHints);

    auto* column = card->Create<engine::ui::ColumnLayout>("Column");
    column->Stretch();
    // The title starts below the close button in the card's corner.
    const float padding = theme.Size("popupPadding", 60.0f);
    // With a padding of 60 and a close button of 96 this is max(60, 120) = 120, so the title is
    // kept 24 clear of the button's size.
    const float top = std::max(padding, 24.0f + theme.Size("closeButton", 96.0f));
    column->SetPadding({padding, top, padding, padding});
    column->SetSpacing(spacing);
    column->SetStretchChildren(true);

    auto* title = Label(*column, "Title", "NoHints.Title", "popupTitle", "ink");
    title->SetHints(Height(130.0f));
    title->SetAutoSize(true, 36.0f, title->FontSize());
    title_ = title;

    auto* offer = column->Create<engine::ui::RowLayout>("Offer");
    offer->SetHints(Height(row));
    offer->SetStretchChildren(true);
    offer->SetSpacing(20.0f);
    auto* buyAmount = Label(*offer, "BuyAmount", "Count.Hints", "popupAmount", "ink");
    auto* priceRow = CentredRow(*offer, "PriceRow", 16.0f);
    // The label and the row have different pointer types, so both are cast to Element for the
    // list. Equal flexible widths then split the offer row between them.
    for (engine::ui::Element* half : {static_cast<engine::ui::Element*>(buyAmount),
                                      static_cast<engine::ui::Element*>(priceRow)}) {
        engine::ui::LayoutHints hints;
        hints.flexibleWidth = 1.0f;
        half->SetHints(hints);
    }
    CoinIcon(*priceRow, "Coin", theme.Size("priceIcon", 72.0f));
    auto* price = Label(*priceRow, "Price", "Price.Spend", "popupPrice", "price");
    _hintBuyAmount = buyAmount;
    _hintPrice = price;

    auto* balanceRow = CentredRow(*column, "Balance", 12.0f);
    balanceRow->SetHints(Height(60.0f));
    _balance = Label(*balanceRow, "Amount", "Count.Coins", "popupBalance", "inkSoft");
    CoinIcon(*balanceRow, "Coin", theme.Size("balanceIcon", 48.0f));

    // This container and ShopLink below take the same place in the column. UpdateUI switches whole
    // containers, not the buttons inside them, so a hidden offer gives up its row along with its
    // button.
    auto* buyOffer = column->Create<engine::ui::Element>("BuyOffer");
    buyOffer->SetHints(Height(buttonHeight));
    _buyHintContainer = buyOffer;
    auto* buy = CapsuleButton(*buyOffer, "BuyButton", "accent", "NoHints.Buy", buyLabel_);
    buy->Stretch();
    _buyButton = buy;

    auto* shopLink = column->Create<engine::ui::Element>("ShopLink");
    shopLink->SetHints(Height(buttonHeight));
    _shopContainer = shopLink;
    auto* shop = CapsuleButton(*shopLink, "ShopButton", "secondaryButton", "UI.Shop", shopLabel_);
    shop->Stretch();
    // Only raises the event; opening the shop is left to whoever listens for it.
    shop->onClick.Add([this] { context_->Raise(GameEvents::Shop); });

    auto* adAmount = Label(*column, "AdAmount", "Count.Hints", "popupAmount", "ink");
    adAmount->SetHints(Height(row));
    _hintAdAmount = adAmount;
    auto* ad = CapsuleButton(*column, "AdButton", "adButton", "NoHints.Watch", adLabel_);
    ad->SetHints(Height(buttonHeight));
    _adButton = ad;
    // The ad button follows whether an ad is ready, and only this popup hears its outcome.
    auto* adOffer = Own(context.Engine().AddComponent<Zalvo::RewardedAdComponent>(
        "NoHintsAd", context.RewardedAd(), ad, kAdPlacement));
    // This event is the one path to AdComplete in this class, so hints for an ad are paid on
    // completion and not when the ad is asked for.
    adOffer->Complete.Add([this] { AdComplete(); });
    adOffer_ = adOffer;
}

void UIScreenNoHints::Awake() {
    // The buy button gets its handler here and not in the constructor, so its presses do nothing
    // until Awake has run.
    if (auto* buy = _buyButton.Get()) buy->onClick.Add([this] { OnBuyHint(); });
}

void UIScreenNoHints::OnShowing(const std::any& /*data*/) {
    context_->Reports().SetCurrentScreen(kScreenView);
    if (auto* offer = AdOffer()) offer->ReportAgain();
    // Coins and tunables may have changed while the popup was hidden, so everything is read again
    // at each showing.
    UpdateUI();
}

void UIScreenNoHints::UpdateUI() {
    const RemoteTunables& tunables = context_->Tunables();
    if (auto* buyAmount = _hintBuyAmount.Get())
        buyAmount->SetCount("Count.Hints", tunables.Hint_BuyAmount);
    // AdComplete reads the same setting when it pays out, so the label and the reward share one
    // source.
    if (auto* adAmount = _hintAdAmount.Get())
        adAmount->SetCount("Count.Hints", FirebaseRemoteSettings::NoHints_HintRwardAd());

    const int coins = context_->Items().Amount(kCoins);
    if (auto* balance = _balance.Get()) balance->SetCount("Count.Coins", coins);
    // Having exactly the price is enough: at a price of 100, 99 coins are short and 100 are not.
    // The trailing underscore is there because short is a C++ keyword.
    const bool short_ = coins < tunables.Hint_UsePrice;
    // The two containers get opposite states from one test, so one of them is shown and the other
    // hidden.
    if (auto* offer = _buyHintContainer.Get()) offer->SetActive(!short_);
    if (auto* shop = _shopContainer.Get()) shop->SetActive(short_);
    if (auto* price = _hintPrice.Get()) {
        // The price is shown even when coins are short; only its colour changes, so the player can
        // compare it with the balance below.
        price->SetArgs({std::to_string(tunables.Hint_UsePrice)});
        price->SetColorRole(short_ ? "danger" : "price");
    }
}

void UIScreenNoHints::OnBuyHint() {
    const RemoteTunables& tunables = context_->Tunables();
    // The price is charged first, and a failed spend returns before hints, labels or sound are
    // touched.
    if (!context_->Items().TrySpend(tunables.Hint_UsePrice, kCoins)) return;
    context_->Items().Add(tunables.Hint_BuyAmount, kHints);
    // The purchase may leave too few coins for another one. With 70 coins and a price of 50, 20
    // remain, and this call swaps the buy button for the shop link.
    UpdateUI();
    context_->Sounds().PlaySoundAction("Use_Coins");
}

void UIScreenNoHints::OnWatchAd() {
    // Starts the same ad offer that the constructor tied to the ad button, so its outcome also
    // arrives through Complete.
    if (auto* offer = AdOffer()) offer->OnPlayRewardedAd();
}

void UIScreenNoHints::AdComplete() {
    // The hints are added before the Back press, so whatever is shown next can already read the
    // new amount.
    context_->Items().Add(FirebaseRemoteSettings::NoHints_HintRwardAd(), kHints);
    context_->Back().Press();
    context_->Sounds().PlaySoundAction("Reward_Hints");
}

}  // namespace Lexmill

#include "game/screens/UIScreenNoHints.h"

#include "content/GameActions.h"
#include "engine/Engine.h"
#include "engine/Sounds.h"
#include "engine/flow/EventBus.h"
#include "engine/flow/UiFlow.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Theme.h"
#include "profile/RewardedAds.h"
#include "profile/Analytics.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/GameEvents.h"
#include "profile/UserController.h"
#include "ui/ScreenIds.h"

namespace Lexmill {

namespace Theme = desktop::Theme;
using engine::ui::Color;

namespace {

constexpr Color kShort{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float kRowHeight = 110.0f;
constexpr float kButtonHeight = 150.0f;

engine::ui::Element* MakeRoot(engine::ui::Element& parent) {
    auto* root = parent.Create<engine::ui::Image>(Zalvo::Screens::NoHints);
    root->Stretch();
    root->SetColor({0.0f, 0.0f, 0.0f, 0.55f});
    root->SetActive(false);
    return root;
}

engine::ui::LayoutHints Height(float height) {
    engine::ui::LayoutHints hints;
    hints.preferredHeight = height;
    return hints;
}

engine::ui::Text* Label(engine::ui::Element& parent, const char* name, float size,
                        const Color& color) {
    auto* label = parent.Create<engine::ui::Text>(name);
    label->SetFont("bold");
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

// A capsule button of the popup, its label filling it.
engine::ui::Button* CapsuleButton(engine::ui::Element& parent, const char* name, Color color,
                                  engine::ui::Ref<engine::ui::Text>& label) {
    auto* button = parent.Create<engine::ui::Button>(name);
    button->SetCapsule(true);
    button->SetColor(Theme::DarkenForText(color, Theme::kButtonText));
    auto* text = Label(*button, "Label", 56.0f, Theme::kButtonText);
    text->Stretch();
    label = text;
    return button;
}

std::string HintsText() {
    return engine::Engine::Get().Localization().Get("Rewards.HintsProp");
}

}  // namespace

UIScreenNoHints::UIScreenNoHints(Zalvo::ScreenContext& context, engine::ui::Element& parent)
    : UIScreen(Zalvo::Screens::NoHints, MakeRoot(parent)), context_(context.Share()) {
    IsPopup = true;
    Initialize();
    engine::ui::Element* root = RectT();

    auto* card = root->Create<engine::ui::Image>("Card");
    card->SetAnchor({0.5f, 0.5f});
    card->SetPivot({0.5f, 0.5f});
    card->SetSizeDelta({900.0f, 880.0f});
    card->SetCornerRadius(44.0f);
    card->SetColor(Theme::kCell);

    auto* column = card->Create<engine::ui::ColumnLayout>("Column");
    column->Stretch();
    column->SetPadding(engine::ui::Padding::All(60.0f));
    column->SetSpacing(30.0f);
    column->SetStretchChildren(true);

    auto* title = Label(*column, "Title", 64.0f, Theme::kInk);
    title->SetHints(Height(130.0f));
    title_ = title;

    auto* offer = column->Create<engine::ui::RowLayout>("Offer");
    offer->SetHints(Height(kRowHeight));
    offer->SetStretchChildren(true);
    offer->SetSpacing(20.0f);
    auto* buyAmount = Label(*offer, "BuyAmount", 56.0f, Theme::kInk);
    auto* price = Label(*offer, "Price", 64.0f, Color::Black());
    for (engine::ui::Text* text : {buyAmount, price}) {
        engine::ui::LayoutHints hints;
        hints.flexibleWidth = 1.0f;
        text->SetHints(hints);
    }
    _hintBuyAmount = buyAmount;
    _hintPrice = price;

    auto* buyOffer = column->Create<engine::ui::Element>("BuyOffer");
    buyOffer->SetHints(Height(kButtonHeight));
    _buyHintContainer = buyOffer;
    auto* buy = CapsuleButton(*buyOffer, "BuyButton", {0.25f, 0.55f, 0.90f, 1.0f}, buyLabel_);
    buy->Stretch();
    _buyButton = buy;

    auto* shopLink = column->Create<engine::ui::Element>("ShopLink");
    shopLink->SetHints(Height(kButtonHeight));
    _shopContainer = shopLink;
    auto* shop = CapsuleButton(*shopLink, "ShopButton", Theme::kInkSoft, shopLabel_);
    shop->Stretch();
    shop->onClick.Add([this] { context_->Raise(GameEvents::Shop); });

    auto* adAmount = Label(*column, "AdAmount", 56.0f, Theme::kInk);
    adAmount->SetHints(Height(kRowHeight));
    _hintAdAmount = adAmount;
    auto* ad = CapsuleButton(*column, "AdButton", {0.30f, 0.76f, 0.54f, 1.0f}, adLabel_);
    ad->SetHints(Height(kButtonHeight));
    _adButton = ad;
}

void UIScreenNoHints::Awake() {
    if (auto* buy = _buyButton.Get()) buy->onClick.Add([this] { OnBuyHint(); });
    if (auto* ad = _adButton.Get()) ad->onClick.Add([this] { OnWatchAd(); });
}

void UIScreenNoHints::OnShowing(const std::any& /*data*/) {
    context_->Reports().SetCurrentScreen(kScreenView);
    UpdateUI();
}

void UIScreenNoHints::UpdateUI() {
    auto& table = GetEngine().Localization();
    if (auto* title = title_.Get()) title->SetText(table.Get("NoHints.Title"));
    if (auto* label = buyLabel_.Get()) label->SetText(table.Get("NoHints.Buy"));
    if (auto* label = adLabel_.Get()) label->SetText(table.Get("NoHints.Watch"));
    if (auto* label = shopLabel_.Get()) label->SetText(table.Get("UI.Shop"));

    const RemoteTunables& tunables = FirebaseRemoteSettings::Values();
    const std::string hints = HintsText();
    if (auto* buyAmount = _hintBuyAmount.Get())
        buyAmount->SetText("+" + std::to_string(tunables.Hint_BuyAmount) + " " + hints);
    if (auto* adAmount = _hintAdAmount.Get())
        adAmount->SetText("+" + std::to_string(FirebaseRemoteSettings::NoHints_HintRwardAd()) +
                          " " + hints);

    const bool short_ = Zalvo::UserController::GetItemAmount(0, kCoins) < tunables.Hint_UsePrice;
    if (auto* offer = _buyHintContainer.Get()) offer->SetActive(!short_);
    if (auto* shop = _shopContainer.Get()) shop->SetActive(short_);
    if (auto* price = _hintPrice.Get()) {
        price->SetText("-" + std::to_string(tunables.Hint_UsePrice));
        price->SetColor(short_ ? kShort : Color::Black());
    }
}

void UIScreenNoHints::OnBuyHint() {
    const RemoteTunables& tunables = FirebaseRemoteSettings::Values();
    if (!Zalvo::UserController::TryPurchase(tunables.Hint_UsePrice, 0, kCoins)) return;
    Zalvo::UserController::AddItemAmount(tunables.Hint_BuyAmount, 0, kHints);
    UpdateUI();
    engine::Sounds::Get().PlaySoundAction("Use_Coins");
}

void UIScreenNoHints::OnWatchAd() {
    // A second press while the ad shows changes nothing (an ad closed early says nothing, so a
    // press once another ad is ready asks again).
    if (adRequest_.Active() && !context_->RewardedAd().IsReady(kAdPlacement)) return;
    // Only this popup hears the outcome, and only while the request is kept.
    adRequest_ = context_->RewardedAd()
                     .Request(
                         kAdPlacement,
                         [this] {
                             adRequest_.Release();
                             AdComplete();
                         },
                         [this] { adRequest_.Release(); })
                     .pending;
}

void UIScreenNoHints::AdComplete() {
    context_->Items().Add(FirebaseRemoteSettings::NoHints_HintRwardAd(), kHints);
    context_->Back().Press();
    context_->Sounds().PlaySoundAction("Reward_Hints");
}

}  // namespace Lexmill

/*
 * Builds a popup that trades keys for hints and carries out the trade. The constructor lays out
 * the offer, the key balance and the convert button, and keeps refs to the parts that change
 * later. Showing the popup and pressing the button both end in UpdateUI, which reads the key count
 * from Items() again, so the screen holds no count of its own that could go stale.
 */
#include "game/screens/UIScreenGemWorkshop.h"

#include "engine/Sounds.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Theme.h"
#include "game/screens/PopupCloseButton.h"
#include "profile/Analytics.h"
#include "profile/UserController.h"
#include "ui/ItemIcon.h"
#include "ui/ScreenKit.h"

namespace Lexmill {

namespace Kit = Zalvo::ScreenKit;

UIScreenGemWorkshop::UIScreenGemWorkshop(Zalvo::ScreenContext& context, engine::ui::Element& parent)
    : UIScreen(kId, Kit::PopupRoot(parent, kId)), context_(context.Share()) {
    IsPopup = true;
    Initialize();
    const engine::ui::Theme& theme = context.Theme();
    auto* card = Kit::Card(*RectT(), {900.0f, 820.0f});
    AddPopupCloseButton(context, *card, kId);
    auto* column = Kit::Column(context, *card, true);

    auto* title = Kit::Label(*column, "Title", "GemWorkshop.Title", "popupTitle", "ink");
    title->SetHints(Kit::Height(110.0f));
    title->SetAutoSize(true, 36.0f, title->FontSize());
    auto* detail = Kit::Label(*column, "Detail", "GemWorkshop.Detail", "popupBalance", "inkSoft");
    detail->SetHints(Kit::Height(70.0f));
    detail->SetAutoSize(true, 26.0f, detail->FontSize());

    // A key's price on the left, the hints it makes on the right.
    auto* offer = column->Create<engine::ui::RowLayout>("Offer");
    offer->SetHints(Kit::Height(theme.Size("popupRow", 110.0f)));
    offer->SetStretchChildren(true);
    offer->SetSpacing(20.0f);
    auto* pay = Kit::CentredRow(*offer, "Pay", 16.0f);
    auto* get = Kit::CentredRow(*offer, "Get", 16.0f);
    // Equal flexible hints let the two halves share the row's width.
    for (engine::ui::Element* half :
         {static_cast<engine::ui::Element*>(pay), static_cast<engine::ui::Element*>(get)})
        half->SetHints(Kit::Flexible());
    const float icon = theme.Size("priceIcon", 72.0f);
    Zalvo::ItemIcon::Create(*pay, "Key", kKeys, icon);
    price_ = Kit::Label(*pay, "Price", "Price.Spend", "popupPrice", "price");
    Zalvo::ItemIcon::Create(*get, "Hint", kHints, icon);
    reward_ = Kit::Label(*get, "Reward", "Count.Hints", "popupAmount", "ink");

    auto* balanceRow = Kit::CentredRow(*column, "Balance", 12.0f);
    balanceRow->SetHints(Kit::Height(60.0f));
    balance_ = Kit::Label(*balanceRow, "Amount", "Count.Keys", "popupBalance", "inkSoft");
    Zalvo::ItemIcon::Create(*balanceRow, "Key", kKeys, theme.Size("balanceIcon", 48.0f));

    auto* convert = Kit::CapsuleButton(*column, "Convert", "accent", "GemWorkshop.Convert");
    convert->SetHints(Kit::Height(theme.Size("popupButtonHeight", 150.0f)));
    convert->onClick.Add([this] { OnConvertGem(); });
    convert_ = convert;
}

void UIScreenGemWorkshop::OnShowing(const std::any& /*data*/) {
    context_->Reports().SetCurrentScreen(kScreenView);
    UpdateUI();
}

void UIScreenGemWorkshop::UpdateUI() {
    // Checking for no keys at all matches the price only while kKeyPrice is 1. At a price of 2, a
    // player with one key would still get an enabled button and a normal price colour.
    const int keys = context_->Items().Amount(kKeys);
    const bool none = keys <= 0;
    if (auto* price = price_.Get()) {
        price->SetArgs({std::to_string(kKeyPrice)});
        price->SetColorRole(none ? "danger" : "price");
    }
    if (auto* reward = reward_.Get()) reward->SetCount("Count.Hints", kHintsPerKey);
    // An amount below zero is shown as 0.
    if (auto* balance = balance_.Get()) balance->SetCount("Count.Keys", none ? 0 : keys);
    if (auto* convert = convert_.Get()) convert->SetInteractable(!none);
}

void UIScreenGemWorkshop::OnConvertGem() {
    // The spend decides the rest: if it fails, no hints are added, nothing is saved and no sound
    // plays. With 3 keys, one press leaves 2 and adds 10 hints.
    if (context_->Items().TrySpend(kKeyPrice, kKeys)) {
        context_->Items().Add(kHintsPerKey, kHints);
        // Saving waits for both changes; a save between them could record the key as spent without
        // its hints.
        Zalvo::UserController::Save();
        context_->Sounds().PlaySoundAction("Use_Key");
    }
    // Runs after a failed spend too. Spending the last key disables the button here.
    UpdateUI();
}

}  // namespace Lexmill

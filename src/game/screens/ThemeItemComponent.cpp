/*
 * Builds a tappable theme tile and keeps its status label in step with the player's items, coins
 * and equipped theme. The constructor lays out the elements, and Initialize then binds them to a
 * database entry; until that succeeds the id is empty, and taps and refreshes do nothing. From
 * then on a polling routine and the shared purchase event refresh the label. A tap buys the theme
 * if it is not owned and then equips it, or just equips it if it is. Ownership is not stored here
 * but read from the item inventory each time, so the label and the tap use the same test.
 */
#include "game/screens/ThemeItemComponent.h"

#include "engine/Sounds.h"
#include "engine/core/Routine.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Theme.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/Analytics.h"
#include "profile/BackgroundDatabase.h"
#include "profile/BackgroundGlobal.h"
#include "profile/GameEvents.h"
#include "profile/User.h"
#include "profile/UserController.h"
#include "ui/ItemIcon.h"
#include "ui/ScreenContext.h"
#include "ui/ScreenKit.h"

namespace Lexmill {

namespace Kit = Zalvo::ScreenKit;

ThemeItemComponent::ThemeItemComponent(Zalvo::ScreenContext& context,
                                       const BackgroundDatabase* database,
                                       engine::ui::Element& view)
    : Database(database), context_(context.Share()) {
    const engine::ui::Theme& theme = context.Theme();
    // The whole tile is the button: a card with the picture on the left, the name and the state
    // on the right.
    auto* button = view.Create<engine::ui::Button>("Tile");
    button->Stretch(0.0f, 10.0f, 0.0f, 10.0f);
    button->SetRadiusRole("tile");
    button->SetColorRole("themeTile");
    button->onClick.Add([this] { OnPurchase(); });
    TileButton = button;

    auto* row = button->Create<engine::ui::RowLayout>("Row");
    row->Stretch();
    row->SetPadding({24.0f, 24.0f, 24.0f, 24.0f});
    row->SetSpacing(40.0f);
    row->SetChildAlignment({0.0f, 0.5f});
    // The row and its contents let taps through, so that the button beneath gets them wherever the
    // tile is touched.
    row->SetRaycastTarget(false);

    auto* preview = row->Create<engine::ui::Image>("Preview");
    engine::ui::LayoutHints previewHints;
    previewHints.preferredWidth = 208.0f;
    previewHints.preferredHeight = 370.0f;
    preview->SetHints(previewHints);
    preview->SetRadiusRole("themePreview");
    preview->SetRaycastTarget(false);
    Preview = preview;

    auto* text = row->Create<engine::ui::ColumnLayout>("Text");
    engine::ui::LayoutHints textHints = Kit::Flexible();
    // The name and state rows take 110 each with a gap of 24, so 244 of these 300; the middle
    // alignment shares out the other 56.
    textHints.preferredHeight = 300.0f;
    // The room the picture leaves, however long the name: it shrinks to fit instead.
    textHints.preferredWidth = 1.0f;
    text->SetHints(textHints);
    text->SetStretchChildren(true);
    text->SetSpacing(24.0f);
    text->SetChildAlignment({0.0f, 0.5f});
    text->SetRaycastTarget(false);

    auto* name = Kit::Label(*text, "Name", "", "tileName", "ink");
    name->SetHints(Kit::Height(110.0f));
    name->SetAlignment(engine::ui::HAlign::Left, engine::ui::VAlign::Middle);
    // The role's size is the most it takes (the label's own size is not the role's until the
    // theme reaches it); a long name shrinks to fit.
    name->SetAutoSize(true, 30.0f, theme.Font("tileName").size);
    NameText = name;

    auto* state = text->Create<engine::ui::RowLayout>("State");
    state->SetHints(Kit::Height(110.0f));
    state->SetSpacing(16.0f);
    state->SetChildAlignment({0.0f, 0.5f});
    state->SetRaycastTarget(false);
    cashIcon = Zalvo::ItemIcon::Create(*state, "Coin", kCoins, theme.Size("priceIcon", 72.0f));
    auto* status = Kit::Label(*state, "Status", "", "popupPrice", "ink");
    engine::ui::LayoutHints statusHints = Kit::Flexible();
    statusHints.preferredHeight = 110.0f;
    // As with the column above, a tiny preferred width keeps a long status from claiming room; it
    // gets what the coin leaves and shrinks to fit.
    statusHints.preferredWidth = 1.0f;
    status->SetHints(statusHints);
    status->SetAlignment(engine::ui::HAlign::Left, engine::ui::VAlign::Middle);
    status->SetAutoSize(true, 30.0f, theme.Font("popupPrice").size);
    SelectedText = status;
}

void ThemeItemComponent::Start() {
    // A purchase on one tile reaches the others through this event, so their prices are redone at
    // once instead of at the next poll.
    purchased_ = BackgroundGlobal::BackgroundPurchased().Subscribe([this] { UpdatePrice(); });
}

void ThemeItemComponent::OnDestroy() {
    // The event is shared and not owned by the tile, so the subscription must end here or a later
    // purchase would call into a destroyed component.
    purchased_.Release();
}

void ThemeItemComponent::Initialize(const std::string& id) {
    const BackgroundIndo* entry = Database != nullptr ? Database->GetByID(id) : nullptr;
    // An unknown id changes nothing: a new tile stays inert, and one already bound keeps its
    // earlier theme and its running checks.
    if (entry == nullptr) {
        context_->Engine().Log().Warning("[ThemeItemComponent] No theme " + id);
        return;
    }
    // Must be set before CheckSelected, which returns at once on an empty id.
    inventoryID = entry->ID;
    if (auto* preview = Preview.Get()) preview->SetPicture(entry->Image);
    if (auto* name = NameText.Get()) name->SetKey(entry->NameKey);
    CheckSelected();
    RestartChecks();
}

void ThemeItemComponent::RestartChecks() {
    // Initialize can run more than once; without this stop each call would leave another endless
    // loop polling. Zero means that no routine was started yet.
    if (checks_ != 0) StopRoutine(checks_);
    checks_ = StartRoutine(CheckRoutine());
}

engine::Routine ThemeItemComponent::CheckRoutine() {
    while (true) {
        // Waits first, because Initialize has just done a check. The poll is also how a tile that
        // lost its selection to another one changes from selected to owned.
        co_await engine::Wait::RealSeconds(kCheckSeconds);
        CheckSelected();
    }
}

bool ThemeItemComponent::Owned() const {
    return !inventoryID.empty() && context_->Items().Amount(inventoryID) > 0;
}

int ThemeItemComponent::Price() const {
    const RemoteTunables& tunables = context_->Tunables();
    return BackgroundGlobal::Price(tunables.Theme_Price_Base, tunables.Theme_Price_Mult);
}

void ThemeItemComponent::CheckSelected() {
    if (inventoryID.empty()) return;
    engine::ui::LocalizedText* status = SelectedText.Get();
    engine::ui::Image* coin = cashIcon.Get();
    if (status == nullptr || coin == nullptr) return;
    if (Owned()) {
        const Zalvo::User* user = Zalvo::UserController::GetUser(0);
        const bool equipped = user != nullptr && user->IsItemEquipped(inventoryID);
        status->SetKey(equipped ? "Theme.Selected" : "Theme.Owned");
        status->SetColorRole("ink");
        // Made transparent rather than deactivated, so only its opacity has to be restored when
        // the price is shown.
        coin->SetAlpha(0.0f);
        return;
    }
    coin->SetAlpha(1.0f);
    UpdatePrice();
}

void ThemeItemComponent::UpdatePrice() {
    engine::ui::LocalizedText* status = SelectedText.Get();
    // The purchase event reaches owned tiles too; without the ownership test a price would
    // overwrite their selected or owned label.
    if (status == nullptr || inventoryID.empty() || Owned()) return;
    const int price = Price();
    status->SetKey("Price.Spend", {std::to_string(price)});
    // Having exactly the price is enough: at a price of 500, 499 coins give the danger colour and
    // 500 give ink.
    status->SetColorRole(context_->Items().Amount(kCoins) < price ? "danger" : "ink");
}

void ThemeItemComponent::OnPurchase() {
    if (inventoryID.empty()) return;
    if (!Owned()) {
        // The coins are taken before anything is granted; if that fails, the tile reports it,
        // raises the shop event and leaves ownership as it was.
        if (!context_->Items().TrySpend(Price(), kCoins)) {
            context_->Reports().CustomEvent("PurchaseTheme_NOGOLD", inventoryID);
            context_->Raise(GameEvents::Shop);
            return;
        }
        context_->Items().Set(1, inventoryID);
        BackgroundGlobal::CountPurchase();
        OnSetAsCurrent();
        // Raised after the item is set and the purchase counted, so listeners work from the new
        // state and this tile, now owned, skips its price update.
        BackgroundGlobal::BackgroundPurchased().Invoke();
        context_->Reports().CustomEvent("PurchaseTheme", inventoryID);
        context_->Sounds().PlaySoundAction("Use_Coins");
        return;
    }
    context_->Reports().CustomEvent("EquipTheme", inventoryID);
    OnSetAsCurrent();
    context_->Sounds().PlaySoundAction("Button");
}

void ThemeItemComponent::OnSetAsCurrent() {
    Zalvo::User* user = Zalvo::UserController::GetUser(0);
    if (user == nullptr) return;
    user->SetEquippedItem(inventoryID, equipslot);
    Zalvo::UserController::Save();
    BackgroundGlobal::BackgroundChanged().Invoke();
    // Refreshes this tile at once; the one equipped before follows at its own next check.
    CheckSelected();
}

}  // namespace Lexmill

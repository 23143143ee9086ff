/*
 * Lays out the popup once in the constructor and refreshes its contents per visit: OnShowing reads
 * the coin amount and has the scroller set up its tiles, and OnHiding clears them. Hiding is
 * picked up from the flow's onHidden event, matched against this screen's id. In between, Update
 * compares the live coin amount with the one last drawn, so a change in coins reaches the label
 * without anything having to notify this screen.
 */
#include "game/screens/UIScreenThemeSelector.h"

#include "engine/Engine.h"
#include "engine/flow/UiFlow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Theme.h"
#include "game/screens/PopupCloseButton.h"
#include "game/screens/ThemeItemComponent.h"
#include "profile/Analytics.h"
#include "profile/BackgroundDatabase.h"
#include "profile/GameEvents.h"
#include "ui/ItemIcon.h"
#include "ui/ScreenKit.h"

namespace Lexmill {

namespace Kit = Zalvo::ScreenKit;

UIScreenThemeSelector::UIScreenThemeSelector(Zalvo::ScreenContext& context,
                                             engine::ui::Element& parent)
    : UIScreen(kId, Kit::PopupRoot(parent, kId)), context_(context.Share()) {
    IsPopup = true;
    Initialize();
    const engine::ui::Theme& theme = context.Theme();
    auto* card = Kit::Card(*RectT(), {960.0f, 1720.0f});
    AddPopupCloseButton(context, *card, kId);
    auto* column = Kit::Column(context, *card, true);

    auto* title = Kit::Label(*column, "Title", "Theme.Title", "popupTitle", "ink");
    title->SetHints(Kit::Height(110.0f));
    // The size the label already has becomes the upper bound, so a long title shrinks towards 36
    // but does not grow.
    title->SetAutoSize(true, 36.0f, title->FontSize());

    auto* balanceRow = Kit::CentredRow(*column, "Balance", 12.0f);
    balanceRow->SetHints(Kit::Height(60.0f));
    balance_ = Kit::Label(*balanceRow, "Amount", "Count.Coins", "popupBalance", "inkSoft");
    Zalvo::ItemIcon::Create(*balanceRow, "Coin", ThemeItemComponent::kCoins,
                            theme.Size("balanceIcon", 48.0f));

    auto* list = column->Create<engine::ui::ListView>("Themes");
    list->SetHints(Kit::Flexible(1.0f, 1.0f));
    list->SetSpacing(8.0f);
    list_ = list;
    const BackgroundDatabase* database = &BackgroundDatabase::Shipped(context.Engine());
    // The factory captures `this`; that holds because the scroller is owned by this screen and
    // goes with it.
    scroller_ = std::make_unique<UIScreenThemeScrollerC>(
        database, list, [this, database](engine::ui::Element& view) {
            return Own(context_->Engine().AddComponent<ThemeItemComponent>(
                "ThemeItemComponent", *context_, database, view));
        });

    engine::ui::LocalizedText* workshopLabel = nullptr;
    auto* workshop = Kit::CapsuleButton(*column, "Workshop", "secondaryButton", "GemWorkshop.Open",
                                        &workshopLabel);
    // Clear of the capsule's round ends.
    workshopLabel->Stretch(48.0f, 0.0f, 48.0f, 0.0f);
    workshop->SetHints(Kit::Height(theme.Size("popupButtonHeight", 150.0f)));
    workshop->onClick.Add([this] { context_->Raise(GameEvents::OpenGemWorkshop); });
    workshop_ = workshop;

    // The event carries the name of the hidden screen; without the comparison, another screen's
    // closing would empty this list too.
    Keep(context.Flow().onHidden.Subscribe([this](const std::string& name) {
        if (name == kId) OnHiding();
    }));
}

void UIScreenThemeSelector::OnShowing(const std::any& /*data*/) {
    context_->Reports().SetCurrentScreen(kScreenView);
    ShowBalance();
    scroller_->InitScroller();
}

void UIScreenThemeSelector::OnHiding() {
    scroller_->Clear();
}

void UIScreenThemeSelector::Update() {
    const engine::ui::Element* root = RectT();
    if (root != nullptr && root->ActiveSelf() &&
        context_->Items().Amount(ThemeItemComponent::kCoins) != shownCoins_)
        ShowBalance();
}

void UIScreenThemeSelector::ShowBalance() {
    // The raw amount is remembered and just the drawn one is floored at zero. An amount of -5
    // shows 0 but stores -5, so Update sees no difference and does not redraw on each frame.
    shownCoins_ = context_->Items().Amount(ThemeItemComponent::kCoins);
    if (auto* balance = balance_.Get())
        balance->SetCount("Count.Coins", shownCoins_ < 0 ? 0 : shownCoins_);
}

}  // namespace Lexmill

/*
 * Shows the result of an event round and pays its coins. OnShowing takes the word count from the
 * game's round info, multiplies it by the number of unlocked categories and resets the per-visit
 * flags; a completed rewarded ad may then double the amount, and OnClaim pays it and leads on. The
 * flags doubled_ and claimed_ govern both buttons: once either is set no new ad can be asked for,
 * and claimed_ also blocks a second payment. OnShowing must run before each claim, since it is
 * what clears claimed_.
 */
#include "game/screens/UIScreenVictory_Event.h"

#include "content/CategoryController.h"
#include "engine/Engine.h"
#include "engine/Sounds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Theme.h"
#include "profile/Analytics.h"
#include "ui/BackgroundSetter.h"
#include "ui/ItemIcon.h"
#include "ui/ScreenIds.h"
#include "ui/ScreenKit.h"
#include "ui/UIController.h"

namespace Lexmill {

namespace Kit = Zalvo::ScreenKit;

namespace {

// The screen's root, hidden until the switcher shows it.
engine::ui::Image* MakeRoot(engine::ui::Element& parent) {
    auto* root = Kit::ScreenRoot(parent, Zalvo::Screens::VictoryEvent);
    root->SetActive(false);
    return root;
}

}  // namespace

// The root is made in the initialiser list because the base class needs it; a free function builds
// it, as no member exists yet at that point.
UIScreenVictory_Event::UIScreenVictory_Event(Zalvo::ScreenContext& context,
                                             engine::ui::Element& parent, GameController* game,
                                             GameTypeSelector* selector)
    : UIScreen(Zalvo::Screens::VictoryEvent, MakeRoot(parent)),
      context_(context.Share()),
      game_(game),
      selector_(selector) {
    // The equipped theme's picture, beneath everything the screen shows.
    Own(Lexmill::BackgroundSetter::Create(context.Engine(), *RectT(), 0));
    const engine::ui::Theme& theme = context.Theme();
    const float row = theme.Size("popupRow", 110.0f);
    const float buttonHeight = theme.Size("popupButtonHeight", 150.0f);
    auto* card = Kit::Card(*RectT(), {940.0f, 1000.0f});
    card_ = card;
    auto* column = Kit::Column(context, *card, false);

    auto* title = Kit::Label(*column, "Title", "Event.VictoryTitle", "popupTitle", "ink");
    title->SetHints(Kit::Height(130.0f));
    title->SetAutoSize(true, 36.0f, title->FontSize());
    auto* words = Kit::Label(*column, "WordsFound", "Event.WordsFound", "popupBalance", "ink");
    words->SetHints(Kit::Height(row * 0.8f));
    words->SetAutoSize(true, 28.0f, words->FontSize());
    _wordsFoundText = words;
    auto* unlocked = Kit::Label(*column, "CategoriesUnlocked", "Event.CategoriesUnlocked",
                                "popupBalance", "ink");
    unlocked->SetHints(Kit::Height(row * 0.8f));
    unlocked->SetAutoSize(true, 28.0f, unlocked->FontSize());
    _categoriesUnlocked = unlocked;

    auto* totalRow = Kit::CentredRow(*column, "TotalRow", 18.0f);
    totalRow->SetHints(Kit::Height(row));
    _rewardText = Kit::Label(*totalRow, "Total", "Event.Total", "popupPrice", "price");
    // Kept as a member because OnClaim starts the coin burst from this icon's position.
    coinIcon_ = Zalvo::ItemIcon::Create(*totalRow, "Coin", kCoins, theme.Size("priceIcon", 72.0f));

    auto* ad = Kit::CapsuleButton(*column, "AdButton", "adButton", "Event.Double");
    ad->SetHints(Kit::Height(buttonHeight));
    _adButton = ad;
    auto* claim = Kit::CapsuleButton(*column, "ClaimButton", "accent", "Event.Claim");
    claim->SetHints(Kit::Height(buttonHeight));
    _claimButton = claim;
}

// The clicks are wired here and not in OnShowing, which runs per visit and would add another
// handler each time.
void UIScreenVictory_Event::Awake() {
    if (auto* ad = _adButton.Get()) ad->onClick.Add([this] { OnAdButton(); });
    if (auto* claim = _claimButton.Get()) claim->onClick.Add([this] { OnClaim(); });
}

void UIScreenVictory_Event::OnShowing(const std::any& /*data*/) {
    context_->Reports().SetCurrentScreen(kScreenView);
    SetVictoryEffect(true);
    // Without a game, or without the entry in its round info, the count stays 0 and so does the
    // reward.
    words_ = 0;
    if (const GameController* game = game_.Get())
        words_ = game->GetRoundInfo().Int("EventWordsFound").value_or(0);
    // Only categories unlocked one by one count; owning them all is not a category more.
    unlocked_ = static_cast<int>(WordSearch::CategoryController::GetUnlockedCategories().size());
    // 3 categories and 12 words make 36 coins; if either number is 0, so is the total.
    rewardamount = unlocked_ * words_;
    doubled_ = false;
    claimed_ = false;
    // A request still pending from an earlier visit must not double this visit's reward.
    adRequest_.Cancel();
    if (auto* label = _wordsFoundText.Get()) label->SetArgs({std::to_string(words_)});
    if (auto* label = _categoriesUnlocked.Get()) label->SetArgs({std::to_string(unlocked_)});
    ShowTotal();
    if (auto* claim = _claimButton.Get()) claim->SetInteractable(true);
    context_->Sounds().PlaySoundAction("Cheer");
}

// Evaluated on each update, so the methods that change these flags need not touch the ad button
// themselves.
void UIScreenVictory_Event::Update() {
    // The doubling is offered while an ad is ready and the coins are not yet taken.
    if (auto* ad = _adButton.Get())
        ad->SetInteractable(!doubled_ && !claimed_ && !adRequest_.Waiting() &&
                            context_->RewardedAd().IsReady(kAdPlacement));
}

void UIScreenVictory_Event::ShowTotal() {
    if (auto* label = _rewardText.Get()) label->SetArgs({std::to_string(rewardamount)});
}

void UIScreenVictory_Event::OnAdButton() {
    // Repeats the flag checks of Update, because this method is public and can be called without
    // the button.
    if (doubled_ || claimed_) return;
    adRequest_.Ask(context_->RewardedAd(), kAdPlacement, [this] {
        doubled_ = true;
        // Computed from the two counts rather than by doubling rewardamount, so running it again
        // gives the same result: 2 * 3 * 12 is 72 either way.
        rewardamount = 2 * unlocked_ * words_;
        ShowTotal();
    });
}

void UIScreenVictory_Event::OnClaim() {
    // Paid once: a second tap (or the back key after it) pays nothing.
    if (claimed_) return;
    // Set before the payment and the calls that leave the screen, so a claim arriving during them
    // returns at once.
    claimed_ = true;
    // Stops a pending ad from changing the total after it has been paid.
    adRequest_.Cancel();
    if (auto* claim = _claimButton.Get()) claim->SetInteractable(false);
    context_->Items().Add(rewardamount, kCoins);
    // A reward of 0 is claimed like any other but gets no burst of coins.
    if (rewardamount > 0)
        if (engine::ui::Element* coin = coinIcon_.Get())
            context_->Effects().RewardBurst(kCoins, coin->WorldPosition());
    SetVictoryEffect(false);
    // The game can be cleared now: its word count was copied in OnShowing and the coins are
    // already added.
    if (GameTypeSelector* selector = selector_.Get()) selector->ClearGame();
    Zalvo::UIController::AfterEventVictory();
}

// OnClaim and OnHiding both switch the effect off, so HideVictory may be called twice in one
// visit.
void UIScreenVictory_Event::SetVictoryEffect(bool on) {
    if (on) {
        context_->Effects().ShowVictory(*RectT());
    } else {
        context_->Effects().HideVictory();
    }
}

void UIScreenVictory_Event::OnHiding() {
    // However the screen is left, the celebration goes with it.
    SetVictoryEffect(false);
}

bool UIScreenVictory_Event::OnBackKey() {
    OnClaim();
    return false;
}

}  // namespace Lexmill

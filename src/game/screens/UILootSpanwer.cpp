/*
 * Runs a chest from closed to paid. StartRewards stores the list and fades the panel in; each
 * accepted tap goes through TapScreen and NextReward to Reveal, which credits and shows one entry,
 * and a tap after the last entry leads to the ad offer or the collect button. Two counters move
 * separately: _rewardsClaimed says how far the display has come, credited_ how much of the list is
 * paid. CreditTheRest settles the difference when the panel is left, reused, destroyed or the
 * application quits. bStarted and showing_ decide whether a tap counts, and revealGeneration_
 * cancels outdated pauses.
 */
#include "game/screens/UILootSpanwer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Sounds.h"
#include "engine/core/Text.h"
#include "engine/flow/BackButton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Tween.h"
#include "game/screens/PopupCloseButton.h"
#include "profile/UserController.h"
#include "ui/ItemIcon.h"
#include "ui/ScreenIds.h"

namespace Lexmill {

using engine::ui::LocalizedText;

namespace {

constexpr const char* kTag = "[UILootSpanwer] ";
constexpr float kCardWidth = 920.0f;
constexpr float kCardHeight = 1380.0f;
constexpr float kClosedChest = 560.0f;
constexpr float kOpenChest = 330.0f;
constexpr float kItemIcon = 240.0f;

// The root starts transparent, inactive and deaf to input, the same state FadeOut leaves behind,
// so FadeIn can treat the first showing and later ones alike.
engine::ui::Element* MakeRoot(engine::ui::Element& parent) {
    auto* root = parent.Create<engine::ui::Image>(Zalvo::Screens::Rewards);
    root->Stretch();
    root->SetColorRole("scrim");
    root->SetAlpha(0.0f);
    root->SetInteractable(false);
    root->SetBlocksRaycasts(false);
    root->SetActive(false);
    return root;
}

engine::ui::LayoutHints Height(float height) {
    engine::ui::LayoutHints hints;
    hints.preferredHeight = height;
    return hints;
}

LocalizedText* Label(engine::ui::Element& parent, const char* name, const char* key,
                     const char* fontRole, const char* colorRole) {
    auto* label = parent.Create<LocalizedText>(name, key);
    label->SetFontRole(fontRole);
    label->SetColorRole(colorRole);
    label->SetRaycastTarget(false);
    return label;
}

engine::ui::Button* CapsuleButton(engine::ui::Element& parent, const char* name,
                                  const char* colorRole, const char* key) {
    auto* button = parent.Create<engine::ui::Button>(name);
    button->SetCapsule(true);
    button->SetColorRole(colorRole);
    auto* label = Label(*button, "Label", key, "popupButton", "buttonText");
    label->Stretch(24.0f, 0.0f, 24.0f, 0.0f);
    label->SetAutoSize(true, 36.0f, label->FontSize());
    return button;
}

engine::ui::Image* Picture(engine::ui::Element& parent, const char* name, float size) {
    auto* image = parent.Create<engine::ui::Image>(name);
    image->SetSizeDelta({size, size});
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

// The diamond chest is the one that holds a key.
bool IsDiamondChest(const std::vector<RewardItem>& rewards) {
    // One key anywhere in the list is enough. An empty list gives false and so gets the normal
    // chest pictures.
    return std::any_of(rewards.begin(), rewards.end(),
                       [](const RewardItem& reward) { return reward.Type == "i_keys"; });
}

}  // namespace

UILootSpanwer::UILootSpanwer(Zalvo::ScreenContext& context, engine::ui::Element& parent)
    : UIScreen(Zalvo::Screens::Rewards, MakeRoot(parent)), context_(context.Share()) {
    // The panel brings its own FadeIn and FadeOut, which also switch input and the showing_ flag,
    // so the base class fade is turned off.
    UseFadeIn = false;
    bSupressSounds = true;
    Initialize();
    engine::ui::Element* root = RectT();
    _canvas = root;
    // A tap anywhere on the panel opens the next reward.
    root->onPointerClick.Add([this](const engine::ui::PointerEvent&) { TapScreen(); });
    const engine::ui::Theme& theme = context.Theme();
    const float padding = theme.Size("popupPadding", 60.0f);
    const float buttonHeight = theme.Size("popupButtonHeight", 150.0f);

    auto* card = root->Create<engine::ui::Image>("Card");
    card->SetAnchor({0.5f, 0.5f});
    card->SetPivot({0.5f, 0.5f});
    card->SetSizeDelta({kCardWidth, kCardHeight});
    card->SetRadiusRole("card");
    card->SetColorRole("card");
    // Closing early still pays what is left in the chest.
    _exitButton = AddCloseButton(context, *card, [this] { OnExit(); });

    auto* column = card->Create<engine::ui::ColumnLayout>("Column");
    column->Stretch();
    // The second inset leaves room for the close button: a button size of 96 gives 24 + 96 = 120
    // above the title.
    column->SetPadding({padding, 24.0f + theme.Size("closeButton", 96.0f), padding, padding});
    column->SetSpacing(theme.Size("popupSpacing", 30.0f));
    column->SetStretchChildren(true);

    auto* title = column->Create<engine::ui::Text>("Title");
    title->SetHints(Height(110.0f));
    title->SetFontRole("popupTitle");
    title->SetColorRole("ink");
    title->SetRaycastTarget(false);
    _titleText = title;

    auto* stage = column->Create<engine::ui::Element>("Stage");
    engine::ui::LayoutHints stageHints;
    stageHints.flexibleHeight = 1.0f;
    stage->SetHints(stageHints);

    auto* closed = Picture(*stage, "ChestClosed", kClosedChest);
    closed->SetAnchor({0.5f, 0.5f});
    closed->SetPivot({0.5f, 0.5f});
    _chestDefaultDisplay = closed;
    auto* open = Picture(*stage, "ChestOpen", kOpenChest);
    open->SetAnchor({0.5f, 1.0f});
    open->SetPivot({0.5f, 1.0f});
    _chestOpenDisplay = open;

    // The revealed reward stands above the open chest.
    auto* items = stage->Create<engine::ui::Element>("Items");
    // The area ends 330 - 20 = 310 units above the bottom of the stage, so it overlaps the top of
    // the 330 unit open chest by 20.
    items->Stretch(0.0f, 0.0f, 0.0f, kOpenChest - 20.0f);
    _hintReward =
        std::make_unique<UILootItem>(*items, "Hints", "i_sight", kItemIcon, "Reward_Hints");
    _cashReward =
        std::make_unique<UILootItem>(*items, "Coins", "i_coins", kItemIcon, "Reward_Coins");
    _scoreReward =
        std::make_unique<UILootItem>(*items, "Score", Chests::kTopScore, kItemIcon, "Reward_Score");
    _keyReward = std::make_unique<UILootItem>(*items, "Keys", "i_keys", kItemIcon, "Reward_Keys");
    _noAdReward = std::make_unique<UILootItem>(*items, "NoAds", Chests::kRemoveAds, kItemIcon,
                                               "Reward_NoAds");
    // Replaces the picture chosen from the item id in the UILootItem constructor; the
    // all-categories display below is treated the same way.
    _noAdReward->Icon()->SetPicture("ui/NoAds");
    _AllCategories = std::make_unique<UILootItem>(*items, "AllCategories", Chests::kAllUnlocked,
                                                  kItemIcon, "Reward_AllCategories");
    _AllCategories->Icon()->SetPicture(Zalvo::ItemIcon::kGem);

    // The offer after the last reward: the whole chest again for an ad.
    auto* again = stage->Create<engine::ui::ColumnLayout>("NoMoreRewards");
    again->Stretch();
    again->SetChildAlignment({0.5f, 0.5f});
    again->SetSpacing(40.0f);
    again->SetStretchChildren(true);
    auto* againText = Label(*again, "Offer", "UI.NoMoreRewards", "popupAmount", "ink");
    againText->SetHints(Height(200.0f));
    againText->SetWrap(true);
    againText->SetAutoSize(true, 36.0f, againText->FontSize());
    auto* watch = CapsuleButton(*again, "WatchAd", "adButton", "UI.OpenAgain");
    watch->SetHints(Height(buttonHeight));
    _watchAdButton = watch;
    // The button follows whether an ad is ready, and only this panel hears the outcome.
    auto* offer = context.Engine().AddComponent<Zalvo::RewardedAdComponent>(
        "ChestAgainAd", context.RewardedAd(), watch, kAdPlacement);
    offer->Complete.Add([this] {
        // The same chest once more: every reward is revealed and credited again.
        credited_ = 0;
        ResetPanel();
        // ResetPanel leaves this flag alone, so it is set here to make the second round end at the
        // collect button. Without it the offer would come back after every round.
        bSeenAd = true;
    });
    adOffer_ = offer;
    _noMoreRewards = again;

    auto* tap = Label(*column, "TapHint", "UI.TapToOpen", "popupBalance", "inkSoft");
    tap->SetHints(Height(70.0f));
    tap->SetAutoSize(true, 30.0f, tap->FontSize());
    _tapText = tap;

    auto* foot = column->Create<engine::ui::Element>("Foot");
    foot->SetHints(Height(buttonHeight));
    auto* next = CapsuleButton(*foot, "Next", "accent", "Rewards.Next");
    next->Stretch();
    next->onClick.Add([this] { TapScreen(); });
    _nextButton = next;
    auto* collect = CapsuleButton(*foot, "Collect", "accent", "Rewards.Collect");
    collect->Stretch();
    collect->onClick.Add([this] { OnExit(); });
    _exitButton_Big = collect;

    // Needs every element and reward display built above, since it switches them without null
    // checks. The list is still empty here, so the title reads 0/0 until StartRewards; taps are
    // refused meanwhile because showing_ is false.
    ResetPanel();
    // Every chest of the scene is paid here from now on.
    context_->SetRewardPanel(this);
}

UILootSpanwer::~UILootSpanwer() = default;

std::vector<UILootItem*> UILootSpanwer::Items() const {
    return {_hintReward.get(), _cashReward.get(), _scoreReward.get(),
            _keyReward.get(),  _noAdReward.get(), _AllCategories.get()};
}

// Unknown and empty types fall through to the coin display, so the result is always a valid item.
// Only the picture and sound fall back: Reveal still credits the entry under its own type.
UILootItem& UILootSpanwer::ItemFor(const std::string& type) {
    if (type == "i_sight") return *_hintReward;
    if (type == Chests::kTopScore) return *_scoreReward;
    if (type == "i_keys") return *_keyReward;
    if (type == Chests::kRemoveAds) return *_noAdReward;
    if (type == Chests::kAllUnlocked) return *_AllCategories;
    return *_cashReward;
}

void UILootSpanwer::StartRewards(const std::vector<RewardItem>& rewards, bool NoAd) {
    // A chest still open when another comes is paid in full first.
    CreditTheRest();
    context_->Sounds().PlaySoundAction(_showVFX);
    // The flag pairs each Disable with one Enable. A second chest that arrives while the panel is
    // open must not disable the back button again, because OnExit enables it just once.
    if (!backDisabled_) {
        context_->Back().Disable();
        backDisabled_ = true;
    }
    FadeIn();
    // The old list may be replaced only after CreditTheRest has paid it, because credited_ is an
    // index into that list. From here both start afresh for the new chest.
    _rewards = rewards;
    credited_ = 0;
    const bool diamond = IsDiamondChest(_rewards);
    _chestDefaultDisplay.Get()->SetPicture(diamond ? "ui/ChestDiamond" : "ui/ChestNormal");
    _chestOpenDisplay.Get()->SetPicture(diamond ? "ui/ChestDiamondOpen" : "ui/ChestNormalOpen");
    ResetPanel();
    // NoAd is stored as if the ad had been seen already, which makes AfterLastReward skip the
    // offer.
    bSeenAd = NoAd;
    GetEngine().Log().Log(kTag + std::string("A chest of ") + std::to_string(_rewardCount) +
                          " rewards");
}

// For rewards the caller has already credited: the panel plays the usual reveal but pays nothing.
void UILootSpanwer::ShowPaidRewards(const std::vector<RewardItem>& rewards) {
    StartRewards(rewards, true);
    // Must follow StartRewards, which sets the counter to 0. With three rewards it becomes 3, so
    // Reveal skips its credit step for indices 0 to 2 and CreditTheRest returns at once.
    credited_ = static_cast<int>(_rewards.size());
}

// Appends to the chest on show without restarting it. The new entry lies beyond credited_, so it
// is paid when revealed or, failing that, by CreditTheRest.
void UILootSpanwer::AddReward(const std::string& type, int amount) {
    _rewards.push_back({type, amount});
    _rewardCount = static_cast<int>(_rewards.size());
    ShowTitle();
}

// Returns the display to the closed chest while keeping the list. It does not touch credited_, so
// each caller decides whether the coming round pays: StartRewards and the ad callback both set it
// to 0 first.
void UILootSpanwer::ResetPanel() {
    HideItems();
    _chestDefaultDisplay.Get()->SetActive(true);
    _chestOpenDisplay.Get()->SetActive(false);
    _exitButton_Big.Get()->SetActive(false);
    _noMoreRewards.Get()->SetActive(false);
    _nextButton.Get()->SetActive(true);
    _tapText.Get()->SetActive(true);
    _tapText.Get()->SetKey("UI.TapToOpen");
    _rewardCount = static_cast<int>(_rewards.size());
    _rewardsClaimed = 0;
    // Makes a pause still pending from the previous round stale. Otherwise its callback could put
    // the "next" hint over a chest that is closed again.
    ++revealGeneration_;
    ShowTitle();
    bStarted = true;
}

void UILootSpanwer::ShowTitle() {
    // "REWARDS (2/4)": how far the player has come through the chest.
    const int shown = std::min(_rewardsClaimed, _rewardCount);
    const std::string title = engine::text::ToUpper(context_->Text(kTitleKey));
    _titleText.Get()->SetText(engine::text::Format("{0} ({1}/{2})", title, shown, _rewardCount));
    // Remembered so that Update rebuilds the title once per language change and not in every
    // frame.
    languageShown_ = context_->Canvas().LanguageRevision();
}

void UILootSpanwer::HideItems() {
    for (UILootItem* item : Items()) item->Hide();
}

// Taps are dropped during the pause after a reveal, when bStarted is false, and during the
// fade-out, when showing_ is false as well. This keeps a quick double tap from skipping past a
// reward.
void UILootSpanwer::TapScreen() {
    if (!bStarted || !showing_) return;
    _chestDefaultDisplay.Get()->SetActive(false);
    NextReward();
}

void UILootSpanwer::NextReward() {
    // With two rewards, the first two taps reveal indices 0 and 1, and the third finds 2 >= 2 and
    // ends the round. An empty chest ends on its first tap. bStarted stays true here, so further
    // taps merely set the same final state again.
    if (_rewardsClaimed >= _rewardCount) {
        AfterLastReward();
        return;
    }
    HideItems();
    _tapText.Get()->SetActive(false);
    _chestOpenDisplay.Get()->SetActive(true);
    Reveal(_rewardsClaimed);
    bStarted = false;
    ++_rewardsClaimed;
    ShowTitle();
    // The callback keeps its own copy of the number. If another reveal or a reset has raised
    // revealGeneration_ by the time the pause ends, the two differ and the callback leaves
    // bStarted and the hint untouched.
    const uint64_t generation = ++revealGeneration_;
    Invoke(kTapPause, [this, generation] {
        if (generation != revealGeneration_) return;
        bStarted = true;
        // The tap hint comes back while there is more to open.
        if (_rewardsClaimed < _rewardCount) {
            _tapText.Get()->SetKey("Rewards.TapNext");
            _tapText.Get()->SetActive(true);
        }
    });
}

// The index must lie within _rewards; NextReward ensures this by checking _rewardsClaimed against
// _rewardCount first.
void UILootSpanwer::Reveal(int index) {
    const RewardItem& reward = _rewards[static_cast<size_t>(index)];
    // Credited the moment it shows, once (a chest closed early may have paid it already).
    if (index >= credited_) {
        // Normally credited_ equals index and the loop pays one entry: index 1 with credited_ 1
        // pays entry 1 and moves the counter to 2. Starting at credited_ means an entry can't be
        // passed over unpaid if the counter lags behind.
        for (int i = credited_; i <= index; ++i) Chests::Credit(_rewards[static_cast<size_t>(i)]);
        credited_ = index + 1;
        Zalvo::UserController::Save();
    }
    std::string caption;
    if (reward.Type == Chests::kRemoveAds) caption = context_->Text("Rewards.NoAds");
    if (reward.Type == Chests::kAllUnlocked) caption = context_->Text("Rewards.AllCategories");
    UILootItem& item = ItemFor(reward.Type);
    item.Show(reward.Amount, GetEngine().Tweens(), context_->Sounds(), caption);
    // Coins, keys and hints burst from the reward toward their balance.
    const bool counted = reward.Type != Chests::kRemoveAds && reward.Type != Chests::kAllUnlocked &&
                         reward.Type != Chests::kTopScore;
    if (counted)
        if (engine::ui::Element* icon = item.Icon())
            context_->Effects().RewardBurst(reward.Type, icon->WorldPosition());
    GetEngine().Log().Log(kTag + std::string("Revealed ") +
                          (reward.Type.empty() ? "(none)" : reward.Type) + " +" +
                          std::to_string(reward.Amount));
}

// The state after the last reward depends on bSeenAd. With it set, the last reward and the open
// chest stay visible above the collect button; otherwise both make way for the offer, which fills
// the same stage.
void UILootSpanwer::AfterLastReward() {
    _tapText.Get()->SetActive(false);
    _nextButton.Get()->SetActive(false);
    if (bSeenAd) {
        _exitButton_Big.Get()->SetActive(true);
    } else {
        HideItems();
        _chestOpenDisplay.Get()->SetActive(false);
        _noMoreRewards.Get()->SetActive(true);
    }
}

void UILootSpanwer::OnWatchAd() {
    if (auto* offer = adOffer_.Get()) offer->OnPlayRewardedAd();
}

// The guard on showing_ ignores a second press while the panel fades out. Unopened rewards are
// credited before the fade starts, so payment does not depend on the animation finishing.
void UILootSpanwer::OnExit() {
    if (!showing_) return;
    if (auto* offer = adOffer_.Get()) offer->Cancel();
    CreditTheRest();
    if (backDisabled_) {
        context_->Back().Enable();
        backDisabled_ = false;
    }
    FadeOut();
}

// Can be called at any moment and repeatedly, since an entry is paid only while its index is at or
// above credited_. With four rewards and credited_ 1, it pays indices 1, 2 and 3, and a second
// call returns at once.
void UILootSpanwer::CreditTheRest() {
    const int count = static_cast<int>(_rewards.size());
    if (credited_ >= count) return;
    for (int i = credited_; i < count; ++i) Chests::Credit(_rewards[static_cast<size_t>(i)]);
    GetEngine().Log().Log(kTag + std::to_string(count - credited_) +
                          " rewards not opened are credited");
    // Moved only after the log line, which needs the old value to tell how many rewards were paid.
    credited_ = count;
    Zalvo::UserController::Save();
}

void UILootSpanwer::FadeIn() {
    engine::ui::Element* root = _canvas.Get();
    if (root == nullptr) return;
    showing_ = true;
    ActiveScreen = true;
    auto& tweens = GetEngine().Tweens();
    // A fade-out may still be running when the next chest arrives. Left alive, it would pull the
    // alpha back to 0 and its completion would deactivate the panel just opened.
    tweens.KillTarget(root);
    root->SetActive(true);
    root->SetAsLastSibling();
    root->SetInteractable(true);
    root->SetBlocksRaycasts(true);
    tweens.Fade(root, 1.0f, kFadeSeconds);
}

// Flags and input go off at once, and only the alpha takes time. The root stays active until the
// fade completes, because deactivating it earlier would cut the animation short.
void UILootSpanwer::FadeOut() {
    engine::ui::Element* root = _canvas.Get();
    if (root == nullptr) return;
    showing_ = false;
    ActiveScreen = false;
    bStarted = false;
    auto& tweens = GetEngine().Tweens();
    tweens.KillTarget(root);
    root->SetInteractable(false);
    root->SetBlocksRaycasts(false);
    // The element may be destroyed before the fade ends, so the callback holds a Ref and checks it
    // instead of keeping the raw pointer.
    engine::ui::Ref<engine::ui::Element> handle(root);
    tweens.Fade(root, 0.0f, kFadeSeconds).OnComplete([handle] {
        if (engine::ui::Element* done = handle.Get()) done->SetActive(false);
    });
}

void UILootSpanwer::Update() {
    // The title is made of a key and numbers: read again in a new language.
    if (showing_ && context_->Canvas().LanguageRevision() != languageShown_) ShowTitle();
}

// Revealed rewards were saved as they appeared, so only the unopened ones are left to pay here. If
// OnDestroy follows, its own call finds nothing more to credit.
void UILootSpanwer::OnApplicationQuit() {
    CreditTheRest();
}

// The panel can be destroyed while it is open, without OnExit. So the unpaid rewards and the
// disabled back button are settled here too, before the base class cleanup; after a normal exit
// both steps do nothing.
void UILootSpanwer::OnDestroy() {
    CreditTheRest();
    if (backDisabled_) {
        context_->Back().Enable();
        backDisabled_ = false;
    }
    if (auto* offer = adOffer_.Get()) offer->Destroy();
    // Chests opened after the panel is gone are paid at once.
    if (&context_->Rewards() == this) context_->SetRewardPanel(nullptr);
    UIScreen::OnDestroy();
}

}  // namespace Lexmill

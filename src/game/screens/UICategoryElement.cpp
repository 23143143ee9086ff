#include "game/screens/UICategoryElement.h"

#include <string>

#include "content/CategoryController.h"
#include "engine/Engine.h"
#include "engine/core/Text.h"
#include "engine/flow/EventBus.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Theme.h"
#include "profile/Analytics.h"
#include "profile/GameEvents.h"
#include "ui/ScreenContext.h"

namespace WordSearch {

namespace {

using engine::ui::Vec2;

// Top-left corner at (x, y) of the parent (from its right edge for a negative x), fixed size.
void Place(engine::ui::Element* e, float x, float y, float width, float height) {
    const float anchorX = x < 0 ? 1.0f : 0.0f;
    e->SetAnchor({anchorX, 0.0f});
    e->SetPivot({anchorX, 0.0f});
    e->SetAnchoredPosition(x, y);
    e->SetSizeDelta({width, height});
}

// The context is held by the routine: the tile may go while it waits.
engine::Routine ShowGameScreen(std::shared_ptr<Zalvo::ScreenContext> context,
                               engine::ui::Ref<engine::ui::Element> tile, bool* busy) {
    co_await engine::Wait::Frames(2);
    if (!tile) co_return;
    context->Raise(Lexmill::GameEvents::Show_GameScreen);
    co_await engine::Wait::Seconds(1.0);
    if (!tile) co_return;
    *busy = false;
}

// Shows the label's key with `args`; a tile not yet in a canvas reads the context's table (inside
// one the label follows language changes by itself).
void ShowArgs(const Zalvo::ScreenContext& context, engine::ui::LocalizedText& label,
              std::vector<std::string> args) {
    label.SetArgs(args);
    if (label.GetCanvas() == nullptr)
        label.SetText(engine::text::FormatIndexed(context.Text(label.Key()), args));
}

}  // namespace

UICategoryElement::UICategoryElement(Zalvo::ScreenContext& context)
    : Element("CategoryTile"), context_(context.Share()) {
    button = Create<engine::ui::Button>("Button");
    // A gap under every card of the list.
    button->Stretch(0, 0, 0, kCardGap);
    button->SetRadiusRole("tile");
    button->SetClipsChildren(true);
    button->onClick.Add([this] { OnClick(); });

    banner = button->Create<engine::ui::Image>("Banner");
    banner->SetAnchors({0, 0}, {1, 0});
    banner->SetPivot({0.5f, 0});
    banner->SetSizeDelta({0, 110});
    nameText = banner->Create<engine::ui::LocalizedText>("Name");
    nameText->Stretch(30, 0, 30, 0);
    nameText->SetFontRole("tileName");

    icon = button->Create<engine::ui::Image>("Icon");
    Place(icon, 40, 140, 280, 280);
    icon->SetPreserveAspect(true);

    levelText = button->Create<engine::ui::LocalizedText>("Level", "Category.LevelN");
    Place(levelText, 360, 150, 400, 80);
    levelText->SetAlignment(engine::ui::HAlign::Left, engine::ui::VAlign::Middle);

    rewardGroup = button->Create<engine::ui::Element>("Reward");
    Place(rewardGroup, 360, 240, 400, 100);
    rewardIcon = rewardGroup->Create<engine::ui::Image>("RewardIcon");
    Place(rewardIcon, 0, 0, 100, 100);
    rewardIcon->SetPreserveAspect(true);
    // What the chest is for: "Chest at level 3", not a second level beside the tile's own.
    rewardText = rewardGroup->Create<engine::ui::LocalizedText>("RewardText", "Category.ChestAt");
    Place(rewardText, 120, 10, 280, 80);
    rewardText->SetAlignment(engine::ui::HAlign::Left, engine::ui::VAlign::Middle);

    percentText = button->Create<engine::ui::LocalizedText>("Percent", "Category.Percent");
    Place(percentText, 360, 360, 160, 60);
    fillBar = button->Create<engine::ui::Image>("Fill");
    Place(fillBar, 530, 375, 300, 30);
    fillBar->SetFillMethod(engine::ui::FillMethod::Horizontal);
    fillBar->SetFillOrigin(engine::ui::FillOrigin::Left);

    completePanel = button->Create<engine::ui::Element>("CompletePanel");
    completePanel->Stretch();
    unlockedPanel = button->Create<engine::ui::Element>("UnlockedPanel");
    unlockedPanel->Stretch();
    lockedPanel = button->Create<engine::ui::Element>("LockedPanel");
    lockedPanel->Stretch();

    playButton = button->Create<engine::ui::Image>("PlayButton");
    Place(playButton, -40, 340, 220, 100);
    lockedPlayButton = button->Create<engine::ui::Image>("LockedPlayButton");
    Place(lockedPlayButton, -40, 340, 220, 100);
    for (engine::ui::Image* face : {playButton, lockedPlayButton}) {
        face->SetCapsule(true);
        face->SetRaycastTarget(false);
        auto* label = face->Create<engine::ui::LocalizedText>("Label", "Main.Play");
        label->Stretch();
        label->SetFontRole("tileButton");
        label->SetColorRole("buttonText");
        label->SetRaycastTarget(false);
    }
    lockedPlayButton->SetColorRole("secondaryButton");
    // A locked category says so with a padlock before its word.
    lockIcon = lockedPlayButton->Create<engine::ui::Image>("Lock");
    lockIcon->SetAnchor({0.0f, 0.5f});
    lockIcon->SetPivot({0.0f, 0.5f});
    lockIcon->SetAnchoredPosition(18.0f, 0.0f);
    lockIcon->SetSizeDelta({64.0f, 64.0f});
    lockIcon->SetPreserveAspect(true);
    lockIcon->SetPicture(kLockPicture);
    lockIcon->SetRaycastTarget(false);
    if (auto* label = lockedPlayButton->FindChild<engine::ui::Text>("Label")) {
        // Beside the padlock; a long word gets a smaller size rather than running under it.
        label->Stretch(82.0f, 0.0f, 16.0f, 0.0f);
        label->SetAutoSize(true, engine::ui::Text::kSmallestFitSize, 48.0f);
    }
    // Dark ink on the card's light background.
    for (engine::ui::Text* text : {levelText, rewardText, percentText}) {
        text->SetColorRole("ink");
        text->SetFontRole("tileText");
        text->SetRaycastTarget(false);
    }
    levelText->SetFontRole("tileLevel");
    nameText->SetRaycastTarget(false);

    claimBadge = button->Create<engine::ui::Image>("ClaimBadge");
    Place(claimBadge, -20, 20, 90, 90);
}

UICategoryElement::~UICategoryElement() {
    if (routine_ != 0) context_->Engine().GetScheduler().Stop(routine_);
}

void UICategoryElement::SetData(std::shared_ptr<CategoryInfo> info) {
    info_ = std::move(info);
    button->SetInteractable(true);
    if (!info_) return;
    const CategoryInfo& category = *info_;
    const std::string key = category.categoryKey();

    // The key, so the name follows a language change on the tile as shown (the text too, for a
    // tile not yet in a canvas).
    nameText->SetText(category.LocalizedName());
    nameText->SetKey("Category." + key);
    icon->SetPicture(category.categoryIcon);
    icon->SetColor(category.colorIcon);
    banner->SetColor(category.colorBanner);
    button->SetColor(category.colorBackground);
    fillBar->SetColor(category.colorIcon);
    // The category's own colours come with its data, not from the theme; the play face is its
    // icon colour darkened under the theme's label colour.
    if (auto* label = playButton->FindChild<engine::ui::Text>("Label"))
        playButton->SetColor(
            desktop::Theme::DarkenForText(category.colorIcon.WithAlpha(1.0f), label->GetColor()));

    const int done = category.gamesCompleted;
    ShowArgs(*context_, *levelText, {std::to_string(done + 1)});

    // The next reward: the first chest still ahead (or reached now), else the final reward.
    const int levels = CategoryController::LevelsPerCategory();
    nextRewardLevel_ = -1;
    if (done <= levels) {
        for (const int level : CategoryController::ChestLevels()) {
            if (level >= done) {
                nextRewardLevel_ = level;
                break;
            }
        }
        rewardIcon->SetPicture(nextRewardLevel_ >= 0 ? kBoxPicture : kGemPicture);
        if (nextRewardLevel_ < 0) nextRewardLevel_ = levels;
        ShowArgs(*context_, *rewardText, {std::to_string(nextRewardLevel_)});
    }
    rewardGroup->SetActive(nextRewardLevel_ >= 0);

    const bool unlocked = CategoryController::IsCategoryUnlocked(key);
    const int percent = category.completePercent();
    const bool complete = unlocked && percent >= 100;
    percentText->SetActive(unlocked);
    fillBar->SetActive(unlocked);
    if (unlocked) {
        ShowArgs(*context_, *percentText, {std::to_string(percent)});
        fillBar->SetFillAmount(static_cast<float>(percent) / 100.0f);
    }
    completePanel->SetActive(complete);
    unlockedPanel->SetActive(unlocked && !complete);
    lockedPanel->SetActive(!unlocked);
    playButton->SetActive(unlocked);
    lockedPlayButton->SetActive(!unlocked);
    RefreshBadge();
}

bool UICategoryElement::CanClaimReward() const {
    if (!info_ || info_->categoryID < 0) return false;
    const int done = info_->gamesCompleted;
    const int levels = CategoryController::LevelsPerCategory();
    if (done > levels) return false;
    const std::vector<int> chests = CategoryController::ChestLevels();
    const int thresholds[3] = {chests[0], chests[1], levels};
    const engine::Prefs& prefs = context_->Prefs();
    const std::string key = info_->categoryKey();
    for (int i = 0; i < 3; ++i) {
        if (done >= thresholds[i] && prefs.GetInt(key + kChestFlagSuffixes[i], 0) == 0) return true;
    }
    return false;
}

void UICategoryElement::GiveReward() {
    if (!CanClaimReward()) return;
    const int done = info_->gamesCompleted;
    const std::vector<int> chests = CategoryController::ChestLevels();
    const int thresholds[3] = {chests[0], chests[1], CategoryController::LevelsPerCategory()};
    engine::Prefs& prefs = context_->Prefs();
    const std::string key = info_->categoryKey();
    for (int i = 0; i < 3; ++i) {
        const std::string flag = key + kChestFlagSuffixes[i];
        if (done >= thresholds[i] && prefs.GetInt(flag, 0) == 0) {
            // Claimed only once paid: a chest that paid nothing stays to be claimed.
            if (!actions_ || !actions_->OpenCategoryChest(i == 2)) return;
            prefs.SetInt(flag, 1);
            prefs.Save();
            return;
        }
    }
}

int UICategoryElement::NextDifficulty() const {
    if (!info_) return 0;
    if (info_->completePercent() >= 100) return 2;
    if (nextRewardLevel_ == info_->gamesCompleted + 1) return 1;
    return 0;
}

void UICategoryElement::OnClick() {
    // Held here: starting the game may rebuild the list this tile belongs to.
    const std::shared_ptr<CategoryActions> actions = actions_;
    if (!info_ || !actions) return;
    const std::string id = std::to_string(info_->categoryID);
    if (CanClaimReward()) {
        actions->Reports().CustomEvent("Claim_Category_" + id, "");
        GiveReward();
        RefreshBadge();
        return;
    }
    CategoryController::SelectedCategory() = info_->categoryID;
    if (CategoryController::IsCategoryUnlocked(info_->categoryKey())) {
        actions->Reports().CustomEvent("Play_Category_" + id, "");
        const auto self = Handle();
        actions->PlayMap_Category(NextDifficulty(), info_->categoryID);
        if (self && !busy_) StartShowGameScreen();
    } else {
        actions->Reports().CustomEvent("OpenUnlock_Category_" + id, "");
        context_->Raise(Lexmill::GameEvents::OnUnlockCategory);
    }
}

void UICategoryElement::RefreshBadge() {
    claimBadge->SetActive(CanClaimReward());
}

void UICategoryElement::StartShowGameScreen() {
    busy_ = true;
    routine_ =
        context_->Engine().GetScheduler().Start(ShowGameScreen(context_, Handle(), &busy_), 0);
}

}  // namespace WordSearch

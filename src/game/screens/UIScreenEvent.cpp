/*
 * Shows the event board and runs its single button, which claims a chest, starts a free game or
 * offers a game for an ad. Two stored counters, games played and chests claimed, hold the
 * progress; the lists of steps and chest positions are rebuilt a few frames after the screen
 * starts. Refresh turns counters and timer into the visible state, and OnPlay tests the same
 * conditions in the same order, so the press matches the face. Free and ad games meet in
 * StartPlaying, which tells the game controller first and asks for the game screen two frames
 * later.
 */
#include "game/screens/UIScreenEvent.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Theme.h"
#include "game/GameController.h"
#include "game/RewardItem.h"
#include "profile/Analytics.h"
#include "profile/GameEvents.h"
#include "profile/TimeController.h"
#include "ui/BackgroundSetter.h"
#include "ui/ItemIcon.h"
#include "ui/ScreenIds.h"
#include "ui/ScreenKit.h"

namespace Lexmill {

using engine::ui::LayoutHints;
using engine::ui::LocalizedText;

namespace {

using Zalvo::ScreenKit::Height;
using Zalvo::ScreenKit::Label;
using Zalvo::ScreenKit::Picture;

engine::ui::Element* MakeRoot(engine::ui::Element& parent) {
    return Zalvo::ScreenKit::ScreenRoot(parent, Zalvo::Screens::EventBoard);
}

// One face of the play button: its picture (if any) and its label, centred.
engine::ui::RowLayout* ButtonFace(engine::ui::Element& button, const char* name,
                                  const char* picture, const char* key) {
    auto* row = button.Create<engine::ui::RowLayout>(name);
    row->Stretch();
    row->SetChildAlignment({0.5f, 0.5f});
    row->SetSpacing(24.0f);
    // The row covers the whole button, so it must let presses through to it.
    row->SetRaycastTarget(false);
    if (picture != nullptr) Picture(*row, "Icon", picture, 100.0f);
    auto* label = Label(*row, "Label", key, "popupButton", "buttonText");
    LayoutHints hints;
    hints.preferredHeight = 120.0f;
    label->SetHints(hints);
    return row;
}

UIEventElement::Face FaceOf(UIScreenEvent::Type type) {
    switch (type) {
        case UIScreenEvent::Type::box:
            return UIEventElement::Face::Box;
        case UIScreenEvent::Type::gem:
            return UIEventElement::Face::Gem;
        // The normal case leaves the switch to share the final return, which also gives a result
        // for a value outside the enum.
        case UIScreenEvent::Type::normal:
            break;
    }
    return UIEventElement::Face::Normal;
}

}  // namespace

UIScreenEvent::UIScreenEvent(Zalvo::ScreenContext& context, engine::ui::Element& parent)
    : UIScreen(Zalvo::Screens::EventBoard, MakeRoot(parent)), context_(context.Share()) {
    // The equipped theme's picture, beneath everything the screen shows.
    Own(Lexmill::BackgroundSetter::Create(context.Engine(), *RectT(), 0));
    const engine::ui::Theme& theme = context.Theme();
    engine::ui::Element* root = RectT();
    const float side = theme.Size("menuSide", 90.0f);

    auto* column = root->Create<engine::ui::ColumnLayout>("Board");
    column->Stretch(side * 0.5f, kHeaderHeight, side * 0.5f, theme.Size("menuBottom", 60.0f));
    column->SetSpacing(theme.Size("menuSpacing", 30.0f));
    column->SetStretchChildren(true);
    column->SetRaycastTarget(false);

    auto* title = Label(*column, "Title", "Event.Title", "popupTitle", "ink");
    title->SetHints(Height(110.0f));
    title->SetAutoSize(true, 36.0f, title->FontSize());
    _titleText = title;

    // When the next free game comes.
    auto* clockRow = column->Create<engine::ui::RowLayout>("Clock");
    clockRow->SetHints(Height(90.0f));
    clockRow->SetChildAlignment({0.5f, 0.5f});
    clockRow->SetSpacing(20.0f);
    clockRow->SetRaycastTarget(false);
    Picture(*clockRow, "Icon", "ui/EventClock", 80.0f);
    auto* clock = Label(*clockRow, "Time", "Event.FreeNow", "menuTime", "inkSoft");
    LayoutHints clockHints;
    clockHints.preferredHeight = 80.0f;
    clock->SetHints(clockHints);
    clock_ = clock;

    auto* panel = column->Create<engine::ui::Image>("Steps");
    LayoutHints panelHints;
    // The panel takes the height that the title, clock and button leave free.
    panelHints.flexibleHeight = 1.0f;
    panel->SetHints(panelHints);
    panel->SetRadiusRole("card");
    panel->SetColorRole("card");
    panel->SetRaycastTarget(false);
    auto* grid = panel->Create<engine::ui::GridLayout>("Grid");
    grid->Stretch(30.0f, 40.0f, 30.0f, 40.0f);
    grid->SetColumns(columns);
    grid->SetCellSize({0.0f, 0.0f});
    grid->SetSpacing({16.0f, theme.Size("stepSpacing", 70.0f)});
    grid->SetChildAlignment({0.5f, 0.5f});
    grid->SetRaycastTarget(false);
    _parent = grid;

    auto* play = column->Create<engine::ui::Button>("Play");
    play->SetHints(Height(theme.Size("popupButtonHeight", 150.0f) + 20.0f));
    play->SetCapsule(true);
    play->SetColorRole("accent");
    // All three faces are stacked on the one button; Refresh activates exactly one of them.
    _claimContainer = ButtonFace(*play, "Claim", "ui/ChestNormal", "Event.OpenChest");
    _playContainer = ButtonFace(*play, "PlayFree", nullptr, "Event.Play");
    _adContainer = ButtonFace(*play, "PlayAd", "ui/MenuAd", "Event.WatchAd");
    play->onClick.Add([this] { OnPlay(); });
    _playButton = play;
    // The play-for-an-ad face dims while no ad is ready; a skipped ad starts nothing.
    auto* offer = Own(context.Engine().AddComponent<Zalvo::RewardedAdComponent>(
        "EventPlayAd", context.RewardedAd(), nullptr, kAdPlacement));
    offer->AdReady.Add([this] {
        if (auto* face = _adContainer.Get()) face->SetAlpha(1.0f);
    });
    // The offer is looked up through adOffer_ when the event fires. That reference is assigned
    // further down, so an event before then leaves the face unchanged.
    offer->AdNotReady.Add([this] {
        if (auto* face = _adContainer.Get())
            if (auto* offer = adOffer_.Get()) face->SetAlpha(offer->inactiveAlpha);
    });
    // A game earned by an ad does not touch the event timer, so the wait for the next free game
    // runs on.
    offer->Complete.Add([this] { StartPlaying(); });
    adOffer_ = offer;
    // No steps exist yet, so this first pass can show a play face but not the claim face.
    Refresh();
}

void UIScreenEvent::Start() {
    StartRoutine(SetupSoon());
}

engine::Routine UIScreenEvent::SetupSoon() {
    co_await engine::Wait::Frames(kSetupFrames);
    // The order matters: CreateElements reads the list SetupData fills, and Refresh marks the
    // elements just created.
    SetupData();
    CreateElements();
    Refresh();
}

// Numbers the steps row by row. With 4 rows of 7 there are 28 steps, boxes in column 2 and gems in
// column 6, so rewards becomes 2, 6, 9, 13, 16, 20, 23, 27. ChestClaimable and Claim index this
// list by the number of chests claimed, so it must stay in ascending order.
void UIScreenEvent::SetupData() {
    _elements.clear();
    rewards.clear();
    int i = 0;
    for (int row = 0; row < rows; ++row) {
        for (int c = 0; c < columns; ++c, ++i) {
            if (c == 2) {
                _elements.push_back(Type::box);
                rewards.push_back(i);
            } else if (c == columns - 1) {
                _elements.push_back(Type::gem);
                rewards.push_back(i);
            } else {
                _elements.push_back(Type::normal);
            }
        }
    }
}

void UIScreenEvent::CreateElements() {
    auto* parent = _parent.Get();
    if (parent == nullptr) return;
    // Old children and their references go together, so a repeated call does not leave duplicates
    // on the board.
    parent->DestroyChildren();
    _activeElements.clear();
    for (size_t i = 0; i < _elements.size(); ++i) {
        auto* element = parent->Create<UIEventElement>(static_cast<int>(i), FaceOf(_elements[i]));
        element->SetClaimed(false);
        _activeElements.emplace_back(element);
    }
}

int UIScreenEvent::_gamesPlayed() const {
    // A negative stored amount counts as zero, which keeps the comparisons and the indexing built
    // on it in range.
    return std::max(0, context_->Items().Amount(kGamesItem));
}

int UIScreenEvent::_claimedRewards() const {
    return std::max(0, context_->Items().Amount(kRewardsItem));
}

bool UIScreenEvent::_hasFreeEvent() const {
    return context_->Items().TimerRemaining(kEventTimer, GameController::EventTime()) <= 0.0;
}

bool UIScreenEvent::ChestClaimable() const {
    // Before the steps exist nothing is claimable; after the last chest neither.
    if (!ElementsReady()) return false;
    const int claimed = _claimedRewards();
    if (claimed >= static_cast<int>(rewards.size())) return false;
    // Step indexes start at zero, so the games must exceed the index. With nothing claimed the
    // next chest is on step 2: two games give 2 < 2 and no claim, the third gives 2 < 3 and opens
    // it.
    return rewards[static_cast<size_t>(claimed)] < _gamesPlayed();
}

void UIScreenEvent::OnShowing(const std::any& /*data*/) {
    context_->Reports().SetCurrentScreen(kScreenView);
    Refresh();
}

void UIScreenEvent::Refresh() {
    const int played = _gamesPlayed();
    // After three games, steps 0, 1 and 2 are marked. The mark means the step was played, not that
    // its chest was taken.
    for (auto& ref : _activeElements)
        if (auto* element = ref.Get()) element->SetClaimed(element->Index() < played);
    const bool claimable = ChestClaimable();
    const bool free = _hasFreeEvent();
    // Remembered so that Update can tell when the timer has run out, or started again, since the
    // faces were last chosen.
    shownFree_ = free;
    if (auto* claim = _claimContainer.Get()) claim->SetActive(claimable);
    if (auto* play = _playContainer.Get()) play->SetActive(!claimable && free);
    if (auto* ad = _adContainer.Get()) ad->SetActive(!claimable && !free);
    if (auto* button = _playButton.Get())
        button->SetColorRole(claimable || free ? "accent" : "adButton");
    RefreshClock();
}

void UIScreenEvent::RefreshClock() {
    auto* clock = clock_.Get();
    if (clock == nullptr) return;
    const double remaining =
        context_->Items().TimerRemaining(kEventTimer, GameController::EventTime());
    if (remaining <= 0.0) {
        clock->SetKey("Event.FreeNow");
    } else {
        clock->SetKey("Event.FreeIn", {Zalvo::TimeController::GetTimeDisplay(remaining, true)});
    }
}

void UIScreenEvent::Update() {
    if (!ActiveScreen) return;
    refreshIn_ -= static_cast<float>(GetEngine().UnscaledDeltaTime());
    if (refreshIn_ > 0.0f) return;
    refreshIn_ = kRefreshSeconds;
    // The free game comes back while the board is shown.
    if (_hasFreeEvent() != shownFree_) {
        // A change in the free game alters the button's face and colour, so everything is redrawn;
        // otherwise the clock text is enough.
        Refresh();
    } else {
        RefreshClock();
    }
}

void UIScreenEvent::OnPlay() {
    // A waiting chest comes before any game, so a free game or an ad is not used up while there is
    // something to claim.
    if (ChestClaimable()) {
        Claim();
        return;
    }
    if (_hasFreeEvent()) {
        // The timer restarts before the game begins, so the Refresh that follows already counts
        // the free game as spent.
        if (auto* game = context_->Engine().FindComponent<GameController>())
            game->StartEventTimer();
        Refresh();
        StartPlaying();
        return;
    }
    // Only this screen hears the outcome; a skipped ad starts nothing.
    if (auto* offer = adOffer_.Get()) offer->OnPlayRewardedAd();
}

// Call it only when ChestClaimable is true; otherwise the claimed count may point past the end of
// rewards.
void UIScreenEvent::Claim() {
    const int claimed = _claimedRewards();
    // Goes from chest number to step to type: with one chest claimed, rewards[1] is 6, and step 6
    // is a gem.
    const Type type = _elements[static_cast<size_t>(rewards[static_cast<size_t>(claimed)])];
    // A gem step holds a normal chest, a box step the diamond one.
    engine::Random& random = context_->Engine().GetRandom();
    context_->Rewards().StartRewards(
        type == Type::gem ? Chests::Normal(random) : Chests::Diamond(random), false);
    SetItem(kRewardsItem, claimed + 1);
    // The board starts over once its last step is played and nothing on it is left unclaimed.
    if (_gamesPlayed() >= static_cast<int>(_elements.size()) &&
        claimed + 1 >= static_cast<int>(rewards.size())) {
        SetItem(kGamesItem, 0);
        // Both counters must be cleared together: a claimed count left at 8 would keep every chest
        // of the new round from being claimable.
        SetItem(kRewardsItem, 0);
    }
    // Brings the marks, the button face and the clock up to date with the new counters, and
    // reports the screen view once more.
    OnShowing({});
}

void UIScreenEvent::SetItem(const char* item, int value) {
    // The item store takes the value first and the name second, the reverse of this helper.
    context_->Items().Set(value, item);
}

void UIScreenEvent::StartPlaying() {
    auto* game = context_->Engine().FindComponent<GameController>();
    // Without a game controller no event game can be set up, so the switch to the game screen is
    // not requested either.
    if (game == nullptr) {
        GetEngine().Log().Warning("[UIScreenEvent] There is no game controller.");
        return;
    }
    game->PlayEvent();
    StartRoutine(ShowGameScreenSoon());
}

engine::Routine UIScreenEvent::ShowGameScreenSoon() {
    // The screen change waits two frames after PlayEvent instead of happening within the same
    // press.
    co_await engine::Wait::Frames(2);
    context_->Raise(GameEvents::Show_GameScreen);
}

}  // namespace Lexmill

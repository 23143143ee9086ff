/*
 * Builds the main menu once, in the constructor, and afterwards changes only the parts that vary:
 * balances, the chest's timer, the continue button and the remove-ads offer. The built elements
 * are held through refs, which are checked before use when those values are written. Showing the
 * screen does a full Refresh and may raise the first-run or daily-reward event, while Update
 * repeats the cheap half of that refresh on a short timer. Many taps just raise a named event and
 * leave the navigation to its subscribers. Starting a classic round takes longer: PlayClassic
 * subscribes to the game's start signal, asks for the map, and the game screen is requested two
 * frames after that signal.
 */
#include "ui/UIScreenMainMenu.h"

#include <algorithm>
#include <utility>

#include "content/CategoryController.h"
#include "content/LocalizationController.h"
#include "core/BoardSaveFile.h"
#include "core/GameType.h"
#include "core/PuzzleServices.h"
#include "core/WordSearchController.h"
#include "engine/Engine.h"
#include "engine/flow/EventBus.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Theme.h"
#include "game/GameController.h"
#include "game/GameTypeSelector.h"
#include "game/SceneController.h"
#include "online/FirebaseRemoteSettings.h"
#include "online/GameServicesController.h"
#include "profile/Analytics.h"
#include "profile/BackgroundGlobal.h"
#include "profile/GameEvents.h"
#include "profile/TimeController.h"
#include "ui/BackgroundSetter.h"
#include "ui/ItemIcon.h"
#include "ui/RepeatingBackground.h"
#include "ui/ScreenIds.h"
#include "ui/ScreenKit.h"

namespace Zalvo {

namespace Events = Lexmill::GameEvents;
using engine::ui::LayoutHints;
using engine::ui::LocalizedText;

namespace {

using Zalvo::ScreenKit::Flexible;
using Zalvo::ScreenKit::Height;
using Zalvo::ScreenKit::Label;
using Zalvo::ScreenKit::Picture;

// A free function because the constructor passes its result to the UIScreen base, so it has to run
// before any part of this object exists.
engine::ui::Element* MakeRoot(engine::ui::Element& parent) {
    return Zalvo::ScreenKit::ScreenRoot(parent, Screens::Main);
}

// A wide capsule button: its picture on the left, its label filling the rest.
engine::ui::Button* WideButton(engine::ui::Element& parent, const char* name, const char* colorRole,
                               const char* picture, const char* key, float height,
                               const engine::ui::Theme& theme) {
    // The row and label are laid over the button, so the row is taken out of raycasts to let a tap
    // on its area reach the button itself.
    auto* button = parent.Create<engine::ui::Button>(name);
    button->SetHints(Height(height));
    button->SetCapsule(true);
    button->SetColorRole(colorRole);
    auto* row = button->Create<engine::ui::RowLayout>("Row");
    row->Stretch();
    const float padding = theme.Size("menuButtonPadding", 48.0f);
    // As much room on the right as the picture takes on the left: the label sits centred.
    row->SetPadding({padding, 0.0f, padding + height * 0.4f, 0.0f});
    row->SetSpacing(theme.Size("menuButtonSpacing", 28.0f));
    row->SetChildAlignment({0.0f, 0.5f});
    row->SetRaycastTarget(false);
    Picture(*row, "Icon", picture, height * 0.62f);
    auto* label = Label(*row, "Label", key, "menuButton", "buttonText");
    // The label takes the room the picture leaves, and shrinks its font to fit it.
    LayoutHints hints = Flexible();
    // A token width of one unit keeps a long translation from demanding its full text width; the
    // flexible hint supplies the real width, and the auto-sizing below then fits the font to it.
    hints.preferredWidth = 1.0f;
    hints.preferredHeight = height;
    label->SetHints(hints);
    // The label's own font size is the upper bound, so auto-sizing can shrink a long text towards
    // 30 but does not enlarge a short one.
    label->SetAutoSize(true, 30.0f, label->FontSize());
    return button;
}

// A round button with its picture, and its name under it.
engine::ui::Button* SmallButton(engine::ui::Element& cell, const char* name, const char* picture,
                                const char* key, float size) {
    // The column sits between the cell and the button, and only the inner button is returned. Its
    // Parent() is therefore this column, not the cell: Refresh relies on that to hide the picture
    // and the name together while the cell stays in the grid. Adding another level here would
    // change what Refresh hides.
    auto* column = cell.Create<engine::ui::ColumnLayout>(name);
    column->Stretch();
    column->SetChildAlignment({0.5f, 0.0f});
    column->SetSpacing(10.0f);
    column->SetRaycastTarget(false);
    auto* button = column->Create<engine::ui::Button>("Button");
    LayoutHints hints;
    hints.preferredWidth = size;
    hints.preferredHeight = size;
    button->SetHints(hints);
    button->SetCapsule(true);
    button->SetColorRole("menuRound");
    auto* icon = Picture(*button, "Icon", picture, size * 0.64f);
    icon->SetAnchor({0.5f, 0.5f});
    icon->SetPivot({0.5f, 0.5f});
    auto* label = Label(*column, "Label", key, "menuSmall", "ink");
    LayoutHints labelHints;
    labelHints.preferredHeight = 56.0f;
    // No wider than the button, so the names of six buttons in a row keep apart.
    labelHints.preferredWidth = size;
    label->SetHints(labelHints);
    label->SetAutoSize(true, 22.0f, label->FontSize());
    return button;
}

}  // namespace

// Builds the whole element tree and wires each button to its handler. The context is kept as a
// shared pointer taken from Share(), because handlers and routines use it long after this call
// returns. Texts start with placeholders here; Awake and OnShowing fill in the real values through
// Refresh.
UIScreenMainMenu::UIScreenMainMenu(ScreenContext& context, engine::ui::Element& parent)
    : UIScreen(Screens::Main, MakeRoot(parent)), context_(context.Share()) {
    const engine::ui::Theme& theme = context.Theme();
    // Both backgrounds below are inserted at index 0, so the second one created pushes the first
    // up and ends beneath it. Swapping the two calls would put the theme's picture over the
    // drifting letters.
    engine::ui::Element* root = RectT();
    // Letters drifting behind the menu, still while a game is played.
    Own(RepeatingBackground::CreatePattern(context.Engine(), *root, 0));
    // The equipped theme's picture beneath them.
    Own(Lexmill::BackgroundSetter::Create(context.Engine(), *root, 0));
    const float side = theme.Size("menuSide", 90.0f);
    const float wide = theme.Size("menuButtonHeight", 160.0f);

    auto* column = root->Create<engine::ui::ColumnLayout>("Menu");
    // The top inset is the header height, which keeps the menu clear of the title bar above the
    // screens; the side and bottom insets come from the theme.
    column->Stretch(side, kHeaderHeight, side, theme.Size("menuBottom", 60.0f));
    column->SetSpacing(theme.Size("menuSpacing", 30.0f));
    column->SetStretchChildren(true);
    column->SetChildAlignment({0.5f, 0.4f});
    column->SetRaycastTarget(false);

    // The wallet: coins, keys and hints, each beside its picture.
    auto* wallet = column->Create<engine::ui::RowLayout>("Wallet");
    wallet->SetHints(Height(theme.Size("menuWallet", 96.0f)));
    wallet->SetChildAlignment({0.5f, 0.5f});
    wallet->SetSpacing(48.0f);
    wallet->SetRaycastTarget(false);
    // Each id serves four purposes: element name, icon, key under which the reward bursts find
    // their target, and key for reading the amount from the player's items. A new currency needs
    // only its id added here, since RefreshBalances walks the list this loop fills.
    for (const char* item : {"i_coins", "i_keys", "i_sight"}) {
        auto* pair = wallet->Create<engine::ui::RowLayout>(item);
        pair->SetFit(true, true);
        pair->SetSpacing(14.0f);
        pair->SetChildAlignment({0.0f, 0.5f});
        pair->SetRaycastTarget(false);
        // Reward bursts fly here while the menu shows.
        context.Balances().Add(
            item, *ItemIcon::Create(*pair, "Icon", item, theme.Size("menuWalletIcon", 72.0f)));
        // The zero is a placeholder until RefreshBalances writes the real amount.
        auto* amount = pair->Create<engine::ui::Text>("Amount", "0");
        amount->SetFontRole("menuWallet");
        amount->SetColorRole("ink");
        amount->SetRaycastTarget(false);
        balances_.emplace_back(item, amount);
    }

    auto* play = WideButton(*column, "Play", "accent", "ui/MenuPlay", "Main.Play",
                            theme.Size("menuPlayHeight", 200.0f), theme);
    play->onClick.Add([this] { OnStartButtonClicked(); });
    play_ = play;
    auto* resume = WideButton(*column, "Continue", "menuContinue", "ui/MenuContinue",
                              "Main.Continue", wide, theme);
    resume->onClick.Add([this] { OnContinueButtonClicked(); });
    continue_ = resume;
    auto* event =
        WideButton(*column, "Event", "menuEvent", "ui/EventClock", "Main.Event", wide, theme);
    event->onClick.Add([this] { OnEventButtonClicked(); });
    event_ = event;
    auto* levels =
        WideButton(*column, "Levels", "menuLevels", "ui/MenuLevels", "Main.Levels", wide, theme);
    levels->onClick.Add([this] { OnLevelsButtonClicked(); });
    levels_ = levels;

    // The daily chest: its picture, its name, and either the ready mark or the time left.
    auto* daily = column->Create<engine::ui::Button>("DailyChest");
    daily->SetHints(Height(theme.Size("menuDailyHeight", 190.0f)));
    daily->SetRadiusRole("card");
    daily->SetColorRole("card");
    daily->onClick.Add([this] { OnDailyChestClicked(); });
    daily_ = daily;
    auto* dailyRow = daily->Create<engine::ui::RowLayout>("Row");
    dailyRow->Stretch();
    dailyRow->SetPadding({40.0f, 0.0f, 40.0f, 0.0f});
    dailyRow->SetSpacing(30.0f);
    dailyRow->SetChildAlignment({0.0f, 0.5f});
    dailyRow->SetRaycastTarget(false);
    Picture(*dailyRow, "Chest", "ui/ChestNormal", 150.0f);
    auto* dailyText = dailyRow->Create<engine::ui::ColumnLayout>("Text");
    LayoutHints textHints = Flexible();
    textHints.preferredHeight = 150.0f;
    dailyText->SetHints(textHints);
    dailyText->SetStretchChildren(true);
    dailyText->SetChildAlignment({0.0f, 0.5f});
    dailyText->SetRaycastTarget(false);
    auto* dailyName = Label(*dailyText, "Name", "Main.DailyChest", "menuButton", "ink");
    dailyName->SetHints(Height(80.0f));
    dailyName->SetAutoSize(true, 30.0f, dailyName->FontSize());
    dailyLabel_ = dailyName;
    // Left empty here: RefreshDailyChest writes the remaining time, and shows either this text or
    // the ready mark, not both.
    auto* timeLeft = dailyText->Create<engine::ui::Text>("TimeLeft", "");
    timeLeft->SetFontRole("menuTime");
    timeLeft->SetColorRole("inkSoft");
    timeLeft->SetRaycastTarget(false);
    timeLeft->SetHints(Height(60.0f));
    dailyTime_ = timeLeft;
    auto* ready = dailyRow->Create<engine::ui::Image>("Ready");
    LayoutHints readyHints;
    readyHints.preferredWidth = theme.Size("menuReadyWidth", 210.0f);
    readyHints.preferredHeight = 84.0f;
    ready->SetHints(readyHints);
    ready->SetCapsule(true);
    ready->SetColorRole("alert");
    ready->SetRaycastTarget(false);
    auto* readyLabel = Label(*ready, "Label", "Main.Ready", "menuBadge", "buttonText");
    readyLabel->Stretch(12.0f, 0.0f, 12.0f, 0.0f);
    readyLabel->SetAutoSize(true, 22.0f, readyLabel->FontSize());
    dailyEventReady = ready;

    // Friends, the leaderboard, more games, the cross-promotion link and the remove-ads offer.
    auto* extras = column->Create<engine::ui::GridLayout>("Extras");
    const float round = theme.Size("menuRound", 130.0f);
    // A provisional count; it is set again from the number of children once the cells exist, which
    // gives six with the cells created below.
    extras->SetColumns(5);
    // The height covers the button, the gap and the label of SmallButton: with the default size of
    // 130 that is 130 + 10 + 56 = 196, inside a cell of 210.
    extras->SetCellSize({0.0f, round + 80.0f});
    extras->SetHints(Height(round + 80.0f));
    extras->SetRaycastTarget(false);
    // Gives each button a plain cell of its own, so that hiding a button's contents leaves its
    // grid slot occupied and the neighbours do not shift.
    const auto cell = [&](const char* name) {
        auto* c = extras->Create<engine::ui::Element>(name);
        c->SetRaycastTarget(false);
        return c;
    };
    auto* friends =
        SmallButton(*cell("FriendsCell"), "Friends", "ui/MenuFriends", "Main.Friends", round);
    friends->onClick.Add([this] { OnFriendsButtonClicked(); });
    friends_ = friends;
    // Friends and the leaderboard are the two buttons that ButtonsActive enables and disables
    // together.
    GameServicesButtons.emplace_back(friends);
    auto* board = SmallButton(*cell("LeaderboardCell"), "Leaderboard", "ui/MenuLeaderboard",
                              "Main.Leaderboard", round);
    board->onClick.Add([this] { context_->Raise(Events::Show_Leaderboard); });
    leaderboard_ = board;
    GameServicesButtons.emplace_back(board);
    auto* more = SmallButton(*cell("MoreGamesCell"), "MoreGames", "ui/MenuMoreGames",
                             "Main.MoreGames", round);
    more->onClick.Add([this] { OnMoreGames(); });
    moreGames_ = more;
    auto* tessaly =
        SmallButton(*cell("TessalyCell"), "Tessaly", "ui/MenuCrossPromo", "Main.Tessaly", round);
    tessaly->onClick.Add([this] { OnTessaly(); });
    tessaly_ = tessaly;
    auto* adsCell = cell("RemoveAdsCell");
    auto* removeAds = SmallButton(*adsCell, "RemoveAds", "ui/MenuNoAds", "Main.RemoveAds", round);
    removeAds->onClick.Add([this] { OnRemoveAdsClicked(); });
    RemoveAdsButton = removeAds;
    // A tick over the offer once the ads are gone.
    auto* noAds = Picture(*removeAds, "NoAds", "ui/StepDone", round * 0.46f);
    // Pins the tick to the button's top right corner. With the pivot at 0.7 and 0.3, a tick about
    // 60 wide has some 42 units left of the corner and 18 beyond it, so it overlaps the edge like
    // a badge.
    noAds->SetAnchor({1.0f, 0.0f});
    noAds->SetPivot({0.7f, 0.3f});
    noAdsContainer = noAds;
    auto* themes =
        SmallButton(*cell("ThemesCell"), "Themes", "ui/MenuThemes", "Main.Themes", round);
    themes->onClick.Add([this] { context_->Raise(Events::OpenThemes); });
    themes_ = themes;
    // A column per button, however many there are.
    extras->SetColumns(static_cast<int>(extras->Children().size()));

    // The settings, at the right of the wallet.
    auto* settings = root->Create<engine::ui::Button>("Settings");
    const float gear = theme.Size("menuSettings", 104.0f);
    settings->SetSize(gear, gear);
    settings->SetAnchor({1.0f, 0.0f});
    settings->SetPivot({1.0f, 0.0f});
    // Measured from the top right corner: with the default side margin of 90 the button stands 27
    // in from the right edge, and it starts just under the header.
    settings->SetAnchoredPosition(-side * 0.3f, kHeaderHeight);
    settings->SetCapsule(true);
    settings->SetColorRole("menuRound");
    auto* gearIcon = Picture(*settings, "Icon", "ui/MenuSettings", gear * 0.7f);
    gearIcon->SetAnchor({0.5f, 0.5f});
    gearIcon->SetPivot({0.5f, 0.5f});
    settings->onClick.Add([this] { context_->Raise(Events::Show_Settings); });
    settings_ = settings;

    // The flow picks the side the menu comes from and goes to.
    const std::pair<const char*, Movement> movements[] = {{Events::Main_Left, Movement::Left},
                                                          {Events::Main_Right, Movement::Right},
                                                          {Events::Main_Bot, Movement::Bottom},
                                                          {Events::Main_Fade, Movement::Fade}};
    // The table is local to the constructor, so each handler captures its movement by value. Show
    // and hide are set together, which makes the menu leave by the same side it came from until
    // another of these events arrives.
    for (const auto& [name, movement] : movements) {
        Keep(context.Events().Subscribe(name, [this, movement] {
            showMovement = movement;
            hideMovement = movement;
        }));
    }
}

// Replaces the constructor's placeholders with real values before the first showing.
void UIScreenMainMenu::Awake() {
    Refresh();
}

// Looks the item up by its exact id and returns null for an id that is not in the wallet, so
// callers must check the result.
engine::ui::Text* UIScreenMainMenu::Balance(const std::string& item) const {
    for (const auto& [name, text] : balances_)
        if (name == item) return text.Get();
    return nullptr;
}

// A remaining time of exactly zero counts as ready. RefreshDailyChest applies the same test, so
// the ready mark and the tap on the chest agree; change both together.
bool UIScreenMainMenu::DailyGiftReady() const {
    return context_->Items().TimerRemaining(kDailyGift, Lexmill::GameController::DailyGiftTime()) <=
           0.0;
}

// Works out the name of the save file that a classic round from this menu would use, then checks
// that its content can be restored. The language is part of the name, so a board begun in one
// language does not offer "Continue" after switching to another. A puzzle without difficulties or
// a missing category gives false.
bool UIScreenMainMenu::HasUnfinishedBoard() const {
    const WordSearch::WordSearchController* puzzle = context_->Puzzle();
    if (puzzle == nullptr || puzzle->difficultyInfos.empty()) return false;
    // Category 0 and the first difficulty match the two zeros PlayClassic passes to PlayMap. If
    // one side changes, the other must follow, or the button would answer for a different board.
    const auto category = WordSearch::CategoryController::GetCategory(0);
    if (!category) return false;
    const WordSearch::DifficultyInfo& easy = puzzle->difficultyInfos.front();
    const std::string file = WordSearch::BoardSaveFile::FileName(
        WordSearch::GameTypeName(WordSearch::GameType::Classic), category->categoryKey(),
        easy.boardRowSize, easy.boardColumnSize, LocalizationController::Language());
    const auto& data = context_->Engine().Data();
    if (!data.Exists(file)) return false;
    const auto text = data.Read(file);
    // Existence is not enough: text that cannot be read, or a board whose status is anything other
    // than restorable, counts as no board.
    return text && WordSearch::BoardSaveFile::Read(*text).status ==
                       WordSearch::BoardSaveFile::Status::Restorable;
}

// Refreshes before raising any event, so a popup opened in response appears over a menu that is
// already up to date.
void UIScreenMainMenu::OnShowing(const std::any& /*data*/) {
    context_->Reports().SetCurrentScreen(kScreenView);
    StartRoutine(HideLoadingSoon());
    Refresh();

    engine::Prefs& prefs = context_->Prefs();
    // A missing preference reads as true, which marks a new installation. The flag is cleared and
    // saved before the event goes out, so whatever the subscribers do, the next showing does not
    // count as a first run again.
    if (prefs.GetBool(kFirstRunPref, true)) {
        prefs.SetBool(kFirstRunPref, false);
        prefs.Save();
        context_->Raise(Events::FirstRun);
    } else if (DailyGiftReady() && bFirstOpen) {
        context_->Raise(Events::DailyReward);
    }
    // Cleared on both paths. After a first run the daily reward is therefore not raised by later
    // showings in the same run, even if the gift is ready; the player can still claim it by
    // tapping the chest.
    bFirstOpen = false;
}

// The full update, including the save file check behind the continue button. That check may read
// and parse a file, which is why the timed update calls only the two lighter methods below.
void UIScreenMainMenu::Refresh() {
    if (auto* removeAds = RemoveAdsButton.Get()) {
        // The offer's cell keeps its place in the row when it is hidden.
        removeAds->Parent()->SetActive(context_->Tunables().IAPEnabled);
        // Once ads are removed the offer stays visible with its tick but no longer reacts to taps.
        // This is separate from the tunable above, which hides the offer altogether.
        const bool removed = context_->Ads().AdsRemoved();
        if (auto* mark = noAdsContainer.Get()) mark->SetActive(removed);
        removeAds->SetInteractable(!removed);
    }
    if (auto* resume = continue_.Get()) resume->SetActive(HasUnfinishedBoard());
    RefreshBalances();
    RefreshDailyChest();
}

void UIScreenMainMenu::RefreshBalances() {
    // Amounts below zero are shown as 0; the stored amount is left as it is.
    for (const auto& [item, text] : balances_)
        if (auto* amount = text.Get())
            amount->SetText(std::to_string(std::max(0, context_->Items().Amount(item))));
}

void UIScreenMainMenu::RefreshDailyChest() {
    // Read once, so the mark, the visibility of the text and the displayed time all follow from
    // the same value and cannot disagree within one refresh.
    const double remaining =
        context_->Items().TimerRemaining(kDailyGift, Lexmill::GameController::DailyGiftTime());
    const bool ready = remaining <= 0.0;
    if (auto* mark = dailyEventReady.Get()) mark->SetActive(ready);
    if (auto* time = dailyTime_.Get()) {
        time->SetActive(!ready);
        if (!ready) time->SetText(TimeController::GetTimeDisplay(remaining, true));
    }
}

void UIScreenMainMenu::Update() {
    if (!ActiveScreen) return;
    // Unscaled time keeps the chest's clock moving even when the game's time scale is changed or
    // set to zero.
    refreshIn_ -= static_cast<float>(GetEngine().UnscaledDeltaTime());
    if (refreshIn_ > 0.0f) return;
    refreshIn_ = kRefreshSeconds;
    RefreshBalances();
    RefreshDailyChest();
}

// Started on every showing, not only the first; on later ones it merely clears a flag that is
// normally clear already.
engine::Routine UIScreenMainMenu::HideLoadingSoon() {
    co_await engine::Wait::Seconds(kHideLoadingSeconds);
    HideLoadingScreen();
}

void UIScreenMainMenu::HideLoadingScreen() {
    // ShowLoadingScreen() hands back a reference to the shared flag, so this assignment is what
    // turns the overlay off.
    SceneController::ShowLoadingScreen() = false;
}

void UIScreenMainMenu::InitializeBackground() {
    Lexmill::BackgroundGlobal::BackgroundPaused().Invoke(false);
}

void UIScreenMainMenu::OnContinueButtonClicked() {
    // Takes the same path as the play button; the two buttons differ only in when they are
    // visible.
    PlayClassic();
}

void UIScreenMainMenu::OnStartButtonClicked() {
    PlayClassic();
}

// Requests the classic round and arranges for the game screen to follow. Further taps are ignored
// from the moment of the request until ShowGameScreenOnStart clears the flag, so a double tap
// cannot ask for two rounds while an interstitial is showing.
void UIScreenMainMenu::PlayClassic() {
    if (starting_) return;
    auto* game = context_->Engine().FindComponent<Lexmill::GameController>();
    if (game == nullptr) {
        // Returns before the flag is set, so a later tap can try again.
        GetEngine().Log().Warning("[UIScreenMainMenu] There is no game controller to play with.");
        return;
    }
    // The flag and the subscription must both be in place before PlayMap runs: the start signal
    // may come during that very call, and a later subscription would miss it.
    starting_ = true;
    // The round may wait for an interstitial first: the game screen follows once it starts.
    roundStart_ = Lexmill::GameTypeSelector::GameStarted().Subscribe([this] {
        // Makes the subscription good for one round. Without the release, rounds started from
        // elsewhere would also make this menu request the game screen.
        roundStart_.Release();
        StartRoutine(ShowGameScreenOnStart());
    });
    game->PlayMap(0, 0, WordSearch::GameType::Classic);
}

engine::Routine UIScreenMainMenu::ShowGameScreenOnStart() {
    // As every other way into a round: the board starts, the screen follows two frames later.
    co_await engine::Wait::Frames(2);
    // Cleared before the event is raised, so the menu can accept a new start whatever the
    // subscribers do in response.
    starting_ = false;
    context_->Raise(Events::Show_GameScreen);
}

void UIScreenMainMenu::OnEventButtonClicked() {
    // The board of steps decides: a chest to claim first, a free game, or one for an ad.
    context_->Raise(Events::Show_EventScreen);
}

void UIScreenMainMenu::OnLevelsButtonClicked() {
    context_->Raise(Events::Show_GameSelector);
}

void UIScreenMainMenu::OnDailyChestClicked() {
    // The popup pays the gift and restarts its timer; a gift not ready yet costs nothing and
    // keeps its time.
    if (DailyGiftReady()) context_->Raise(Events::DailyReward);
}

void UIScreenMainMenu::OnFriendsButtonClicked() {
    GameServicesController::ShareGame(context_->Platform().Share(),
                                      context_->Text("Main.ShareMessage"));
    context_->Reports().CustomEvent("Button_Friends", std::nullopt);
}

// The tap is reported whether or not a link is configured, since OpenLink may return without
// opening anything.
void UIScreenMainMenu::OnMoreGames() {
    context_->Reports().CustomEvent("MORE_GAMES", std::nullopt);
    OpenLink(kMoreGamesSetting);
}

void UIScreenMainMenu::OnTessaly() {
    OpenLink(kTessalySetting);
    context_->Reports().CustomEvent("Tessaly Open", std::nullopt);
}

// Takes the name of a setting, not an address. An empty value leaves a warning naming the setting
// and opens nothing, so a build without the link does not fail on the tap.
void UIScreenMainMenu::OpenLink(const char* setting) {
    const std::string url = context_->Engine().GetSettings().GetString(setting);
    if (url.empty()) {
        GetEngine().Log().Warning(std::string("[UIScreenMainMenu] No link is configured for ") +
                                  setting + ".");
        return;
    }
    context_->Platform().Links().OpenUrl(url);
}

void UIScreenMainMenu::OnRemoveAdsClicked() {
    context_->Raise(Events::Shop);
}

// Changes only whether the buttons react, not whether they are visible, and skips those whose
// element is gone.
void UIScreenMainMenu::ButtonsActive(bool bActive) {
    for (auto& button : GameServicesButtons)
        if (auto* b = button.Get()) b->SetInteractable(bActive);
}

}  // namespace Zalvo

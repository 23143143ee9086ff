/*
 * Builds and runs the screen where the player chooses what to play: a classic board by difficulty,
 * a category or the daily challenge. A tab press and the showing of the screen both raise a game
 * event, which OnMessage hears and hands to SelectTab, where the views are swapped and the tab is
 * remembered. Movement events only store a direction, so one has to be heard before the show or
 * tab change that should use it. A challenge starts free once its timer has run out and otherwise
 * through a rewarded ad, and both ways meet in OpenChallengeLevel. While the screen is shown,
 * Update keeps the countdown texts fresh.
 */
#include "game/screens/UIScreenGameSelector.h"

#include <algorithm>
#include <array>

#include "content/CategoryController.h"
#include "engine/Engine.h"
#include "engine/flow/EventBus.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Ease.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Tween.h"
#include "game/GameController.h"
#include "game/screens/CategoryActions.h"
#include "game/screens/TopBar.h"
#include "profile/BackgroundGlobal.h"
#include "profile/GameEvents.h"
#include "profile/TimeController.h"
#include "ui/BackgroundSetter.h"
#include "ui/InventoryItemDisplay.h"
#include "ui/ItemIcon.h"
#include "ui/ScreenIds.h"
#include "ui/ScreenKit.h"

namespace Zalvo {

namespace Events = Lexmill::GameEvents;
using engine::ui::Button;
using engine::ui::Element;
using engine::ui::Image;
using engine::ui::LocalizedText;

namespace {

using Zalvo::ScreenKit::Flexible;
using Zalvo::ScreenKit::Height;
using Zalvo::ScreenKit::Label;

constexpr const char* kClassicPicture = "ui/ClassicBoard";
constexpr const char* kChallengePicture = "ui/Challenge";
// The tab titles and the difficulty names, in tab and difficulty order.
constexpr std::array<const char*, 3> kTabKeys = {"UI.Classic", "UI.Categories",
                                                 "UI.DailyChallenge"};
// The game event that shows each tab.
constexpr std::array<const char*, 3> kTabEvents = {Events::GS_Classic, Events::GS_Categories,
                                                   Events::GS_Event};
// Element names of the tab buttons. Like the two arrays above, this one is indexed by the tab
// number, so a reordered or added tab has to change all three together.
constexpr std::array<const char*, 3> kTabNames = {"ClassicTab", "CategoriesTab", "EventTab"};
// The position in these three arrays is also the number that Play_Classic passes on: 0 is easy, 1
// normal, 2 hard.
constexpr std::array<const char*, 3> kDifficultyKeys = {"UI.Easy", "UI.Normal", "UI.Hard"};
constexpr std::array<const char*, 3> kDifficultyNames = {"EasyButton", "NormalButton",
                                                         "HardButton"};
constexpr std::array<const char*, 3> kDifficultyRoles = {"difficultyEasy", "difficultyNormal",
                                                         "difficultyHard"};
// The events this screen hears: its tabs, then the movements of its views.
constexpr std::array<const char*, 10> kMessages = {
    Events::GS_Classic,       Events::GS_Categories,    Events::GS_Event,
    Events::GS_cat_Left,      Events::GS_cat_Right,     Events::GS_cat_Bot,
    Events::GS_cat_Fade,      Events::Game_Select_Left, Events::Game_Select_Right,
    Events::Game_Select_Fade,
};

// A free function because the base class needs the root element in the constructor's initialiser
// list, before any member of this screen exists.
Element* MakeRoot(Element& parent) {
    return Zalvo::ScreenKit::ScreenRoot(parent, Screens::GameSelector);
}

// A column filling its parent with the theme's padding, its children centred one under the
// other and as wide as the column.
engine::ui::ColumnLayout* CardColumn(Element& card, const engine::ui::Theme& theme) {
    // Stretching makes the column as large as the card, so its padding is what keeps the content
    // off the card's edges.
    auto* column = card.Create<engine::ui::ColumnLayout>("Column");
    column->Stretch();
    const float padding = theme.Size("popupPadding", 60.0f);
    column->SetPadding({padding, padding, padding, padding});
    column->SetSpacing(theme.Size("popupSpacing", 30.0f));
    column->SetStretchChildren(true);
    column->SetChildAlignment({0.5f, 0.5f});
    return column;
}

// The card fills its parent, so cards made under the same parent lie on top of each other and only
// the active one should be seen. Its radius and colour are given as theme roles, not as fixed
// values.
Image* Card(Element& parent, const char* name) {
    auto* card = parent.Create<Image>(name);
    card->Stretch();
    card->SetRadiusRole("card");
    card->SetColorRole("card");
    return card;
}

// A capsule button with its label filling it.
Button* CapsuleButton(Element& parent, const char* name, const char* colorRole, const char* key,
                      float height, LocalizedText** label = nullptr) {
    auto* button = parent.Create<Button>(name);
    button->SetCapsule(true);
    button->SetColorRole(colorRole);
    button->SetHints(Height(height));
    auto* text = Label(*button, "Label", key, "popupButton", "buttonText");
    text->Stretch(40.0f, 0.0f, 40.0f, 0.0f);
    // A long translation shrinks within these sizes instead of running into the round ends, which
    // the insets of 40 on each side keep clear.
    text->SetAutoSize(true, 30.0f, 56.0f);
    // Handed out only to a caller that changes the text later, as the challenge button does; the
    // difficulty buttons leave it null.
    if (label != nullptr) *label = text;
    return button;
}

// Where a view rests while it is away in a direction: a whole view's width or height off. Every
// moving view fills its parent, so at rest it sits at the origin.
engine::ui::Vec2 AwayOffset(UIScreenGameSelector::Motion motion, engine::ui::Vec2 size) {
    // For a view of 1000 by 1500, Left gives {-1000, 0}, Right {1000, 0} and Bottom {0, 1500}.
    // Fade leaves the switch and gets the zero offset, as a fading view stays in place.
    switch (motion) {
        case UIScreenGameSelector::Motion::Left:
            return {-size.x, 0.0f};
        case UIScreenGameSelector::Motion::Right:
            return {size.x, 0.0f};
        case UIScreenGameSelector::Motion::Bottom:
            return {0.0f, size.y};
        case UIScreenGameSelector::Motion::Fade:
            break;
    }
    return {0.0f, 0.0f};
}

}  // namespace

// The balance row, the tabs and the views are built once here and later only switched on and off.
// The category and event views start inactive, so the classic view is the one on until a tab event
// arrives. ColorTabs has to come after BuildTabs, which fills the image lists it paints.
UIScreenGameSelector::UIScreenGameSelector(ScreenContext& context, Element& parent)
    : UIScreen(Screens::GameSelector, MakeRoot(parent)), context_(context.Share()) {
    // The equipped theme's picture, beneath everything the screen shows.
    Own(Lexmill::BackgroundSetter::Create(context.Engine(), *RectT(), 0));
    Element* root = RectT();
    const engine::ui::Theme& theme = context.Theme();

    // Everything below the top bar moves as the selector's view; it rests at the origin of the
    // room it moves in.
    auto* room = root->Create<Element>("SelectorRoom");
    // The top inset keeps the moving view clear of the top bar, with a gap of 8 below it.
    room->Stretch(0.0f, Lexmill::TopBar::kRoom + 8.0f, 0.0f, 0.0f);
    auto* view = room->Create<Element>("SelectorView");
    view->Stretch();
    _UIView = view;
    auto* column = view->Create<engine::ui::ColumnLayout>("Column");
    column->Stretch();
    column->SetPadding({40.0f, 0.0f, 40.0f, 40.0f});
    column->SetSpacing(theme.Size("spacing", 24.0f));
    column->SetStretchChildren(true);

    BuildBalance(*column);
    BuildTabs(*column);

    auto* views = column->Create<Element>("Views");
    // The views take the height that is left over, since the balance row and the tabs above ask
    // for fixed heights.
    views->SetHints(Flexible(1.0f, 1.0f));
    // A view moving in or out stays inside its room, under the tabs.
    views->SetClipsChildren(true);
    BuildClassicView(*views);

    auto* categories = views->Create<WordSearch::UIScreenCategories>(context);
    categories->SetActions(std::make_shared<WordSearch::GameCategoryActions>(context));
    categories->Stretch();
    categories->SetActive(false);
    // The same object is held twice: categories_ keeps its own type for Init, ReloadData and
    // OnShowing, while _categories_View serves ShowView and HideView, which move plain elements.
    categories_ = categories;
    _categories_View = categories;

    BuildEventView(*views);

    // An unlock made anywhere (the unlock popup over this screen) shows at once in the list.
    Keep(WordSearch::CategoryController::CategoryUnlocked().Subscribe([this](const std::string&) {
        if (auto* list = categories_.Get()) list->ReloadData();
    }));
    for (const char* message : kMessages) {
        // Each handler captures its own copy of the name, so OnMessage can tell which of the
        // events was raised.
        const std::string name = message;
        Keep(context.Events().Subscribe(message, [this, name] { OnMessage(name); }));
    }

    // The first tab is in its colours from the start; later changes tween.
    ColorTabs(false);
    // Noting the current revision keeps the first Update from painting the tabs a second time for
    // a theme they already show.
    themeShown_ = context.Canvas().ThemeRevision();
}

// Makes an icon, an amount text and a display component for each item. The item id is used for all
// three and for the entry in the context's balances, so adding a currency means adding its id to
// the loop.
void UIScreenGameSelector::BuildBalance(Element& parent) {
    const engine::ui::Theme& theme = context_->Theme();
    const float iconSize = theme.Size("priceIcon", 72.0f);
    auto* row = parent.Create<engine::ui::RowLayout>("Balance");
    row->SetHints(Height(iconSize + 8.0f));
    row->SetChildAlignment({1.0f, 0.5f});
    row->SetSpacing(14.0f);
    for (const char* item : {"i_coins", "i_keys"}) {
        const std::string name = item;
        context_->Balances().Add(name, *ItemIcon::Create(*row, name + "Icon", item, iconSize));
        auto* amount = row->Create<engine::ui::Text>(name + "Amount");
        amount->SetFontRole("popupBalance");
        amount->SetColorRole("ink");
        amount->SetAlignment(engine::ui::HAlign::Left, engine::ui::VAlign::Middle);
        amount->SetRaycastTarget(false);
        amount->SetHints(Height(iconSize));
        // The display is an engine component and not a child of the row, so it is passed to Own
        // separately from the elements.
        auto* display =
            Own(context_->Engine().AddComponent<InventoryItemDisplay>(name + "Display", amount));
        display->InventoryID = item;
    }
}

void UIScreenGameSelector::BuildTabs(Element& parent) {
    const engine::ui::Theme& theme = context_->Theme();
    auto* row = parent.Create<engine::ui::RowLayout>("Tabs");
    row->SetHints(Height(theme.Size("tabHeight", 170.0f)));
    row->SetSpacing(20.0f);
    row->SetStretchChildren(true);
    for (int32_t tab = kClassic; tab <= kEvent; ++tab) {
        auto* button = row->Create<Button>(kTabNames[static_cast<size_t>(tab)]);
        button->SetRadiusRole("tab");
        // Each tab has the same flexible width, so the three share the row equally whatever their
        // titles say.
        button->SetHints(Flexible(1.0f, 0.0f));
        auto* lines = button->Create<engine::ui::ColumnLayout>("Lines");
        lines->Stretch(16.0f, 12.0f, 16.0f, 12.0f);
        lines->SetChildAlignment({0.5f, 0.5f});
        lines->SetStretchChildren(true);
        auto* title =
            Label(*lines, "Title", kTabKeys[static_cast<size_t>(tab)], "tabTitle", "buttonText");
        title->SetHints(Height(60.0f));
        title->SetAutoSize(true, 26.0f, 44.0f);
        // The event tab alone gets a second line, which UpdateChallengeTimerText rewrites with the
        // time left. The key set here is the text of the free state.
        if (tab == kEvent) {
            auto* timer = Label(*lines, "Timer", "GSel.Available", "tabTimer", "buttonText");
            timer->SetHints(Height(44.0f));
            timer->SetAutoSize(true, 22.0f, 32.0f);
            _dailyEventTimer_Main = timer;
        }
        // A tab press goes through the tab's game event, as showing the screen does.
        const char* event = kTabEvents[static_cast<size_t>(tab)];
        // Capturing the bare pointer is sound because a constexpr array can only hold addresses of
        // static storage, so the event name outlives the button.
        button->onClick.Add([this, event] { context_->Raise(event); });
        // Added in tab order, which TabButton relies on when it uses the tab number as an index.
        tabs_.push_back(button);
        // This must stay a reference, or the button would be added to a copy. TabImages repeats
        // the same pairing of tab and list, so change the two together.
        auto& images = tab == kClassic      ? _classicButton_Images
                       : tab == kCategories ? _categoriesButton_Images
                                            : _eventsButton_Images;
        images.push_back(button);
    }
}

void UIScreenGameSelector::BuildClassicView(Element& parent) {
    const engine::ui::Theme& theme = context_->Theme();
    auto* card = Card(parent, "ClassicView");
    classicView_ = card;
    auto* column = CardColumn(*card, theme);
    auto* picture = column->Create<Image>("Picture");
    picture->SetPicture(kClassicPicture);
    picture->SetRaycastTarget(false);
    picture->SetHints(Height(200.0f));
    picture->SetPreserveAspect(true);
    auto* title = Label(*column, "Title", "UI.Classic", "popupTitle", "ink");
    title->SetHints(Height(100.0f));
    title->SetAutoSize(true, 36.0f, 64.0f);
    auto* info = Label(*column, "Info", "GSel.ClassicInfo", "selectorText", "inkSoft");
    info->SetWrap(true);
    info->SetHints(Height(170.0f));
    auto* choose = Label(*column, "Choose", "GSel.ChooseDifficulty", "tileLevel", "ink");
    choose->SetHints(Height(80.0f));
    const float height = theme.Size("popupButtonHeight", 150.0f);
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        const auto at = static_cast<size_t>(difficulty);
        auto* button = CapsuleButton(*column, kDifficultyNames[at], kDifficultyRoles[at],
                                     kDifficultyKeys[at], height);
        // The loop index is captured by value, so each button keeps its own difficulty after the
        // loop has ended.
        button->onClick.Add([this, difficulty] { Play_Classic(difficulty); });
        difficulties_.push_back(button);
    }
}

void UIScreenGameSelector::BuildEventView(Element& parent) {
    const engine::ui::Theme& theme = context_->Theme();
    auto* card = Card(parent, "EventView");
    // Off until SelectTab shows it, since it fills the same room as the classic card.
    card->SetActive(false);
    eventView_ = card;
    auto* column = CardColumn(*card, theme);
    auto* picture = column->Create<Image>("Picture");
    picture->SetPicture(kChallengePicture);
    picture->SetRaycastTarget(false);
    picture->SetHints(Height(240.0f));
    picture->SetPreserveAspect(true);
    auto* title = Label(*column, "Title", "UI.DailyChallenge", "popupTitle", "ink");
    title->SetHints(Height(100.0f));
    title->SetAutoSize(true, 36.0f, 64.0f);
    auto* info = Label(*column, "Info", "GSel.ChallengeInfo", "selectorText", "inkSoft");
    info->SetWrap(true);
    info->SetHints(Height(170.0f));
    auto* section = Label(*column, "Timer", "GSel.Available", "selectorTimer", "ink");
    section->SetHints(Height(80.0f));
    section->SetAutoSize(true, 28.0f, 46.0f);
    _dailyEventTimer_Section = section;
    LocalizedText* label = nullptr;
    auto* play = CapsuleButton(*column, "PlayButton", "accent", "UI.Play",
                               theme.Size("popupButtonHeight", 150.0f), &label);
    play->onClick.Add([this] { Play_Event(); });
    challengeButton_ = play;
    challengeLabel_ = label;
    // The ad that pays for a challenge while the free one waits; the button dims while none is
    // ready (a free challenge keeps it whole).
    auto* offer = Own(context_->Engine().AddComponent<RewardedAdComponent>(
        "ChallengeAd", context_->RewardedAd(), nullptr, kChallengePlacement));
    // Both readiness handlers ask afresh whether the challenge is free, as the timer may have run
    // out since the button was last drawn.
    offer->AdReady.Add([this] { RefreshChallengeButton(ChallengeIsFree()); });
    offer->AdNotReady.Add([this] { RefreshChallengeButton(ChallengeIsFree()); });
    offer->Complete.Add([this] { ChallengeRewardedComplete(kChallengePlacement); });
    offer->Skipped.Add([this] { ChallengeRewardedSkipped(kChallengePlacement); });
    challengeAd_ = offer;
}

void UIScreenGameSelector::Awake() {
    // Init waits for Awake, by which time the constructor has given the list its actions.
    if (auto* list = categories_.Get()) list->Init();
}

// Read from the theme on each call and not stored, so ColorTabs picks up a replaced theme without
// further work.
engine::ui::Color UIScreenGameSelector::ColorDisabled() const {
    return context_->Theme().GetColor("tabDisabled");
}

engine::ui::Color UIScreenGameSelector::ColorEnabled() const {
    return context_->Theme().GetColor("tabEnabled");
}

// ----- Showing and tabs

void UIScreenGameSelector::OnShowing(const std::any& /*data*/) {
    // Set before the tab event is raised, because SelectTab passes OnShowing to the category list
    // only while this is true.
    _showing = true;
    ellapsed = 0.0f;
    Lexmill::BackgroundGlobal::BackgroundPaused().Invoke(false);
    // Brings in everything below the top bar, tabs included. The motion stays as the last
    // Game_Select event left it, so it is used again on later showings until another one changes
    // it.
    if (auto* view = _UIView.Get()) ShowView(view, selectorMotion_);
    // The tab is shown afresh: the event below brings it in.
    shownTab_ = -1;
    // Keeps the index inside the three-entry array: a remembered value of 5 opens the event tab,
    // and a negative one the classic tab.
    const int32_t tab = std::clamp(_lastView, kClassic, kEvent);
    context_->Raise(kTabEvents[static_cast<size_t>(tab)]);
    ColorTabs(true);
    UpdateChallengeTimerText();
}

void UIScreenGameSelector::OnHiding() {
    _showing = false;
}

void UIScreenGameSelector::OnDestroy() {
    _showing = false;
    // Cancelled before the base class tears the screen down, since the offer's handlers call back
    // into this object.
    if (auto* offer = challengeAd_.Get()) offer->Cancel();
    UIScreen::OnDestroy();
}

void UIScreenGameSelector::ShowClassic() {
    SelectTab(kClassic);
}

void UIScreenGameSelector::ShowCategories() {
    SelectTab(kCategories);
}

void UIScreenGameSelector::ShowEvent() {
    SelectTab(kEvent);
}

void UIScreenGameSelector::SelectTab(int32_t tab) {
    // Stored before the colours are set, because ColorTabs decides by _lastView which tab is lit.
    _lastView = tab;
    ColorTabs(true);
    // Pressing the tab that is already shown only refreshes the colours. OnShowing resets
    // shownTab_ to -1 so that its event gets past this check and plays the entry again.
    if (shownTab_ == tab) return;
    // Going from categories to classic, previous is kCategories, so the list moves out while the
    // classic card fades in. After OnShowing previous is -1, so no view is animated out.
    const int32_t previous = shownTab_;
    shownTab_ = tab;
    // The category view moves out its own way; the other views give way at once.
    if (tab != kCategories)
        HideView(_categories_View.Get(), categoryMotion_, previous == kCategories);
    if (tab != kClassic) HideView(classicView_.Get(), Motion::Fade, false);
    if (tab != kEvent) HideView(eventView_.Get(), Motion::Fade, false);

    switch (tab) {
        case kClassic:
            ShowView(classicView_.Get(), Motion::Fade);
            break;
        case kCategories:
            ShowView(_categories_View.Get(), categoryMotion_);
            // When the tab is chosen while the screen is hidden the list is not told yet;
            // OnShowing raises the tab event again and this call follows then.
            if (auto* list = categories_.Get(); list != nullptr && _showing) list->OnShowing();
            break;
        case kEvent:
            ShowView(eventView_.Get(), Motion::Fade);
            UpdateChallengeTimerText();
            break;
        default:
            break;
    }
}

// Must match the lists that BuildTabs fills. A value that is neither categories nor event gets the
// classic list.
const std::vector<engine::ui::Ref<Image>>& UIScreenGameSelector::TabImages(int32_t tab) const {
    if (tab == kCategories) return _categoriesButton_Images;
    if (tab == kEvent) return _eventsButton_Images;
    return _classicButton_Images;
}

void UIScreenGameSelector::ColorTabs(bool animate) {
    auto& tweens = context_->Engine().Tweens();
    const engine::ui::Color enabled = ColorEnabled();
    const engine::ui::Color disabled = ColorDisabled();
    for (int32_t tab = kClassic; tab <= kEvent; ++tab) {
        const engine::ui::Color color = tab == _lastView ? enabled : disabled;
        for (const auto& ref : TabImages(tab)) {
            Image* image = ref.Get();
            if (image == nullptr) continue;
            // Stops a colour change still running from an earlier press, which would otherwise go
            // on writing its old target over the new colour.
            tweens.KillTarget(image);
            if (animate)
                tweens.ColorTo(image, color, kTabTweenSeconds);
            else
                image->SetColor(color);
        }
    }
}

void UIScreenGameSelector::ShowView(Element* view, Motion motion) {
    if (view == nullptr) return;
    auto& tweens = context_->Engine().Tweens();
    // A hide still under way would end by switching this view off, so its tween is stopped before
    // the view is activated.
    tweens.KillTarget(view);
    view->SetActive(true);
    // Undoes the block that HideView puts on a view on its way out.
    view->SetInteractable(true);
    // A view that last left by sliding is still resting a full width or height away, and a fade on
    // its own would never bring it back.
    view->SetAnchoredPosition({0.0f, 0.0f});
    if (motion == Motion::Fade) {
        view->SetAlpha(0.0f);
        tweens.Fade(view, 1.0f, kViewSeconds);
        return;
    }
    // An earlier fade may have left the view transparent, so a sliding entry restores full alpha
    // first.
    view->SetAlpha(1.0f);
    // The slide starts from the away position: with Right and a width of 1000 the view jumps to x
    // = 1000 and then moves to 0.
    view->SetAnchoredPosition(AwayOffset(motion, view->Size()));
    tweens.Move(view, {0.0f, 0.0f}, kViewSeconds).SetEase(engine::ui::Ease::OutQuad);
}

void UIScreenGameSelector::HideView(Element* view, Motion motion, bool animate) {
    if (view == nullptr) return;
    auto& tweens = context_->Engine().Tweens();
    tweens.KillTarget(view);
    // A view that is already off has nothing to animate. Alpha and position are left as they are
    // here, because ShowView resets both.
    if (!animate || !view->ActiveSelf()) {
        view->SetActive(false);
        return;
    }
    // The tween finishes later, when the view may already be destroyed, so the callback holds a
    // Ref and checks it instead of keeping the raw pointer.
    engine::ui::Ref<Element> handle(view);
    const auto away = [handle] {
        if (Element* gone = handle.Get()) gone->SetActive(false);
    };
    // It passes under the view coming in and takes no presses on its way out.
    view->SetAsFirstSibling();
    view->SetInteractable(false);
    if (motion == Motion::Fade) {
        tweens.Fade(view, 0.0f, kViewSeconds).OnComplete(away);
    } else {
        tweens.Move(view, AwayOffset(motion, view->Size()), kViewSeconds)
            .SetEase(engine::ui::Ease::OutQuad)
            .OnComplete(away);
    }
}

// True only once the view has settled: it is false during a slide, when the position is off the
// origin, and during a fade, when alpha is below 1.
bool UIScreenGameSelector::ShowsTab(int32_t tab) const {
    Element* view = tab == kClassic      ? classicView_.Get()
                    : tab == kCategories ? _categories_View.Get()
                                         : eventView_.Get();
    if (view == nullptr || shownTab_ != tab || !view->ActiveSelf()) return false;
    const engine::ui::Vec2 at = view->AnchoredPosition();
    return view->Alpha() >= 1.0f && at.x == 0.0f && at.y == 0.0f;
}

void UIScreenGameSelector::OnMessage(const std::string& message) {
    if (message == Events::GS_Classic) {
        ShowClassic();
    } else if (message == Events::GS_Categories) {
        ShowCategories();
    } else if (message == Events::GS_Event) {
        ShowEvent();
    } else if (message == Events::GS_cat_Left) {
        // Nothing moves yet. The direction is used the next time SelectTab brings the category
        // view in or sends it out, and it stays until another such event replaces it.
        categoryMotion_ = Motion::Left;
    } else if (message == Events::GS_cat_Right) {
        categoryMotion_ = Motion::Right;
    } else if (message == Events::GS_cat_Bot) {
        categoryMotion_ = Motion::Bottom;
    } else if (message == Events::GS_cat_Fade) {
        categoryMotion_ = Motion::Fade;
    } else if (message == Events::Game_Select_Left) {
        // Used by the next OnShowing for the whole selector, apart from the category view's own
        // direction.
        selectorMotion_ = Motion::Left;
    } else if (message == Events::Game_Select_Right) {
        selectorMotion_ = Motion::Right;
    } else if (message == Events::Game_Select_Fade) {
        selectorMotion_ = Motion::Fade;
    }
}

engine::ui::Button* UIScreenGameSelector::TabButton(int32_t tab) const {
    // An index outside the built tabs gives null, so callers have to check the result;
    // DifficultyButton follows the same rule.
    if (tab < 0 || tab >= static_cast<int32_t>(tabs_.size())) return nullptr;
    return tabs_[static_cast<size_t>(tab)].Get();
}

engine::ui::Button* UIScreenGameSelector::DifficultyButton(int difficulty) const {
    if (difficulty < 0 || difficulty >= static_cast<int>(difficulties_.size())) return nullptr;
    return difficulties_[static_cast<size_t>(difficulty)].Get();
}

// ----- Playing

void UIScreenGameSelector::Play_Classic(int difficulty) {
    // Set from the moment a board starts until a second after the game screen is called, so a
    // quick double press does not start a second board.
    if (starting_) return;
    auto* game = context_->Engine().FindComponent<Lexmill::GameController>();
    if (game == nullptr) {
        context_->Engine().Log().Warning("[UIScreenGameSelector] No game controller to play");
        return;
    }
    game->PlayMap_Classic(difficulty, -1);
    ShowGameScreenSoon();
}

// Differs from OnChallengePlayClicked only in the flag: here the game screen follows the opened
// board, there the board opens and this screen raises no event for it.
void UIScreenGameSelector::Play_Event() {
    StartChallenge(true);
}

void UIScreenGameSelector::OnChallengePlayClicked() {
    StartChallenge(false);
}

// A timer at exactly zero counts as free, the same test that UpdateChallengeTimerText uses, so the
// label and the action agree.
bool UIScreenGameSelector::ChallengeIsFree() const {
    return context_->Items().TimeRemaining(kEventTimer) <= 0.0;
}

void UIScreenGameSelector::StartChallenge(bool showGameScreen) {
    if (starting_) return;
    // Kept in a member because the ad's result arrives in a later callback, which has no other way
    // of knowing which entry was used.
    showGameScreenOnOpen_ = showGameScreen;
    if (ChallengeIsFree()) {
        OpenChallengeLevel();
        // Free once per period: this start begins the next one (the event screen's too).
        if (auto* game = context_->Engine().FindComponent<Lexmill::GameController>())
            game->StartEventTimer();
        // Shows the new countdown and the ad state of the button at once, without waiting for the
        // next refresh in Update.
        UpdateChallengeTimerText();
        return;
    }
    // Only this screen hears the outcome, and only while it waits for it; with no ad ready the
    // answer is a skip at once.
    if (auto* offer = challengeAd_.Get()) offer->OnPlayRewardedAd();
}

void UIScreenGameSelector::ChallengeRewardedComplete(const std::string& /*name*/) {
    // The ad pays for this one board; the free period keeps running as it was.
    OpenChallengeLevel();
}

void UIScreenGameSelector::ChallengeRewardedSkipped(const std::string& /*name*/) {
    // Nothing was paid, so nothing starts and the selector stays.
    showGameScreenOnOpen_ = false;
}

void UIScreenGameSelector::OpenChallengeLevel() {
    auto* game = context_->Engine().FindComponent<Lexmill::GameController>();
    if (game == nullptr) {
        context_->Engine().Log().Warning("[UIScreenGameSelector] No game controller to play");
        return;
    }
    game->PlayMap_Category(-1, -1);
    // The game screen follows a challenge that opened, never one that did not.
    if (showGameScreenOnOpen_) ShowGameScreenSoon();
    // The request counts for one opening only, so it is cleared once it has been used.
    showGameScreenOnOpen_ = false;
}

void UIScreenGameSelector::ShowGameScreenSoon() {
    // Raised before the routine begins, so presses during its first two frames are already
    // ignored.
    starting_ = true;
    StartRoutine(ShowGameScreenLater());
}

engine::Routine UIScreenGameSelector::ShowGameScreenLater() {
    // As a category tile does: the board starts, then the screen follows two frames later.
    co_await engine::Wait::Frames(2);
    context_->Raise(Events::Show_GameScreen);
    // The guard is held for a further second after the event, which covers presses made while the
    // screens change over.
    co_await engine::Wait::Seconds(1.0);
    starting_ = false;
}

// ----- Timer labels

void UIScreenGameSelector::Update() {
    // The tab colours follow a new theme at once.
    const uint64_t theme = context_->Canvas().ThemeRevision();
    if (theme != themeShown_) {
        themeShown_ = theme;
        ColorTabs(false);
    }
    // The colours above are kept up to date even while the screen is hidden; the texts can wait,
    // since OnShowing refreshes them.
    if (!_showing) return;
    const uint64_t language = context_->Canvas().LanguageRevision();
    ellapsed += static_cast<float>(GetEngine().DeltaTime());
    // A language change forces a refresh ahead of the interval, because the composed countdown
    // text does not come from a single key that could follow the language by itself.
    if (ellapsed > kRefreshSeconds || language != languageShown_) {
        ellapsed = 0.0f;
        UpdateChallengeTimerText();
    }
}

void UIScreenGameSelector::UpdateChallengeTimerText() {
    // Noted on every refresh, whoever asked for it, so Update does not repeat the work for a
    // language already shown.
    languageShown_ = context_->Canvas().LanguageRevision();
    const double remaining = context_->Items().TimeRemaining(kEventTimer);
    const bool free = remaining <= 0.0;
    LocalizedText* tab = _dailyEventTimer_Main.Get();
    LocalizedText* section = _dailyEventTimer_Section.Get();
    if (free) {
        if (tab != nullptr) tab->SetKey("GSel.Available");
        if (section != nullptr) section->SetKey("GSel.Available");
    } else {
        const std::string time = TimeController::GetTimeDisplay(remaining, true);
        // Made of a key and the time: composed here, and again when the language changes.
        if (tab != nullptr) {
            tab->SetKey("");
            tab->SetText(time);
        }
        if (section != nullptr) {
            section->SetKey("");
            // The section has room for a lead-in, so it joins the translated words, a space and
            // the time, while the narrow tab shows the time alone.
            section->SetText(context_->Text("GSel.Next") + " " + time);
        }
    }
    // The button is refreshed with the same value as the labels, so it turns from ad to free in
    // the step that shows the challenge as available.
    RefreshChallengeButton(free);
}

void UIScreenGameSelector::RefreshChallengeButton(bool free) {
    Button* button = challengeButton_.Get();
    if (button == nullptr) return;
    if (LocalizedText* label = challengeLabel_.Get())
        label->SetKey(free ? "UI.Play" : "GSel.PlayForAd");
    button->SetColorRole(free ? "accent" : "adButton");
    // The ad offer dims while no ad could show; a free board is always there.
    const auto* offer = challengeAd_.Get();
    // A free challenge is ready without asking about ads. Otherwise the offer's own flag decides,
    // and the ad service is asked directly only if the offer component is gone.
    const bool ready =
        free || (offer != nullptr ? offer->bInvokedReady
                                  : context_->RewardedAd().IsReady(kChallengePlacement));
    // Only the alpha changes here; the button is not disabled, so StartChallenge still has to cope
    // with a press while no ad is ready.
    button->SetAlpha(ready ? 1.0f : 0.5f);
}

}  // namespace Zalvo

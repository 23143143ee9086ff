/*
 * Shows an online score board with the player's editable name, rank and a panel that asks for a
 * name. The constructor builds the elements, Awake connects the handlers, and OnShowing either
 * opens the panel or calls StartShow, as do a new name, a reload and closing the panel. StartShow
 * runs ShowSequence, a coroutine that requests the board and polls fetched_ until OnBoardFetched
 * has delivered the rows or time runs out. ShowState switches the body between loading mark, list
 * and note. sequence_ and fetchedToken_ belong to the current run and are dropped together when it
 * is replaced or the screen hides.
 */
#include "game/screens/UILeaderboardScreen.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/Engine.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Theme.h"
#include "game/screens/LBScrollerController.h"
#include "game/screens/PopupCloseButton.h"
#include "online/DatabaseManager.h"
#include "online/FirebaseRemoteSettings.h"
#include "online/LeaderboardController.h"
#include "profile/Analytics.h"
#include "profile/UserController.h"
#include "ui/OpenLeaderboardsComponent.h"
#include "ui/ScreenKit.h"

namespace Zalvo {

using engine::ui::LayoutHints;
using ScreenKit::Flexible;
using ScreenKit::Height;
using ScreenKit::Label;
using ScreenKit::Picture;
using ScreenKit::Square;

namespace {

// Space left free above the board column, which begins this far below the top of the root.
constexpr float kHeaderHeight = 220.0f;

// A square button showing a picture.
engine::ui::Button* IconButton(engine::ui::Element& parent, const char* name, const char* picture,
                               float size) {
    auto* button = parent.Create<engine::ui::Button>(name);
    button->SetHints(Square(size));
    button->SetCapsule(true);
    button->SetColorRole("menuRound");
    // The picture takes 62 percent of the button: a 110 button gets a 68.2 icon, with 20.9 left on
    // each side once it is centred.
    auto* icon = Picture(*button, "Icon", picture, size * 0.62f);
    icon->SetAnchor({0.5f, 0.5f});
    icon->SetPivot({0.5f, 0.5f});
    return button;
}

// A one-line name field: the typed text on the theme's panel colour, a placeholder while empty.
engine::ui::InputField* NameInput(engine::ui::Element& parent, const char* name, int limit) {
    auto* field = parent.Create<engine::ui::InputField>(name);
    field->SetColorRole("panel");
    field->SetRadiusRole("button");
    field->SetCharacterLimit(limit);
    field->SetBorderColorRole("inkSoft");
    field->SetBorder(2.0f, engine::ui::Color{0.5f, 0.55f, 0.6f});
    auto* text = field->Create<engine::ui::Text>("Text", "");
    text->Stretch(28.0f, 0.0f, 28.0f, 0.0f);
    text->SetFontRole("boardName");
    text->SetColorRole("ink");
    text->SetAlignment(engine::ui::HAlign::Left, engine::ui::VAlign::Middle);
    // The upper limit is the size read back from the text, so the font role has to be set first. A
    // long name can then shrink, but not below 24.
    text->SetAutoSize(true, 24.0f, text->FontSize());
    text->SetRaycastTarget(false);
    field->SetTextComponent(text);
    auto* placeholder = Label(*field, "Placeholder", "Board.NameHint", "boardScore", "inkSoft");
    placeholder->Stretch(28.0f, 0.0f, 28.0f, 0.0f);
    placeholder->SetAlignment(engine::ui::HAlign::Left, engine::ui::VAlign::Middle);
    field->SetPlaceholder(placeholder);
    return field;
}

}  // namespace

UILeaderboardScreen::UILeaderboardScreen(ScreenContext& context, engine::ui::Element& parent)
    : UIScreen(kId, ScreenKit::ScreenRoot(parent, kId)), context_(context.Share()) {
    const engine::ui::Theme& theme = context.Theme();
    engine::ui::Element* root = RectT();
    const float side = theme.Size("boardSide", 60.0f);
    const float button = theme.Size("boardButton", 110.0f);

    auto* column = root->Create<engine::ui::ColumnLayout>("Board");
    column->Stretch(side, kHeaderHeight, side, theme.Size("boardBottom", 40.0f));
    column->SetSpacing(theme.Size("boardSpacing", 24.0f));
    column->SetStretchChildren(true);
    column->SetRaycastTarget(false);

    auto* title = Label(*column, "Title", LeaderboardName.c_str(), "popupTitle", "ink");
    title->SetHints(Height(90.0f));
    title->SetAutoSize(true, 30.0f, title->FontSize());
    title_ = title;

    // The player's board name, and the pencil that puts the cursor into it.
    auto* nameRow = column->Create<engine::ui::RowLayout>("NameRow");
    nameRow->SetHints(Height(button));
    nameRow->SetSpacing(20.0f);
    nameRow->SetChildAlignment({0.0f, 0.5f});
    nameRow->SetRaycastTarget(false);
    auto* field = NameInput(*nameRow, "Name", kNameLimit);
    LayoutHints fieldHints = Flexible();
    fieldHints.preferredHeight = button;
    field->SetHints(fieldHints);
    nameField_ = field;
    edit_ = IconButton(*nameRow, "Edit", "ui/BoardEdit", button);

    // Rank, reload, jump to me, jump to the top, and the game-services board.
    auto* tools = column->Create<engine::ui::RowLayout>("Tools");
    tools->SetHints(Height(button));
    tools->SetSpacing(20.0f);
    tools->SetChildAlignment({0.0f, 0.5f});
    tools->SetRaycastTarget(false);
    auto* ranking = Label(*tools, "Ranking", "Board.RankingWait", "boardRank", "ink");
    // The label takes the width the buttons leave. At the default button size of 110, four buttons
    // and four gaps of 20 use 520, and the rest of the row goes to the rank.
    LayoutHints rankingHints = Flexible();
    rankingHints.preferredHeight = button;
    ranking->SetHints(rankingHints);
    ranking->SetAlignment(engine::ui::HAlign::Left, engine::ui::VAlign::Middle);
    ranking->SetAutoSize(true, 24.0f, ranking->FontSize());
    ranking_ = ranking;
    reload_ = IconButton(*tools, "Reload", "ui/BoardReload", button);
    me_ = IconButton(*tools, "Me", "ui/BoardMe", button);
    top_ = IconButton(*tools, "Top", "ui/BoardTop", button);
    auto* services = IconButton(*tools, "TopScores", "ui/Star", button);
    services_ = services;
    auto* servicesBusy = services->Create<engine::ui::Image>("Busy");
    servicesBusy->Stretch();
    servicesBusy->SetCapsule(true);
    servicesBusy->SetColorRole("hintFill");
    servicesBusy->SetRaycastTarget(false);
    Own(context.Engine().AddComponent<OpenLeaderboardsComponent>("OpenLeaderboardsComponent",
                                                                 *services, *servicesBusy));

    // The list, and in its place while there is none the loading mark or a note.
    auto* body = column->Create<engine::ui::Element>("Body");
    // Takes the height left under the title and the two rows. List, loading mark and note share
    // this area, so their visibility has to be changed together, through ShowState.
    body->SetHints(Flexible(1.0f, 1.0f));
    body->SetRaycastTarget(false);
    auto* list = body->Create<engine::ui::ListView>("List");
    list->Stretch();
    list_ = list;
    BoardRowContext rows;
    // These are plain pointers, so the preferences and the random source must outlive the scroller
    // that receives them. The fakeVipUsers setting is handed over again with each accepted reply.
    rows.prefs = &context.Prefs();
    rows.random = &context.Engine().GetRandom();
    rows.fakeVipUsers = context.Tunables().FakeVipUsers;
    scroller_ = Own(context.Engine().AddComponent<LBScrollerController>("LBScrollerController",
                                                                        *list, theme, rows));
    auto* loading = Label(*body, "Loading", "Board.Loading", "boardScore", "inkSoft");
    loading->Stretch();
    loading_ = loading;
    auto* note = body->Create<engine::ui::Image>("Note");
    // The vertical anchor counts from the top, so the note's centre sits 30 percent down the body,
    // at 300 of a height of 1000.
    note->SetAnchor({0.5f, 0.3f});
    note->SetPivot({0.5f, 0.5f});
    note->SetSizeDelta(
        {theme.Size("boardNoteWidth", 880.0f), theme.Size("boardNoteHeight", 300.0f)});
    note->SetColorRole("card");
    note->SetRadiusRole("card");
    note->SetRaycastTarget(false);
    auto* noteText = Label(*note, "Text", "Board.Offline", "boardNote", "ink");
    noteText->Stretch(50.0f, 30.0f, 50.0f, 30.0f);
    noteText->SetWrap(true);
    noteText->SetAutoSize(true, 30.0f, noteText->FontSize());
    note_ = note;
    noteText_ = noteText;
    note->SetActive(false);

    // The name-intro panel, over the board until the player has chosen a name once.
    auto* intro = root->Create<engine::ui::Image>("NameIntro");
    intro->Stretch();
    intro->SetColorRole("scrim");
    intro_ = intro;
    auto* card = ScreenKit::Card(*intro, {900.0f, 820.0f});
    Lexmill::AddCloseButton(context, *card, [this] { CloseIntro(); });
    auto* introColumn = ScreenKit::Column(context, *card, true);
    auto* introTitle = Label(*introColumn, "Title", "Board.IntroTitle", "popupTitle", "ink");
    introTitle->SetHints(Height(110.0f));
    introTitle->SetAutoSize(true, 30.0f, introTitle->FontSize());
    auto* introText = Label(*introColumn, "Text", "Board.IntroText", "boardScore", "inkSoft");
    introText->SetHints(Height(150.0f));
    introText->SetWrap(true);
    introText->SetAutoSize(true, 28.0f, introText->FontSize());
    auto* introField = NameInput(*introColumn, "Name", kNameLimit);
    introField->SetHints(Height(button + 10.0f));
    introField_ = introField;
    engine::ui::LocalizedText* okLabel = nullptr;
    auto* ok = ScreenKit::CapsuleButton(*introColumn, "Ok", "accent", "Board.IntroOk", &okLabel);
    ok->SetHints(Height(theme.Size("popupButtonHeight", 150.0f)));
    introOk_ = ok;
    intro->SetActive(false);
}

void UILeaderboardScreen::Awake() {
    // Leaving the main field (Enter, a tap elsewhere) takes the name; the intro panel takes it
    // with Enter or its button, and goes.
    if (auto* field = nameField_.Get())
        field->onEndEdit.Add([this](const std::string& text) { NameChanged(text); });
    // Shared by Enter and the button. The text is read from the field, or stays the current
    // username if the field is gone, and the panel is hidden before NameChanged starts a new
    // sequence, because a sequence does not fetch while the panel is up.
    const auto takeIntroName = [this] {
        auto* field = introField_.Get();
        const std::string text = field != nullptr ? field->GetText() : username;
        if (auto* panel = intro_.Get()) panel->SetActive(false);
        NameChanged(text);
    };
    if (auto* field = introField_.Get())
        field->onSubmit.Add([takeIntroName](const std::string&) { takeIntroName(); });
    if (auto* ok = introOk_.Get()) ok->onClick.Add(takeIntroName);
    if (auto* edit = edit_.Get()) edit->onClick.Add([this] { OnEdit(); });
    if (auto* reload = reload_.Get()) reload->onClick.Add([this] { Reload(); });
    if (auto* me = me_.Get())
        me->onClick.Add([this] {
            if (scroller_ != nullptr) scroller_->JumpToMyIndex();
        });
    if (auto* top = top_.Get())
        top->onClick.Add([this] {
            if (scroller_ != nullptr) scroller_->JumpToTop();
        });
    // The stored name has to be loaded before SetName copies username into the field.
    Load();
    SetName();
}

void UILeaderboardScreen::OnShowing(const std::any& /*data*/) {
    context_->Reports().SetCurrentScreen(kScreenView);
    ShowState(true, nullptr);
    if (auto* ranking = ranking_.Get()) ranking->SetKey("Board.RankingWait");
    // Without this flag the panel opens with the current name filled in, and no sequence starts
    // here; taking the name or closing the panel starts it later.
    if (context_->Prefs().GetBool(LeaderboardController::kChangedNamePref, false)) {
        StartShow();
    } else {
        if (auto* field = introField_.Get()) field->SetText(username, false);
        if (auto* panel = intro_.Get()) panel->SetActive(true);
        // Nothing is fetched while the panel asks for a name; the offline note shows at once.
        if (!DatabaseManager::IsConfigured()) ShowState(false, "Board.Offline");
    }
}

void UILeaderboardScreen::OnHiding() {
    // A stopped routine never reaches its own release of the token, so it is released here too;
    // otherwise a late reply would still reach the hidden screen. The exchange clears the id
    // before the stop is made.
    if (sequence_ != 0) StopRoutine(std::exchange(sequence_, 0));
    fetchedToken_.Release();
    UIScreen::OnHiding();
}

bool UILeaderboardScreen::OnBackKey() {
    // Back closes just the panel at first, which also starts the fetch, and returns false. A
    // second press finds no panel and returns true.
    if (IntroShown()) {
        CloseIntro();
        return false;
    }
    return true;
}

void UILeaderboardScreen::Load() {
    // The current username is the fallback, so a missing preference leaves the name as it is.
    username = context_->Prefs().GetString(LeaderboardController::kUserNamePref, username);
}

void UILeaderboardScreen::Save() {
    if (!UserController::CanSave()) return;
    auto& prefs = context_->Prefs();
    prefs.SetString(LeaderboardController::kUserNamePref, username);
    prefs.Save();
}

void UILeaderboardScreen::SetName() {
    if (auto* field = nameField_.Get()) field->SetText(username, false);
}

void UILeaderboardScreen::NameChanged(const std::string& newname) {
    // Save and SetName both read username, so it is assigned first. The flag is set ahead of Save,
    // whose write then covers flag and name together. When CanSave is false neither is stored, yet
    // the board is still fetched.
    username = newname;
    auto& prefs = context_->Prefs();
    if (UserController::CanSave()) prefs.SetBool(LeaderboardController::kChangedNamePref, true);
    Save();
    SetName();
    StartShow();
}

void UILeaderboardScreen::OnEdit() {
    if (auto* field = nameField_.Get()) field->Focus();
}

void UILeaderboardScreen::Reload() {
    if (auto* ranking = ranking_.Get()) ranking->SetKey("Board.RankingWait");
    ShowState(true, nullptr);
    StartShow();
}

void UILeaderboardScreen::CloseIntro() {
    // A second close of a hidden panel must not restart a running fetch. Closing stores neither
    // name nor flag, so the panel returns at the next showing unless a name has been stored by
    // then.
    if (!IntroShown()) return;
    if (auto* panel = intro_.Get()) panel->SetActive(false);
    StartShow();
}

bool UILeaderboardScreen::Offline() const {
    const auto* note = note_.Get();
    const auto* text = noteText_.Get();
    // Both checks are needed: ShowState hides the note without clearing its key, so after an
    // offline spell the text still holds "Board.Offline" while a reload is running.
    return note != nullptr && note->ActiveSelf() && text != nullptr &&
           text->Key() == "Board.Offline";
}

bool UILeaderboardScreen::Loading() const {
    const auto* loading = loading_.Get();
    return loading != nullptr && loading->ActiveSelf();
}

bool UILeaderboardScreen::IntroShown() const {
    const auto* panel = intro_.Get();
    return panel != nullptr && panel->ActiveSelf();
}

// The combinations in use: true with null shows the mark alone, false with null the list alone,
// false with "Board.Empty" the note together with the list, and false with another key the note
// alone.
void UILeaderboardScreen::ShowState(bool loading, const char* noteKey) {
    if (auto* mark = loading_.Get()) mark->SetActive(loading);
    // A note that the board is missing stands alone; the list goes with it.
    const bool noBoard = noteKey != nullptr && std::string_view(noteKey) != "Board.Empty";
    if (auto* list = list_.Get()) list->SetActive(!loading && !noBoard);
    if (auto* note = note_.Get()) note->SetActive(noteKey != nullptr);
    if (noteKey != nullptr)
        if (auto* text = noteText_.Get()) text->SetKey(noteKey);
}

void UILeaderboardScreen::StartShow() {
    // A new sequence replaces one still running, so two never fetch side by side.
    if (sequence_ != 0) StopRoutine(sequence_);
    // The replaced routine can no longer drop its subscription, so it is dropped here before the
    // next one subscribes.
    fetchedToken_.Release();
    sequence_ = StartRoutine(ShowSequence());
}

// At each co_await control returns to the engine, and the screen may be hidden or the sequence
// replaced before it resumes. Elements are therefore looked up again at each use rather than kept
// across a wait.
engine::Routine UILeaderboardScreen::ShowSequence() {
    LeaderboardController::Send_TopScore();
    if (!DatabaseManager::IsConfigured()) {
        // Nothing to wait for: say so plainly.
        ShowState(false, "Board.Offline");
        sequence_ = 0;
        co_return;
    }
    co_await engine::Wait::Seconds(kFirstWaitSeconds);
    // Name and title are refreshed after the wait, so a preference or LeaderboardName changed
    // since the screen was built is picked up.
    Load();
    SetName();
    if (auto* title = title_.Get()) title->SetKey(LeaderboardName);
    Save();
    while (IntroShown()) co_await engine::Wait::Frames(1);

    auto* boards = LeaderboardController::RegisteredIn(context_->Engine());
    if (boards == nullptr) {
        ShowState(false, "Board.Offline");
        sequence_ = 0;
        co_return;
    }
    // The order matters: the flag is cleared and the handler subscribed before the request goes
    // out. A reply delivered from inside FetchBoard is then still caught, and the loop below ends
    // without waiting a frame.
    fetched_ = false;
    fetchedToken_ = LeaderboardController::BoardFetched().Subscribe(
        [this](const std::string& board, const std::vector<LeaderboardModels::TopScore>& scores) {
            OnBoardFetched(board, scores);
        });
    boards->FetchBoard(LeaderboardID);

    auto& engine = context_->Engine();
    const double started = engine.RealTime();
    // Starting from the opposite value makes the first pass count as a change, so the current
    // state is logged once even if it stays the same.
    bool lastReachable = !DatabaseManager::IsReachable();
    // The limit is measured in elapsed real time, not frames, so a slow frame rate does not
    // lengthen it.
    while (!fetched_ && engine.RealTime() - started < kFetchLimitSeconds) {
        // Said when it changes, not every frame.
        const bool reachable = DatabaseManager::IsReachable();
        if (reachable != lastReachable)
            engine.Log().Log(std::string("Zalvo.NetworkReachability ") +
                             (reachable ? "True" : "False"));
        lastReachable = reachable;
        co_await engine::Wait::Frames(1);
    }
    // Released before the outcome is judged, so a reply after the limit cannot fill the list
    // behind the "Board.NoReply" note.
    fetchedToken_.Release();
    if (!fetched_) {
        ShowState(false, "Board.NoReply");
        sequence_ = 0;
        co_return;
    }
    const bool empty = scroller_ == nullptr || scroller_->Rows().empty();
    ShowState(false, empty ? "Board.Empty" : nullptr);
    // MyIndex is checked against both ends before it is used as a subscript. The label shows the
    // row's Ranking, not its position: index 4 with Ranking 12 shows 12. An empty board or a
    // player not found gets "Board.RankingNone".
    if (scroller_ != nullptr && scroller_->FoundMe && scroller_->MyIndex >= 0 &&
        scroller_->MyIndex < scroller_->RowCount()) {
        if (auto* ranking = ranking_.Get())
            ranking->SetKey("Board.Ranking",
                            {std::to_string(scroller_->Rows()[scroller_->MyIndex].Ranking)});
    } else if (auto* ranking = ranking_.Get()) {
        ranking->SetKey("Board.RankingNone");
    }
    sequence_ = 0;
}

void UILeaderboardScreen::OnBoardFetched(const std::string& board,
                                         const std::vector<LeaderboardModels::TopScore>& scores) {
    // The event passes the board's id along, and a reply for a different board is ignored, leaving
    // the sequence waiting for its own.
    if (board != LeaderboardID) return;
    // The event is still calling its handlers: the token goes after this call.
    Invoke(0, [this] { fetchedToken_.Release(); });
    // The handler gets the scores as const, so sorting needs a copy of its own.
    std::vector<LeaderboardModels::TopScore> rows = scores;
    if (scroller_ != nullptr) {
        scroller_->IsTime = IsTime;
        scroller_->SetFakeVipUsers(context_->Tunables().FakeVipUsers);
        // Boards without IsTime keep the order in which the scores arrived. The stable sort leaves
        // rows that compare equal in that order too, so ties do not swap places between reloads of
        // the same data.
        if (IsTime)
            std::stable_sort(rows.begin(), rows.end(), LeaderboardController::SortByScoreAscending);
        scroller_->InitScroller(rows);
    }
    // Ends the wait in ShowSequence, even with no scroller, in which case the board is reported as
    // empty.
    fetched_ = true;
}

}  // namespace Zalvo

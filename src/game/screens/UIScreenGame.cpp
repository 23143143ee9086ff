#include "game/screens/UIScreenGame.h"

#include <algorithm>
#include <vector>

#include "boardview/BoardPalette.h"
#include "boardview/CharacterGrid.h"
#include "boardview/GridKeyboardCursor.h"
#include "boardview/SelectedWordUpdateComponent.h"
#include "boardview/WordList.h"
#include "core/PuzzleText.h"
#include "core/WordSearchController.h"
#include "engine/Engine.h"
#include "engine/Sounds.h"
#include "engine/core/Text.h"
#include "engine/flow/EventBus.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Tween.h"
#include "game/Event_Controller.h"
#include "game/GameController.h"
#include "game/GameController_Classic.h"
#include "game/GameScreenFlags.h"
#include "game/screens/SurpriseRewards.h"
#include "profile/Analytics.h"
#include "profile/GameEvents.h"
#include "profile/OptionsController.h"
#include "ui/BackgroundSetter.h"
#include "ui/RepeatingBackground.h"
#include "ui/ScreenIds.h"
#include "ui/UIScreenController.h"

namespace Lexmill {

namespace Theme = desktop::Theme;
using engine::text::Format;
using WordSearch::BoardState;
namespace PuzzleText = WordSearch::PuzzleText;

namespace {

// The board's letters, rows joined by '/', as the log shows them.
std::string LettersOf(const WordSearch::Board& board) {
    // A slash is added only once something has been written, so rows ABC and DEF read ABC/DEF with
    // none at either end.
    std::string letters;
    for (const auto& row : board.boardCharacters) {
        if (!letters.empty()) letters += '/';
        letters +=
            PuzzleText::ToUtf8(PuzzleText::UpperLetters(std::u16string(row.begin(), row.end())));
    }
    return letters;
}

// A free function because the base class needs the root in the initialiser list, before any member
// of the screen exists.
engine::ui::Element* MakeRoot(engine::ui::Element& parent) {
    auto* root = parent.Create<engine::ui::Element>(Zalvo::Screens::Game);
    root->Stretch();
    return root;
}

}  // namespace

UIScreenGame::UIScreenGame(Zalvo::ScreenContext& context, engine::ui::Element& parent)
    : UIScreen(Zalvo::Screens::Game, MakeRoot(parent)),
      controller_(context.Puzzle()),
      context_(context.Share()) {
    screen_ = std::make_unique<BoardScreen>(*RectT());
    // The main screen's drifting letters, above the board's colour and beneath its panels.
    Own(Zalvo::RepeatingBackground::CreatePattern(context.Engine(), screen_->Root(), 1));
    // The equipped theme's picture between them, faded into the category's colour so the board
    // stays the brightest thing on the screen.
    Own(Lexmill::BackgroundSetter::Create(context.Engine(), screen_->Root(), 1, kThemeAlpha));
    screen_->NoBoard().RetryButton()->onClick.Add([this] { OnRetryButton(); });
    // "Back" under a board that could not be made: the back key's step.
    screen_->NoBoard().SecondButton()->onClick.Add([this] { context_->Back().Press(); });
    BuildTimer();
    BuildHintButton();
}

void UIScreenGame::BuildTimer() {
    timer_ = std::make_unique<PlayTimer>(screen_->TimerArea());
    _hideTimerButton = timer_->Toggle();
    _hideTimerText = timer_->ToggleLabel();
    _timerOnContainer = timer_->OnContainer();
    _timerOffContainer = timer_->OffContainer();
    _timerSizeFitter = timer_->SizeFitter();
    timer_->Toggle()->onClick.Add([this] { OnTimerHide(); });
    eventScore_ = std::make_unique<EventScoreBadge>(screen_->ToolsArea());
}

bool UIScreenGame::TimerShown() const {
    return context_->Prefs().GetBool(kShowTimerPref, true);
}

void UIScreenGame::TimerShow(bool bShow) {
    const std::string label = Text(bShow ? "UI.Hide" : "UI.Show");
    timer_->Show(bShow, engine::text::ToUpper(label));
}

void UIScreenGame::OnTimerHide() {
    const engine::ui::Element* on = _timerOnContainer.Get();
    const bool shown = on == nullptr || !on->ActiveSelf();
    context_->Prefs().SetBool(kShowTimerPref, shown);
    TimerShow(shown);
}

void UIScreenGame::ShowTimerForGameType() {
    // The event's clock is part of its play: always shown, no toggle.
    const bool event = GameController::GameMode() == WordSearch::GameType::Event;
    timer_->ShowToggle(!event);
    TimerShow(event || TimerShown());
    eventScore_->SetShown(event);
}

UIScreenGame::~UIScreenGame() = default;

bool& UIScreenGame::Visible() {
    return GameScreenFlags::Current().visible;
}

bool& UIScreenGame::ExtraTimePopupOpen() {
    return GameScreenFlags::Current().extraTimePopupOpen;
}

std::string UIScreenGame::Text(const std::string& key) const {
    return context_->Text(key);
}

// The controller is held by a plain pointer and can go away before the screen does. The id noted
// in Awake is checked against the living components on each call, so callers use this instead of
// controller_ and test the result for null.
WordSearch::WordSearchController* UIScreenGame::Controller() const {
    if (controller_ == nullptr || !GetEngine().IsAlive(controllerId_)) return nullptr;
    return controller_;
}

void UIScreenGame::Awake() {
    engine::Engine& engine = GetEngine();
    controllerId_ = controller_ != nullptr ? controller_->Id() : 0;
    if (controller_ == nullptr) return;
    grid_ =
        Own(engine.AddComponent<WordSearch::CharacterGrid>("CharacterGrid", &screen_->GridArea()));
    list_ = Own(engine.AddComponent<WordSearch::WordList>("WordList", &screen_->WordArea()));
    label_ = Own(engine.AddComponent<WordSearch::SelectedWordUpdateComponent>(
        "SelectedWord", &screen_->SelectedWordArea(), grid_, &controller_->OnWordFound,
        &controller_->OnWordWrong));
    ConfigureWidgets();
    cursor_ = Own(engine.AddComponent<WordSearch::GridKeyboardCursor>("GridKeyboardCursor", grid_));
    cursor_->frameColor = Theme::kInk;
    // The word list is a Tab stop between the grid and the hint button: its ring shows the
    // keyboard player where the words to find are.
    screen_->WordArea().SetFocusable(true);
    grid_->ApplyPalette(
        WordSearch::BoardPalette::For(Zalvo::OptionsController::ColourBlindPalette()));
    palette_ = Zalvo::OptionsController::ColourBlindPaletteChanged().Subscribe([this](bool on) {
        if (grid_ != nullptr) grid_->ApplyPalette(WordSearch::BoardPalette::For(on));
    });
    // The parts of the catalogue hosted here: the surprise reward's badges in the row under the
    // word list beside the hint button, the loading indicator in the board's frame.
    context_->BuildParts(Zalvo::Screens::Game, screen_->ToolsArea(), *this);
    context_->BuildParts(Zalvo::Screens::Game, screen_->GridPanel(), *this, kBoardSlot);
    surprise_ = engine.FindComponent<SurpriseRewards>();
    if (surprise_ != nullptr)
        granted_ = surprise_->Granted.Subscribe([this] { UpdateHintButton(); });
    controller_->SetPuzzleWidgets(grid_, list_, nullptr, nullptr);
    LendTimer();
    boardChanged_ = controller_->OnBoardStateChanged.Subscribe([this] { OnBoardStateChanged(); });
    wordFound_ = controller_->OnWordFound.Subscribe(
        [this](const std::u16string& word, bool cheat) { OnWordFound(word, cheat); });
    ShowNotSavedNotice();
    const engine::ui::Canvas& canvas = context_->Canvas();
    languageShown_ = canvas.LanguageRevision();
    themeShown_ = canvas.ThemeRevision();
}

void UIScreenGame::FollowCanvas() {
    const engine::ui::Canvas& canvas = context_->Canvas();
    const bool language = canvas.LanguageRevision() != languageShown_;
    if (!language && canvas.ThemeRevision() == themeShown_) return;
    languageShown_ = canvas.LanguageRevision();
    themeShown_ = canvas.ThemeRevision();
    // The toggle reads its word again and the pill is measured again in the theme's font.
    if (const engine::ui::Element* on = _timerOnContainer.Get()) TimerShow(on->ActiveSelf());
    if (!language) return;
    // The texts made here of keys are read again in the language now shown.
    if (screen_->NoBoard().Visible() && failed_) ShowFailedCard();
    if (!noticeKey_.empty()) screen_->ShowNotice(Text(noticeKey_));
}

void UIScreenGame::ConfigureGrid(WordSearch::CharacterGrid& grid) {
    // White rounded cells (the screen's faces under the grid area), bold ink letters that stay
    // ink when found, capsules of the theme's palette at 80 % of a cell's thickness, drawn by the
    // renderer (no picture).
    grid.maxCellSize = BoardScreen::kMaxCellSize;
    grid.spacing = {BoardScreen::kCellSpacing, BoardScreen::kCellSpacing};
    grid.padding = {};
    grid.letterFont = "bold";
    // Both sizes scale with the largest cell. If that were 100 units, the letters would be 56 and
    // the extra size below -20, leaving a capsule 80 thick. The cast drops any fraction.
    grid.letterFontSize = static_cast<int>(BoardScreen::kMaxCellSize * 0.56f);
    grid.letterColor = Theme::kInk;
    grid.foundLetterColor = Theme::kInk;
    grid.highlightSprite = "";
    grid.highlightImageHeight = 100.0f;
    grid.highlightExtraSize = -0.2f * BoardScreen::kMaxCellSize;
    grid.highlightAlpha = Theme::kHighlightAlpha;
    grid.highlightType = WordSearch::HighlightType::Custom;
    grid.customColors.assign(Theme::kHighlights.begin(), Theme::kHighlights.end());
}

void UIScreenGame::ConfigureWordList(WordSearch::WordList& list) {
    WordSearch::WordListItemStyle style;
    style.font = "bold";
    style.fontSize = 46.0f;
    style.margin = {18.0f, 6.0f};
    style.defaultTextColor = Theme::kInk;
    style.foundTextColor = Theme::kFoundInk;
    // The line through a found word is the equipped theme's.
    style.foundIndicatorColorRole = "wordFoundLine";
    list.wordListItemTemplate = style;
    list.sequentialItemTemplate = style;
}

void UIScreenGame::ConfigureWidgets() {
    ConfigureGrid(*grid_);
    ConfigureWordList(*list_);
    engine::ui::Text* selected = label_->CurrentString.Get();
    selected->SetFont("bold");
    selected->SetFontSize(56.0f);
    label_->ColorDefault = Theme::kInk;
    label_->ColorFound = Theme::kInkSoft;
    selected->SetColor(Theme::kInk);
}

void UIScreenGame::OnShowing(const std::any& /*data*/) {
    context_->Reports().SetCurrentScreen(kScreenView);
    context_->Reports().CustomEvent("Show_GameScreen",
                                    WordSearch::GameTypeName(GameController::GameMode()));
    context_->GameScreen().visible = true;
    LendTimer();
    ShowLook();
    ShowTimerForGameType();
    UpdateHintButton();
}

void UIScreenGame::OnHiding() {
    context_->GameScreen().visible = false;
}

bool UIScreenGame::OnBackKey() {
    // While the extra-time offer is open the key is the offer's (it pushes its own action over
    // this one; the check covers an offer that does not).
    const GameScreenFlags& flags = context_->GameScreen();
    if (!flags.visible || flags.extraTimePopupOpen) return false;
    return OnBack();
}

bool UIScreenGame::OnBack() {
    WordSearch::WordSearchController* controller = Controller();
    if (GameController::GameMode() == WordSearch::GameType::Event) {
        // The last seconds of the event cannot be given up.
        if (Event_Controller::EventTimeLeft() > static_cast<float>(kQuitEventSeconds))
            context_->Raise(GameEvents::QuitEvent);
        return false;
    }
    if (controller != nullptr) {
        controller->SaveActiveTime();
        controller->SaveActiveBoard();
    }
    return true;
}

void UIScreenGame::EnableBack() {
    Invoke(kEnableBackSeconds, [context = context_] { context->Back().Enable(); });
}

void UIScreenGame::ShowLook() {
    WordSearch::WordSearchController* controller = Controller();
    if (controller == nullptr) return;
    const BoardState state = controller->ActiveBoardState;
    const bool onBoard = state == BoardState::BoardActive || state == BoardState::Completed ||
                         state == BoardState::TimesUp;
    // A board on show keeps the cells it was laid out with; the next one gets a fresh layout.
    if (WordSearch::DifficultyInfo* row = controller->SelectedDifficulty; row && !onBoard) {
        BoardScreen::WordListShape shape;
        shape.window = list_ != nullptr ? list_->WindowSize() : WordSearch::WordList::kWindow;
        if (list_ != nullptr && list_->wordListContainer)
            shape.spacing = list_->wordListContainer.Get()->spacing;
        const WordSearch::WordListItemStyle& style =
            list_ != nullptr ? list_->wordListItemTemplate : WordSearch::WordListItemStyle{};
        shape.font = style.font;
        shape.fontSize = style.fontSize;
        shape.margin = style.margin;
        screen_->SetWordListShape(shape);
        screen_->LayoutFor(row->boardRowSize, row->boardColumnSize);
    }
    if (const auto& active = controller->ActiveCategory) {
        look_ = BoardScreen::LookOf(*active, Text("Game.All"));
        screen_->SetLook(look_);
    }
}

GameController_Classic* UIScreenGame::ClassicMode() const {
    return context_->Classic();
}

void UIScreenGame::LendTimer() {
    // The round controller writes the elapsed time into the play timer's label and reveals the
    // surprise reward's badges.
    if (GameController_Classic* classic = ClassicMode()) {
        classic->TimerText = engine::ui::Ref<engine::ui::Text>(timer_->Label());
        if (surprise_ != nullptr) surprise_->HandTo(*classic);
    }
    // The event writes its clock there too, and reveals the same badges.
    if (Event_Controller* event = EventMode()) {
        event->TimerText = engine::ui::Ref<engine::ui::Text>(timer_->Label());
        if (surprise_ != nullptr) surprise_->HandTo(event->surpriseRewards);
    }
}

Event_Controller* UIScreenGame::EventMode() const {
    return context_->EventRound();
}

void UIScreenGame::OnRetryButton() {
    GameController_Classic* classic = ClassicMode();
    GameController* game = context_->Game();
    if (game == nullptr || classic == nullptr) return;
    failed_ = false;
    screen_->HideNoBoard();
    // The same kind of round again: the category and difficulty the last one played.
    game->PlayMap(classic->Difficulty, classic->Category, GameController::GameMode());
    ShowLook();
}

void UIScreenGame::OnBoardStateChanged() {
    WordSearch::WordSearchController* controller = Controller();
    if (controller == nullptr) return;
    engine::Engine& engine = GetEngine();
    const auto& board = controller->ActiveBoard;
    switch (controller->ActiveBoardState) {
        case BoardState::Generating:
            failed_ = false;
            screen_->HideNoBoard();
            screen_->ClearCellFaces();
            screen_->ShowGridPanel(true);
            ShowLook();
            break;
        case BoardState::BoardActive: {
            failed_ = false;
            screen_->HideNoBoard();
            screen_->ShowGridPanel(true);
            if (!board) break;
            FitWordList();
            screen_->ShowCellFaces(grid_->layout);
            const engine::ui::Rect area = screen_->GridArea().WorldBounds();
            engine.Log().Log(Format(
                "[UIScreenGame] Board {0}x{1} with {2} words, {3} found; grid {4},{5} {6}x{7}",
                board->rowSize, board->columnSize, board->usedWords.size(),
                controller->FoundWords.Count(), static_cast<int>(area.x), static_cast<int>(area.y),
                static_cast<int>(area.width), static_cast<int>(area.height)));
            engine.Log().Log("[UIScreenGame] Letters " + LettersOf(*board));
            break;
        }
        case BoardState::Completed: {
            ++completed_;
            timer_->SetTime(controller->time);
            engine.Log().Log(Format("[UIScreenGame] Board complete in {0}",
                                    PlayTimer::FormatTime(controller->time)));
            break;
        }
        case BoardState::None:
            if (controller->GenerationFailed()) {
                // No board could be made: offer another try and the way back (the back key too).
                failed_ = true;
                engine.Log().Error("[UIScreenGame] No board could be made");
                // The message stands alone: no empty frame of a board above it.
                screen_->ShowGridPanel(false);
                ShowFailedCard();
            }
            break;
        default:
            break;
    }
}

void UIScreenGame::FitWordList() {
    if (list_ == nullptr) return;
    std::vector<engine::ui::Vec2> sizes;
    for (const WordSearch::WordListItem* entry : list_->ShownEntries())
        sizes.push_back(entry->PreferredSize());
    screen_->FitWordList(sizes);
}

void UIScreenGame::ShowFailedCard() {
    screen_->ShowNoBoard(Text("UI.NoBoard"), "", Text("UI.Retry"), Text("UI.Back"));
}

void UIScreenGame::OnWordFound(const std::u16string& word, bool /*cheat*/) {
    WordSearch::WordSearchController* controller = Controller();
    if (controller == nullptr) return;
    // Raised before the controller adds the word to its set.
    const size_t found =
        controller->FoundWords.Count() + (controller->FoundWords.Contains(word) ? 0 : 1);
    const auto& board = controller->ActiveBoard;
    GetEngine().Log().Log(Format("[UIScreenGame] Found {0} ({1}/{2})", PuzzleText::ToUtf8(word),
                                 found, board ? board->usedWords.size() : 0));
}

void UIScreenGame::ShowNotSavedNotice() {
    // Said for the rest of the run once a save fails (the folder cannot be used, or a folder
    // stands where a save file belongs), so the player knows progress is not being kept.
    if (!noticeKey_.empty() || GetEngine().Data().SavesProgress()) return;
    noticeKey_ = "UI.NotSaved";
    screen_->ShowNotice(Text(noticeKey_));
}

void UIScreenGame::Update() {
    FollowCanvas();
    ShowNotSavedNotice();
    WordSearch::WordSearchController* controller = Controller();
    if (controller == nullptr || controller->ActiveBoardState != BoardState::BoardActive) return;
    // A round controller in play keeps the timer itself.
    const GameController_Classic* classic = ClassicMode();
    const Event_Controller* event = EventMode();
    if (event != nullptr && event->IsActive) eventScore_->SetScore(event->score);
    const bool driven = (classic != nullptr && classic->IsActive) ||
                        (event != nullptr && (event->IsActive || event->bShownTimesUp));
    if (!driven) timer_->SetTime(controller->time);
}

double UIScreenGame::PlayTime() const {
    const WordSearch::WordSearchController* controller = Controller();
    return controller != nullptr ? controller->time : 0.0;
}

// Gives the board only while this screen is the active one and the board is playable or just
// completed, never while one is being made. A non-null result also means the controller is alive.
const WordSearch::Board* UIScreenGame::PlayBoard() const {
    const WordSearch::WordSearchController* controller = Controller();
    if (controller == nullptr || !ActiveScreen) return nullptr;
    const BoardState state = controller->ActiveBoardState;
    if (state != BoardState::BoardActive && state != BoardState::Completed) return nullptr;
    return controller->ActiveBoard.get();
}

// The index is a position in the board's word placements; one past the end reads as not found.
bool UIScreenGame::IsWordFound(size_t index) const {
    const WordSearch::Board* board = PlayBoard();
    if (board == nullptr || index >= board->wordPlacements.size()) return false;
    // The found set is looked up without spaces, so ICE CREAM is searched for as ICECREAM.
    // Controller() needs no null test here, as PlayBoard has just returned a board from it.
    return Controller()->FoundWords.Contains(
        PuzzleText::RemoveSpaces(board->wordPlacements[index]->word));
}

bool UIScreenGame::BoardComplete() const {
    const WordSearch::WordSearchController* controller = Controller();
    return controller != nullptr && controller->ActiveBoardState == BoardState::Completed;
}

// Empty when there is no grid, no board in play or no such cell, so callers need not check the
// range first.
std::optional<engine::ui::Vec2> UIScreenGame::CellOnCanvas(int row, int col) const {
    if (grid_ == nullptr || PlayBoard() == nullptr) return std::nullopt;
    const WordSearch::CharacterGridItem* item = grid_->ItemAt(row, col);
    if (item == nullptr) return std::nullopt;
    return item->WorldPosition();
}

std::optional<Lexmill::AutoplayTarget::KeyboardCursorState> UIScreenGame::KeyboardCursor() const {
    if (cursor_ == nullptr || PlayBoard() == nullptr) return std::nullopt;
    return KeyboardCursorState{cursor_->Row(), cursor_->Col(), cursor_->Shown()};
}

void UIScreenGame::OnDestroy() {
    boardChanged_.Release();
    wordFound_.Release();
    granted_.Release();
    if (WordSearch::WordSearchController* controller = Controller())
        controller->SetPuzzleWidgets(nullptr, nullptr, nullptr, nullptr);
    if (ActiveScreen) Visible() = false;
    controller_ = nullptr;
    grid_ = nullptr;
    list_ = nullptr;
    label_ = nullptr;
    timer_.reset();
    eventScore_.reset();
    screen_.reset();
    UIScreen::OnDestroy();
}

void UIScreenGame::BuildHintButton() {
    // A round button at the right end of the row under the word list, under the no-board card;
    // its fill sweeps round when a hint is spent and a "+" mark shows when none are left.
    auto* button = screen_->HintArea().Create<engine::ui::Button>("HintButton");
    button->Stretch();
    button->SetCapsule(true);
    button->SetColorRole("hintButton");
    button->onClick.Add([this] { OnHintsButtonClicked(); });
    _hintButton = button;

    auto* fill = button->Create<engine::ui::Image>("HintFill");
    fill->Stretch();
    fill->SetCapsule(true);
    fill->SetColorRole("hintFill");
    fill->SetFillMethod(engine::ui::FillMethod::Radial360);
    fill->SetFillAmount(0.0f);
    fill->SetRaycastTarget(false);
    _hintFill = fill;

    auto* label = button->Create<engine::ui::Text>("Label");
    label->Stretch();
    label->SetFontRole("hintSign");
    label->SetColorRole("buttonText");
    label->SetRaycastTarget(false);
    label->SetText("?");

    auto* more = button->Create<engine::ui::Image>("GetMoreHints");
    more->SetAnchor({1.0f, 0.0f});
    more->SetPivot({0.5f, 0.5f});
    more->SetAnchoredPosition(-18.0f, 18.0f);
    more->SetSizeDelta({64.0f, 64.0f});
    more->SetCapsule(true);
    more->SetColorRole("alert");
    more->SetRaycastTarget(false);
    auto* plus = more->Create<engine::ui::Text>("Plus");
    plus->Stretch();
    plus->SetFontRole("hintPlus");
    plus->SetColorRole("buttonText");
    plus->SetRaycastTarget(false);
    plus->SetText("+");
    more->SetActive(false);
    _getMoreHintsContainer = more;
}

void UIScreenGame::UpdateHintButton() {
    if (auto* more = _getMoreHintsContainer.Get())
        more->SetActive(context_->Items().Amount(kHints) <= 0);
}

void UIScreenGame::OnHintsButtonClicked() {
    engine::Engine& engine = GetEngine();
    if (context_->Items().Amount(kHints) <= 0) {
        context_->Raise(GameEvents::LowFunds);
    } else {
        // The hint is spent even when no unfound word is left to show.
        context_->Items().Add(-1, kHints);
        context_->Sounds().PlayEffect(kHintClip, engine.GetRandom().Range(0.85f, 1.15f));
        if (auto* fill = _hintFill.Get()) {
            engine.Tweens().KillTarget(fill);
            engine::ui::Ref<engine::ui::Image> handle(fill);
            engine.Tweens().Fill(fill, 1.0f, kHintFillSeconds).OnComplete([handle] {
                if (auto* done = handle.Get()) done->SetFillAmount(0.0f);
            });
        }
        if (WordSearch::WordSearchController* controller = Controller())
            controller->CHEAT_ShowHint_Random(false);
    }
    UpdateHintButton();
}

}  // namespace Lexmill

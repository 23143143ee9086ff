/*
 * Runs one word-search board after another on a single screen. Start builds the screen, the
 * controllers and the widgets and wires them together, but the first board waits until Update sees
 * that the controller has its localized categories. From then on NewBoard sets up difficulty, size
 * and category and hands over to the controller, whose two events drive what the screen shows:
 * loading, letters, progress and completion. The completion panel's button leads back to NewBoard.
 * OnDestroy unhooks the events and clears the pointers, after which the query methods answer as if
 * there were no board.
 */
#include "app/QuickPlayScene.h"

#include <algorithm>
#include <cctype>

#include "content/CategoryController.h"
#include "content/ContentConfig.h"
#include "content/LocalizationController.h"
#include "core/CharacterGrid.h"
#include "core/PuzzleText.h"
#include "core/SelectedWordUpdateComponent.h"
#include "core/WordList.h"
#include "core/WordSearchController.h"
#include "engine/Engine.h"
#include "engine/core/Text.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Theme.h"

namespace desktop {

using engine::text::Format;
using WordSearch::BoardState;
namespace PuzzleText = WordSearch::PuzzleText;

namespace {

// Compares byte by byte, so case is ignored for single-byte letters. The size test comes first
// because std::equal reads as much of b as a is long. The casts matter: tolower is undefined for a
// negative char.
bool SameKey(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The board's letters, rows joined by '/', as the log shows them.
std::string LettersOf(const WordSearch::Board& board) {
    std::string letters;
    for (const auto& row : board.boardCharacters) {
        // The separator goes in front of a row, so none trails: rows AB and CD give AB/CD.
        if (!letters.empty()) letters += '/';
        letters +=
            PuzzleText::ToUtf8(PuzzleText::UpperLetters(std::u16string(row.begin(), row.end())));
    }
    return letters;
}

}  // namespace

// With no current engine the screen counts as visible, so play is not held up where nothing can be
// paused.
bool QuickPlayScene::Screens::IsGameScreenVisible() const {
    const engine::Engine* engine = engine::Engine::Current();
    return engine == nullptr || !engine->ApplicationPaused();
}

QuickPlayScene::QuickPlayScene(Settings settings) : settings_(std::move(settings)) {
    // The quick-play stand-ins: nothing covers the game screen, no hints are shown unasked.
    flow_.autoHints = false;
}

QuickPlayScene::~QuickPlayScene() = default;

// Gives back the key as the table spells it, not as the caller typed it; the first match wins.
std::optional<std::string> QuickPlayScene::FindCategoryKey(
    const std::vector<WordSearch::CategoryInfo>& categories, const std::string& key) {
    for (const auto& category : categories)
        if (SameKey(category.categoryKey(), key)) return category.categoryKey();
    return std::nullopt;
}

std::string QuickPlayScene::Text(const std::string& key) const {
    return GetEngine().Localization().Get(key);
}

// The order matters. The widgets need the screen's areas, the label needs the grid and the
// controller's events, and ConfigureWidgets needs the three widgets. They are handed to the
// controller after they have been styled, and the scene subscribes to the events before a board is
// started.
void QuickPlayScene::Start() {
    engine::Engine& engine = GetEngine();
    if (settings_.language) Zalvo::LocalizationController::Language(*settings_.language);
    const auto content = WordSearch::ContentConfig::Load(engine.GetResources(), engine.Log());
    categories_ = engine.AddComponent<WordSearch::CategoryController>("CategoryController",
                                                                      content.categories);
    controller_ =
        engine.AddComponent<WordSearch::WordSearchController>("WordSearchController", content);
    // Kept beside the pointer because a pointer cannot tell whether its component still exists;
    // OnDestroy asks the engine by this id.
    controllerId_ = controller_->Id();

    screen_ = std::make_unique<BoardScreen>(engine.Canvas());
    screen_->Completion().NewBoardButton()->onClick.Add([this] { NewBoard(); });
    grid_ = engine.AddComponent<WordSearch::CharacterGrid>("CharacterGrid", &screen_->GridArea());
    list_ = engine.AddComponent<WordSearch::WordList>("WordList", &screen_->WordArea());
    // The label is given the addresses of two of the controller's events, so the controller must
    // exist before it.
    label_ = engine.AddComponent<WordSearch::SelectedWordUpdateComponent>(
        "SelectedWord", &screen_->SelectedWordArea(), grid_, &controller_->OnWordFound,
        &controller_->OnWordWrong);
    ConfigureWidgets();
    controller_->SetPuzzleWidgets(grid_, list_, nullptr, nullptr);
    // These are addresses of this scene's own members, so the scene has to outlive the
    // controller's use of them.
    controller_->SetServices({&screens_, &flow_, nullptr, &ads_});
    // `this` is the key of both subscriptions; OnDestroy removes them by the same key.
    controller_->OnBoardStateChanged.Add(this, 0, [this] { OnBoardStateChanged(); });
    controller_->OnWordFound.Add(
        this, 0, [this](const std::u16string& word, bool cheat) { OnWordFound(word, cheat); });

    // Nothing is generated yet. The loading text stays up until Update finds the word lists ready
    // and calls NewBoard.
    screen_->ShowLoading(Text("UI.Loading"));
    screen_->SetStatus(Text("UI.Loading"));
}

void QuickPlayScene::ConfigureGrid(WordSearch::CharacterGrid& grid) {
    // The quick-play look: white rounded cells (the screen's faces under the grid area), bold ink
    // letters that stay ink when found, capsules of the theme's palette at 80 % of a cell's
    // thickness, drawn by the renderer (no picture).
    grid.maxCellSize = BoardScreen::kMaxCellSize;
    grid.spacing = {BoardScreen::kCellSpacing, BoardScreen::kCellSpacing};
    grid.padding = {};
    grid.letterFont = "bold";
    // Letters take 56 % of the largest cell, cut down to a whole size.
    grid.letterFontSize = static_cast<int>(BoardScreen::kMaxCellSize * 0.56f);
    grid.letterColor = Theme::kInk;
    grid.foundLetterColor = Theme::kInk;
    grid.highlightSprite = "";
    grid.highlightImageHeight = 100.0f;
    // Negative, so it thins the capsule: a cell of 100 gives -20, which leaves 80 of the full 100.
    grid.highlightExtraSize = -0.2f * BoardScreen::kMaxCellSize;
    grid.highlightAlpha = Theme::kHighlightAlpha;
    grid.highlightType = WordSearch::HighlightType::Custom;
    grid.customColors.assign(Theme::kHighlights.begin(), Theme::kHighlights.end());
}

void QuickPlayScene::ConfigureWordList(WordSearch::WordList& list) {
    WordSearch::WordListItemStyle style;
    style.font = "bold";
    style.fontSize = 46.0f;
    style.margin = {18.0f, 6.0f};
    style.defaultTextColor = Theme::kInk;
    style.foundTextColor = Theme::kFoundInk;
    // Both templates get the same style, so a word looks alike whichever of them an item is made
    // from.
    list.wordListItemTemplate = style;
    list.sequentialItemTemplate = style;
}

void QuickPlayScene::ConfigureWidgets() {
    ConfigureGrid(*grid_);
    ConfigureWordList(*list_);
    // CurrentString is used at once, so the label must have made its text by the time AddComponent
    // returns.
    engine::ui::Text* selected = label_->CurrentString;
    selected->SetFont("bold");
    selected->SetFontSize(56.0f);
    label_->ColorDefault = Theme::kInk;
    label_->ColorFound = Theme::kInkSoft;
    selected->SetColor(Theme::kInk);
}

// Tries the wanted key as written, then without regard to case, then falls back to a random
// category. Returns -1 when there is no category at all. The settings can change here: see the
// reset below.
int QuickPlayScene::PickCategoryId() {
    engine::Engine& engine = GetEngine();
    if (settings_.category) {
        if (auto info = WordSearch::CategoryController::GetCategoryInfo(*settings_.category))
            return info->categoryID;
        const auto& list = WordSearch::CategoryController::CategoryInfos();
        if (list) {
            for (const auto& category : *list)
                if (SameKey(category->categoryKey(), *settings_.category))
                    return category->categoryID;
        }
        engine.Log().Warning(
            Format("[QuickPlay] No category '{0}'; playing a random one", *settings_.category));
        // Forgets the unknown key, so later boards go straight to a random pick and the warning is
        // not repeated.
        settings_.category.reset();
    }
    const auto& list = WordSearch::CategoryController::CategoryInfos();
    // An empty list must leave here, as the random pick below indexes the list directly.
    if (!list || list->empty()) return -1;
    const int pick = engine.GetRandom().Range(0, static_cast<int>(list->size()));
    return (*list)[static_cast<size_t>(pick)]->categoryID;
}

// Safe order for a new board: clear the old one, let AwakeOffline rebuild the difficulty rows,
// select a row, change its size, lay out the screen for that size and then start the category.
// Changing the size earlier would be undone by AwakeOffline; laying out later would start the
// board on the old grid area.
void QuickPlayScene::NewBoard() {
    engine::Engine& engine = GetEngine();
    if (controller_ == nullptr || controller_->difficultyInfos.empty()) {
        engine.Log().Error("[QuickPlay] There is no difficulty to play");
        return;
    }
    screen_->HideCompletion();
    controller_->ClearGame();
    controller_->AwakeOffline();
    controller_->SetSelectedMode(0);
    controller_->SetSelectedDifficulty(settings_.difficulty);
    // Points at the selected row itself, so the size written below is what the controller goes on
    // to use. It may be null, in which case size and layout are left alone.
    WordSearch::DifficultyInfo* difficulty = controller_->SelectedDifficulty;
    if (settings_.boardSize && difficulty != nullptr) {
        // A chosen size replaces the row's (AwakeOffline rewrote the rows from the screen shape).
        difficulty->boardRowSize = settings_.boardSize->first;
        difficulty->boardColumnSize = settings_.boardSize->second;
        // A straight word cannot be longer than the longer side. A board of 8 rows and 12 columns
        // gets words of up to 12 letters and a limit of 120 words.
        const int longest = std::max(settings_.boardSize->first, settings_.boardSize->second);
        difficulty->maxWordLength = longest;
        difficulty->maxWords = longest * 10;
    }
    const int category = PickCategoryId();
    if (difficulty != nullptr)
        screen_->LayoutFor(difficulty->boardRowSize, difficulty->boardColumnSize);
    controller_->StartCategory(category);
    if (difficulty != nullptr && controller_->ActiveCategory) {
        // StartCategory leaves the state at Generating when it makes a new board; another state is
        // taken as a saved one coming back. This affects the log line alone.
        const bool restoring = controller_->ActiveBoardState != BoardState::Generating;
        engine.Log().Log(Format("[QuickPlay] {0} {1}x{2} board of {3}",
                                restoring ? "Restoring the saved" : "Making a",
                                difficulty->boardRowSize, difficulty->boardColumnSize,
                                controller_->ActiveCategory->categoryKey()));
    }

    if (const auto& active = controller_->ActiveCategory) {
        BoardScreen::Look look;
        // A negative id has no localized name of its own to show, so the general text for all
        // categories is used.
        look.categoryName = active->categoryID >= 0 ? active->LocalizedName() : Text("Game.All");
        look.iconPicture = active->categoryIcon;
        look.background = active->colorBackground;
        look.accent = active->colorBanner;
        look.deep = active->colorIcon;
        screen_->SetLook(look);
    }
    // A restored board can be active by now, and putting the loading cover back would hide it.
    if (controller_->ActiveBoardState != BoardState::BoardActive) {
        screen_->ShowLoading(Text("UI.Loading"));
        screen_->SetStatus(Text("UI.Loading"));
    }
}

// Brings the screen in line with the controller's state. It reads the state afresh rather than
// being passed it, so it depends on the controller having set its board, found words and time
// before raising the event.
void QuickPlayScene::OnBoardStateChanged() {
    engine::Engine& engine = GetEngine();
    const auto& board = controller_->ActiveBoard;
    switch (controller_->ActiveBoardState) {
        case BoardState::Generating:
            screen_->ShowLoading(Text("UI.Loading"));
            screen_->SetStatus(Text("UI.Loading"));
            break;
        case BoardState::BoardActive: {
            screen_->HideLoading();
            screen_->HideCompletion();
            if (!board) break;
            // The faces are placed from the grid's layout, which must already fit this board.
            screen_->ShowCellFaces(grid_->layout);
            // A restored board can start with words already found, so the count comes from the set
            // and not from zero.
            ShowFound(controller_->FoundWords.Count());
            const engine::ui::Rect area = screen_->GridArea().WorldBounds();
            engine.Log().Log(Format(
                "[QuickPlay] Board {0}x{1} with {2} words, {3} found; grid {4},{5} {6}x{7}",
                board->rowSize, board->columnSize, board->usedWords.size(),
                controller_->FoundWords.Count(), static_cast<int>(area.x), static_cast<int>(area.y),
                static_cast<int>(area.width), static_cast<int>(area.height)));
            engine.Log().Log("[QuickPlay] Letters " + LettersOf(*board));
            break;
        }
        case BoardState::Completed: {
            ++completed_;
            // The full count is shown here whatever FoundWords holds at this moment, so a finished
            // board reads 12 of 12, not 11 of 12.
            if (board) ShowFound(board->usedWords.size());
            const std::string time = TopBar::FormatTime(controller_->time);
            screen_->SetTime(controller_->time);
            screen_->ShowCompletion(Text("UI.Complete"), Text("UI.Time") + "  " + time,
                                    Text("UI.NewBoard"));
            engine.Log().Log(Format("[QuickPlay] Board complete in {0}", time));
            break;
        }
        case BoardState::None:
            // None while a board is still held changes nothing on the screen; without one, the
            // completion panel is reused to offer its button.
            if (!board) {
                // Generation gave up: offer another try.
                engine.Log().Error("[QuickPlay] No board could be made");
                screen_->HideLoading();
                screen_->SetStatus("");
                screen_->ShowCompletion(Text("UI.Loading"), "", Text("UI.NewBoard"));
            }
            break;
        default:
            break;
    }
}

// The found count is capped at the total, so 7 found of 6 shows as 6 of 6. Without a board both
// numbers are 0.
void QuickPlayScene::ShowFound(size_t found) {
    const auto& board = controller_->ActiveBoard;
    const size_t total = board ? board->usedWords.size() : 0;
    screen_->SetStatus(GetEngine().Localization().Get(
        "UI.Found", {std::to_string(std::min(found, total)), std::to_string(total)}));
}

// Adds the word to the count itself unless the set has it: with 3 words in the set, a new word
// shows 4 and a repeated one 3.
void QuickPlayScene::OnWordFound(const std::u16string& word, bool /*cheat*/) {
    // Raised before the controller adds the word to its set.
    const size_t found =
        controller_->FoundWords.Count() + (controller_->FoundWords.Contains(word) ? 0 : 1);
    ShowFound(found);
    const auto& board = controller_->ActiveBoard;
    GetEngine().Log().Log(Format("[QuickPlay] Found {0} ({1}/{2})", PuzzleText::ToUtf8(word), found,
                                 board ? board->usedWords.size() : 0));
}

void QuickPlayScene::Update() {
    if (controller_ == nullptr) return;
    if (waitingForContent_) {
        // The controller looks its word lists up a few frames after it starts.
        if (!controller_->HasLocalizedCategories) return;
        // Cleared before the call, so the first board is started once even if NewBoard returns
        // early.
        waitingForContent_ = false;
        NewBoard();
    }
    // The clock is copied just while the board is in play; the final time set on completion then
    // stays on the screen.
    if (controller_->ActiveBoardState == BoardState::BoardActive)
        screen_->SetTime(controller_->time);
}

double QuickPlayScene::PlayTime() const {
    return controller_ != nullptr ? controller_->time : 0.0;
}

bool QuickPlayScene::Generating() const {
    return controller_ != nullptr && controller_->ActiveBoardState == BoardState::Generating;
}

// Hands out the board only while it is active or completed, so callers do not see one that is half
// generated. The controller keeps ownership; the pointer should not be held across NewBoard.
const WordSearch::Board* QuickPlayScene::PlayBoard() const {
    if (controller_ == nullptr) return nullptr;
    const BoardState state = controller_->ActiveBoardState;
    if (state != BoardState::BoardActive && state != BoardState::Completed) return nullptr;
    return controller_->ActiveBoard.get();
}

// The index counts placements, and one out of range gives false. Spaces are taken out before the
// lookup, so ICE CREAM is searched for as ICECREAM.
bool QuickPlayScene::IsWordFound(size_t index) const {
    const WordSearch::Board* board = PlayBoard();
    if (board == nullptr || index >= board->wordPlacements.size()) return false;
    return controller_->FoundWords.Contains(
        PuzzleText::RemoveSpaces(board->wordPlacements[index]->word));
}

bool QuickPlayScene::BoardComplete() const {
    return controller_ != nullptr && controller_->ActiveBoardState == BoardState::Completed;
}

// Needs a board to show as well as a grid: the grid's items mean nothing to the caller before
// that. A cell the grid does not have gives nullopt.
std::optional<engine::ui::Vec2> QuickPlayScene::CellOnCanvas(int row, int col) const {
    if (grid_ == nullptr || PlayBoard() == nullptr) return std::nullopt;
    const WordSearch::CharacterGridItem* item = grid_->ItemAt(row, col);
    if (item == nullptr) return std::nullopt;
    return item->WorldPosition();
}

void QuickPlayScene::OnDestroy() {
    // At shutdown the controller, added after this scene, is gone already.
    if (controller_ != nullptr && GetEngine().IsAlive(controllerId_)) {
        controller_->OnBoardStateChanged.Remove(this);
        controller_->OnWordFound.Remove(this);
    }
    // Cleared whether or not the events were removed, so later calls to the query methods meet
    // null instead of a component that is gone.
    controller_ = nullptr;
    grid_ = nullptr;
    list_ = nullptr;
    label_ = nullptr;
    screen_.reset();
}

}  // namespace desktop

// The board in play: starting a board, picking its words, the countdown and play time, found
// words and hints, and the save of an unfinished board. The content half of the controller is in
// WordSearchController.cpp.
#include <algorithm>
#include <cmath>

#include "content/CategoryController.h"
#include "content/LocalizationController.h"
#include "core/BoardCreator.h"
#include "core/BoardSaveFile.h"
#include "core/ContentBoard.h"
#include "core/PuzzleText.h"
#include "core/SelectionMatcher.h"
#include "core/WordOrder.h"
#include "core/WordPicker.h"
#include "core/WordSearchController.h"
#include "engine/Engine.h"
#include "engine/core/Text.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Settings.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/TimeController.h"
#include "profile/UserController.h"

namespace WordSearch {

namespace {
// Hint colour used by ShowHint when no effects service is set.
constexpr engine::ui::Color kDefaultHintColor{1.0f, 0.55f, 0.0f, 1.0f};
// Removed by ClearSave when a board is completed; LoadActiveBoard does not read it.
const char* const kOldSaveFile = "save_new_data.json";
}  // namespace

// ----- Wiring --------------------------------------------------------------------------------

void WordSearchController::SetPuzzleWidgets(GridView* grid, WordListView* list,
                                            engine::ui::Text* categoryLabel,
                                            std::unique_ptr<FoundWordView> banner) {
    characterGrid = grid;
    wordList = list;
    categoryText = categoryLabel;
    if (GridView* grid = characterGrid.Get()) grid->SetPuzzle(this);
    if (WordListView* list = wordList.Get()) {
        list->SetPuzzle(this);
        // Handed over here and again in SetServices, so the widgets and the services may be set in
        // either order.
        list->SetAdState(services_.ads);
        // Passed as a function, so the list gets the remote value of the moment it asks, not the
        // one at wiring time.
        list->SetNineWordsSwitch(
            [] { return Lexmill::FirebaseRemoteSettings::Values().TestNineWords; });
    }
    foundWordBanner = std::move(banner);
    // The new widgets have not been initialized yet. Clearing the flag makes whichever comes
    // first, AwakeOffline, the content routine or SetActiveBoard, initialize them.
    widgetsInitialized_ = false;
}

void WordSearchController::SetServices(const PuzzleServices& services) {
    services_ = services;
    if (WordListView* list = wordList.Get()) list->SetAdState(services_.ads);
}

void WordSearchController::InitializeWidgets() {
    if (GridView* grid = characterGrid.Get()) grid->Initialize();
    if (WordListView* list = wordList.Get()) list->Initialize();
    widgetsInitialized_ = true;
}

void WordSearchController::ClearWidgets() {
    if (GridView* grid = characterGrid.Get()) grid->Clear();
    if (WordListView* list = wordList.Get()) list->Clear(false);
}

GameType WordSearchController::CurrentGameType() const {
    // Without a game flow everything counts as Classic, which also decides the save name and lets
    // the board be saved.
    return services_.flow != nullptr ? services_.flow->CurrentGameType() : GameType::Classic;
}

void WordSearchController::SetBoardState(BoardState state) {
    // Stored before the event, so listeners that read ActiveBoardState see the new state. A
    // listener may start another board from inside this call.
    ActiveBoardState = state;
    OnBoardStateChanged.Invoke();
}

// ----- Selection and start -------------------------------------------------------------------

int WordSearchController::TimeLeftInSeconds() const {
    // Rounded up, so 0.2 s left still shows 1, and 0 appears only once the time has run out.
    return static_cast<int>(std::ceil(TimeLeft));
}

void WordSearchController::SetSelectedMode(int modeIndex) {
    // A wrong index leaves the earlier selection in place, unlike SetSelectedDifficulty, which
    // clamps.
    if (modeIndex < 0 || static_cast<size_t>(modeIndex) >= modeInfos.size()) {
        GetEngine().Log().Error("[WordSearchController] There is no mode " +
                                std::to_string(modeIndex) + ".");
        return;
    }
    SelectedMode = &modeInfos[static_cast<size_t>(modeIndex)];
}

void WordSearchController::SetSelectedDifficulty(int difficultyIndex) {
    if (difficultyInfos.empty()) return;
    const int last = static_cast<int>(difficultyInfos.size()) - 1;
    // With three rows, index 7 selects row 2 and index -1 selects row 0.
    SelectedDifficulty =
        &difficultyInfos[static_cast<size_t>(std::clamp(difficultyIndex, 0, last))];
}

void WordSearchController::StartCategory(int categoryIndex) {
    if (categoryIndex < 0) {
        StartCategory(std::shared_ptr<CategoryInfo>());
        return;
    }
    // A null result is not an error: the other overload then plays the words of every category.
    StartCategory(CategoryController::GetCategory(categoryIndex));
}

void WordSearchController::StartCategory(std::shared_ptr<CategoryInfo> categoryInfo) {
    auto& engine = GetEngine();
    // Both selections are checked before anything is reset, so a refused start leaves the board in
    // play untouched.
    if (SelectedDifficulty == nullptr) {
        engine.Log().Error(
            "[WordSearchController] Cannot start a category because there is no selected "
            "difficult.");
        return;
    }
    if (SelectedMode == nullptr) {
        engine.Log().Error(
            "[WordSearchController] Cannot start a category because there is no selected mode.");
        return;
    }
    if (!categoryInfo) categoryInfo = CategoryInfo::MakeRandom();

    // Hints of the previous board must not mark cells of this one.
    StopHints();
    // Must happen before LoadActiveBoard, which fills the set again from a save.
    FoundWords.Clear();
    if (GridView* grid = characterGrid.Get()) grid->Clear();
    if (WordListView* list = wordList.Get()) list->Clear(false);

    ActiveSeqIndex = 0;
    // Mode and difficulty are copied, so selecting another one or resizing the rows does not alter
    // the board in play. The save name is built from this copy as well, so it stays the same for
    // as long as the board is played.
    ActiveMode = *SelectedMode;
    ActiveDifficulty = *SelectedDifficulty;
    ActiveCategory = categoryInfo;
    ActiveBoard.reset();
    ActiveRecipe.reset();
    // Has to be set before LoadActiveBoard: for a shared board the save name is empty, so nothing
    // is restored and CreateBoard runs. The recipe itself stays in nextRecipe_ until
    // ExecuteCreateBoard takes it.
    sharedBoard_ = nextRecipe_.has_value();
    generationFailed_ = false;
    // A board still being made for an earlier start is not wanted any more.
    ++boardRequest_;
    // LoadActiveBoard does not touch TimeLeft, so a restored timed board also begins with the full
    // countdown.
    if (IsTimedMode()) TimeLeft = ActiveDifficulty->timedModeStartTime;

    if (engine::ui::Text* label = categoryText.Get()) {
        const auto& table = engine.Localization();
        // A negative ID stands for the words of all categories, here as in ExecuteCreateBoard, and
        // has no name of its own to look up.
        if (ActiveCategory->categoryID < 0) {
            label->SetText(engine::text::Format("{0}: {1}", table.Get("Category.Category"),
                                                table.Get("Game.All")));
        } else {
            label->SetText(table.Get("Category.Category") + ": " +
                           table.Get("Category." + ActiveCategory->categoryKey()));
        }
    }

    // A restored board is put on screen by SetupSavedGame; CreateBoard runs only when there is no
    // usable save.
    if (!LoadActiveBoard()) CreateBoard(ActiveCategory);
}

void WordSearchController::ClearGame() {
    // Resets the values of one game but leaves the board, its recipe and its save alone.
    // StartCategory does not reset `time`, so a new board counts on from the old value unless this
    // was called before it.
    FoundWords.Clear();
    stophint = false;
    time = 0.0f;
    score = 0;
    bEvent = false;
    bMultiplayer = false;
}

void WordSearchController::CreateBoard(std::shared_ptr<CategoryInfo> categoryInfo) {
    SetBoardState(BoardState::Generating);
    // The number identifies this start. If it is 4 here and another StartCategory raises it to 5
    // during the delay, the delayed call finds 4 != 5 and does nothing.
    const uint64_t request = boardRequest_;
    Invoke(kGenerationDelaySeconds, [this, request, categoryInfo] {
        if (request == boardRequest_) ExecuteCreateBoard(categoryInfo);
    });
}

void WordSearchController::ExecuteCreateBoard(std::shared_ptr<CategoryInfo> categoryInfo) {
    auto& engine = GetEngine();
    // The rest of this method and NewRecipe read ActiveDifficulty without a further check. The
    // words then come from one of three sources: a shared recipe, a fixed animals list, or a new
    // recipe. Only when NewRecipe returns nothing are they picked from the pool gathered below.
    if (!categoryInfo || !ActiveDifficulty) return;

    // Used only by a board without a recipe; a recipe collects its own words in RecipeWords.
    std::vector<std::u16string> pool;
    if (categoryInfo->categoryID >= 0) {
        if (const auto* words = allCategoryWords.Find(categoryInfo->categoryKey())) pool = *words;
    } else {
        const auto categories = CategoryController::CategoryInfos();
        // Lists are matched to the published categories by key, so a list whose category is no
        // longer published adds no words.
        for (const auto& [key, words] : allCategoryWords.Entries()) {
            if (!categories) break;
            for (const auto& category : *categories) {
                if (category && category->categoryKey() == key)
                    pool.insert(pool.end(), words.begin(), words.end());
            }
        }
    }

    // A shared board is made as its code says; it ignores the first-boards lists below.
    std::optional<BoardRecipe> recipe = std::move(nextRecipe_);
    // Needed although the value was moved out: a moved-from optional still counts as holding a
    // value, and the next board would be treated as shared too.
    nextRecipe_.reset();

    // The first boards of the animals category in English are fixed, easy lists.
    auto& prefs = engine.GetPrefs();
    // The round advances when its board is requested, not when it is completed. Rounds 0 to 5 are
    // each used once; after round 5 the stored value is 6 and the test below fails from then on.
    // These boards get no recipe and therefore no code.
    const int round = prefs.GetInt(kAnimalRoundsPref, 0);
    if (!recipe && Zalvo::LocalizationController::Language() == "en" && round <= kLastAnimalRound &&
        engine::text::ToLower(categoryInfo->categoryKey()) == "animals") {
        pool = GetWordsForAnimalRound(round);
        prefs.SetInt(kAnimalRoundsPref, round + 1);
        if (Zalvo::UserController::CanSave()) prefs.Save();
    } else if (!recipe) {
        // May come back empty for a category that cannot be looked up by its ID; the board is then
        // made from the pool.
        recipe = NewRecipe(*categoryInfo);
    }

    auto config = std::make_shared<BoardConfig>();
    uint64_t seed = 0;
    if (recipe) {
        // The filler letters follow the recipe's language, not the one in play, because they are
        // part of what a code has to reproduce. A recipe with a known attempt count is given a
        // time budget of 0; a new one gets the configured budget, and its count is filled in when
        // the generation ends.
        auto alphabet = alphabets.find(recipe->language);
        if (alphabet == alphabets.end()) alphabet = alphabets.find("en");
        *config = ContentBoard::MakeConfig(
            *recipe, RecipeWords(*recipe), filterWords,
            alphabet != alphabets.end() ? alphabet->second : randomCharacters,
            recipe->attempts > 0 ? 0 : GenerationBudgetMs());
        // Derived from the recipe alone, so the same code leads to the same generator seed.
        seed = ContentBoard::GenerationSeed(recipe->seed);
    } else {
        // Boards without a recipe take their words, filler letters and seed from the current
        // content and the engine's random numbers, so they cannot be made again from a code.
        WordPicker::Limits limits;
        limits.maxWordLength = ActiveDifficulty->maxWordLength;
        limits.maxWords = ActiveDifficulty->maxWords;
        limits.lengthChoiceDivider = WordLengthChoiceDivider;
        config->rowSize = ActiveDifficulty->boardRowSize;
        config->columnSize = ActiveDifficulty->boardColumnSize;
        config->words = WordPicker::Pick(std::move(pool), limits, engine.GetRandom());
        config->filterWords = filterWords;
        config->randomCharacters = randomCharacters;
        config->algoTimeoutInMilliseconds = GenerationBudgetMs();
        seed = engine.GetRandom().NextSeed();
    }

    // The callback may run after this object is destroyed, so the request number, the ID and the
    // engine are captured as values. IsAlive has to be the first test there: comparing with
    // boardRequest_ already reads a member.
    const uint64_t request = boardRequest_;
    const uint64_t self = Id();
    engine::Engine* owner = &engine;
    BoardCreator::CreateBoard(
        engine, config, seed,
        [this, request, self, owner, config, recipe](auto board, GenerationStats stats) mutable {
            // The controller may be gone, or a newer board requested, by the time this arrives.
            if (!owner->IsAlive(self) || request != boardRequest_) return;
            // A new recipe has attempts 0 and takes the count the generator reports, raised to at
            // least 1 because 0 means unknown; a shared one keeps its own count. ActiveRecipe is
            // set before OnBoardCreated, so a listener told that the board is active can already
            // ask for its code.
            if (recipe && board) {
                if (recipe->attempts <= 0) recipe->attempts = std::max<int64_t>(1, stats.attempts);
                ActiveRecipe = recipe;
            }
            OnBoardCreated(std::move(board));
        });
}

std::optional<BoardRecipe> WordSearchController::NewRecipe(const CategoryInfo& category) {
    // A code names a category by its ID, its place in the configured list (the list itself is
    // shown in an order of its own).
    const int index = category.categoryID >= 0 ? category.categoryID : -1;
    // The ID must lead back to a category, or the code would name nothing. The index -1, for all
    // categories, needs no such check.
    if (index >= 0 && !CategoryController::GetCategory(index)) return std::nullopt;
    BoardRecipe recipe;
    recipe.generatorVersion = BoardCreator::kGeneratorVersion;
    recipe.categoryIndex = index;
    recipe.language = FilterLanguageKey(Zalvo::LocalizationController::Language());
    recipe.rows = ActiveDifficulty->boardRowSize;
    recipe.columns = ActiveDifficulty->boardColumnSize;
    recipe.maxWordLength = ActiveDifficulty->maxWordLength;
    recipe.maxWords = ActiveDifficulty->maxWords;
    // The cast keeps the low 32 bits, the width of the recipe's seed; ExecuteCreateBoard derives
    // the generator seed from this shortened value, so nothing that a code would lack influences
    // the board.
    recipe.seed = static_cast<uint32_t>(GetEngine().GetRandom().NextSeed());
    // Not known until the generation ends; a board whose recipe cannot be written as a code is
    // still played, only without one.
    recipe.attempts = 0;
    return recipe;
}

std::vector<std::u16string> WordSearchController::RecipeWords(const BoardRecipe& recipe) {
    std::vector<std::u16string> pool;
    // Without published categories the pool is empty, and the board ends in OnBoardCreated as a
    // failure if no word can be placed.
    if (!categoryInfos) return pool;
    // In the configured order, whatever order the list is shown in.
    std::vector<std::shared_ptr<CategoryInfo>> categories;
    // Null entries are dropped here because the sort below dereferences its elements. An index
    // below 0 takes every category.
    for (const auto& category : *categoryInfos)
        if (category && (recipe.categoryIndex < 0 || category->categoryID == recipe.categoryIndex))
            categories.push_back(category);
    // The order of the pool must not depend on how the list is shown, or one code could give
    // different boards. Categories shown with the IDs 3, 0, 2 are read as 0, 2, 3.
    std::stable_sort(categories.begin(), categories.end(),
                     [](const auto& a, const auto& b) { return a->categoryID < b->categoryID; });
    const auto& resources = GetEngine().GetResources();
    for (const auto& category : categories) {
        // The category's list when the recipe is of the language in play (it is the shipped
        // list of that language, or the English one), else the shipped list of the recipe's
        // language or the English one: the lists wordsearch-cli reads for the same code.
        const std::string key = category->categoryKey();
        std::shared_ptr<const TextResource> list;
        if (recipe.language == FilterLanguageKey(Zalvo::LocalizationController::Language())) {
            list = category->wordsFile;
        } else {
            list = WordLists::LoadTextResource(resources, recipe.language + "/" + key);
            if (!list) list = WordLists::LoadTextResource(resources, "en/" + key);
        }
        // A category without a list in either language adds no words, and the others are still
        // used.
        if (!list) continue;
        auto lines =
            ContentBoard::CandidateLines(engine::text::Utf8ToUtf16(list->text), filterWords);
        pool.insert(pool.end(), lines.begin(), lines.end());
    }
    return pool;
}

std::string WordSearchController::ActiveBoardCode() const {
    // Restored boards and those of fixed words have no recipe. The result is also "" when the
    // recipe cannot be encoded, so callers have to expect an empty code for a playable board.
    if (!ActiveRecipe) return "";
    return BoardCode::Encode(*ActiveRecipe).value_or("");
}

int WordSearchController::GenerationBudgetMs() {
    auto& engine = GetEngine();
    const int budget = engine.GetSettings().GetInt(kBudgetSetting, kDefaultBudgetMs);
    if (budget > 0) return budget;
    // A bad setting is reported once per controller, not for each board that falls back to the
    // default.
    if (!budgetWarned_) {
        budgetWarned_ = true;
        engine.Log().Warning(engine::text::Format(
            "[WordSearchController] The setting {0} must be above 0 ms, not {1}; the default {2} "
            "ms is used.",
            kBudgetSetting, budget, kDefaultBudgetMs));
    }
    return kDefaultBudgetMs;
}

void WordSearchController::OnBoardCreated(std::shared_ptr<Board> board) {
    // A board without a word could never be completed: it is no board at all.
    if (!board || board->usedWords.empty()) {
        auto& log = GetEngine().Log();
        if (board)
            log.Warning(engine::text::Format("[WordSearchController] No word fits a {0}x{1} board.",
                                             board->rowSize, board->columnSize));
        log.Error("[WordSearchController] Failed to create board.");
        // Set before the state changes, so a listener of the None state can tell a failed
        // generation from a board that was never started.
        generationFailed_ = true;
        SetBoardState(BoardState::None);
        return;
    }
    // The order must be final before SetActiveBoard, because ActiveSeqIndex is a position in
    // usedWords and the word list is set up from it. Reordering does not disturb the placements:
    // this class finds them by their letters, not by index.
    const SortType sort = ActiveMode ? ActiveMode->sortType : SortType::Random;
    switch (sort) {
        case SortType::Length:
            WordOrder::Sort(board->usedWords, WordOrder::SortWordsByLength);
            break;
        case SortType::Alphabetical:
            WordOrder::Sort(board->usedWords, WordOrder::SortWordsAlphabetically);
            break;
        case SortType::Random:
            WordOrder::SortWordsRandomly(board->usedWords, GetEngine().GetRandom());
            break;
    }
    SetActiveBoard(std::move(board));
}

int WordSearchController::SortWordsByLength(const std::u16string& x, const std::u16string& y) {
    return WordOrder::SortWordsByLength(x, y);
}

int WordSearchController::SortWordsAlphabetically(const std::u16string& x,
                                                  const std::u16string& y) {
    return WordOrder::SortWordsAlphabetically(x, y);
}

int WordSearchController::SortWordsByFoundThenLength(const std::u16string& x,
                                                     const std::u16string& y) const {
    // Depends on the words found so far, so an order made with it is out of date after the next
    // found word.
    return WordOrder::SortWordsByFoundThenLength(x, y, &FoundWords);
}

void WordSearchController::SetActiveBoard(std::shared_ptr<Board> board) {
    // The widgets have to be initialized before Setup; this covers widgets that were replaced
    // after the last initialization.
    if (!widgetsInitialized_) InitializeWidgets();
    // The parameter is a copy of the pointer, so SetupSavedGame can pass ActiveBoard itself
    // without losing the board in the move.
    ActiveBoard = std::move(board);
    if (GridView* grid = characterGrid.Get()) grid->Setup(ActiveBoard);
    if (WordListView* list = wordList.Get()) list->Setup(ActiveBoard);
    // Raised after both widgets are set up, so listeners find the grid and the list already
    // showing this board.
    SetBoardState(BoardState::BoardActive);
    if (GridView* grid = characterGrid.Get()) grid->CharacterColorsReset();
    ResetLowerDecks();
}

void WordSearchController::Update() {
    if (ActiveBoardState != BoardState::BoardActive) return;
    const float delta = Zalvo::TimeController::DeltaTime();
    // The countdown and the play time stop separately, each by its own screen test.
    if (IsTimedMode() && IsGameScreenShown()) {
        TimeLeft -= delta;
        // With 0.01 s left and a frame of 0.016 s, TimeLeft becomes -0.006 and the board ends. The
        // state change stops further updates, so the event comes once; this last frame is not
        // added to the play time.
        if (TimeLeft <= 0.0f) {
            SetBoardState(BoardState::TimesUp);
            return;
        }
    }
    if (IsGameScreenVisible()) time += delta;
}

bool WordSearchController::IsGameScreenShown() const {
    // Without a screen manager the screen counts as shown, so the clocks run.
    return services_.screens == nullptr || services_.screens->CurrentScreenId() == "game";
}

bool WordSearchController::IsGameScreenVisible() const {
    return services_.screens == nullptr || services_.screens->IsGameScreenVisible();
}

// ----- Found words ---------------------------------------------------------------------------

std::optional<std::u16string> WordSearchController::OnWordSelected(const Position& start,
                                                                   const Position& end) {
    // A selection goes from the matcher through SetWordFound to the banner or the next word of the
    // sequence. The result is the list entry with its spaces, or nothing if no word matched.
    if (!ActiveBoard) return std::nullopt;
    const bool sequential = IsSequentialMode();
    const auto index =
        SelectionMatcher::Match(*ActiveBoard, start, end, FoundWords, sequential, ActiveSeqIndex);
    if (!index) return std::nullopt;
    // Copies: finding the word may end the board, and a listener may replace it.
    const std::u16string entry = ActiveBoard->usedWords[*index];
    // Placements and FoundWords hold words without spaces: the entry "polar bear" is looked up and
    // stored as "polarbear".
    const std::u16string target = PuzzleText::RemoveSpaces(entry);
    // Taken before SetWordFound, whose events may start another board and raise boardRequest_.
    const uint64_t request = boardRequest_;
    SetWordFound(target, false);
    if (sequential) {
        // A listener of the last word may have started the next board already; that board
        // keeps its own place in the sequence.
        if (request == boardRequest_) {
            ActiveSeqIndex += 1;
            SkipFoundSequenceWords();
        }
    } else {
        DoFoundWordContainerAnim(target);
    }
    return entry;
}

void WordSearchController::SkipFoundSequenceWords() {
    // Words can be found out of turn on a board saved in a mode without a sequence: the next word
    // is the first one from here on that is not found yet, as the word list shows it.
    if (!ActiveBoard) return;
    const auto& words = ActiveBoard->usedWords;
    // With cat, dog and owl in the list, index 1 and dog already found, the index moves to 2. When
    // no unfound word follows, it ends equal to the number of words, so it must be checked before
    // it is used to read usedWords.
    while (
        ActiveSeqIndex >= 0 && static_cast<size_t>(ActiveSeqIndex) < words.size() &&
        FoundWords.Contains(PuzzleText::RemoveSpaces(words[static_cast<size_t>(ActiveSeqIndex)])))
        ++ActiveSeqIndex;
}

void WordSearchController::SetWordFound(const std::u16string& word, bool bCheat) {
    auto& engine = GetEngine();
    // Runs before the word is added, so a listener that reads the found words does not see this
    // one yet.
    OnWordFound.Invoke(word, bCheat);
    FoundWords.Add(word);
    if (WordListView* list = wordList.Get()) list->SetWordFound(word, false);
    // The bonus is added before the completion test, so the last word earns it as well.
    if (IsTimedMode() && ActiveDifficulty) TimeLeft += ActiveDifficulty->timedModeFoundBouns;
    auto& prefs = engine.GetPrefs();
    // Counts every word, including those found by a debug aid. The value is written out by the
    // saves further down, if saving is allowed.
    prefs.SetInt(kTotalWordsFoundPref, prefs.GetInt(kTotalWordsFoundPref, 0) + 1);

    if (GridView* grid = characterGrid.Get()) {
        // The cells come from the first placement of the word; when it has none, the loop does
        // nothing and the word still counts as found.
        for (const Position& cell : GetWordInBoard(word)) {
            if (services_.effects != nullptr)
                services_.effects->ShowStars(grid->CellCenterOnCanvas(cell.row, cell.col));
            grid->ShowLetterFound(cell);
        }
    }

    // Compares counts only, so FoundWords must hold nothing but words of this board; StartCategory
    // clears it for that reason.
    if (ActiveBoard && FoundWords.Count() >= ActiveBoard->usedWords.size()) {
        // Completed once, from play only.
        if (ActiveBoardState != BoardState::BoardActive) return;
        if (CurrentGameType() != GameType::Event && services_.effects != nullptr)
            services_.effects->SetVictoryVFX(true);
        // The saves are removed before the event below. A listener may start the next board there,
        // and the save name would then belong to that board.
        ClearSave();
        ClearActiveBoardSave();
        if (Zalvo::UserController::CanSave()) GetEngine().GetPrefs().Save();
        // Not done through SetBoardState, because bNeedsSave must also be false before listeners
        // run; they could otherwise cause a finished board to be saved.
        ActiveBoardState = BoardState::Completed;
        bNeedsSave = false;
        OnBoardStateChanged.Invoke();
        return;
    }
    // SaveActiveBoard writes nothing unless this is set, so it has to come before the save.
    bNeedsSave = true;
    // At once, not only on pause or quit: a crash or a kill loses at most the word being dragged.
    SaveUnfinishedBoard();
    // The count of found words too, also on boards that keep no save (the event).
    if (Zalvo::UserController::CanSave()) prefs.Save();
}

void WordSearchController::WrongWordSelected() {
    OnWordWrong.Invoke();
}

std::vector<Position> WordSearchController::GetWordInBoard(const std::u16string& word) const {
    const GridView* grid = characterGrid.Get();
    // An empty result covers no board, no grid and an unknown word alike, so callers can loop over
    // it without a check.
    if (!ActiveBoard || grid == nullptr) return {};
    for (const auto& placement : ActiveBoard->wordPlacements)
        if (placement && placement->word == word) return grid->WordCells(*placement);
    return {};
}

void WordSearchController::SetLettersFound(const std::vector<Position>& letters) {
    if (GridView* grid = characterGrid.Get())
        for (const Position& cell : letters) grid->ShowLetterFound(cell);
}

engine::ui::Vec2 WordSearchController::GetWordLocation(const std::u16string& word) const {
    const GridView* grid = characterGrid.Get();
    if (!ActiveBoard || grid == nullptr) return {};
    // The loop runs to the end and keeps the last match, whereas GetWordInBoard returns the first;
    // the two differ when a word is placed more than once.
    std::shared_ptr<WordPlacement> last;
    for (const auto& placement : ActiveBoard->wordPlacements)
        if (placement && placement->word == word) last = placement;
    if (!last || last->word.empty()) return {};
    const Position a = last->startingPosition;
    const Position b = last->EndPosition();
    // The midpoint of the two centres: (100, 40) and (180, 40) give (140, 40). A word of one
    // letter gives the centre of its own cell.
    return (grid->CellCenterOnCanvas(a.row, a.col) + grid->CellCenterOnCanvas(b.row, b.col)) * 0.5f;
}

void WordSearchController::HighlightSavedWords() {
    if (!ActiveBoard) return;
    // Expects the grid and the list to be set up for this board, as SetupSavedGame does before
    // calling it. It only redraws: no found-word events, time bonus or counters are repeated for
    // restored words.
    for (const auto& word : FoundWords.Words()) {
        if (WordListView* list = wordList.Get()) list->SetWordFound(word, true);
        if (GridView* grid = characterGrid.Get()) {
            for (const auto& placement : ActiveBoard->wordPlacements) {
                // Every placement of the word is highlighted, but its letters are marked as found
                // only for the first one.
                if (!placement || placement->word != word) continue;
                grid->HighlightFoundWord(placement->startingPosition, placement->EndPosition());
            }
        }
        SetLettersFound(GetWordInBoard(word));
    }
}

// ----- Hints ---------------------------------------------------------------------------------

bool WordSearchController::CHEAT_ShowHint_Random(bool bOnlyFirst) {
    // Hints for the first letter only are treated as automatic ones and obey the game flow's
    // switch; hints for a whole word skip this test.
    if (bOnlyFirst && services_.flow != nullptr && !services_.flow->UseAutoHints()) return false;
    if (!ActiveBoard) return false;
    // ResetGridColor leaves this set, and a new hint would otherwise end before it showed
    // anything.
    stophint = false;
    std::vector<std::u16string> candidates;
    for (const auto& entry : ActiveBoard->usedWords) {
        // Compared without spaces, the form in which SetWordFound receives words from a selection.
        std::u16string word = PuzzleText::RemoveSpaces(entry);
        if (!FoundWords.Contains(word)) candidates.push_back(std::move(word));
    }
    if (candidates.empty()) return false;
    // IDs of finished routines are dropped here so that the list does not grow with every hint of
    // a long game.
    std::erase_if(hintRoutines_, [this](engine::RoutineId id) {
        return !GetEngine().GetScheduler().IsRunning(id);
    });
    const int pick = GetEngine().GetRandom().Range(0, static_cast<int>(candidates.size()));
    hintRoutines_.push_back(
        StartRoutine(ShowWordBlink(candidates[static_cast<size_t>(pick)], bOnlyFirst)));
    return true;
}

engine::Routine WordSearchController::ShowWordBlink(std::u16string RandWord, bool bOnlyFirst) {
    // With the default values the hint starts at about 0, 1, 2, 3 and 4 seconds. The word is a
    // parameter by value because the coroutine outlives the caller's string.
    for (int i = 0; i < TimesHintRepeat && !stophint; ++i) {
        // The inner routine is recorded too, so StopHints ends it along with the repeating one.
        hintRoutines_.push_back(StartRoutine(ShowHint(RandWord, bOnlyFirst)));
        co_await engine::Wait::Seconds(DelayHintRepeat);
    }
}

engine::Routine WordSearchController::ShowHint(std::u16string word, bool bOnlyFirst) {
    // Keeps the board alive across the waits below; the loop refers to its placements even if
    // ActiveBoard is replaced meanwhile.
    const std::shared_ptr<Board> board = ActiveBoard;
    if (!board || !characterGrid) co_return;
    const engine::ui::Color color =
        services_.effects != nullptr ? services_.effects->HintColor() : kDefaultHintColor;
    for (const auto& placement : board->wordPlacements) {
        // Tested once per placement, so a letter-by-letter hint that is under way still finishes
        // its current placement.
        if (stophint) co_return;
        if (!placement || placement->word != word) continue;
        const GridView* shown = characterGrid.Get();
        if (shown == nullptr) co_return;
        // The grid is looked up again after every wait: the screen may have gone in between.
        for (const Position& cell : shown->WordCells(*placement)) {
            GridView* grid = characterGrid.Get();
            if (grid == nullptr) co_return;
            grid->ShowLetterHint(cell, color);
            // Leaves only the loop over the cells, so the first letter of each further placement
            // of the word is marked as well.
            if (bOnlyFirst) break;
            // A whole-word hint marks its letters without waiting. Letter by letter, at the
            // default 0.15 s, the fifth letter appears about 0.6 s after the first.
            if (!bHintWholeWord) co_await engine::Wait::Seconds(DelayHintLetters);
        }
    }
}

void WordSearchController::ResetGridColor() {
    if (GridView* grid = characterGrid.Get()) grid->CharacterColorsUpdate();
    // Lets running hints end at their next test of the flag, while StopHints ends them at once.
    // The flag stays set until the next hint or ClearGame.
    stophint = true;
}

void WordSearchController::StopHints() {
    for (engine::RoutineId id : hintRoutines_) StopRoutine(id);
    hintRoutines_.clear();
}

// ----- Found-word banner ---------------------------------------------------------------------

void WordSearchController::DoFoundWordContainerAnim(const std::u16string& word) {
    // Sequential boards show no banner for a found word.
    if (IsSequentialMode() || !foundWordBanner) return;
    // Spaces earn nothing: "polar bear" is announced with +9.
    const auto letters = static_cast<int>(PuzzleText::RemoveSpaces(word).size());
    foundWordBanner->DoFoundWordContainerAnim(
        PuzzleText::ToUtf8(PuzzleText::UpperLetters(word)),
        engine::text::Format("+{0} {1}", letters, GetEngine().Localization().Get("Rewards.Score")));
}

void WordSearchController::ShowScore() {
    if (foundWordBanner) foundWordBanner->ShowScore();
}

void WordSearchController::HideScore() {
    if (foundWordBanner) foundWordBanner->HideScore();
}

void WordSearchController::ResetLowerDecks() {
    if (foundWordBanner) foundWordBanner->ResetLowerDecks();
}

// ----- Saves ---------------------------------------------------------------------------------

std::string WordSearchController::GetSaveKey(const std::string& type, const std::string& category,
                                             int rows, int columns) const {
    // Includes the data folder's path and serves as the preference key of the play time; the board
    // file goes by the relative name from ActiveSaveFileName.
    return BoardSaveFile::SaveKey(GetEngine().Data().Root().string(), type, category, rows, columns,
                                  Zalvo::LocalizationController::Language());
}

std::optional<std::string> WordSearchController::ActiveSaveFileName() const {
    // Loading, saving and clearing all ask for this name, so an empty result for a shared board
    // keeps the player's own save from being read, overwritten or deleted. Type, category, size
    // and language are all part of the name: a board saved at 8x8 is not found once the difficulty
    // is 9x9.
    if (!ActiveCategory || !ActiveDifficulty || sharedBoard_) return std::nullopt;
    return BoardSaveFile::FileName(GameTypeName(CurrentGameType()), ActiveCategory->categoryKey(),
                                   ActiveDifficulty->boardRowSize,
                                   ActiveDifficulty->boardColumnSize,
                                   Zalvo::LocalizationController::Language());
}

std::optional<std::string> WordSearchController::ActiveSaveKey() const {
    // Must refuse in the same cases as ActiveSaveFileName, so that a board and its play time are
    // kept or skipped together.
    if (!ActiveCategory || !ActiveDifficulty || sharedBoard_) return std::nullopt;
    return GetSaveKey(GameTypeName(CurrentGameType()), ActiveCategory->categoryKey(),
                      ActiveDifficulty->boardRowSize, ActiveDifficulty->boardColumnSize);
}

void WordSearchController::SaveActiveBoard() {
    // The flag is set by a found word and cleared on completion, not by a write, so later pauses
    // write the file again. Event boards keep no save.
    if (!bNeedsSave || CurrentGameType() == GameType::Event) return;
    if (!Zalvo::UserController::CanSave()) return;
    const auto name = ActiveSaveFileName();
    if (!name) return;
    const std::string text = BoardSaveFile::Write(FoundWords, ActiveBoard.get());
    // A failure is said once by the data folder, with its cause; the next save tries again.
    GetEngine().Data().WriteAtomic(*name, text);
}

void WordSearchController::SaveActiveTime() {
    if (CurrentGameType() == GameType::Event || !Zalvo::UserController::CanSave()) return;
    const auto key = ActiveSaveKey();
    if (!key) return;
    auto& prefs = GetEngine().GetPrefs();
    // Does not depend on bNeedsSave: the play time is stored even before the first word is found.
    prefs.SetFloat(*key, time);
    prefs.Save();
}

void WordSearchController::LoadActiveTime() {
    if (CurrentGameType() == GameType::Event) return;
    const auto key = ActiveSaveKey();
    if (!key) return;
    // A board without a stored time starts from 0.
    time = GetEngine().GetPrefs().GetFloat(*key, 0.0f);
}

void WordSearchController::ClearActiveTime() {
    if (CurrentGameType() == GameType::Event) return;
    const auto key = ActiveSaveKey();
    if (!key) return;
    GetEngine().GetPrefs().DeleteKey(*key);
}

void WordSearchController::ClearActiveBoardSave() {
    if (const auto name = ActiveSaveFileName(); name && GetEngine().Data().Exists(*name))
        GetEngine().Data().Remove(*name);
    // The time goes with the board, or a later save of the same name could be restored with the
    // time of a finished one.
    ClearActiveTime();
}

void WordSearchController::ClearSave() {
    auto& data = GetEngine().Data();
    if (data.Exists(kOldSaveFile)) data.Remove(kOldSaveFile);
}

bool WordSearchController::LoadActiveBoard() {
    // False sends StartCategory on to CreateBoard. True means the board is loaded but not yet
    // active: its state changes only when SetupSavedGame has waited for the end of the frame.
    if (CurrentGameType() == GameType::Event) return false;
    const auto name = ActiveSaveFileName();
    auto& engine = GetEngine();
    if (!name || !engine.Data().Exists(*name)) return false;
    const auto text = engine.Data().Read(*name);
    if (!text) return false;

    auto contents = BoardSaveFile::Read(*text);
    switch (contents.status) {
        case BoardSaveFile::Status::Malformed:
            // Kept aside for a look, never read again; a new board replaces it.
            engine.Log().Warning("[WordSearchController] The saved board " + *name +
                                 " is not a board file (" + contents.problem +
                                 "); it is set aside and a new board is made.");
            engine.Data().SetAside(*name);
            // The play time belonged to the file just set aside, so it must not be counted for the
            // new board.
            ClearActiveTime();
            return false;
        case BoardSaveFile::Status::Inconsistent:
            engine.Log().Warning("[WordSearchController] The saved board " + *name +
                                 " does not add up (" + contents.problem +
                                 "); it is deleted and a new board is made.");
            // Removes the stored play time as well, since the new board will be saved under the
            // same name.
            ClearActiveBoardSave();
            FoundWords.Clear();
            return false;
        case BoardSaveFile::Status::NoBoard:
            // The file is left where it is; the next save under this name replaces it.
            return false;
        case BoardSaveFile::Status::Restorable:
            break;
    }

    // Only a restorable save gets this far, so the members below are never filled from a rejected
    // file.
    LoadActiveTime();
    FoundWords = std::move(contents.foundWords);
    ActiveBoard = std::move(contents.board);
    // The file keeps no sequence index: the next word is the first one not found yet.
    ActiveSeqIndex = 0;
    // Needs ActiveBoard and FoundWords from the lines above. If the first two words are found, the
    // index moves from 0 to 2.
    SkipFoundSequenceWords();
    // The widgets are filled later, by the routine, not before this method returns.
    StartRoutine(SetupSavedGame());
    return true;
}

engine::Routine WordSearchController::SetupSavedGame() {
    // A board started in the meantime takes over.
    const uint64_t request = boardRequest_;
    co_await engine::Wait::EndOfFrame();
    if (!ActiveBoard || request != boardRequest_) co_return;
    // Sets up the widgets and raises the state event, from which a listener may start another
    // board; that is why the request is compared again after the next wait.
    SetActiveBoard(ActiveBoard);
    co_await engine::Wait::EndOfFrame();
    if (request != boardRequest_) co_return;
    // Comes last because setting up the board and resetting the colours would wipe out the marks
    // of the found words.
    HighlightSavedWords();
}

void WordSearchController::SaveUnfinishedBoard() {
    // A finished board has no save any more; its play time must not come back as one.
    if (!ActiveBoard || ActiveBoardState == BoardState::Completed) return;
    // The two saves check their own conditions, so the time may be written when the board is not.
    SaveActiveTime();
    SaveActiveBoard();
}

void WordSearchController::OnApplicationPause(bool paused) {
    // Saves when the game goes into the background, since it may be ended there without OnDestroy;
    // coming back needs no action.
    if (paused) SaveUnfinishedBoard();
}

void WordSearchController::OnDestroy() {
    // Runs before the base class cleans up and still asks the game flow for the game type, so the
    // services have to exist at this point.
    SaveUnfinishedBoard();
    SingletonComponent::OnDestroy();
}

}  // namespace WordSearch

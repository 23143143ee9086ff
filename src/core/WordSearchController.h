#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentConfig.h"
#include "content/ContentRecords.h"
#include "content/WordLists.h"
#include "core/Board.h"
#include "core/BoardCode.h"
#include "core/BoardState.h"
#include "core/FoundWordSet.h"
#include "core/GameType.h"
#include "core/PuzzleHost.h"
#include "core/PuzzleServices.h"
#include "core/PuzzleView.h"
#include "engine/ComponentRef.h"
#include "engine/SingletonComponent.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/Text.h"

namespace WordSearch {

// The puzzle controller: turns a category, a difficulty and a mode into a board, and holds the
// content every board is made from: the mode and difficulty tables, the shared category list, the
// filter words, the filler alphabet and the word lists of the current language.
//
// It owns the board in play: picks its words, has the generator build it, shows it on the letter
// grid and the word list, matches selections, marks found words, runs hints, the countdown of
// timed boards and the play time, and saves an unfinished board so that the next start of the
// same mode, category, size and language picks it up again.
class WordSearchController : public SingletonComponent<WordSearchController>, public PuzzleHost {
  public:
    using SortType = WordSearch::SortType;
    using CategoryInfo = WordSearch::CategoryInfo;
    using DifficultyInfo = WordSearch::DifficultyInfo;
    using ModeInfo = WordSearch::ModeInfo;
    using CategoryList = WordSearch::CategoryList;

    static constexpr const char* kEventAspectPref = "eventAspect";

    WordSearchController() = default;
    // Takes the configured modes, difficulties, filter words and alphabets.
    explicit WordSearchController(const ContentConfig& config);

    // ===== Content
    // =================================================================================

    std::vector<ModeInfo> modeInfos;
    // Exactly three rows: easy, normal, hard.
    std::vector<DifficultyInfo> difficultyInfos;
    // The category controller's shared list (refreshed by UpdateCategories).
    std::shared_ptr<CategoryList> categoryInfos;
    // Never inside an accepted word, and never spelled by the filler letters.
    std::vector<std::u16string> filterWords;
    // The filler letters of the board generator; they follow the word-list language.
    std::u16string randomCharacters = ContentConfig::kDefaultAlphabet;
    // Filler letters by word-list language.
    std::map<std::string, std::u16string, std::less<>> alphabets;
    // Accepted lines of each category's list, by category key, as stored (carriage returns kept).
    WordLists::CategoryWords allCategoryWords;
    // allCategoryWords is up to date for the current word-list language.
    bool HasLocalizedCategories = false;
    // The interface language the word lists were last looked up for.
    bool localizedCategories = false;
    std::string lastlangkey = "en";

    // The word-list language of an interface language: itself for bg de en es fr it pt ru,
    // otherwise "en".
    static std::string FilterLanguageKey(std::string_view key);
    void UpdateCategories();
    // Looks up every category's list in the current interface language (once per language).
    void LocalizeCategories();
    // Builds allCategoryWords unless it is up to date.
    void LoadContent();
    // Prepares a new game of any type.
    void AwakeOffline();
    // Rewrites the three difficulty rows for the screen shape and the remote settings.
    void UpdateDifficultyModes();
    // The fixed word list of an introductory animals round (0 to 5; empty for any other).
    static std::vector<std::u16string> GetWordsForAnimalRound(int round);

    // ===== Game
    // =====================================================================================

    // Game-flow values of the game being prepared.
    bool bEvent = false;
    int MapID = 0;
    int Difficulty = 0;
    int Category = 0;
    // Words found on the board in play.
    FoundWordSet FoundWords;
    // Mode and difficulty of the next board (entries of modeInfos and difficultyInfos).
    ModeInfo* SelectedMode = nullptr;
    DifficultyInfo* SelectedDifficulty = nullptr;

    // ===== Board in play
    // ==========================================================================

    // The widgets of the game screen: the letter grid and the word list (components), the category
    // label and the found-word banner, which the controller keeps (any may be null). The
    // controller wires itself into them and skips any that is destroyed before it.
    void SetPuzzleWidgets(GridView* grid, WordListView* list, engine::ui::Text* categoryLabel,
                          std::unique_ptr<FoundWordView> banner);
    // The systems around the puzzle (screen manager, game flow, effects, ad state); they must
    // outlive the controller, which still saves through them when it is destroyed.
    void SetServices(const PuzzleServices& services);
    const PuzzleServices& Services() const { return services_; }

    // Held by weak handles: a widget destroyed with its screen is skipped.
    engine::ComponentRef<GridView> characterGrid;
    engine::ComponentRef<WordListView> wordList;
    engine::ui::Ref<engine::ui::Text> categoryText;
    std::unique_ptr<FoundWordView> foundWordBanner;
    // Divisor of the number of length buckets in the word picking.
    static constexpr int WordLengthChoiceDivider = 3;
    // Setting that shortens the generator's time budget (tests); the game keeps 2000 ms.
    static constexpr const char* kBudgetSetting = "board_generation_budget_ms";
    static constexpr int kDefaultBudgetMs = 2000;
    static constexpr const char* kAnimalRoundsPref = "AnimalRounds";
    static constexpr const char* kTotalWordsFoundPref = "TotalWordsFound";
    static constexpr int kLastAnimalRound = 5;
    static constexpr double kGenerationDelaySeconds = 0.7;

    // Settings of the board in play, copied from the selection when it started.
    std::optional<ModeInfo> ActiveMode;
    std::optional<DifficultyInfo> ActiveDifficulty;
    std::shared_ptr<CategoryInfo> ActiveCategory;
    std::shared_ptr<Board> ActiveBoard;
    BoardState ActiveBoardState = BoardState::None;
    // Sequential mode: index in ActiveBoard->usedWords of the word to find next.
    int ActiveSeqIndex = 0;
    // Countdown of a timed board, seconds (may go below 0).
    float TimeLeft = 0.0f;
    // Seconds the board has been played while its screen was visible.
    float time = 0.0f;
    // A word was found since the board was last completed; the board is worth saving.
    bool bNeedsSave = false;
    bool stophint = false;
    bool bMultiplayer = false;
    int score = 0;

    // How the board in play was made when it came from the content (a category's words, or
    // every category's, in a language): its code makes it again, here or in wordsearch-cli.
    // Empty for a board of fixed words and for one brought back from its save.
    std::optional<BoardRecipe> ActiveRecipe;
    // The code of ActiveRecipe, or "" when there is none.
    std::string ActiveBoardCode() const;
    // The next board started is this one instead of a new one (a board code someone shared). It
    // is played in the recipe's language and size, not brought back from a save and not saved
    // over the player's own unfinished board.
    void PlayRecipe(const BoardRecipe& recipe) { nextRecipe_ = recipe; }
    // The board in play came from PlayRecipe.
    bool IsSharedBoard() const { return sharedBoard_; }

    // Raised after every change of ActiveBoardState.
    engine::Event<> OnBoardStateChanged;
    // A word found (as its letters stand in the grid), and whether a debug aid found it.
    engine::Event<const std::u16string&, bool> OnWordFound;
    // A released selection spelled no word.
    engine::Event<> OnWordWrong;
    // Raised once the difficulty rows are sized for the screen and the remote values, before a
    // board starts on them.
    engine::Event<> OnDifficultiesUpdated;

    // The latest board request ended without a board that can be played: the generator gave up,
    // or not one word fits the board. The state is None; the next start clears it.
    bool GenerationFailed() const { return generationFailed_; }

    bool IsTimedMode() const { return ActiveMode && ActiveMode->isTimed; }
    bool IsSequentialMode() const override { return ActiveMode && ActiveMode->isSequential; }
    int TimeLeftInSeconds() const;

    void SetSelectedMode(int modeIndex);
    // Clamped to the table.
    void SetSelectedDifficulty(int difficultyIndex);
    // A negative index plays the words of every category.
    void StartCategory(int categoryIndex);
    // Restores the saved board of this mode, category and difficulty, or makes a new one. A null
    // category plays the words of every category.
    void StartCategory(std::shared_ptr<CategoryInfo> categoryInfo);
    void ClearGame();
    void SetActiveBoard(std::shared_ptr<Board> board);
    void OnBoardCreated(std::shared_ptr<Board> board);
    void CreateBoard(std::shared_ptr<CategoryInfo> categoryInfo);
    void ExecuteCreateBoard(std::shared_ptr<CategoryInfo> categoryInfo);

    // Orders of the word list (three-way comparisons, see WordOrder).
    static int SortWordsByLength(const std::u16string& x, const std::u16string& y);
    static int SortWordsAlphabetically(const std::u16string& x, const std::u16string& y);
    int SortWordsByFoundThenLength(const std::u16string& x, const std::u16string& y) const;

    // ----- Found words and hints -----
    // Pause between two repetitions of a hint, between letters of a letter-by-letter hint, and
    // how often a hint repeats.
    float DelayHintRepeat = 1.0f;
    float DelayHintLetters = 0.15f;
    int TimesHintRepeat = 5;
    bool bHintWholeWord = true;

    std::optional<std::u16string> OnWordSelected(const Position& start,
                                                 const Position& end) override;
    void SetWordFound(const std::u16string& word, bool bCheat);
    void WrongWordSelected() override;
    // The cells of the first placement of the word that lie on the grid, first letter first.
    std::vector<Position> GetWordInBoard(const std::u16string& word) const;
    void SetLettersFound(const std::vector<Position>& letters);
    // Midway between the first and last letter of the last placement of the word, on the
    // canvas; (0, 0) when the board has no such word.
    engine::ui::Vec2 GetWordLocation(const std::u16string& word) const;
    void HighlightSavedWords();
    // Starts a hint on a random unfound word; false when there is nothing to show (or, for an
    // automatic hint, when automatic hints are off).
    bool CHEAT_ShowHint_Random(bool bOnlyFirst);
    engine::Routine ShowWordBlink(std::u16string RandWord, bool bOnlyFirst);
    engine::Routine ShowHint(std::u16string word, bool bOnlyFirst);
    void ResetGridColor();
    void DoFoundWordContainerAnim(const std::u16string& word);
    void ShowScore();
    void HideScore();
    void ResetLowerDecks();

    // ----- Unfinished board saves -----
    // "<data folder>/<type>_<category>_<rows>x<columns>_<language>.json": the file of a board and
    // the preference key of its play time.
    std::string GetSaveKey(const std::string& type, const std::string& category, int rows,
                           int columns) const;
    void SaveActiveBoard();
    void SaveActiveTime();
    bool LoadActiveBoard();
    void LoadActiveTime();
    void ClearActiveTime();
    void ClearActiveBoardSave();
    void ClearSave();
    engine::Routine SetupSavedGame();

    // PuzzleHost.
    BoardState GetActiveBoardState() const override { return ActiveBoardState; }
    const Board* GetActiveBoard() const override { return ActiveBoard.get(); }
    const FoundWordSet& GetFoundWords() const override { return FoundWords; }

  protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

  private:
    // Four frames after start: look up the lists, then build them two frames later.
    engine::Routine LoadContentRoutine();

    void InitializeWidgets();
    void ClearWidgets();
    GameType CurrentGameType() const;
    void SetBoardState(BoardState state);
    // The countdown runs while the screen "game" is the current one, the play time while the
    // game screen is visible.
    bool IsGameScreenShown() const;
    bool IsGameScreenVisible() const;
    void StopHints();
    // The save file (relative to the data folder) and play-time key of the board in play.
    std::optional<std::string> ActiveSaveFileName() const;
    std::optional<std::string> ActiveSaveKey() const;
    void SaveUnfinishedBoard();
    // The generator's budget from the settings; 0 or less would never make a board.
    int GenerationBudgetMs();
    // Sequential mode: moves ActiveSeqIndex past words already found.
    void SkipFoundSequenceWords();
    // The recipe of a new content board of the category (nullopt for one the code cannot
    // name), and the candidate words of a recipe from the shipped lists of its language.
    std::optional<BoardRecipe> NewRecipe(const CategoryInfo& category);
    std::vector<std::u16string> RecipeWords(const BoardRecipe& recipe);

    PuzzleServices services_;
    bool widgetsInitialized_ = false;
    // Counts board requests: a board that arrives for an older request is dropped.
    uint64_t boardRequest_ = 0;
    bool generationFailed_ = false;
    bool budgetWarned_ = false;
    std::vector<engine::RoutineId> hintRoutines_;
    std::optional<BoardRecipe> nextRecipe_;
    bool sharedBoard_ = false;
};

}  // namespace WordSearch

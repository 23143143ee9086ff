#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentConfig.h"
#include "content/ContentRecords.h"
#include "content/WordLists.h"
#include "core/FoundWordSet.h"
#include "engine/core/Routine.h"
#include "profile/SingletonComponent.h"

namespace WordSearch {

// The puzzle controller: turns a category, a difficulty and a mode into a board, and holds the
// content every board is made from: the mode and difficulty tables, the shared category list, the
// filter words, the filler alphabet and the word lists of the current language.
class WordSearchController : public SingletonComponent<WordSearchController> {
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

  protected:
    void Start() override;

  private:
    // Four frames after start: look up the lists, then build them two frames later.
    engine::Routine LoadContentRoutine();
};

}  // namespace WordSearch

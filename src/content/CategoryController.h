#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentRecords.h"
#include "engine/SingletonComponent.h"
#include "engine/core/Event.h"

namespace WordSearch {

// Owns the categories the whole game shares, which of them are unlocked, each one's level
// progress, the order they are offered in, and the saving of all of it. The shared list and the
// selection are class-wide (kept in the current engine); the component holds the configured list
// and runs the start-up, the saves at pause and quit.
class CategoryController : public SingletonComponent<CategoryController> {
  public:
    // Preference keys.
    static constexpr const char* kUnlockedCategoriesKey = "UnlockedCategories";
    static constexpr const char* kGamesCompletedKey = "gamesCompleted";
    static constexpr const char* kWordsFoundKey = "wordsFound";
    static constexpr const char* kAdsWatchedPrefix = "ads_C_";
    // Ads that unlock a category.
    static constexpr int kAdsToUnlock = 10;

    CategoryController() = default;
    explicit CategoryController(std::vector<CategoryInfo> configured);

    // The configured list; CategoryInfos() is this same list once published.
    std::shared_ptr<CategoryList> categoryInfos = std::make_shared<CategoryList>();

    // --- Class-wide state --------------------------------------------------------------------
    // The shared list (null until a controller has started).
    static std::shared_ptr<CategoryList>& CategoryInfos();
    // Keys of the unlocked categories in unlocking order (null until loaded or first unlocked).
    static std::shared_ptr<std::vector<std::string>>& unlockedCategories();
    // Category of the next or current game; -1 is the "Random" category.
    static int& SelectedCategory();
    // Difficulty of the next game: 0 easy, 1 normal, 2 hard.
    static int& SelectedDifficulty();
    // Raised with the key of a category that has just been unlocked.
    static engine::Event<std::string>& CategoryUnlocked();

    // --- Remote settings ---------------------------------------------------------------------
    static int LevelsPerCategory();
    // [ChestLevel_A, ChestLevel_B]
    static std::vector<int> ChestLevels();

    // --- Queries -----------------------------------------------------------------------------
    static bool HasKeys();
    // The categories whose key is unlocked, in the shared order (a key listed twice gives its
    // category twice). "ALLUNLOCKED" is not consulted.
    static CategoryList GetUnlockedCategories();
    static int UnlockedCategoriesCount();
    static int TotalUnlockedWords();
    // "ALLUNLOCKED" held, or the key unlocked (exact comparison).
    static bool IsCategoryUnlocked(std::string_view key);
    static std::shared_ptr<CategoryInfo> GetCategory(int id);
    static std::shared_ptr<CategoryInfo> GetCategoryInfo(int id);
    static std::shared_ptr<CategoryInfo> GetCategoryInfo(std::string_view key);
    // A new "Random" category for SelectedCategory -1, otherwise the selected one (or null).
    static std::shared_ptr<CategoryInfo> GetSelectedCategory();
    // Null when nothing is unlocked.
    static std::shared_ptr<CategoryInfo> GetRandomUnlockedCategory();

    // --- Progress and unlocking ----------------------------------------------------------------
    static void CompletedProgressionGame(int id);
    static bool BuySelectedCategory();
    // Spends one key to unlock the category; false (nothing changed) without a key or for an
    // unknown category.
    static bool BuyCategory(int id);
    static void UnlockCategory(const std::string& key);

    // Complete categories last; then higher percentage first; unlocked before locked; then by
    // the first three letters of the lower-cased localised names.
    static void OrderCategories();
    // Compares the first three UTF-16 units: negative puts `an` first, positive after. Never 0.
    static int SortAlph(std::u16string_view an, std::u16string_view bn);

    // --- Word lists ----------------------------------------------------------------------------
    // Points the configured categories at the word lists of the current interface language.
    void LocalizeCategories();
    // Counts each category's usable words: duplicates and words of 14 or more letters removed.
    void UpdateCategoryWordCount();
    void UpdateLanguageCategories();

    // --- Saving --------------------------------------------------------------------------------
    static void Save();
    static void Load();

  protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace WordSearch

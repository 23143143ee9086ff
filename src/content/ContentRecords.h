#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Types.h"

// The configuration records of the word content: categories, difficulties and play modes. The
// puzzle controller exposes them as its nested types (WordSearchController::CategoryInfo ...); they
// live here so the category code does not depend on the puzzle core.
namespace WordSearch {

// Order of the word list shown beside the grid.
enum class SortType : int32_t { Random = 0, Alphabetical = 1, Length = 2 };

// A shipped text file, as a category's word list refers to it.
struct TextResource {
    std::string path;  // the resource path it was loaded from ("de/Animals")
    std::string text;  // UTF-8, byte order mark removed
};

// Keeps A-Z, a-z, 0-9, '_' and '.' in order and drops everything else: "Food & Drinks" gives
// "FoodDrinks", "Sea Life" gives "SeaLife".
std::string RemoveSpecialCharacters(std::string_view text);

struct CategoryInfo {
    std::string categoryName;
    std::string categoryIcon;                       // picture id of the tile and game-screen icon
    std::shared_ptr<const TextResource> wordsFile;  // null when the category has no list
    engine::ui::Color colorBackground{0, 0, 0, 0};
    engine::ui::Color colorIcon = engine::ui::Color::White();
    engine::ui::Color colorBanner = engine::ui::Color::White();
    int32_t chestLevel = 0;
    int32_t categoryID = 0;  // index in the configured list; -1 is the synthetic "Random" category
    int32_t totalWordCount = 0;
    int32_t wordsFound = 0;
    int32_t gamesCompleted = 0;

    std::string categoryKey() const { return RemoveSpecialCharacters(categoryName); }
    // The interface-language text of "Category." + key.
    std::string LocalizedName() const;
    // floor(gamesCompleted / LevelsPerCategory * 100) in single precision; above 100 once more
    // levels than LevelsPerCategory were played.
    int32_t completePercent() const;

    // The category that draws from the words of every category.
    static std::shared_ptr<CategoryInfo> MakeRandom();
};

using CategoryList = std::vector<std::shared_ptr<CategoryInfo>>;

struct DifficultyInfo {
    std::string difficultyName;
    int32_t boardRowSize = 0;
    int32_t boardColumnSize = 0;
    int32_t maxWords = 0;       // words offered to the board generator
    int32_t maxWordLength = 0;  // spaces not counted
    float timedModeStartTime = 0;
    float timedModeFoundBouns = 0;
};

struct ModeInfo {
    std::string modeName;
    SortType sortType = SortType::Random;
    bool isTimed = false;
    bool isSequential = false;
};

}  // namespace WordSearch

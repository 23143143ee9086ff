#include "content/ContentRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/CategoryController.h"
#include "engine/Engine.h"
#include "engine/storage/LocalizationTable.h"

namespace WordSearch {

std::string RemoveSpecialCharacters(std::string_view text) {
    std::string key;
    key.reserve(text.size());
    for (const char c : text) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '_' || c == '.';
        if (keep) key.push_back(c);
    }
    return key;
}

std::string CategoryInfo::LocalizedName() const {
    return engine::Engine::Get().Localization().Get("Category." + categoryKey());
}

int32_t CategoryInfo::completePercent() const {
    // A remote value of 0 or less would divide by zero; one level is the smallest category.
    const int32_t levels = std::max(1, CategoryController::LevelsPerCategory());
    const float percent =
        std::floor(static_cast<float>(gamesCompleted) / static_cast<float>(levels) * 100.0f);
    // Level counts come from the preference store, where anything may stand; a count far past
    // the last level is still complete, not a number that wrapped round to a negative one.
    constexpr float kTop = 2147483648.0f;  // 2^31, the first float an int32 cannot hold
    if (percent >= kTop) return INT32_MAX;
    if (percent < -kTop) return INT32_MIN;
    return static_cast<int32_t>(percent);
}

std::shared_ptr<CategoryInfo> CategoryInfo::MakeRandom() {
    auto random = std::make_shared<CategoryInfo>();
    random->categoryID = -1;
    random->categoryName = "Random";
    // Words of every category: a picture of many tiles rather than any one category's.
    random->categoryIcon = "icons/Random.svg";
    return random;
}

}  // namespace WordSearch

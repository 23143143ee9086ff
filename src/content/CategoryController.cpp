/*
 * Keeps one category list, its unlocked keys and the current selection in a slot of the engine,
 * and reads and changes them through static functions. At start-up the component numbers its
 * configured categories, counts their words, publishes the list and only then loads the stored
 * progress. Progress is stored by descending id, so the ids must be set before loading. Unlocking,
 * loading and a language change all end in a new ordering of the same shared list.
 */
#include "content/CategoryController.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "content/LocalizationController.h"
#include "content/WordLists.h"
#include "engine/Engine.h"
#include "engine/core/Text.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/UserController.h"

namespace WordSearch {

namespace {

// Both pointers start out null, which the queries treat as nothing loaded yet, so they can be
// called before a controller has started.
struct State {
    std::shared_ptr<CategoryList> categoryInfos;
    std::shared_ptr<std::vector<std::string>> unlockedCategories;
    int selectedCategory = 0;
    int selectedDifficulty = 0;
    engine::Event<std::string> categoryUnlocked;
};

State& GetState() {
    return engine::Engine::Get().Slot<State>();
}

}  // namespace

// Each record moves into its own shared pointer, so the shared list, sorted copies and query
// results all refer to the same object, and a changed count shows in all of them.
CategoryController::CategoryController(std::vector<CategoryInfo> configured) {
    for (auto& info : configured)
        categoryInfos->push_back(std::make_shared<CategoryInfo>(std::move(info)));
}

std::shared_ptr<CategoryList>& CategoryController::CategoryInfos() {
    return GetState().categoryInfos;
}

std::shared_ptr<std::vector<std::string>>& CategoryController::unlockedCategories() {
    return GetState().unlockedCategories;
}

int& CategoryController::SelectedCategory() {
    return GetState().selectedCategory;
}

int& CategoryController::SelectedDifficulty() {
    return GetState().selectedDifficulty;
}

engine::Event<std::string>& CategoryController::CategoryUnlocked() {
    return GetState().categoryUnlocked;
}

int CategoryController::LevelsPerCategory() {
    return Lexmill::FirebaseRemoteSettings::Values().LevelsPerCategory;
}

std::vector<int> CategoryController::ChestLevels() {
    const auto& values = Lexmill::FirebaseRemoteSettings::Values();
    return {values.ChestLevel_A, values.ChestLevel_B};
}

bool CategoryController::HasKeys() {
    return Zalvo::UserController::GetItemAmount(0, "i_keys") > 0;
}

CategoryList CategoryController::GetUnlockedCategories() {
    CategoryList unlocked;
    const auto& list = CategoryInfos();
    const auto& keys = unlockedCategories();
    if (!list || !keys) return unlocked;
    for (const auto& category : *list) {
        const std::string key = category->categoryKey();
        for (const auto& unlockedKey : *keys)
            if (unlockedKey == key) unlocked.push_back(category);
    }
    return unlocked;
}

// Counts keys, not categories: a key that matches no category in the list still counts here,
// though GetUnlockedCategories leaves it out.
int CategoryController::UnlockedCategoriesCount() {
    const auto& keys = unlockedCategories();
    return keys ? static_cast<int>(keys->size()) : 0;
}

// Relies on the counts set by UpdateCategoryWordCount, so the total follows the word lists of the
// language last counted.
int CategoryController::TotalUnlockedWords() {
    int total = 0;
    for (const auto& category : GetUnlockedCategories()) total += category->totalWordCount;
    return total;
}

bool CategoryController::IsCategoryUnlocked(std::string_view key) {
    // Comes before the null check, so holding this item unlocks every key, even before the stored
    // list is loaded.
    if (Zalvo::UserController::GetItemAmount(0, "ALLUNLOCKED") > 0) return true;
    const auto& keys = unlockedCategories();
    return keys && std::find(keys->begin(), keys->end(), key) != keys->end();
}

std::shared_ptr<CategoryInfo> CategoryController::GetCategory(int id) {
    return GetCategoryInfo(id);
}

std::shared_ptr<CategoryInfo> CategoryController::GetCategoryInfo(int id) {
    const auto& list = CategoryInfos();
    if (!list) return nullptr;
    for (const auto& category : *list)
        if (category->categoryID == id) return category;
    return nullptr;
}

std::shared_ptr<CategoryInfo> CategoryController::GetCategoryInfo(std::string_view key) {
    const auto& list = CategoryInfos();
    if (!list) return nullptr;
    for (const auto& category : *list)
        if (category->categoryKey() == key) return category;
    return nullptr;
}

// The selection is a category id, not a position, so it stays valid when OrderCategories
// rearranges the list.
std::shared_ptr<CategoryInfo> CategoryController::GetSelectedCategory() {
    if (SelectedCategory() == -1) return CategoryInfo::MakeRandom();
    return GetCategoryInfo(SelectedCategory());
}

std::shared_ptr<CategoryInfo> CategoryController::GetRandomUnlockedCategory() {
    const CategoryList unlocked = GetUnlockedCategories();
    if (unlocked.empty()) return nullptr;
    const int index = engine::Engine::Get().GetRandom().Range(0, static_cast<int>(unlocked.size()));
    return unlocked[static_cast<size_t>(index)];
}

// Changes memory only; the new count reaches the preferences with the next Save, such as the one
// at a pause, at quit or after an unlock. An unknown id is ignored.
void CategoryController::CompletedProgressionGame(int id) {
    // A count already at the top (an edited preference store) stays there rather than wrapping.
    if (auto category = GetCategoryInfo(id))
        if (category->gamesCompleted < INT32_MAX) category->gamesCompleted += 1;
}

// With the random selection, -1, this returns false and spends nothing, since ids are numbered
// from 0 and the lookup finds no category.
bool CategoryController::BuySelectedCategory() {
    return BuyCategory(SelectedCategory());
}

bool CategoryController::BuyCategory(int id) {
    // Look the category up first: a key is never spent on a category that does not exist.
    auto category = GetCategoryInfo(id);
    if (!category) return false;
    if (!Zalvo::UserController::TryPurchase(1, 0, "i_keys")) return false;
    UnlockCategory(category->categoryKey());
    return true;
}

// The key is added before ordering, because OrderCategories asks IsCategoryUnlocked about it. The
// event comes last, so listeners already see the new key and the new order. The list is created on
// demand because the first unlock in Load can happen before one exists.
void CategoryController::UnlockCategory(const std::string& key) {
    auto& keys = unlockedCategories();
    if (!keys) keys = std::make_shared<std::vector<std::string>>();
    keys->push_back(key);
    Save();
    OrderCategories();
    CategoryUnlocked().Invoke(key);
}

int CategoryController::SortAlph(std::u16string_view an, std::u16string_view bn) {
    // Names shorter than three units compare as if padded with the smallest unit.
    auto at = [](std::u16string_view s, size_t i) -> char16_t { return i < s.size() ? s[i] : 0; };
    // Only the first two units are decided here; the third is decided below, where a tie also
    // gives -1. For example "car" against "cat" gives -1 and the reverse gives 1, while "cat"
    // against "cat" gives -1.
    for (size_t i = 0; i < 2; ++i) {
        if (at(an, i) != at(bn, i)) return at(an, i) < at(bn, i) ? -1 : 1;
    }
    return at(an, 2) <= at(bn, 2) ? -1 : 1;
}

void CategoryController::OrderCategories() {
    auto& list = CategoryInfos();
    if (!list) return;
    // SortAlph never calls two names equal, which is no ordering a sort may rely on: names with
    // the same first three units are treated as equal here, and keep their current order. Every
    // pair SortAlph does decide comes out the same.
    struct SortKey {
        bool complete;
        int percent;
        bool locked;
        std::u16string alph;
        // The two percentages are swapped between the sides, which turns ascending into
        // descending: 60% against 40% compares 40 < 60, so 60% comes first. False sorts before
        // true, which puts incomplete before complete and unlocked before locked.
        bool operator<(const SortKey& o) const {
            return std::tie(complete, o.percent, locked, alph) <
                   std::tie(o.complete, percent, o.locked, o.alph);
        }
    };
    // The keys are worked out once per category, so the sort does not repeat the name conversion
    // and the unlock lookup for each comparison.
    std::vector<std::pair<SortKey, std::shared_ptr<CategoryInfo>>> keyed;
    keyed.reserve(list->size());
    for (const auto& category : *list) {
        const int percent = category->completePercent();
        std::u16string name =
            engine::text::ToLower(engine::text::Utf8ToUtf16(category->LocalizedName()));
        // The minimum keeps a two-unit name at two units; a plain resize to 3 would pad it with a
        // zero unit.
        name.resize(std::min<size_t>(name.size(), 3));
        keyed.push_back({SortKey{percent >= 100, percent,
                                 !IsCategoryUnlocked(category->categoryKey()), std::move(name)},
                         category});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The pointers are written back into the existing list rather than a new one, so the
    // controller's own categoryInfos, which is the same list, shows the new order too.
    for (size_t i = 0; i < keyed.size(); ++i) (*list)[i] = keyed[i].second;
}

// Works on the component's own list rather than the shared one, because Awake gets here before the
// list is published.
void CategoryController::LocalizeCategories() {
    auto& engine = engine::Engine::Get();
    WordLists::LocalizeCategories(
        *categoryInfos, WordLists::FilterLanguageKey(Zalvo::LocalizationController::Language()),
        engine.GetResources(), engine.Log());
}

// The word lists must be switched to the current language first, or the old language's words would
// be counted. The count is whatever CleanCategoryWords leaves in `lines`.
void CategoryController::UpdateCategoryWordCount() {
    LocalizeCategories();
    auto& log = engine::Engine::Get().Log();
    for (auto& category : *categoryInfos) {
        auto lines = WordLists::LinesOf(*category, log);
        WordLists::CleanCategoryWords(category->categoryKey(), lines, WordLists::kCountedWordLength,
                                      nullptr, log);
        category->totalWordCount = static_cast<int32_t>(lines.size());
    }
}

// Ordering follows the recount because it compares localised names, which may differ in the new
// language.
void CategoryController::UpdateLanguageCategories() {
    UpdateCategoryWordCount();
    OrderCategories();
}

void CategoryController::Save() {
    if (!Zalvo::UserController::CanSave()) return;
    auto& prefs = engine::Engine::Get().GetPrefs();
    auto& keys = unlockedCategories();
    if (!keys) keys = std::make_shared<std::vector<std::string>>();
    prefs.SetStringArray(kUnlockedCategoriesKey, *keys);
    // With no list published, the stored progress arrays are left as they are and only the
    // unlocked keys are written.
    if (const auto& list = CategoryInfos()) {
        // Sorts a copy, so saving does not disturb the order on offer. The two arrays carry no
        // ids: with ids 0, 1 and 2 they hold the values of 2, 1 and 0, and Load must sort the same
        // way to match them up again.
        CategoryList byId = *list;
        std::stable_sort(byId.begin(), byId.end(), [](const auto& a, const auto& b) {
            return a->categoryID > b->categoryID;
        });
        std::vector<int32_t> games;
        std::vector<int32_t> words;
        for (const auto& category : byId) {
            games.push_back(category->gamesCompleted);
            words.push_back(category->wordsFound);
        }
        prefs.SetIntArray(kGamesCompletedKey, std::move(games));
        prefs.SetIntArray(kWordsFoundKey, std::move(words));
    }
    prefs.Save();
}

void CategoryController::Load() {
    auto& prefs = engine::Engine::Get().GetPrefs();
    auto& list = CategoryInfos();
    // The progress is restored before anything is unlocked: unlocking saves, and a save before
    // this point would write every category back at 0 over the stored progress.
    if (list) {
        std::stable_sort(list->begin(), list->end(), [](const auto& a, const auto& b) {
            return a->categoryID > b->categoryID;
        });
        const auto games = prefs.GetIntArray(kGamesCompletedKey);
        const auto words = prefs.GetIntArray(kWordsFoundKey);
        for (size_t i = 0; i < list->size(); ++i) {
            // A category needs an entry in both arrays, otherwise it keeps its present counts.
            // With five categories and three stored entries, ids 4, 3 and 2 are restored while 1
            // and 0 are left alone.
            if (i < games.size() && i < words.size()) {
                (*list)[i]->gamesCompleted = games[i];
                (*list)[i]->wordsFound = words[i];
            }
        }
    }

    // A value of another type under the key reads as no list at all.
    if (auto stored = prefs.FindStringArray(kUnlockedCategoriesKey)) {
        unlockedCategories() = std::make_shared<std::vector<std::string>>(std::move(*stored));
    } else {
        if (prefs.HasKey(kUnlockedCategoriesKey)) {
            engine::Engine::Get().Log().Warning(
                "[CategoryController] The stored unlocked categories are not a list of keys; "
                "the first categories are unlocked again.");
        }
        // Each call also saves, reorders and raises CategoryUnlocked, so listeners hear of these
        // two during start-up.
        UnlockCategory("Animals");
        UnlockCategory("Sports");
        Save();
    }

    if (!list) return;
    // Ordering first makes front() the first category on offer rather than the highest id, which
    // the sort above put there.
    OrderCategories();
    if (!list->empty()) SelectedCategory() = list->front()->categoryID;
}

void CategoryController::Awake() {
    // A controller that does not become the instance stops here, before it can replace the shared
    // list.
    if (!SetInstance()) return;
    // An id is the position in the configured list, taken before any sorting. Stored progress is
    // matched through these ids, so they must not follow the display order.
    for (size_t i = 0; i < categoryInfos->size(); ++i)
        (*categoryInfos)[i]->categoryID = static_cast<int32_t>(i);
    UpdateCategoryWordCount();
    // Load works through CategoryInfos(), so publishing must come first; with a null list it would
    // restore no progress and select nothing.
    CategoryInfos() = categoryInfos;
    Load();
}

void CategoryController::OnApplicationPause(bool paused) {
    // A mobile system may end a paused app without a quit call, so this can be the last chance to
    // save.
    if (paused) Save();
}

void CategoryController::OnApplicationQuit() {
    Save();
}

}  // namespace WordSearch

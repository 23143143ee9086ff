#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/ContentRecords.h"
#include "engine/core/Log.h"

namespace engine {
class Resources;
}

// Reading and cleaning the per-language word lists, shared by the puzzle controller (which loads
// the words of a board) and the category controller (which counts them).
namespace WordSearch::WordLists {

// The languages that have word lists; every other interface language plays the English lists.
inline constexpr const char* kWordListLanguages[] = {"bg", "de", "en", "es",
                                                     "fr", "it", "pt", "ru"};

// The interface language code when it has word lists, otherwise "en" (also for "" and for ja, ko,
// zh).
std::string FilterLanguageKey(std::string_view key);

// Word counts only keep words of at most this many letters (spaces not counted), whatever the
// difficulty table allows.
inline constexpr int kCountedWordLength = 13;

// The text at every line feed, lines unchanged (a trailing line feed gives a final empty line,
// an empty text one empty line).
std::vector<std::u16string> SplitLines(std::u16string_view text);
// Carriage returns removed, then white space trimmed at both ends.
std::u16string CleanLine(std::u16string_view line);
// Letters of a word for the length rules: spaces do not count.
int WordLength(std::u16string_view cleaned);

// Removes from `lines`, with a warning naming the category key and the word:
// - a line whose cleaned text equals a later line as stored (the last of equal lines stays);
// - a line longer than maxLength (spaces not counted);
// - when filterWords is given, a line whose lower-cased cleaned text contains a lower-cased filter
//   word (once, naming the first that matched).
// Kept lines stay as they were stored, carriage returns included.
void CleanCategoryWords(std::string_view categoryKey, std::vector<std::u16string>& lines,
                        int maxLength, const std::vector<std::u16string>* filterWords,
                        engine::Logger& log);

// The category's word list as lines, or no lines (with a warning) when it has none.
std::vector<std::u16string> LinesOf(const CategoryInfo& category, engine::Logger& log);

// Points each category's word list at the resource "<language>/<key>" when one exists and is text;
// a category without one keeps the list it had.
void LocalizeCategories(CategoryList& categories, std::string_view wordListLanguage,
                        const engine::Resources& resources, engine::Logger& log);

// A shipped text resource as a word list, or null when it is missing or not UTF-8 text.
std::shared_ptr<const TextResource> LoadTextResource(const engine::Resources& resources,
                                                     std::string_view path);

// Word lists of the categories by key, in the order they were added.
class CategoryWords {
  public:
    void Clear() { entries_.clear(); }
    bool Empty() const { return entries_.empty(); }
    size_t Size() const { return entries_.size(); }
    // Replaces the list of a key already present (keeping its place) or adds it at the end.
    void Set(const std::string& key, std::vector<std::u16string> words);
    // Null when the key is absent.
    const std::vector<std::u16string>* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    const std::vector<std::pair<std::string, std::vector<std::u16string>>>& Entries() const {
        return entries_;
    }

  private:
    std::vector<std::pair<std::string, std::vector<std::u16string>>> entries_;
};

}  // namespace WordSearch::WordLists

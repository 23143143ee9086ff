/*
 * Turns word list text into lines and decides which lines can be used as words. LocalizeCategories
 * attaches a text resource to each category, LinesOf splits that text, and CleanCategoryWords
 * drops unsuitable lines in place. CleanLine and WordLength define what counts as the word and its
 * length, so the duplicate, length and filter rules agree on it. CategoryWords stores finished
 * lists by key; the free functions keep no state between calls.
 */
#include "content/WordLists.h"

#include <unicode/uchar.h>

#include <algorithm>

#include "engine/core/Text.h"
#include "engine/storage/Resources.h"

namespace WordSearch::WordLists {

namespace {

// Testing one UTF-16 unit is enough, because all Unicode white space lies in the basic plane and
// half of a surrogate pair never matches.
bool IsWhiteSpace(char16_t c) {
    return u_isUWhiteSpace(static_cast<UChar32>(c)) != 0;
}

std::string Utf8(std::u16string_view text) {
    return engine::text::Utf16ToUtf8(text);
}

}  // namespace

std::string FilterLanguageKey(std::string_view key) {
    // The match is exact and case-sensitive, so "de" is kept but "de-AT" and "DE" give "en".
    for (const char* language : kWordListLanguages)
        if (key == language) return std::string(key);
    return "en";
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos) {
            // The rest after the last line feed is added even when it is empty, so the result has
            // at least one line: "a\nb\n" gives "a", "b" and "".
            lines.emplace_back(text.substr(start));
            return lines;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::u16string CleanLine(std::u16string_view line) {
    std::u16string cleaned;
    cleaned.reserve(line.size());
    // Carriage returns go wherever they stand, not just at the end. Spaces inside the line
    // survive, so "  ice cream \r" becomes "ice cream".
    for (const char16_t c : line)
        if (c != u'\r') cleaned.push_back(c);
    size_t begin = 0;
    size_t end = cleaned.size();
    while (begin < end && IsWhiteSpace(cleaned[begin])) ++begin;
    while (end > begin && IsWhiteSpace(cleaned[end - 1])) --end;
    // For a line of nothing but white space begin meets end, and the result is empty.
    return cleaned.substr(begin, end - begin);
}

// "ice cream" has 9 units and one space, so its length is 8. Only the plain space is left out, and
// a character outside the basic plane counts as two.
int WordLength(std::u16string_view cleaned) {
    return static_cast<int>(cleaned.size() -
                            static_cast<size_t>(std::count(cleaned.begin(), cleaned.end(), u' ')));
}

void CleanCategoryWords(std::string_view categoryKey, std::vector<std::u16string>& lines,
                        int maxLength, const std::vector<std::u16string>* filterWords,
                        engine::Logger& log) {
    // Lower-case the filter words once for the whole list.
    std::vector<std::pair<std::u16string, std::u16string>> filters;  // (as configured, lower)
    // Empty filter words are dropped because an empty string is found in any text, which would
    // remove every line.
    if (filterWords) {
        for (const auto& word : *filterWords)
            if (!word.empty()) filters.emplace_back(word, engine::text::ToLower(word));
    }
    const std::string key(categoryKey);
    size_t index = 0;
    while (index < lines.size()) {
        const std::u16string cleaned = CleanLine(lines[index]);
        // Searching only the lines after this one makes the last copy survive: "cat", "dog", "cat"
        // ends as "dog", "cat". The three tests form a chain, so a line is reported for the first
        // rule it breaks and gets one warning.
        const bool duplicated = std::find(lines.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                                          lines.end(), cleaned) != lines.end();
        bool remove = false;
        if (duplicated) {
            log.Warning(engine::text::Format(
                "[WordSearchController] A category word is duplicated. Category: {0}, Word: {1}",
                key, Utf8(cleaned)));
            remove = true;
        } else if (WordLength(cleaned) > maxLength) {
            log.Warning(engine::text::Format(
                "[WordSearchController] A category word is longer than the longest possible word "
                "that can fit on any board. Category: {0}, Word: {1}",
                key, Utf8(cleaned)));
            remove = true;
        } else if (!filters.empty()) {
            // Both sides are lower case and the match may sit anywhere in the line, so the filter
            // word "ass" also removes "Glass". The warning shows the filter word as configured.
            const std::u16string lower = engine::text::ToLower(cleaned);
            for (const auto& [configured, filterLower] : filters) {
                if (lower.find(filterLower) == std::u16string::npos) continue;
                log.Warning(engine::text::Format(
                    "[WordSearchController] A category word contains a filter word, it cannot be "
                    "placed on a board. Category: {0}, Word: {1}, Filter Word: {2}",
                    key, Utf8(cleaned), Utf8(configured)));
                remove = true;
                break;
            }
        }
        if (remove) {
            // The next line slides into this index, so the index advances only when a line is
            // kept; advancing here too would skip a line.
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
        } else {
            ++index;
        }
    }
}

std::vector<std::u16string> LinesOf(const CategoryInfo& category, engine::Logger& log) {
    // A missing file gives no lines at all, whereas an existing but empty text gives one empty
    // line.
    if (!category.wordsFile) {
        log.Warning("[WordSearchController] A category has no word list. Category: " +
                    category.categoryKey());
        return {};
    }
    return SplitLines(engine::text::Utf8ToUtf16(category.wordsFile->text));
}

std::shared_ptr<const TextResource> LoadTextResource(const engine::Resources& resources,
                                                     std::string_view path) {
    auto text = resources.LoadText(path);
    if (!text || !engine::text::IsValidUtf8(*text)) return nullptr;
    // A byte order mark is valid UTF-8 and passes the check above. It is not white space either,
    // so CleanLine would leave it on the first word, making it one unit too long and unequal to
    // its duplicates.
    if (text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    return std::make_shared<const TextResource>(TextResource{std::string(path), std::move(*text)});
}

void LocalizeCategories(CategoryList& categories, std::string_view wordListLanguage,
                        const engine::Resources& resources, engine::Logger& log) {
    for (auto& category : categories) {
        if (!category) continue;
        const std::string path = std::string(wordListLanguage) + "/" + category->categoryKey();
        if (auto resource = LoadTextResource(resources, path)) {
            // Only the pointer is replaced, so anyone still holding the previous resource keeps it
            // intact.
            category->wordsFile = std::move(resource);
        } else if (resources.Exists(path)) {
            // A list that does not exist for this language is normal and passes silently; the
            // warning is for one that exists but was rejected.
            log.Warning("[WordSearchController] The word list " + path +
                        " is not UTF-8 text; the category keeps its previous list.");
        }
    }
}

// Adding a new key can move the stored entries, so a pointer obtained from Find must not be kept
// across Set or Clear.
void CategoryWords::Set(const std::string& key, std::vector<std::u16string> words) {
    for (auto& entry : entries_) {
        if (entry.first == key) {
            entry.second = std::move(words);
            return;
        }
    }
    entries_.emplace_back(key, std::move(words));
}

const std::vector<std::u16string>* CategoryWords::Find(std::string_view key) const {
    for (const auto& entry : entries_)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

}  // namespace WordSearch::WordLists

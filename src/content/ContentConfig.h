#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentRecords.h"
#include "engine/core/Log.h"

namespace engine {
class Resources;
}

namespace WordSearch {

// The content configured with the game, read from the shipped files:
//   categories.json     the category list, in the order its IDs are given
//   modes.json          the play modes (at least one)
//   difficulties.json   exactly three difficulty rows: easy, normal, hard
//   filter/<lang>.txt   words the filler letters must never spell (the union of all languages)
//   alphabets/<lang>.txt the filler letters of each word-list language
// A file that is missing or does not parse is reported with one clear log line and replaced by
// built-in defaults, so the game always starts with playable tables.
struct ContentConfig {
    static constexpr const char16_t* kDefaultAlphabet = u"abcdefghijklmnopqrstuvwxyz";

    std::vector<CategoryInfo> categories;
    std::vector<ModeInfo> modes;
    std::vector<DifficultyInfo> difficulties;
    std::vector<std::u16string> filterWords;
    std::map<std::string, std::u16string, std::less<>> alphabets;  // by word-list language

    // The filler alphabet of a word-list language (the English one when it has none).
    std::u16string AlphabetFor(std::string_view wordListLanguage) const;

    static ContentConfig Load(const engine::Resources& resources, engine::Logger& log);

    // Each reader takes the file's text; a broken file gives the defaults (with an error line),
    // a broken entry is skipped (with a warning). Category word lists default to "en/<key>".
    static std::vector<CategoryInfo> ReadCategories(std::string_view json,
                                                    const engine::Resources& resources,
                                                    engine::Logger& log);
    static std::vector<ModeInfo> ReadModes(std::string_view json, engine::Logger& log);
    static std::vector<DifficultyInfo> ReadDifficulties(std::string_view json, engine::Logger& log);
    static std::vector<std::u16string> ReadFilterWords(const engine::Resources& resources,
                                                       engine::Logger& log);
    static std::map<std::string, std::u16string, std::less<>> ReadAlphabets(
        const engine::Resources& resources, engine::Logger& log);

    // The first-run categories with their English lists.
    static std::vector<CategoryInfo> DefaultCategories(const engine::Resources& resources);
    // One mode: words by length, no clock, any order.
    static std::vector<ModeInfo> DefaultModes();
    // The square boards of the default remote settings: 6, 9 and 12 rows.
    static std::vector<DifficultyInfo> DefaultDifficulties();
};

}  // namespace WordSearch

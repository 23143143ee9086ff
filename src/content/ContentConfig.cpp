/*
 * Loads the game's content settings: categories, modes and difficulties from JSON, filter words
 * and alphabets from plain text. Load reads each source independently, so a bad file does not
 * affect the others. Bad input is logged and then skipped or replaced by the built-in defaults,
 * depending on the source. The small Read helpers return false for a bad value, and the caller
 * decides whether that costs one entry or the whole file. Word lists named by the categories are
 * loaded along the way through the same resources.
 */
#include "content/ContentConfig.h"

#include <unicode/uchar.h>

#include <climits>
#include <cmath>
#include <optional>
#include <set>

#include "content/WordLists.h"
#include "engine/core/Text.h"
#include "engine/storage/Json.h"
#include "engine/storage/Resources.h"

namespace WordSearch {

namespace {

using engine::Json;
using engine::text::Format;

constexpr const char* kTag = "[ContentConfig] ";

// The top-level array `member` of a JSON object, or null (with an error naming the file).
const Json* TopArray(const Json& root, const char* member, std::string_view file,
                     engine::Logger& log) {
    // The readers parse with exceptions turned off, so broken JSON arrives here as a discarded
    // value and has to be told apart from valid JSON of the wrong shape.
    if (root.is_discarded()) {
        log.Error(Format("{0}{1} is not valid JSON; using the built-in defaults.", kTag, file));
        return nullptr;
    }
    if (!root.is_object() || !root.contains(member) || !root[member].is_array()) {
        log.Error(
            Format("{0}{1} has no \"{2}\" list; using the built-in defaults.", kTag, file, member));
        return nullptr;
    }
    // Points into `root`, so the caller must keep the parsed document alive while it walks the
    // list.
    return &root[member];
}

// An RGBA colour given as [r, g, b, a] (0..1) or "#RRGGBB[AA]"; unchanged when absent.
bool ReadColor(const Json& entry, const char* member, engine::ui::Color& color) {
    if (!entry.contains(member)) return true;
    const Json& value = entry[member];
    if (value.is_string()) {
        auto parsed = engine::ui::Color::TryFromHex(value.get<std::string>());
        if (!parsed) return false;
        color = *parsed;
        return true;
    }
    if (!value.is_array() || value.size() != 4) return false;
    // Channels are collected here first, so `color` changes only when all four are valid. [1, 0.5,
    // 2, 1] is refused at the third number and leaves the colour as it was.
    float channels[4];
    for (size_t i = 0; i < 4; ++i) {
        if (!value[i].is_number()) return false;
        channels[i] = value[i].get<float>();
        if (channels[i] < 0.0f || channels[i] > 1.0f) return false;
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// Accepts only JSON integers from `minimum` to INT32_MAX; 6.0 counts as a fraction and is refused.
// `out` keeps its value on failure, which is how an absent member is told from a valid one: both
// absence and a bad value return false, so callers with optional members test for presence first.
bool ReadInt(const Json& entry, const char* member, int32_t& out, int32_t minimum) {
    if (!entry.contains(member) || !entry[member].is_number_integer()) return false;
    // Read as 64 bits so that the range can be checked before narrowing: 3000000000 is refused
    // here instead of wrapping to a negative int32_t.
    const auto value = entry[member].get<int64_t>();
    if (value < minimum || value > INT32_MAX) return false;
    out = static_cast<int32_t>(value);
    return true;
}

// Takes whole numbers and fractions alike, but nothing negative. `out` may already be overwritten
// when this returns false, so the caller must drop the record.
bool ReadFloat(const Json& entry, const char* member, float& out) {
    if (!entry.contains(member) || !entry[member].is_number()) return false;
    out = entry[member].get<float>();
    // A number beyond the float range arrives as infinity: no clock can count from that.
    return std::isfinite(out) && out >= 0.0f;
}

// Absent means false.
bool ReadBool(const Json& entry, const char* member, bool& out) {
    if (!entry.contains(member)) {
        out = false;
        return true;
    }
    if (!entry[member].is_boolean()) return false;
    out = entry[member].get<bool>();
    return true;
}

// An empty string is accepted; a caller that needs content has to check for it.
bool ReadString(const Json& entry, const char* member, std::string& out) {
    if (!entry.contains(member) || !entry[member].is_string()) return false;
    out = entry[member].get<std::string>();
    return true;
}

// A sort type may be given as a number from 0 to 2 or by its exact name. The number is cast
// directly, so the values of SortType's enumerators are part of the file format. Names are
// case-sensitive: "length" gives no result.
std::optional<SortType> ReadSortType(const Json& value) {
    if (value.is_number_integer()) {
        const auto n = value.get<int64_t>();
        if (n >= 0 && n <= 2) return static_cast<SortType>(n);
        return std::nullopt;
    }
    if (!value.is_string()) return std::nullopt;
    const auto name = value.get<std::string>();
    if (name == "Random") return SortType::Random;
    if (name == "Alphabetical") return SortType::Alphabetical;
    if (name == "Length") return SortType::Length;
    return std::nullopt;
}

// The lines of a small list file: trimmed, without empty lines and '#' comments.
std::vector<std::string> ListLines(std::string_view text) {
    std::vector<std::string> lines;
    for (const auto& raw : engine::text::Split(text, '\n')) {
        const auto line = engine::text::Trim(raw);
        // Tested after trimming, so an indented '#' line is a comment too. A '#' further along in
        // a line stays part of the entry.
        if (line.empty() || line.front() == '#') continue;
        lines.emplace_back(line);
    }
    return lines;
}

}  // namespace

// Tries the asked language, then English, then the built-in letters. ReadAlphabets leaves out a
// language it could not read, and that gap is what leads to the fallback here. The map's
// std::less<> comparator allows the lookup by string_view.
std::u16string ContentConfig::AlphabetFor(std::string_view wordListLanguage) const {
    if (auto it = alphabets.find(wordListLanguage); it != alphabets.end()) return it->second;
    if (auto it = alphabets.find("en"); it != alphabets.end()) return it->second;
    return kDefaultAlphabet;
}

ContentConfig ContentConfig::Load(const engine::Resources& resources, engine::Logger& log) {
    ContentConfig config;
    // Covers only a file that cannot be loaded. One that loads but holds bad content is dealt with
    // by its reader, which chooses the defaults itself.
    auto readFile = [&](const char* path) -> std::optional<std::string> {
        auto text = resources.LoadText(path);
        if (!text) log.Error(Format("{0}{1} is missing; using the built-in defaults.", kTag, path));
        return text;
    };
    if (auto text = readFile("categories.json")) {
        config.categories = ReadCategories(*text, resources, log);
    } else {
        config.categories = DefaultCategories(resources);
    }
    if (auto text = readFile("modes.json")) {
        config.modes = ReadModes(*text, log);
    } else {
        config.modes = DefaultModes();
    }
    if (auto text = readFile("difficulties.json")) {
        config.difficulties = ReadDifficulties(*text, log);
    } else {
        config.difficulties = DefaultDifficulties();
    }
    // These two have no default set to swap in: an unreadable language is simply absent from the
    // result.
    config.filterWords = ReadFilterWords(resources, log);
    config.alphabets = ReadAlphabets(resources, log);
    return config;
}

std::vector<CategoryInfo> ContentConfig::ReadCategories(std::string_view json,
                                                        const engine::Resources& resources,
                                                        engine::Logger& log) {
    // The last argument turns exceptions off; a syntax error gives a discarded value, which
    // TopArray reports.
    const Json root = Json::parse(json, nullptr, false);
    const Json* list = TopArray(root, "categories", "categories.json", log);
    if (!list) return DefaultCategories(resources);

    std::vector<CategoryInfo> categories;
    std::set<std::string> keys;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        // Logs the reason and the entry's index; each use must be followed by `continue`, since
        // the lambda cannot leave the loop itself.
        auto skip = [&](const std::string& why) {
            log.Warning(Format("{0}categories.json entry {1} is skipped: {2}.", kTag, i, why));
        };
        CategoryInfo info;
        if (!entry.is_object() || !ReadString(entry, "categoryName", info.categoryName)) {
            skip("it has no categoryName");
            continue;
        }
        // The key is derived from the name, so the name must be read first. It identifies the
        // category and also gives the default path of its word list.
        const std::string key = info.categoryKey();
        if (key.empty()) {
            skip("its name \"" + info.categoryName + "\" has no letter or digit for a key");
            continue;
        }
        // insert() both tests and claims the key. This happens before the checks below, so an
        // entry skipped further down still keeps later entries with the same key out.
        if (!keys.insert(key).second) {
            skip("the key " + key + " is used twice");
            continue;
        }
        // Optional members follow one pattern: absent keeps the default of CategoryInfo, while
        // present but wrong skips the entry.
        if (entry.contains("icon") && !ReadString(entry, "icon", info.categoryIcon)) {
            skip("its icon is not text");
            continue;
        }
        if (!ReadColor(entry, "colorBackground", info.colorBackground) ||
            !ReadColor(entry, "colorIcon", info.colorIcon) ||
            !ReadColor(entry, "colorBanner", info.colorBanner)) {
            skip("a colour is not [r, g, b, a] in 0..1 or #RRGGBB[AA]");
            continue;
        }
        if (entry.contains("chestLevel") && !ReadInt(entry, "chestLevel", info.chestLevel, 0)) {
            skip("its chestLevel is not a whole number of at least 0");
            continue;
        }
        // Without a wordsFile member the path comes from the key, so key "ABC" would look for
        // "en/ABC".
        std::string wordsFile = "en/" + key;
        if (entry.contains("wordsFile") && !ReadString(entry, "wordsFile", wordsFile)) {
            skip("its wordsFile is not text");
            continue;
        }
        info.wordsFile = WordLists::LoadTextResource(resources, wordsFile);
        // A missing word list is only a warning: the category is still added, with wordsFile
        // empty, so code using it must allow for that.
        if (!info.wordsFile) {
            log.Warning(Format("{0}The word list {1} of category {2} is missing or not UTF-8 text.",
                               kTag, wordsFile, key));
        }
        if (info.categoryName.size() < 3) {
            log.Warning(
                Format("{0}The category name \"{1}\" is shorter than three letters; the "
                       "category order needs three.",
                       kTag, info.categoryName));
        }
        categories.push_back(std::move(info));
    }
    // A single good entry is enough to keep the file's list; the defaults step in only when none
    // is left.
    if (categories.empty()) {
        log.Error(Format(
            "{0}categories.json lists no usable category; using the built-in defaults.", kTag));
        return DefaultCategories(resources);
    }
    return categories;
}

std::vector<ModeInfo> ContentConfig::ReadModes(std::string_view json, engine::Logger& log) {
    const Json root = Json::parse(json, nullptr, false);
    const Json* list = TopArray(root, "modes", "modes.json", log);
    if (!list) return DefaultModes();
    std::vector<ModeInfo> modes;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        ModeInfo mode;
        std::optional<SortType> sort;
        // The order of this chain matters: the object test comes before any member access, and
        // contains() before entry["sortType"], since reading a missing member of a const object is
        // not allowed. The chain stops at the first failure, so `sort` is certain to hold a value
        // only when `ok` is true.
        const bool ok = entry.is_object() && ReadString(entry, "modeName", mode.modeName) &&
                        entry.contains("sortType") &&
                        (sort = ReadSortType(entry["sortType"])).has_value() &&
                        ReadBool(entry, "isTimed", mode.isTimed) &&
                        ReadBool(entry, "isSequential", mode.isSequential);
        if (!ok) {
            log.Warning(Format(
                "{0}modes.json entry {1} is skipped: it needs a modeName, a "
                "sortType (Random, Alphabetical or Length), and true or false (or nothing) for "
                "isTimed and isSequential.",
                kTag, i));
            continue;
        }
        mode.sortType = *sort;
        modes.push_back(std::move(mode));
    }
    if (modes.empty()) {
        log.Error(Format("{0}modes.json lists no usable mode; using the built-in defaults.", kTag));
        return DefaultModes();
    }
    return modes;
}

std::vector<DifficultyInfo> ContentConfig::ReadDifficulties(std::string_view json,
                                                            engine::Logger& log) {
    const Json root = Json::parse(json, nullptr, false);
    const Json* list = TopArray(root, "difficulties", "difficulties.json", log);
    if (!list) return DefaultDifficulties();
    // Difficulties are chosen by position (0 easy, 1 normal, 2 hard), so two or four rows cannot
    // be matched up and the whole file is given up.
    if (list->size() != 3) {
        log.Error(
            Format("{0}difficulties.json must hold exactly three rows (easy, normal, hard), "
                   "not {1}; using the built-in defaults.",
                   kTag, list->size()));
        return DefaultDifficulties();
    }
    std::vector<DifficultyInfo> rows;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        DifficultyInfo row;
        // Every member is required here, and the minimum of 1 rules out boards without cells and
        // limits of zero words or letters.
        const bool ok = entry.is_object() &&
                        ReadString(entry, "difficultyName", row.difficultyName) &&
                        ReadInt(entry, "boardRowSize", row.boardRowSize, 1) &&
                        ReadInt(entry, "boardColumnSize", row.boardColumnSize, 1) &&
                        ReadInt(entry, "maxWords", row.maxWords, 1) &&
                        ReadInt(entry, "maxWordLength", row.maxWordLength, 1) &&
                        ReadFloat(entry, "timedModeStartTime", row.timedModeStartTime) &&
                        ReadFloat(entry, "timedModeFoundBouns", row.timedModeFoundBouns);
        if (!ok) {
            log.Error(
                Format("{0}difficulties.json row {1} needs a difficultyName, whole numbers of "
                       "at least 1 for boardRowSize, boardColumnSize, maxWords and "
                       "maxWordLength, and seconds of at least 0 for timedModeStartTime and "
                       "timedModeFoundBouns; using the built-in defaults.",
                       kTag, i));
            // Unlike a bad category or mode, a bad row is not skipped: that would shift the rows
            // after it to another difficulty. Rows already read are dropped as well.
            return DefaultDifficulties();
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::u16string> ContentConfig::ReadFilterWords(const engine::Resources& resources,
                                                           engine::Logger& log) {
    std::vector<std::u16string> words;
    // Shared by all languages, so a word found in several files is listed once, at the place where
    // it first appeared. The comparison is exact: "Abc" and "abc" both stay.
    std::set<std::u16string> seen;
    for (const char* language : WordLists::kWordListLanguages) {
        const std::string path = std::string("filter/") + language;
        auto text = resources.LoadText(path);
        if (!text || !engine::text::IsValidUtf8(*text)) {
            log.Warning(
                Format("{0}The filter words {1} are missing or not UTF-8 text.", kTag, path));
            continue;
        }
        for (const auto& line : ListLines(*text)) {
            auto word = engine::text::Utf8ToUtf16(line);
            // insert() copies the word into the set, which leaves the original free to be moved
            // into the result.
            if (seen.insert(word).second) words.push_back(std::move(word));
        }
    }
    return words;
}

std::map<std::string, std::u16string, std::less<>> ContentConfig::ReadAlphabets(
    const engine::Resources& resources, engine::Logger& log) {
    std::map<std::string, std::u16string, std::less<>> alphabets;
    for (const char* language : WordLists::kWordListLanguages) {
        const std::string path = std::string("alphabets/") + language;
        auto text = resources.LoadText(path);
        std::u16string letters;
        if (text && engine::text::IsValidUtf8(*text)) {
            // White space is dropped, so the letters may be spread over lines or separated by
            // blanks: "a b" and "ab" give the same alphabet. Nothing else is filtered: '#' starts
            // no comment here, and a letter written twice is kept twice.
            for (const char16_t c : engine::text::Utf8ToUtf16(*text))
                if (!u_isUWhiteSpace(c)) letters.push_back(c);
        }
        // Catches a missing file, invalid UTF-8 and a file of nothing but white space alike, as
        // each leaves `letters` empty. Storing no entry lets AlphabetFor fall back, while an empty
        // alphabet would be returned as found.
        if (letters.empty()) {
            log.Warning(
                Format("{0}The alphabet {1} is missing or empty; {2} boards use the "
                       "English letters.",
                       kTag, path, language));
            continue;
        }
        alphabets.emplace(language, std::move(letters));
    }
    return alphabets;
}

// Used when categories.json is missing or has nothing usable. The word lists still come from the
// resources and may be absent too. Colours and chest level keep the defaults of CategoryInfo.
std::vector<CategoryInfo> ContentConfig::DefaultCategories(const engine::Resources& resources) {
    std::vector<CategoryInfo> categories;
    for (const char* name : {"Animals", "Sports"}) {
        CategoryInfo info;
        info.categoryName = name;
        info.categoryIcon = std::string("icons/") + name + ".svg";
        info.wordsFile = WordLists::LoadTextResource(resources, std::string("en/") + name);
        categories.push_back(std::move(info));
    }
    return categories;
}

std::vector<ModeInfo> ContentConfig::DefaultModes() {
    return {ModeInfo{"Classic", SortType::Length, false, false}};
}

// Must hold three rows from easy to hard, the same count and order that ReadDifficulties demands
// of the file, because the rows are picked by position.
std::vector<DifficultyInfo> ContentConfig::DefaultDifficulties() {
    return {
        DifficultyInfo{"Easy", 6, 6, 30, 6, 90.0f, 10.0f},
        DifficultyInfo{"Normal", 9, 9, 66, 9, 150.0f, 12.0f},
        DifficultyInfo{"Hard", 12, 12, 120, 12, 240.0f, 15.0f},
    };
}

}  // namespace WordSearch

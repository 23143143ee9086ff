/*
 * Supplies the benchmarks with English words and turns them into board configurations. The loader
 * gathers trimmed, non-empty lines and returns them sorted without duplicates, or throws when
 * there are none. The config maker shuffles a copy of that pool with a seed and takes words that
 * fit the grid until the board case's count is reached.
 */
#include "BenchWords.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>

#include "core/BoardCreator.h"
#include "engine/core/Text.h"

namespace bench {
namespace {

// Appends to `words`, so several files can share one vector. A file that can't be opened adds
// nothing and raises no error.
void ReadWords(const std::filesystem::path& path, std::vector<std::u16string>& words) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string line;
    while (std::getline(text, line)) {
        const auto trimmed = engine::text::Trim(line);
        if (!trimmed.empty()) words.push_back(engine::text::Utf8ToUtf16(trimmed));
    }
}

}  // namespace

std::vector<std::u16string> LoadEnglishWords(std::string* source) {
    const std::filesystem::path root(WS_SOURCE_DIR);
    const auto content = root / "content" / "words" / "en";
    std::vector<std::u16string> words;
    std::error_code code;
    if (std::filesystem::is_directory(content, code)) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(content)) {
            if (entry.path().extension() == ".txt") files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const auto& file : files) ReadWords(file, words);
        if (source != nullptr) *source = content.string();
    }
    // Counted before duplicates go: 199 entries switch to the fixture, 200 keep the folder's list.
    // The two sources are never mixed.
    if (words.size() < 200) {
        words.clear();
        const auto fixture = root / "tests" / "fixtures" / "english_words.txt";
        ReadWords(fixture, words);
        if (source != nullptr) *source = fixture.string();
    }
    // `std::unique` drops only neighbouring duplicates, hence the sort. The fixed order also lets
    // a seeded shuffle repeat.
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    if (words.empty()) throw std::runtime_error("no English words found under " + root.string());
    return words;
}

WordSearch::BoardConfig MakeConfig(const std::vector<std::u16string>& pool,
                                   const BoardCase& boardCase, int64_t budgetMs, unsigned seed) {
    std::vector<std::u16string> shuffled = pool;
    std::mt19937 random(seed);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    WordSearch::BoardConfig config;
    config.rowSize = boardCase.side;
    config.columnSize = boardCase.side;
    config.algoTimeoutInMilliseconds = budgetMs;
    for (const std::u16string& word : shuffled) {
        if (static_cast<int>(config.words.size()) == boardCase.wordCount) break;
        // Spaces don't count towards the length, but the word is stored with them: "ICE CREAM" has
        // 8 letters, so it passes for side 9 and not for side 6.
        const auto letters = WordSearch::BoardCreator::RemoveSpaces(word).size();
        if (letters >= 3 && static_cast<int>(letters) <= boardCase.side)
            config.words.push_back(word);
    }
    return config;
}

}  // namespace bench

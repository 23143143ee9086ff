/*
 * Turns a recipe and a word list into a board in two seeded steps. Word list text is first cut
 * into candidate lines; a pool of words then goes through the picker into a generator
 * configuration, and the board creator runs on that. Picking and placing draw from separate seeds,
 * both derived from the recipe's one seed. Nothing is kept between calls: the only state carried
 * forward is the attempt count written back into the recipe.
 */
#include "core/ContentBoard.h"

#include <unicode/uchar.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"

namespace WordSearch {
namespace {

// Keeps the word picking's draws apart from the generator's.
constexpr uint64_t kPickingSalt = 0x5bd1e9955bd1e995ull;

// Testing single UTF-16 units is enough: all Unicode white space lies in the Basic Multilingual
// Plane, so a surrogate half never counts as blank.
bool IsBlank(char16_t c) {
    return u_isUWhiteSpace(static_cast<UChar32>(c)) != 0;
}

}  // namespace

WordPicker::Limits ContentBoard::LimitsFor(int rows, int columns) {
    WordPicker::Limits limits;
    limits.maxWordLength = std::max(rows, columns);
    // Multiplied before dividing, so 3 x 3 gives 45 / 6 = 7; a 1 x 1 board would round to 0 and is
    // raised to 1.
    limits.maxWords = std::max(1, rows * columns * 5 / 6);
    limits.lengthChoiceDivider = 3;
    return limits;
}

std::vector<std::u16string> ContentBoard::CandidateLines(
    std::u16string_view listText, const std::vector<std::u16string>& filter) {
    std::vector<std::u16string> lowerFilter;
    // An empty filter word would be found in every line and drop the whole list.
    for (const auto& word : filter)
        if (!word.empty()) lowerFilter.push_back(engine::text::ToLower(word));
    std::vector<std::u16string> lines;
    size_t start = 0;
    while (start <= listText.size()) {
        size_t end = listText.find(u'\n', start);
        if (end == std::u16string_view::npos) end = listText.size();
        std::u16string line;
        for (const char16_t c : listText.substr(start, end - start))
            if (c != u'\r') line.push_back(c);
        size_t first = 0;
        size_t last = line.size();
        while (first < last && IsBlank(line[first])) ++first;
        while (last > first && IsBlank(line[last - 1])) --last;
        line = line.substr(first, last - first);
        const std::u16string lower = engine::text::ToLower(line);
        // Matches inside words too: "cat" drops "Concatenate".
        const bool filtered = std::any_of(lowerFilter.begin(), lowerFilter.end(), [&](auto& word) {
            return lower.find(word) != std::u16string::npos;
        });
        if (!line.empty() && !filtered) lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

uint64_t ContentBoard::GenerationSeed(uint32_t seed) {
    // Fills both halves: seed 1 becomes 0x0000000100000001.
    return (uint64_t{seed} << 32) | seed;
}

BoardConfig ContentBoard::MakeConfig(const BoardRecipe& recipe, std::vector<std::u16string> pool,
                                     const std::vector<std::u16string>& filter,
                                     const std::u16string& alphabet, int64_t budgetMs) {
    engine::Random picking(uint64_t{recipe.seed} ^ kPickingSalt);
    BoardConfig config;
    config.rowSize = recipe.rows;
    config.columnSize = recipe.columns;
    config.words =
        WordPicker::Pick(std::move(pool), LimitsFor(recipe.rows, recipe.columns), picking);
    config.filterWords = filter;
    // With an empty alphabet the configuration keeps its default filler letters.
    if (!alphabet.empty()) config.randomCharacters = alphabet;
    if (budgetMs > 0) {
        config.algoTimeoutInMilliseconds = budgetMs;
        config.attemptLimit = 0;
    } else {
        config.attemptLimit = std::max<int64_t>(1, recipe.attempts);
    }
    return config;
}

std::shared_ptr<Board> ContentBoard::Generate(BoardRecipe& recipe, std::vector<std::u16string> pool,
                                              const std::vector<std::u16string>& filter,
                                              const std::u16string& alphabet, engine::Logger& log,
                                              int64_t budgetMs) {
    BoardConfig config = MakeConfig(recipe, std::move(pool), filter, alphabet, budgetMs);
    GenerationStats stats;
    auto board = BoardCreator::Generate(config, GenerationSeed(recipe.seed), log, &stats);
    // Replaying also needs the same pool, filter and alphabet, which the recipe is not given here.
    // The count is overwritten even when no board came back.
    if (budgetMs > 0) recipe.attempts = std::max<int64_t>(1, stats.attempts);
    return board;
}

}  // namespace WordSearch

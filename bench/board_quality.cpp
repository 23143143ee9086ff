// Words placed by the best board within a budget: for every board size, one long generation
// gives the reference (the best board found in --reference-ms, 20 s by default), then
// --generations generations (10 by default) run at 2000 ms and at 200 ms. Prints the median and
// the minimum of the words placed, the median against the reference, and attempts per second.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "BenchWords.h"
#include "core/BoardCreator.h"
#include "engine/core/Log.h"

namespace {

struct Sample {
    int placed;
    double attemptsPerSecond;
};

// Runs one generation and keeps only its statistics; the board itself is dropped. The config uses
// the default shuffle seed, so a board case gets the same candidate words in every run, and only
// the generator's seed, the next number from `seeds`, differs.
Sample Run(const std::vector<std::u16string>& pool, const bench::BoardCase& boardCase,
           int64_t budgetMs, std::mt19937_64& seeds) {
    WordSearch::BoardConfig config = bench::MakeConfig(pool, boardCase, budgetMs);
    engine::Logger log;
    WordSearch::GenerationStats stats;
    WordSearch::BoardCreator::Generate(config, seeds(), log, &stats);
    // At least 1 ms is assumed, so the rate never divides by zero. 500 attempts in 250 ms give
    // 0.25 s and 2000 attempts per second.
    const double seconds = std::max<int64_t>(1, stats.elapsedMilliseconds) / 1000.0;
    return {stats.wordsPlaced, static_cast<double>(stats.attempts) / seconds};
}

// Sorts its own copy, so the caller's order stays. `values` must not be empty. An even count
// averages the middle pair: 50, 52, 53, 55 give 52.5, which an integer `T` would cut to 52.
template <typename T>
T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int generations = 10;
    int64_t referenceMs = 20000;
    for (int i = 1; i < argc; ++i) {
        // A flag without a value after it falls through to the usage message and exit code 2.
        if (std::strcmp(argv[i], "--generations") == 0 && i + 1 < argc) {
            // `atoi` gives 0 for text that isn't a number, which becomes 1 here; the medians and
            // minimums below need at least one sample.
            generations = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--reference-ms") == 0 && i + 1 < argc) {
            referenceMs = std::max(1L, std::atol(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: board_quality [--generations N] [--reference-ms MS]\n");
            return 2;
        }
    }

    std::string source;
    const std::vector<std::u16string> pool = bench::LoadEnglishWords(&source);
    std::printf("words: %s (%zu entries), %d generations per budget, reference %lld ms\n",
                source.c_str(), pool.size(), generations, static_cast<long long>(referenceMs));
    std::printf("%-6s %8s %9s %7s %7s %5s %13s %10s\n", "board", "words", "budget", "median", "min",
                "max", "attempts/s", "vs best");
    // Seeded afresh for each program run and shared by all generations, so the figures vary from
    // one run to the next.
    std::mt19937_64 seeds(std::random_device{}());
    for (const bench::BoardCase& boardCase : bench::kCases) {
        // A single run, so its row shows dashes for minimum and maximum.
        const Sample reference = Run(pool, boardCase, referenceMs, seeds);
        std::printf("%-6s %8d %7lld ms %7d %7s %5s %13.0f %10s\n", boardCase.name,
                    boardCase.wordCount, static_cast<long long>(referenceMs), reference.placed, "-",
                    "-", reference.attemptsPerSecond, "reference");
        for (int64_t budget : {int64_t{2000}, int64_t{200}}) {
            std::vector<double> placed;
            std::vector<double> rates;
            for (int g = 0; g < generations; ++g) {
                const Sample sample = Run(pool, boardCase, budget, seeds);
                placed.push_back(sample.placed);
                rates.push_back(sample.attemptsPerSecond);
            }
            // The last column is this median against the reference: 54 words against 60 print
            // 90.0%. It can pass 100%, because the reference is just one separate run.
            const double median = Median(placed);
            std::printf("%-6s %8d %7lld ms %7.1f %7.0f %5.0f %13.0f %9.1f%%\n", boardCase.name,
                        boardCase.wordCount, static_cast<long long>(budget), median,
                        *std::min_element(placed.begin(), placed.end()),
                        *std::max_element(placed.begin(), placed.end()), Median(rates),
                        100.0 * median / std::max(1, reference.placed));
        }
        // Shows each board size's rows as soon as they are done, even when the output goes to a
        // pipe or a file.
        std::fflush(stdout);
    }
    return 0;
}

// Attempts per second of the generator: one iteration is one complete attempt (a pass over the
// candidate words on a fresh grid), with the fast path the game uses and with the step-by-step
// reference loop for comparison.

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchWords.h"
#include "core/BoardCreator.h"
#include "core/FastBoardBuilder.h"

namespace {

const std::vector<std::u16string>& Pool() {
    static const std::vector<std::u16string> pool = bench::LoadEnglishWords();
    return pool;
}

void Attempts(benchmark::State& state, bool literal) {
    const bench::BoardCase& boardCase = bench::kCases[state.range(0)];
    WordSearch::BoardConfig config = bench::MakeConfig(Pool(), boardCase, 0);
    WordSearch::BoardCreator::SortWords(config.words);
    WordSearch::BoardRandom random(42);
    std::unique_ptr<WordSearch::FastBoardBuilder> builder =
        WordSearch::FastBoardBuilder::Create(config);
    int64_t placed = 0;
    for (auto _ : state) {
        if (literal) {
            auto board = WordSearch::BoardCreator::NewBlankBoard(config);
            WordSearch::BoardCreator::PlaceWordsOnBoard(config, random, *board, nullptr);
            placed += static_cast<int64_t>(board->wordPlacements.size());
        } else {
            placed += builder->RunAttempt(random, nullptr);
        }
        benchmark::ClobberMemory();
    }
    state.SetLabel(boardCase.name);
    state.counters["attempts/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["words/attempt"] =
        static_cast<double>(placed) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

void BM_Attempt(benchmark::State& state) {
    Attempts(state, false);
}
void BM_AttemptReference(benchmark::State& state) {
    Attempts(state, true);
}

BENCHMARK(BM_Attempt)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AttemptReference)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

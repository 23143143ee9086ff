// What saving the unfinished board costs each time a word is found: the board file written
// whole and atomically (with its fsyncs) and the play time committed to the preference database.
// Run it on the disk the player's data lives on; it uses the system's temporary folder unless
// WS_BENCH_DATA_DIR names another.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchWords.h"
#include "content/ContentConfig.h"
#include "content/LocalizationController.h"
#include "core/BoardCreator.h"
#include "core/WordSearchController.h"
#include "engine/Engine.h"
#include "engine/storage/Resources.h"

namespace {

namespace fs = std::filesystem;

void BM_SaveAfterAFoundWord(benchmark::State& state) {
    const bench::BoardCase& boardCase = bench::kCases[state.range(0)];
    const char* base = std::getenv("WS_BENCH_DATA_DIR");
    std::string pattern =
        ((base != nullptr ? fs::path(base) : fs::temp_directory_path()) / "ws-save-bench-XXXXXX")
            .string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path folder = pattern;
    {
        engine::EngineOptions options;
        options.dataDir = folder;
        options.contentDir = fs::path(WS_SOURCE_DIR) / "content";
        options.seed = 3;
        options.readUserSettings = false;
        engine::Engine engine(std::move(options));
        engine.Log().SetSink([](engine::LogLevel, std::string_view) {});
        Zalvo::LocalizationController::Init();
        const auto content = WordSearch::ContentConfig::Load(engine.GetResources(), engine.Log());
        auto* controller =
            engine.AddComponent<WordSearch::WordSearchController>("Controller", content);

        // A full board of the size, half its words found.
        static const std::vector<std::u16string> pool = bench::LoadEnglishWords();
        WordSearch::BoardConfig config = bench::MakeConfig(pool, boardCase, 200);
        engine::Logger quiet;
        quiet.SetSink([](engine::LogLevel, std::string_view) {});
        auto board = WordSearch::BoardCreator::Generate(config, 11, quiet);
        WordSearch::CategoryInfo category;
        category.categoryName = "Animals";
        WordSearch::DifficultyInfo difficulty;
        difficulty.boardRowSize = boardCase.side;
        difficulty.boardColumnSize = boardCase.side;
        controller->ActiveCategory = std::make_shared<WordSearch::CategoryInfo>(category);
        controller->ActiveDifficulty = difficulty;
        controller->ActiveBoard = board;
        for (size_t i = 0; i < board->wordPlacements.size() / 2; ++i)
            controller->FoundWords.Add(board->wordPlacements[i]->word);
        controller->bNeedsSave = true;

        for (auto _ : state) {
            controller->time += 0.5f;  // a new value each time, as play goes on
            controller->SaveActiveTime();
            controller->SaveActiveBoard();
        }
        state.SetLabel(boardCase.name);
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

BENCHMARK(BM_SaveAfterAFoundWord)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

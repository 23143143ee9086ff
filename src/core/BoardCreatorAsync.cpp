// BoardCreator::CreateBoard: the generation on a worker thread, handed back on a frame of the
// engine. It is kept apart from the synchronous generation in BoardCreator.cpp, which the
// headless tools link without the engine.

#include <any>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "core/AsyncTask.h"
#include "core/BoardCreator.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace WordSearch {
namespace {

// What the worker hands back: the board and the lines it logged. The engine's log belongs to the
// main thread, so the worker logs into its own and the lines are written out with the result.
struct GenerationOutput {
    std::shared_ptr<Board> board;
    GenerationStats stats;
    std::vector<engine::LogLine> log;
};

}  // namespace

AsyncTask* BoardCreator::CreateBoard(engine::Engine& engine,
                                     std::shared_ptr<BoardConfig> boardConfig,
                                     BoardCompleted OnBoardCompleted) {
    // Drawn here, on the main thread, so that an engine with a fixed seed replays its boards.
    const uint64_t seed = engine.GetRandom().NextSeed();
    return CreateBoard(engine, std::move(boardConfig), seed,
                       [OnBoardCompleted = std::move(OnBoardCompleted)](
                           std::shared_ptr<Board> board, GenerationStats) {
                           if (OnBoardCompleted) OnBoardCompleted(std::move(board));
                       });
}

AsyncTask* BoardCreator::CreateBoard(engine::Engine& engine,
                                     std::shared_ptr<BoardConfig> boardConfig, uint64_t seed,
                                     BoardCompletedWithStats OnBoardCompleted) {
    engine::Engine* owner = &engine;
    return AsyncTask::Start(
        engine, std::move(boardConfig),
        [seed](std::any input) -> std::any {
            auto config = std::any_cast<std::shared_ptr<BoardConfig>>(std::move(input));
            engine::Logger log;
            log.SetSink([](engine::LogLevel, std::string_view) {});
            log.SetCapture(true);
            GenerationOutput output;
            if (config) output.board = Generate(*config, seed, log, &output.stats);
            output.log = log.Captured();
            return output;
        },
        // Runs on the main thread, from a frame of `engine`.
        [owner, OnBoardCompleted = std::move(OnBoardCompleted)](std::any result) {
            std::shared_ptr<Board> board;
            GenerationStats stats;
            if (auto* output = std::any_cast<GenerationOutput>(&result)) {
                for (const engine::LogLine& line : output->log)
                    owner->Log().Write(line.level, line.text);
                board = output->board;
                stats = output->stats;
            }
            if (OnBoardCompleted) OnBoardCompleted(std::move(board), stats);
        });
}

AsyncTask* BoardCreator::CreateBoard(std::shared_ptr<BoardConfig> boardConfig,
                                     BoardCompleted OnBoardCompleted) {
    return CreateBoard(engine::Engine::Get(), std::move(boardConfig), std::move(OnBoardCompleted));
}

}  // namespace WordSearch

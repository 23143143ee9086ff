// Generation on a worker thread with the result delivered on the main thread, from a frame.

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "BoardGeneratorSupport.h"
#include "core/AsyncTask.h"
#include "core/BoardCreator.h"
#include "support/TestEngine.h"

namespace WordSearch::testing {
namespace {

using engine::testing::TestEngine;

// Builds a square board request. It is shared because the worker keeps its own reference while it
// runs; filter words and filler letters stay at their defaults unless a test changes them
// afterwards.
std::shared_ptr<BoardConfig> MakeConfig(int side, std::vector<std::u16string> words,
                                        int64_t budgetMs) {
    auto config = std::make_shared<BoardConfig>();
    config->rowSize = side;
    config->columnSize = side;
    config->words = std::move(words);
    config->algoTimeoutInMilliseconds = budgetMs;
    return config;
}

// Waits, without running frames, until the worker has finished.
bool WaitForWorker(const AsyncTask::TaskInfo& info) {
    // The limit only stops a hung worker from blocking the test run; normally the loop ends soon
    // after the generation budget. Polling without stepping lets callers prove that a finished
    // result still waits for a frame.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!info.IsDone()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(BoardAsync, BoardArrivesOnTheMainThreadOnTheFirstFrameAfterTheWorkerEnded) {
    TestEngine engine;
    int calls = 0;
    std::shared_ptr<Board> delivered;
    std::thread::id callbackThread;
    const auto config = MakeConfig(8, {u"cat", u"dog", u"owl"}, 1000);
    AsyncTask* task = BoardCreator::CreateBoard(*engine, config, [&](std::shared_ptr<Board> board) {
        ++calls;
        delivered = std::move(board);
        callbackThread = std::this_thread::get_id();
    });
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->Name(), "AsyncTask");
    // Held separately because the task component is gone after the frame that delivers the result,
    // so the task pointer must not be used after the step below.
    const std::shared_ptr<AsyncTask::TaskInfo> info = task->taskInfo;
    ASSERT_TRUE(WaitForWorker(*info));
    EXPECT_EQ(calls, 0);  // nothing happens between frames

    engine.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    ASSERT_NE(delivered, nullptr);
    EXPECT_EQ(CheckFinishedBoard(*delivered, *config), "");
    // The component removes itself in the same frame in which it calls back, and the further steps
    // below confirm that the callback is not repeated.
    EXPECT_EQ(engine->FindComponent<AsyncTask>(), nullptr);

    engine.Step(3);
    EXPECT_EQ(calls, 1);
}

TEST(BoardAsync, ZeroBudgetDeliversNoBoardOnTheNextFrame) {
    TestEngine engine;
    int calls = 0;
    // Starts as true so that false can only come from a callback that really received a null
    // board.
    bool gotBoard = true;
    AsyncTask* task = BoardCreator::CreateBoard(*engine, MakeConfig(6, {u"cat"}, 0),
                                                [&](std::shared_ptr<Board> board) {
                                                    ++calls;
                                                    gotBoard = board != nullptr;
                                                });
    ASSERT_TRUE(WaitForWorker(*task->taskInfo));
    EXPECT_EQ(calls, 0);
    engine.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(gotBoard);
}

TEST(BoardAsync, WorkerLogLinesReachTheEngineLogWithTheResult) {
    TestEngine engine;
    auto config = MakeConfig(2, {u"x"}, 20);
    // Leaves one row of two cells. The word "x" takes one of them, and the other could only become
    // a or b, each of which completes a filter word, so no board can be finished.
    config->rowSize = 1;
    config->filterWords = {u"xa", u"xb"};
    config->randomCharacters = u"ab";
    bool called = false;
    // Starts as a real board, so the null found later must have been delivered by the callback.
    std::shared_ptr<Board> delivered = std::make_shared<Board>();
    AsyncTask* task = BoardCreator::CreateBoard(*engine, config, [&](std::shared_ptr<Board> board) {
        called = true;
        delivered = std::move(board);
    });
    ASSERT_TRUE(WaitForWorker(*task->taskInfo));
    // The worker has ended and its error is known, but it is held back until a frame passes it on
    // together with the result.
    EXPECT_FALSE(engine.Log().Contains(BoardCreator::FillerError));
    engine.Step();
    EXPECT_TRUE(called);
    EXPECT_EQ(delivered, nullptr);
    EXPECT_TRUE(engine.Log().Contains(engine::LogLevel::Error, BoardCreator::FillerError));
}

TEST(BoardAsync, SeveralGenerationsRunAtOnce) {
    TestEngine engine;
    const int sides[] = {5, 6, 7, 8};
    // Sized in advance because callbacks write by index, and they may arrive in any order.
    std::vector<std::shared_ptr<Board>> boards(4);
    int calls = 0;
    for (int i = 0; i < 4; ++i) {
        // The loop index is captured by value: the callbacks run after the loop has ended, when a
        // reference to it would be dangling.
        BoardCreator::CreateBoard(*engine, MakeConfig(sides[i], CandidateWords(sides[i], 20), 30),
                                  [&, i](std::shared_ptr<Board> board) {
                                      ++calls;
                                      boards[i] = std::move(board);
                                  });
    }
    // Checked before any frame has run, so all four tasks must still exist side by side, even if a
    // worker has already finished.
    EXPECT_EQ(engine->FindComponents<AsyncTask>().size(), 4u);
    ASSERT_TRUE(engine.StepUntilReal([&] { return calls == 4; }));
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(boards[i], nullptr) << i;
        EXPECT_EQ(boards[i]->rowSize, sides[i]);
        EXPECT_FALSE(boards[i]->usedWords.empty());
    }
    engine.Step();
    EXPECT_TRUE(engine->FindComponents<AsyncTask>().empty());
}

TEST(BoardAsync, SameEngineSeedGivesTheSameBoard) {
    // One attempt places every word, so the board depends on the seed only.
    auto generate = [] {
        // A new engine for each call restarts the random sequence from seed 77; a second
        // generation on the same engine would draw later values. The generous budget keeps timing
        // out of the result, as the first complete attempt ends the search.
        TestEngine engine(engine::testing::TestEngineOptions{.seed = 77});
        std::shared_ptr<Board> result;
        BoardCreator::CreateBoard(*engine, MakeConfig(9, {u"cat", u"dog", u"owl", u"emu"}, 1000),
                                  [&](std::shared_ptr<Board> board) { result = std::move(board); });
        engine.StepUntilReal([&] { return result != nullptr; });
        return result;
    };
    const auto first = generate();
    const auto second = generate();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(RowsText(*first), RowsText(*second));
}

TEST(BoardAsync, WorkerOutlivesItsEngineSafely) {
    // A large board with 120 words and a 100 ms budget is meant to keep the worker busy past the
    // end of the engine's scope.
    auto config = MakeConfig(12, CandidateWords(12, 120), 100);
    // A weak reference lets the test see when the worker releases the config without keeping it
    // alive itself.
    std::weak_ptr<BoardConfig> watch = config;
    int calls = 0;
    {
        TestEngine engine;
        BoardCreator::CreateBoard(*engine, config, [&](std::shared_ptr<Board>) { ++calls; });
        // Drops the test's own reference, so that after the engine is gone only the worker can
        // still hold the config.
        config.reset();
    }
    // The worker still owns the config; it lets go of it when it ends, and nothing runs the
    // callback of a gone engine.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!watch.expired() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(calls, 0);
}

TEST(BoardAsyncTask, HandsAnyResultBackAndAFailedTaskAsNothing) {
    TestEngine engine;
    std::vector<std::any> results;
    AsyncTask* doubled = AsyncTask::Start(
        *engine, 21, [](std::any input) -> std::any { return std::any_cast<int>(input) * 2; },
        [&](std::any output) { results.push_back(std::move(output)); });
    // An exception in the work function does not escape from the worker. The callback still runs
    // once and receives an empty value, so callers must check for content before casting.
    AsyncTask* failing = AsyncTask::Start(
        *engine, 0, [](std::any) -> std::any { throw std::runtime_error("boom"); },
        [&](std::any output) { results.push_back(std::move(output)); });
    ASSERT_TRUE(WaitForWorker(*doubled->taskInfo));
    // Both workers must be finished before the single step. Both results then arrive in one frame
    // in the order the tasks were started, which the index checks below rely on.
    ASSERT_TRUE(WaitForWorker(*failing->taskInfo));
    engine.Step();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(results[0]), 42);
    EXPECT_FALSE(results[1].has_value());
}

}  // namespace
}  // namespace WordSearch::testing

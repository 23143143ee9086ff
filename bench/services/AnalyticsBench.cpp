// The cost of one analytics event on the desktop (open, check the tail, one write, close) and of
// reading a full 5 MB file back, in a temporary data folder.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/DataDir.h"
#include "services/AnalyticsLog.h"

namespace {

namespace fs = std::filesystem;

// A data folder of its own for one benchmark, removed afterwards.
struct BenchFolder {
    fs::path path =
        fs::temp_directory_path() / ("ws-analytics-bench-" + std::to_string(::getpid()));
    engine::Logger log;
    BenchFolder() {
        fs::remove_all(path);
        log.SetSink([](engine::LogLevel, std::string_view) {});
    }
    ~BenchFolder() { fs::remove_all(path); }
};

const Zalvo::AnalyticsRecord kEvent{"2026-12-23T04:26:40.000Z", "Show_GameScreen", "Categories"};

void BM_AppendEvent(benchmark::State& state) {
    BenchFolder folder;
    engine::DataDir data(folder.path, folder.log);
    Zalvo::AnalyticsLog file("analytics.jsonl", "analytics.1.jsonl");
    for (auto _ : state) benchmark::DoNotOptimize(file.Append(data, folder.log, kEvent));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendEvent);

void BM_ReadFullFile(benchmark::State& state) {
    BenchFolder folder;
    engine::DataDir data(folder.path, folder.log);
    Zalvo::AnalyticsLog file("analytics.jsonl", "analytics.1.jsonl");
    const size_t lines =
        Zalvo::AnalyticsLog::kRotateBytes / Zalvo::AnalyticsLog::FormatLine(kEvent).size();
    std::string bytes;
    for (size_t i = 0; i < lines; ++i) bytes += Zalvo::AnalyticsLog::FormatLine(kEvent);
    data.WriteAtomic("analytics.jsonl", bytes);
    size_t read = 0;
    for (auto _ : state) {
        read = file.ReadAll(data).size();
        benchmark::DoNotOptimize(read);
    }
    state.counters["events"] = static_cast<double>(read);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadFullFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

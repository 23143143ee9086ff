// Rounds of ad activity as a long session has them: the start and end interstitial chances
// (drawn at 0.5), a minute of play, sometimes a rewarded ad that is watched, closed early or
// fails, with random fill. Reports the time per round and the resident memory after a warm-up
// and at the end, which must stay flat: shown ads, their handlers and replacements are not kept.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/platform/scripted/ScriptedPlatform.h"
#include "engine/storage/Prefs.h"
#include "monetization/AdmobAdsController.h"
#include "monetization/AdsController.h"
#include "monetization/InterstitialPacing.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/OptionsController.h"
#include "profile/UserController.h"

namespace {

namespace fs = std::filesystem;

double ResidentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1024.0;
}

struct Session {
    static constexpr double kFrame = 1.0 / 30.0;
    fs::path folder = fs::temp_directory_path() / ("ws-ads-soak-" + std::to_string(::getpid()));
    engine::FakeClock* clock = nullptr;
    std::unique_ptr<engine::Engine> engine;
    engine::platform::scripted::ScriptedPlatform platform;
    std::mt19937 random{20261225};

    Session() {
        fs::remove_all(folder);
        engine::EngineOptions options;
        options.dataDir = folder;
        options.contentDir = WS_CONTENT_DIR;
        auto fake = std::make_unique<engine::FakeClock>(1'798'000'000'000.0);
        clock = fake.get();
        options.clock = std::move(fake);
        options.seed = 7;
        options.readUserSettings = false;
        engine = std::make_unique<engine::Engine>(std::move(options));
        engine->Log().SetSink([](engine::LogLevel, std::string_view) {});
        platform = engine::platform::scripted::ScriptedPlatform::Install(engine->Platform(),
                                                                         engine->Log());
        Zalvo::UserController::Init();
        Zalvo::OptionsController::Init();
        Zalvo::AdsController::Init();
        Lexmill::InterstitialPacing::StoreNow(Lexmill::InterstitialPacing::kInstallDateKey);
        auto& remote = Lexmill::FirebaseRemoteSettings::Values();
        remote.Ad_StartPuzzle = 0.5f;
        remote.Ad_EndPuzzle = 0.5f;
        engine->GetPrefs().SetInt("TotalWordsFound", 2);
        engine->AddComponent<Zalvo::AdmobAdsController>("AdmobAdsController");
        Advance(1);
    }
    ~Session() {
        engine.reset();
        fs::remove_all(folder);
    }
    void Advance(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            clock->AdvanceSeconds(kFrame);
            engine->Tick(kFrame);
        }
    }
    bool Chance(double p) { return std::uniform_real_distribution<>(0, 1)(random) < p; }
    void CloseShown() {
        if (!platform.ads->IsShowing()) return;
        Advance(3);
        platform.ads->CloseEarly();
        Advance(0.1);
    }
    void Round() {
        // The scripted network records every call; those records are the test's, not the game's.
        platform.ads->loads.clear();
        platform.ads->shows.clear();
        platform.ads->fill = Chance(0.8);
        if (Lexmill::InterstitialPacing::PuzzleStartAd().adShown) CloseShown();
        Advance(60);
        if (Chance(0.3) && Zalvo::AdsController::IsRewardedAdLoaded("")) {
            const int outcome = std::uniform_int_distribution<>(0, 2)(random);
            if (outcome == 2) platform.ads->showFailure = "busy";
            Zalvo::AdsController::ShowRewardedAd("", "NoMoreHints");
            Advance(5);
            if (outcome == 0) platform.ads->WatchToEnd();
            if (outcome == 1) platform.ads->CloseEarly();
            Advance(0.1);
            platform.ads->showFailure.reset();
        }
        if (Lexmill::InterstitialPacing::PuzzleEndAd("EndRound")) CloseShown();
    }
};

void BM_AdRound(benchmark::State& state) {
    Session session;
    for (int i = 0; i < 100; ++i) session.Round();  // warm-up: caches, database pages
    const double warm = ResidentKb();
    double half = warm;
    int64_t done = 0;
    for (auto _ : state) {
        session.Round();
        if (++done == state.max_iterations / 2) half = ResidentKb();
    }
    state.SetItemsProcessed(state.iterations());
    // Flat means the second half of the run adds (next to) nothing.
    state.counters["rss_after_warmup_kb"] = warm;
    state.counters["rss_growth_first_half_kb"] = half - warm;
    state.counters["rss_growth_second_half_kb"] = ResidentKb() - half;
    state.counters["interstitials"] = Zalvo::UserController::GetItemAmount(0, "ads_interstitial");
}
BENCHMARK(BM_AdRound)->Iterations(4000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

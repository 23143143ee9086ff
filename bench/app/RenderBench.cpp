// The desktop renderer drawing a full board screen with SDL's software renderer at the default
// window size (540 x 960): a 16 x 11 board on the puzzle's letter grid, 20 found words with their
// highlights (straight and diagonal) and the puzzle's word list. One iteration is one frame: clear,
// draw the tree, flush. Then 100 boards in a row, each generated, laid out, solved to 20 highlights
// and drawn for a second's worth of frames, with the resident memory after the first, the tenth and
// the last. And a still board's clock ticking, drawn whole or by the painter that redraws only
// what changed.

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchWords.h"
#include "SoftwareTarget.h"
#include "app/FramePainter.h"
#include "app/Renderer.h"
#include "boardview/CharacterGrid.h"
#include "boardview/WordList.h"
#include "core/BoardCreator.h"
#include "core/PuzzleText.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/BoardScreen.h"
#include "game/screens/PlayTimer.h"
#include "game/screens/UIScreenGame.h"

namespace {

constexpr int kRows = 16;
constexpr int kColumns = 11;
constexpr size_t kHighlights = 20;

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// The board in play, as the grid and the list ask about it.
struct BenchPuzzle final : WordSearch::PuzzleHost {
    std::shared_ptr<WordSearch::Board> board;
    WordSearch::FoundWordSet found;
    WordSearch::BoardState GetActiveBoardState() const override {
        return WordSearch::BoardState::BoardActive;
    }
    const WordSearch::Board* GetActiveBoard() const override { return board.get(); }
    const WordSearch::FoundWordSet& GetFoundWords() const override { return found; }
    bool IsSequentialMode() const override { return false; }
    std::optional<std::u16string> OnWordSelected(const WordSearch::Position&,
                                                 const WordSearch::Position&) override {
        return std::nullopt;
    }
    void WrongWordSelected() override {}
};

// The board screen with the puzzle's grid and list on the canvas of a software target.
struct Scene {
    BenchPuzzle puzzle;  // outlives the engine's components
    bench::SoftwareTarget target{"render_bench"};
    WordSearch::CharacterGrid* grid = nullptr;
    WordSearch::WordList* list = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    std::unique_ptr<Lexmill::BoardScreen> screen;
    std::unique_ptr<Lexmill::PlayTimer> timer;
    std::vector<std::u16string> pool;
    bool ok = false;

    Scene() {
        if (!target.ok) return;
        canvas = &target.engine->Canvas();
        screen = std::make_unique<Lexmill::BoardScreen>(*canvas);
        timer = std::make_unique<Lexmill::PlayTimer>(screen->TimerArea());
        grid = target.engine->AddComponent<WordSearch::CharacterGrid>("CharacterGrid",
                                                                      &screen->GridArea());
        list = target.engine->AddComponent<WordSearch::WordList>("WordList", &screen->WordArea());
        Lexmill::UIScreenGame::ConfigureGrid(*grid);
        Lexmill::UIScreenGame::ConfigureWordList(*list);
        grid->SetPuzzle(&puzzle);
        list->SetPuzzle(&puzzle);
        grid->Initialize();
        list->Initialize();
        Lexmill::BoardScreen::Look look;
        look.categoryName = "Sports";
        look.iconPicture = "icons/Sports.svg";
        look.background = {0.78f, 0.90f, 0.99f};
        look.accent = {0.25f, 0.55f, 0.90f};
        look.deep = {0.10f, 0.35f, 0.65f};
        screen->SetLook(look);
        pool = bench::LoadEnglishWords();
        ok = true;
    }

    ~Scene() {
        // The screen's elements go before the engine that holds their canvas.
        timer.reset();
        screen.reset();
    }

    // A fresh 16 x 11 board with its first words found; false when the board holds fewer than
    // kHighlights words.
    bool ShowBoard(unsigned seed, size_t* words = nullptr, int64_t budgetMs = 2000) {
        WordSearch::BoardConfig config =
            bench::MakeConfig(pool, {"16x11", kRows, 120}, budgetMs, seed);
        config.rowSize = kRows;
        config.columnSize = kColumns;
        auto board = WordSearch::BoardCreator::Generate(config, seed, target.log);
        if (board == nullptr) return false;
        puzzle.board = board;
        puzzle.found.Clear();
        screen->LayoutFor(board->rowSize, board->columnSize);
        grid->Setup(board);
        list->Setup(board);
        screen->ShowCellFaces(grid->layout);
        timer->SetTime(83.0);
        for (size_t i = 0; i < board->wordPlacements.size() && i < kHighlights; ++i) {
            const auto& placement = *board->wordPlacements[i];
            // A new colour for each word, as a restored board takes them.
            grid->customColorindex += 1;
            grid->HighlightWord(placement.startingPosition, placement.EndPosition(), false);
            for (auto* cell : grid->GetWordCharacterItems(placement)) cell->OnFound();
            puzzle.found.Add(WordSearch::PuzzleText::RemoveSpaces(placement.word));
            list->SetWordFound(placement.word, false);
        }
        target.engine->Tick(1.0);  // finishes the grid's and the list's fade-in
        if (words != nullptr) *words = board->usedWords.size();
        return board->wordPlacements.size() >= kHighlights;
    }

    void Frame() { target.Draw(); }
};

void BM_BoardFrame(benchmark::State& state) {
    Scene scene;
    size_t words = 0;
    if (!scene.ok || !scene.ShowBoard(7, &words)) {
        state.SkipWithError("no fonts, no renderer or a board with fewer than 20 words");
        return;
    }
    scene.Frame();  // bakes the shapes and text once, as the first frame of a board does
    if (state.thread_index() == 0 && std::getenv("RENDER_BENCH_PNG") != nullptr)
        IMG_SavePNG(scene.target.surface, std::getenv("RENDER_BENCH_PNG"));
    for (auto _ : state) scene.Frame();
    const auto& stats = scene.target.renderer->LastFrame();
    state.counters["words"] = static_cast<double>(words);
    state.counters["quads"] = stats.quads;
    state.counters["meshes"] = stats.meshes;
    state.counters["triangles"] = stats.triangles;
}
BENCHMARK(BM_BoardFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// The same board while its clock ticks, the only change of a still board: the round clock's
// digits change, then a frame is painted. `whole` draws the whole screen as a frame did before
// the painter; `painter` keeps the picture and redraws only the damage, then copies it out.
void BM_ClockTick(benchmark::State& state) {
    const bool painter = state.range(0) == 1;
    Scene scene;
    if (!scene.ok || !scene.ShowBoard(7)) {
        state.SkipWithError("no fonts, no renderer or a board with fewer than 20 words");
        return;
    }
    desktop::FramePainter paint(scene.target.sdl, *scene.target.renderer);
    const engine::ui::CanvasViewport viewport{{1080.0f, 1920.0f},
                                              {static_cast<float>(bench::SoftwareTarget::kWidth),
                                               static_cast<float>(bench::SoftwareTarget::kHeight)}};
    auto frame = [&] {
        if (painter) {
            paint.Paint(*scene.canvas, viewport, {0.16f, 0.18f, 0.22f});
            SDL_RenderFlush(scene.target.sdl);
            scene.target.renderer->EndFrame();
        } else {
            scene.Frame();
        }
    };
    frame();
    frame();
    double seconds = 83.0;
    for (auto _ : state) {
        seconds += 1.0;
        scene.timer->SetTime(seconds);
        frame();
    }
    state.counters["redrawn_pixels"] =
        painter ? static_cast<double>(paint.LastPaint().Pixels())
                : bench::SoftwareTarget::kWidth * bench::SoftwareTarget::kHeight;
}
BENCHMARK(BM_ClockTick)
    ->ArgName("painter")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The first frame of a board: its letters, cells and capsules are drawn for the first time.
void BM_FirstFrameOfBoard(benchmark::State& state) {
    Scene scene;
    if (!scene.ok) {
        state.SkipWithError("no fonts or no renderer");
        return;
    }
    unsigned seed = 100;
    for (auto _ : state) {
        state.PauseTiming();
        scene.target.renderer->Texts().Clear();
        scene.target.renderer->Shapes().Clear();
        scene.ShowBoard(seed++);
        state.ResumeTiming();
        scene.Frame();
    }
}
BENCHMARK(BM_FirstFrameOfBoard)->Unit(benchmark::kMillisecond)->Iterations(20);

uint64_t TexturesMade(desktop::Renderer& renderer) {
    return renderer.Texts().Textures().Created() + renderer.Shapes().Textures().Created() +
           renderer.Pictures().Textures().Created();
}

// A popup opening over the board: a rounded panel with a title, an icon and a button scale in
// over 12 frames (as the flow's popups do). One iteration is the whole scale-in; the counters say
// how many textures its first frame made and how many the 11 frames after it made (none wanted).
void BM_PopupScaleIn(benchmark::State& state) {
    Scene scene;
    if (!scene.ok || !scene.ShowBoard(7)) {
        state.SkipWithError("no fonts, no renderer or no board");
        return;
    }
    scene.Frame();
    auto* popup = scene.canvas->Create<engine::ui::Element>("Popup");
    popup->SetSizeDelta({800, 900});
    auto* panel = popup->Create<engine::ui::Image>("Panel");
    panel->Stretch();
    panel->SetCornerRadius(48);
    panel->SetColor({1.0f, 1.0f, 1.0f, 0.96f});
    auto* title = popup->Create<engine::ui::Text>("Title", "Category complete!");
    title->SetSizeDelta({700, 100});
    title->SetAnchoredPosition({0, -330});
    title->SetFontSize(64);
    title->SetColor({0.12f, 0.16f, 0.22f});
    auto* icon = popup->Create<engine::ui::Image>("Icon");
    icon->SetPicture("icons/Sports.svg");
    icon->SetSizeDelta({300, 300});
    icon->SetColor({0.25f, 0.55f, 0.90f});
    auto* button = popup->Create<engine::ui::Image>("Button");
    button->SetSizeDelta({500, 120});
    button->SetAnchoredPosition({0, 300});
    button->SetCapsule(true);
    button->SetColor({0.10f, 0.35f, 0.65f});
    auto* label = button->Create<engine::ui::Text>("Label", "Next level");
    label->Stretch();
    label->SetFontSize(52);

    double firstFrame = 0.0;
    double afterFirst = 0.0;
    double scaleIns = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each scale-in starts as a fresh popup would: nothing of it in the caches.
        scene.target.renderer->Texts().Clear();
        scene.target.renderer->Shapes().Clear();
        scene.target.renderer->Pictures().Clear();
        popup->SetActive(false);
        scene.Frame();
        popup->SetActive(true);
        state.ResumeTiming();
        uint64_t before = TexturesMade(*scene.target.renderer);
        for (int frame = 0; frame < 12; ++frame) {
            const float t = static_cast<float>(frame) / 11.0f;
            popup->SetScale(0.3f + 0.7f * (1.0f - (1.0f - t) * (1.0f - t)));  // ease-out
            scene.Frame();
            const uint64_t now = TexturesMade(*scene.target.renderer);
            (frame == 0 ? firstFrame : afterFirst) += static_cast<double>(now - before);
            before = now;
        }
        scaleIns += 1.0;
    }
    state.counters["textures_first_frame"] = firstFrame / scaleIns;
    state.counters["textures_after_first_frame"] = afterFirst / scaleIns;
}
BENCHMARK(BM_PopupScaleIn)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_HundredBoards(benchmark::State& state) {
    for (auto _ : state) {
        Scene scene;
        if (!scene.ok) {
            state.SkipWithError("no fonts or no renderer");
            return;
        }
        double afterFirst = 0.0;
        double afterTenth = 0.0;
        for (unsigned board = 0; board < 100; ++board) {
            // A short generation budget keeps the run short; boards are as full either way.
            scene.ShowBoard(1000 + board, nullptr, 250);
            // A second of play at 30 frames per second, so the caches age as in the game.
            for (int frame = 0; frame < 30; ++frame) scene.Frame();
            if (board == 0) afterFirst = ResidentMegabytes();
            if (board == 9) afterTenth = ResidentMegabytes();
        }
        const double afterLast = ResidentMegabytes();
        state.counters["rss_MB_after_1"] = afterFirst;
        state.counters["rss_MB_after_10"] = afterTenth;
        state.counters["rss_MB_after_100"] = afterLast;
        state.counters["growth_MB_10_to_100"] = afterLast - afterTenth;
        state.counters["cached_MB"] =
            static_cast<double>(scene.target.renderer->Texts().Textures().Bytes() +
                                scene.target.renderer->Shapes().Textures().Bytes()) /
            (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_HundredBoards)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

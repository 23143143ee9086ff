#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "boardview/FoundWordBanner.h"
#include "boardview/PuzzleFakes.h"
#include "boardview/SelectedWordUpdateComponent.h"
#include "boardview/WordList.h"
#include "content/CategoryController.h"
#include "content/ContentConfig.h"
#include "content/LocalizationController.h"
#include "core/WordSearchController.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Canvas.h"

namespace WordSearch::testing {

// A game screen on a test engine, built the way the app builds it: the shipped content, the
// category controller, the puzzle controller and its widgets on the canvas, and scripted
// stand-ins for the systems around the puzzle. Restart() quits and builds it all again on the
// same data folder.
class PuzzleRig {
  public:
    // Mode rows of content/modes.json.
    static constexpr int kClassic = 0;
    static constexpr int kTimed = 1;
    static constexpr int kInOrder = 2;

    ScriptedScreenState screens;
    ScriptedGameFlow flow;
    ScriptedEffects effects;
    ScriptedAdState ads;
    engine::testing::TestEngine t;

    ContentConfig config;
    CategoryController* categories = nullptr;
    WordSearchController* controller = nullptr;
    CharacterGrid* grid = nullptr;
    WordList* list = nullptr;
    SelectedWordUpdateComponent* label = nullptr;
    // The found-word banner the controller keeps.
    FoundWordBanner* banner = nullptr;
    engine::ui::Text* categoryText = nullptr;
    engine::ui::Element* gridArea = nullptr;

    // Every state the controller announced, in order.
    std::vector<BoardState> states;
    std::vector<std::u16string> foundWords;
    int wrongWords = 0;

    struct Options {
        std::string language = "en";
        int budgetMs = 4;
        // Replaces the shipped categories (for boards with chosen words).
        std::vector<CategoryInfo> categories;
    };

    explicit PuzzleRig(Options options) : options_(std::move(options)) { Build(); }
    PuzzleRig() : PuzzleRig(Options{}) {}

    void Build() {
        t->GetSettings().Set(WordSearchController::kBudgetSetting, options_.budgetMs);
        Zalvo::LocalizationController::Init();
        Zalvo::LocalizationController::Language(options_.language);
        config = ContentConfig::Load(t->GetResources(), t.Log());
        auto configured = options_.categories.empty() ? config.categories : options_.categories;
        categories =
            t->AddComponent<CategoryController>("CategoryController", std::move(configured));
        controller = t->AddComponent<WordSearchController>("WordSearchController", config);

        auto& canvas = t->Canvas();
        auto* labelArea = canvas.Create<engine::ui::Element>("SelectedWordArea");
        labelArea->SetSizeDelta({900.0f, 100.0f});
        labelArea->SetAnchoredPosition({0.0f, -700.0f});
        categoryText = canvas.Create<engine::ui::Text>("CategoryText");
        categoryText->SetAnchoredPosition({0.0f, -850.0f});
        gridArea = canvas.Create<engine::ui::Element>("GridArea");
        gridArea->SetSizeDelta({1000.0f, 1000.0f});
        gridArea->SetAnchoredPosition({0.0f, -100.0f});
        auto* listArea = canvas.Create<engine::ui::Element>("WordListArea");
        listArea->SetSizeDelta({1000.0f, 300.0f});
        listArea->SetAnchoredPosition({0.0f, 600.0f});
        auto* bannerArea = canvas.Create<engine::ui::Element>("BannerArea");
        bannerArea->SetSizeDelta({1000.0f, 100.0f});
        bannerArea->SetAnchoredPosition({0.0f, 850.0f});

        grid = t->AddComponent<CharacterGrid>("CharacterGrid", gridArea);
        list = t->AddComponent<WordList>("WordList", listArea);
        label = t->AddComponent<SelectedWordUpdateComponent>(
            "SelectedWord", labelArea, grid, &controller->OnWordFound, &controller->OnWordWrong);
        auto foundWordBanner = std::make_unique<FoundWordBanner>(bannerArea, t->Tweens());
        banner = foundWordBanner.get();
        controller->SetPuzzleWidgets(grid, list, categoryText, std::move(foundWordBanner));
        controller->SetServices({&screens, &flow, &effects, &ads});

        states.clear();
        foundWords.clear();
        wrongWords = 0;
        controller->OnBoardStateChanged.Add(
            this, 0, [this] { states.push_back(controller->ActiveBoardState); });
        controller->OnWordFound.Add(
            this, 0, [this](const std::u16string& word, bool) { foundWords.push_back(word); });
        controller->OnWordWrong.Add(this, 0, [this] { ++wrongWords; });
        // The content is loaded a few frames after start.
        t.StepUntil([this] { return controller->HasLocalizedCategories; }, 30);
    }

    // Quits and starts the game again on the same data folder.
    void Restart() {
        t.Restart();
        Build();
    }

    // A new game as the mode selector starts one, then a board of the category.
    void Prepare(int mode, int difficulty) {
        controller->ClearGame();
        controller->AwakeOffline();
        controller->SetSelectedMode(mode);
        controller->SetSelectedDifficulty(difficulty);
    }
    // Starts a board and runs frames until it is shown (or generation gave up).
    bool Play(int category, int difficulty, int mode = kClassic) {
        Prepare(mode, difficulty);
        controller->StartCategory(category);
        return WaitForBoard();
    }
    bool WaitForBoard() {
        // The board comes from a worker thread: frames alone may outrun it in an optimised build,
        // so give it real time too (bounded, about 30 s at most).
        for (int frame = 0; frame < 30000; ++frame) {
            if (controller->ActiveBoardState == BoardState::BoardActive ||
                controller->ActiveBoardState == BoardState::None)
                break;
            t.Step();
            if (frame > 60) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A restored board highlights its words two frames after it is shown.
        t.Step(2);
        return controller->ActiveBoardState == BoardState::BoardActive;
    }
    int CategoryId(const std::string& key) const {
        auto info = CategoryController::GetCategoryInfo(key);
        return info ? info->categoryID : -1;
    }

    // Pointer input on the grid.
    engine::ui::Vec2 Cell(int row, int col) const { return grid->CellCenterOnCanvas(row, col); }
    void Press(int row, int col) { t->Canvas().PointerDown(0, Cell(row, col)); }
    void MoveTo(int row, int col) { t->Canvas().PointerMove(0, Cell(row, col)); }
    void Release(int row, int col) { t->Canvas().PointerUp(0, Cell(row, col)); }
    // Presses on one cell, passes over every cell of the straight line to another and releases.
    void Drag(Position from, Position to) {
        Press(from.row, from.col);
        const int n = std::max(std::abs(to.row - from.row), std::abs(to.col - from.col));
        const int dr = (to.row > from.row) - (to.row < from.row);
        const int dc = (to.col > from.col) - (to.col < from.col);
        for (int i = 1; i <= n; ++i) MoveTo(from.row + i * dr, from.col + i * dc);
        Release(to.row, to.col);
    }
    // Drags over a placed word, from its last letter when `backwards`.
    void DragWord(const WordPlacement& placement, bool backwards = false) {
        const Position start = placement.startingPosition;
        const Position end = placement.EndPosition();
        if (backwards)
            Drag(end, start);
        else
            Drag(start, end);
    }
    const WordPlacement* PlacementOf(const std::u16string& word) const {
        if (!controller->ActiveBoard) return nullptr;
        for (const auto& p : controller->ActiveBoard->wordPlacements)
            if (p->word == word) return p.get();
        return nullptr;
    }
    // Finds every word of the board by dragging over it (every other one backwards). A drag can
    // take a shorter word it passes over first; the longer one is then dragged again.
    int FindAllWords() {
        int drags = 0;
        for (int pass = 0; pass < 4 && controller->ActiveBoard; ++pass) {
            const auto placements = controller->ActiveBoard->wordPlacements;
            for (size_t i = 0; i < placements.size(); ++i) {
                if (controller->ActiveBoardState != BoardState::BoardActive) return drags;
                if (controller->FoundWords.Contains(placements[i]->word)) continue;
                DragWord(*placements[i], i % 2 == 1);
                ++drags;
                t.Step();
            }
        }
        return drags;
    }
    int Count(BoardState state) const {
        return static_cast<int>(std::count(states.begin(), states.end(), state));
    }

  private:
    Options options_;
};

// A category with its word list in memory (named so that no shipped list replaces it).
inline CategoryInfo TestCategory(std::string name, std::string words) {
    CategoryInfo info;
    info.categoryName = std::move(name);
    info.wordsFile = std::make_shared<const TextResource>(TextResource{"test", std::move(words)});
    return info;
}

// Rig options for one category "Testwords" with the given lines.
inline PuzzleRig::Options WithWords(std::string words) {
    PuzzleRig::Options options;
    options.categories = {TestCategory("Testwords", std::move(words))};
    return options;
}

}  // namespace WordSearch::testing

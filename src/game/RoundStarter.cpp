#include "game/RoundStarter.h"

#include <algorithm>

#include "content/CategoryController.h"
#include "core/WordSearchController.h"
#include "engine/Engine.h"
#include "engine/core/Text.h"

namespace Lexmill {

using engine::text::Format;

RoundStarter::RoundStarter(Overrides overrides) : overrides_(std::move(overrides)) {
    // No hints are shown unasked until the game controller decides it.
    flow_.autoHints = false;
}

void RoundStarter::SetController(WordSearch::WordSearchController* controller) {
    controller_ = controller;
    controllerId_ = controller != nullptr ? controller->Id() : 0;
}

WordSearch::WordSearchController* RoundStarter::Controller() const {
    if (controller_ == nullptr || !GetEngine().IsAlive(controllerId_)) return nullptr;
    return controller_;
}

int RoundStarter::PickRandomCategory() {
    const auto& list = WordSearch::CategoryController::CategoryInfos();
    if (!list || list->empty()) return -1;
    const int pick = GetEngine().GetRandom().Range(0, static_cast<int>(list->size()));
    return (*list)[static_cast<size_t>(pick)]->categoryID;
}

void RoundStarter::PlayClassic() {
    Play(WordSearch::GameType::Classic, 0, PickRandomCategory());
}

void RoundStarter::PlayAgain() {
    if (lastCategory_) Play(flow_.gameType, lastDifficulty_, *lastCategory_);
}

void RoundStarter::PlayCategory(int difficulty, int categoryId) {
    Play(WordSearch::GameType::Categories, difficulty, categoryId);
}

void RoundStarter::Play(WordSearch::GameType type, int difficulty, int categoryId) {
    engine::Engine& engine = GetEngine();
    WordSearch::WordSearchController* controller = Controller();
    if (controller == nullptr || controller->difficultyInfos.empty()) {
        engine.Log().Error("[RoundStarter] There is no difficulty to play");
        return;
    }
    flow_.gameType = type;
    lastCategory_ = categoryId;
    lastDifficulty_ = difficulty;
    const int chosen = overrides_.difficulty.value_or(std::max(difficulty, 0));
    controller->ClearGame();
    controller->AwakeOffline();
    controller->SetSelectedMode(0);
    controller->SetSelectedDifficulty(chosen);
    WordSearch::DifficultyInfo* row = controller->SelectedDifficulty;
    if (overrides_.boardSize && row != nullptr) {
        // A chosen size replaces the row's (AwakeOffline rewrote the rows from the screen shape).
        row->boardRowSize = overrides_.boardSize->first;
        row->boardColumnSize = overrides_.boardSize->second;
        const int longest = std::max(overrides_.boardSize->first, overrides_.boardSize->second);
        row->maxWordLength = longest;
        row->maxWords = longest * 10;
    }
    controller->StartCategory(categoryId);
    if (row != nullptr && controller->ActiveCategory) {
        const bool restoring = controller->ActiveBoardState != WordSearch::BoardState::Generating;
        engine.Log().Log(Format("[RoundStarter] {0} {1}x{2} board of {3}",
                                restoring ? "Restoring the saved" : "Making a", row->boardRowSize,
                                row->boardColumnSize, controller->ActiveCategory->categoryKey()));
    }
}

void RoundStarter::OnDestroy() {
    controller_ = nullptr;
    SingletonComponent<RoundStarter>::OnDestroy();
}

}  // namespace Lexmill

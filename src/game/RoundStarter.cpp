/*
 * Forces one board size onto the puzzle controller's difficulties and logs the board of each
 * started game. SetController ties the size to the controller's difficulty updates, while the
 * selector's GameStarted event triggers the log line. Later uses of the controller go through
 * Controller(), which checks that it is still alive.
 */
#include "game/RoundStarter.h"

#include <algorithm>

#include "core/WordSearchController.h"
#include "engine/Engine.h"
#include "engine/core/Text.h"
#include "game/GameTypeSelector.h"

namespace Lexmill {

using engine::text::Format;

RoundStarter::RoundStarter(BoardSize boardSize) : boardSize_(boardSize) {}

void RoundStarter::Awake() {
    SingletonComponent<RoundStarter>::Awake();
    GameTypeSelector::GameStarted().Add(this, 0, [this] { LogBoard(); });
}

// Moves the subscription from the old controller to the new one. The size is not applied here but
// at the next difficulty update, and without a chosen size nothing is subscribed.
void RoundStarter::SetController(WordSearch::WordSearchController* controller) {
    if (WordSearch::WordSearchController* previous = Controller())
        previous->OnDifficultiesUpdated.Remove(this);
    controller_ = controller;
    controllerId_ = controller != nullptr ? controller->Id() : 0;
    if (controller != nullptr && boardSize_)
        controller->OnDifficultiesUpdated.Add(this, 0, [this] { ApplyBoardSize(); });
}

WordSearch::WordSearchController* RoundStarter::Controller() const {
    // The pointer alone cannot show that its object was destroyed, so the engine is asked by id
    // first.
    if (controller_ == nullptr || !GetEngine().IsAlive(controllerId_)) return nullptr;
    return controller_;
}

void RoundStarter::ApplyBoardSize() {
    WordSearch::WordSearchController* controller = Controller();
    if (controller == nullptr || !boardSize_) return;
    // Every round of the run plays the chosen size, whatever difficulty it asks for.
    const int longest = std::max(boardSize_->first, boardSize_->second);
    for (WordSearch::DifficultyInfo& row : controller->difficultyInfos) {
        row.boardRowSize = boardSize_->first;
        row.boardColumnSize = boardSize_->second;
        // A straight word cannot be longer than the longer side: an 8x12 board allows 12 letters
        // and 12 * 10 = 120 words.
        row.maxWordLength = longest;
        row.maxWords = longest * 10;
    }
}

void RoundStarter::LogBoard() {
    WordSearch::WordSearchController* controller = Controller();
    // GameStarted is also raised when no mode was started, so the category and difficulty may be
    // unset.
    if (controller == nullptr || !controller->ActiveCategory || !controller->ActiveDifficulty)
        return;
    const WordSearch::DifficultyInfo& row = *controller->ActiveDifficulty;
    // A board still being generated when the event arrives is a new one; any other state is
    // reported as a restored board.
    const bool restoring = controller->ActiveBoardState != WordSearch::BoardState::Generating;
    GetEngine().Log().Log(Format("[RoundStarter] {0} {1}x{2} board of {3}",
                                 restoring ? "Restoring the saved" : "Making a", row.boardRowSize,
                                 row.boardColumnSize, controller->ActiveCategory->categoryKey()));
}

void RoundStarter::OnDestroy() {
    // Both handlers capture this, so they have to be removed before the object goes.
    if (WordSearch::WordSearchController* controller = Controller())
        controller->OnDifficultiesUpdated.Remove(this);
    GameTypeSelector::GameStarted().Remove(this);
    controller_ = nullptr;
    SingletonComponent<RoundStarter>::OnDestroy();
}

}  // namespace Lexmill

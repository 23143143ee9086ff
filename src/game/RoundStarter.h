#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/PuzzleServices.h"
#include "engine/SingletonComponent.h"

namespace WordSearch {
class WordSearchController;
}

namespace Lexmill {

// Starts the boards a screen asks for on the puzzle controller: a category level from a tile, a
// classic board from the main screen, the same board again from the completion card. It stands
// where the game controller's play requests go until the game controller takes them; the quick
// play options of the command line (difficulty, board size) replace the request's own.
class RoundStarter : public Zalvo::SingletonComponent<RoundStarter> {
  public:
    struct Overrides {
        std::optional<int> difficulty;
        std::optional<std::pair<int, int>> boardSize;  // rows x columns
    };

    explicit RoundStarter(Overrides overrides = {});

    // The puzzle controller the boards start on (set by the scene before the first request).
    void SetController(WordSearch::WordSearchController* controller);
    WordSearch::WordSearchController* Controller() const;

    // A category level (category -1: a random category).
    void PlayCategory(int difficulty, int categoryId);
    // A classic board: a random category at the easy difficulty.
    void PlayClassic();
    // The last request again (a new board of the same kind).
    void PlayAgain();
    bool HasPlayed() const { return lastCategory_.has_value(); }
    WordSearch::GameType CurrentGameType() const { return flow_.gameType; }

    // Stand-ins for the systems the puzzle asks about that the game controller will own.
    const WordSearch::GameFlowState& Flow() const { return flow_; }
    const WordSearch::AdState& Ads() const { return ads_; }

  protected:
    void OnDestroy() override;

  private:
    int PickRandomCategory();
    void Play(WordSearch::GameType type, int difficulty, int categoryId);

    Overrides overrides_;
    WordSearch::WordSearchController* controller_ = nullptr;
    uint64_t controllerId_ = 0;
    WordSearch::ScriptedGameFlow flow_;
    WordSearch::ScriptedAdState ads_;
    std::optional<int> lastCategory_;
    int lastDifficulty_ = 0;
};

}  // namespace Lexmill

#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "engine/SingletonComponent.h"

namespace WordSearch {
class WordSearchController;
}

namespace Lexmill {

// What the command line adds to the rounds the game controller starts: a board size that
// replaces every difficulty's, and a log line for each board a round starts (made anew, or the
// saved one restored).
class RoundStarter : public Zalvo::SingletonComponent<RoundStarter> {
  public:
    using BoardSize = std::optional<std::pair<int, int>>;  // rows x columns

    explicit RoundStarter(BoardSize boardSize = std::nullopt);

    // The puzzle controller the rounds start on (set by the scene before the first request).
    void SetController(WordSearch::WordSearchController* controller);
    WordSearch::WordSearchController* Controller() const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void ApplyBoardSize();
    void LogBoard();

    BoardSize boardSize_;
    WordSearch::WordSearchController* controller_ = nullptr;
    uint64_t controllerId_ = 0;
};

}  // namespace Lexmill

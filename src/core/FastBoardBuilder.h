#pragma once

#include <memory>

#include "core/Board.h"
#include "core/BoardConfig.h"
#include "core/BoardRandom.h"

namespace engine {
class Logger;
}

namespace WordSearch {

// The generator's hot path. It builds attempts with the same distribution as
// BoardCreator::PlaceWordsOnBoard, but instead of trying every candidate cell in every direction
// it keeps one bit mask of the grid per letter (plus one of the blanks) and finds, for each of the
// eight directions, every start cell where the word fits with a few shifts and ANDs. The start is
// then drawn uniformly among the cells that have a fitting direction and that cell's fitting
// directions are tried in random order with the filter test. Cells that fit nowhere would be
// rejected by the step-by-step loop anyway, so skipping them changes no probability.
//
// Buffers are sized once per generation and reused by every attempt.
class FastBoardBuilder {
  public:
    virtual ~FastBoardBuilder() = default;

    // How the work is split between the two ways of finding a placement; any setting gives the
    // same distribution of boards, only the speed differs (tests use the extremes).
    struct Tuning {
        // While at least half of the grid is blank, this many random start cells are tried
        // directly before the masks are built.
        int sampleDraws = 4;
    };

    // A builder for the config, whose words must already be sorted. nullptr when the grid or the
    // number of distinct letters is too large for the masks (the caller falls back to the
    // step-by-step implementation).
    static std::unique_ptr<FastBoardBuilder> Create(const BoardConfig& sortedConfig);
    static std::unique_ptr<FastBoardBuilder> Create(const BoardConfig& sortedConfig, Tuning tuning);

    // One pass over the words on a fresh grid; the number of words placed. Empty words are
    // reported to `log` when it is given.
    virtual int RunAttempt(BoardRandom& random, engine::Logger* log) = 0;
    // The attempt just run becomes the best one (its buffers are swapped, not copied).
    virtual void KeepCurrentAsBest() = 0;
    // Fills the blanks of the best attempt; false (error logged) when the filler is exhausted.
    virtual bool FillBest(BoardRandom& random, engine::Logger& log) = 0;
    virtual std::shared_ptr<Board> BestBoard() const = 0;
    // The attempt just run, blanks included (for comparisons with the reference loop).
    virtual std::shared_ptr<Board> CurrentBoard() const = 0;
};

}  // namespace WordSearch

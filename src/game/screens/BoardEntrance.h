#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/core/Subscription.h"

namespace WordSearch {
class WordSearchController;
}

namespace Lexmill {

// The letters of every new board drop into place, row after row (each row kRowStagger after the
// one above it, each letter falling into its cell and fading in over the drop's 0.35 s), so the
// whole board has landed in well under a second. The cells stay where they are and the grid
// takes drags at once.
class BoardEntrance : public engine::Component {
  public:
    static constexpr double kRowStagger = 0.03;

    explicit BoardEntrance(WordSearch::WordSearchController* puzzle) : puzzle_(puzzle) {}

    // Seconds from a board's appearance until its last letter has landed.
    static double Duration(int rows);
    // Letters of the board on show that have not landed yet.
    int Falling() const;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Play();
    void DropOldAnimations();

    WordSearch::WordSearchController* puzzle_;
    engine::Subscription changed_;
    bool active_ = false;
    std::vector<uint64_t> animations_;
    double startedAt_ = -1.0;
    int rows_ = 0;
};

}  // namespace Lexmill

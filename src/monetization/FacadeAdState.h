#pragma once

#include "core/PuzzleServices.h"
#include "monetization/AdsController.h"

namespace Zalvo {

// The puzzle's view of removed ads (its word list then shows the longer window), answered by the
// facade, so the puzzle and the rest of the game agree.
class FacadeAdState final : public WordSearch::AdState {
  public:
    bool AdsRemoved() const override { return AdsController::IsAdsRemoved(); }
};

}  // namespace Zalvo

#pragma once

#include <vector>

#include "ui/ScreenRow.h"

namespace Lexmill {

// Pictures of a screen in a state of its own that the tour takes after the screen's row
// (`after`): the game screen with the keyboard cursor in the middle of a selection, and with the
// colour-blind palette over several found words and a hint.
struct TourView {
    const char* id = "";
    const char* after = "";
    Zalvo::TourStep step;
};

const std::vector<TourView>& BoardTourViews();

}  // namespace Lexmill

#pragma once

#include "ui/ScreenRow.h"

namespace Lexmill {

// The game's screen catalogue: a row per screen, popup, layer and part, in the order the scenes
// build them and the tour visits them. Adding a screen is its file pair, one row here and its
// strings in the localisation table.
Zalvo::ScreenCatalogue GameScreens();

}  // namespace Lexmill

#pragma once

#include <string>

namespace WordSearch {

// The three ways to play. The puzzle core needs it for the save files (one per game type, none
// for the event) and for the victory effect; the game flow sets it.
enum class GameType : int { Classic = 0, Categories = 1, Event = 2 };

// "Classic", "Categories" or "Event": part of the unfinished-board file names.
const char* GameTypeName(GameType type);

}  // namespace WordSearch

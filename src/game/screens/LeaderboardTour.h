#pragma once

namespace Zalvo {
class ScreenContext;
}

namespace Lexmill::LeaderboardTour {

// The tour's three pictures of the database board: a board as a database serves it (rows fed
// as a fetch would deliver them, with the player's own row), the name-intro panel of a first
// showing, and the screen with no database configured.
void ShowServedBoard(Zalvo::ScreenContext& context);
bool ServedBoardReady(Zalvo::ScreenContext& context);
void ShowNameIntro(Zalvo::ScreenContext& context);
bool NameIntroReady(Zalvo::ScreenContext& context);
void ShowOffline(Zalvo::ScreenContext& context);
bool OfflineReady(Zalvo::ScreenContext& context);
void Leave(Zalvo::ScreenContext& context);

}  // namespace Lexmill::LeaderboardTour

#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace Zalvo {

// Reset everything: the player's whole local state goes, as if the game had just been installed.
// The profile and unfinished boards, every preference, the files set aside as unreadable and what
// the platform layers keep on this device (pending reminders, the best scores of the game
// services, the rating dialog's record) are deleted; saving stops for the rest of the run, and the
// run ends so the next one starts afresh. Owned products stay with the store, as a real store
// keeps them: restoring purchases brings them back. The analytics logs stay too: they stand for
// what was already sent.
class GameReset {
  public:
    static constexpr const char* kTag = "[GameReset] ";

    // Deletes everything above, then quits the engine and asks the host to start the game again
    // (a host that cannot restart just ends). Files that cannot be removed are logged and left.
    static void ResetEverything(engine::Engine& engine);

    // The data-folder files a reset deletes, relative to the folder, in a stable order.
    static std::vector<std::string> FilesToDelete(engine::Engine& engine);

    // Whether this run ended in a reset that wants a fresh start of the game.
    static bool RestartWanted(engine::Engine& engine);
};

}  // namespace Zalvo

#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/ContentRecords.h"
#include "core/BoardCode.h"
#include "engine/Component.h"

namespace engine {
class Engine;
}
namespace Lexmill {
class GameController;
}

namespace desktop {

// What the command line asks of the scenes: a board at once (quick play) and the language.
struct ShellSettings {
    bool playAtOnce = false;
    std::optional<std::string> category;  // a category key; none: a classic board
    std::optional<int> difficulty;
    std::optional<std::pair<int, int>> boardSize;
    std::optional<std::string> language;
    // Quick play starts the timed event instead of a round.
    bool event = false;
    // Quick play starts this shared board (of `category`, or of every category without one).
    std::optional<WordSearch::BoardRecipe> board;
};

// The game's two scenes, assembled in code. The start scene ("NeverUnload", never unloaded)
// holds the bootstrap component that brings the services up, the ad network's driver, the scene
// controller and its loading overlay; the main scene ("Main", loaded by the scene controller 0.05 s
// later) holds the game controller, the mode selector and the round controller, the category and
// puzzle controllers, the screen switcher, the UI controller and every row of the screen
// catalogue (game/screens/ScreenCatalogue.cpp).
struct GameScenes {
    static constexpr const char* kStartScene = "NeverUnload";
    static constexpr const char* kMainScene = "Main";
    // The element the screens live in (under the main scene's root), short of the banner.
    static constexpr const char* kScreenArea = "Screens";

    // Registers both scenes' builders.
    static void Register(engine::Engine& engine, ShellSettings settings);
    // Registers them and loads the start scene (the main scene follows on its own).
    static void Start(engine::Engine& engine, ShellSettings settings);

    // The key of the category `key` names, whatever its case; nullopt when there is none.
    static std::optional<std::string> FindCategoryKey(
        const std::vector<WordSearch::CategoryInfo>& categories, const std::string& key);
};

// Quick play through the screens: once the main screen is up and the word lists are found, it
// asks the game controller for the round as a category tile or the classic button would (the
// category level, or a classic board), or for the timed event, and shows the game screen through
// the same game event.
class QuickPlayDriver : public engine::Component {
  public:
    explicit QuickPlayDriver(ShellSettings settings) : settings_(std::move(settings)) {}
    bool Done() const { return done_; }

  protected:
    void Update() override;

  private:
    // The way into the event, as the event board's play button goes.
    void StartEvent(Lexmill::GameController& game);
    engine::Routine ShowGameScreen();

    ShellSettings settings_;
    bool done_ = false;
};

}  // namespace desktop

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/ContentRecords.h"
#include "core/BoardCode.h"
#include "engine/AudioMixer.h"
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
    // The sound card; null plays nothing.
    std::shared_ptr<engine::AudioMixer> mixer;
    // Quick play starts this shared board (of `category`, or of every category without one).
    std::optional<WordSearch::BoardRecipe> board;
    // Switches the board's colour-blind-safe palette on (the option is kept).
    bool colourBlind = false;
    // A theme owned and equipped from the start.
    std::optional<std::string> theme;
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
// category level, or a classic board) and shows the game screen through the same game event.
// The timed event is entered the way a player enters it: the main menu's event button, then the
// event board's button, which first claims any chest the games have reached (each chest tapped
// out and collected in the reward panel), then plays the free game or, while the event timer
// runs, asks for the rewarded ad that pays for one. With no ad to be had the event does not start,
// and the log says so.
class QuickPlayDriver : public engine::Component {
  public:
    explicit QuickPlayDriver(ShellSettings settings) : settings_(std::move(settings)) {}
    // How long the way into the event may wait for a screen, a panel or an ad (game seconds).
    static constexpr double kPatience = 20.0;
    // The most chests the board can hold, so the claims before the game end.
    static constexpr int kMaxClaims = 8;

    bool Done() const { return done_; }

  protected:
    void Update() override;

  private:
    // The way into the event, through the main menu and the event board.
    engine::Routine StartEvent();
    // Taps every reward of the chest on show out of the reward panel and collects it.
    engine::Routine CollectChest();
    engine::Routine ShowGameScreen();

    ShellSettings settings_;
    bool done_ = false;
};

}  // namespace desktop

#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/GameType.h"
#include "engine/ui/Types.h"

// What the puzzle needs from the systems around it (the screen manager, the ad facade, the game
// flow and the screen effects; sounds go through engine::Sounds), each behind a small interface so
// the puzzle can be played and tested before those systems exist and without them. The Scripted*
// versions do what a test (or an early build of the app) tells them and record what they were
// asked.
namespace WordSearch {

// The screen manager's view of the screens.
class ScreenState {
  public:
    virtual ~ScreenState() = default;
    // The id of the screen shown now ("game" while a board is played).
    virtual std::string CurrentScreenId() const = 0;
    // The game screen is visible (no popup or other screen covers it).
    virtual bool IsGameScreenVisible() const = 0;
};

// The ad facade's view of the player's purchase of no ads.
class AdState {
  public:
    virtual ~AdState() = default;
    virtual bool AdsRemoved() const = 0;
};

// What the game flow decides for the board in play.
class GameFlowState {
  public:
    virtual ~GameFlowState() = default;
    virtual GameType CurrentGameType() const = 0;
    // Automatic hints switched on by the game controller.
    virtual bool UseAutoHints() const = 0;
};

// Effects of the game screen that the puzzle triggers.
class PuzzleEffects {
  public:
    virtual ~PuzzleEffects() = default;
    // The celebration over the finished board.
    virtual void SetVictoryVFX(bool on) = 0;
    // A star burst over a found letter, at a canvas point.
    virtual void ShowStars(engine::ui::Vec2 canvasPoint) = 0;
    // The theme's colour of hinted letters.
    virtual engine::ui::Color HintColor() const = 0;
};

class ScriptedScreenState final : public ScreenState {
  public:
    std::string screenId = "game";
    bool gameScreenVisible = true;
    std::string CurrentScreenId() const override { return screenId; }
    bool IsGameScreenVisible() const override { return gameScreenVisible; }
};

class ScriptedAdState final : public AdState {
  public:
    bool adsRemoved = false;
    bool AdsRemoved() const override { return adsRemoved; }
};

class ScriptedGameFlow final : public GameFlowState {
  public:
    GameType gameType = GameType::Classic;
    bool autoHints = true;
    GameType CurrentGameType() const override { return gameType; }
    bool UseAutoHints() const override { return autoHints; }
};

class ScriptedEffects final : public PuzzleEffects {
  public:
    int victoryOn = 0;
    int victoryOff = 0;
    std::vector<engine::ui::Vec2> stars;
    engine::ui::Color hintColor{1.0f, 0.55f, 0.0f, 1.0f};
    void SetVictoryVFX(bool on) override { (on ? victoryOn : victoryOff) += 1; }
    void ShowStars(engine::ui::Vec2 canvasPoint) override { stars.push_back(canvasPoint); }
    engine::ui::Color HintColor() const override { return hintColor; }
};

// The systems the puzzle controller talks to; a null entry means "none installed yet": the
// game screen counts as shown and visible, the game type is Classic with automatic hints, and
// effects are skipped.
struct PuzzleServices {
    const ScreenState* screens = nullptr;
    const GameFlowState* flow = nullptr;
    PuzzleEffects* effects = nullptr;
    const AdState* ads = nullptr;
};

}  // namespace WordSearch

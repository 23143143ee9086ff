#pragma once

#include <SDL.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Types.h"
#include "game/screens/AutoplayTarget.h"

namespace desktop {

// Plays the round on screen at a human pace, so a whole round can be watched and tested end to
// end: for every word it presses the left mouse button on one end, drags through the letters to
// the other end and lets go, every third word from its last letter back to its first. The
// gestures are posted as SDL mouse events, so they take exactly the path a player's do.
// An advertisement over the game (an interstitial or a rewarded ad) is closed as a player would:
// a click on its close button once that shows. Once the board is complete it waits for the
// round's "Victory" game event and the completion screen with its runes, lets them settle and
// quits the engine.
// When a word cannot be found after a few tries, or no "Victory" follows the last word, it gives
// up, logs why and quits; Failed() then says so. When no board could be made it quits at once,
// failed. Its seconds are frames at the engine's target rate.
class Autoplayer : public engine::Component {
  public:
    using CanvasToWindow = std::function<engine::ui::Vec2(engine::ui::Vec2 canvasPoint)>;

    // Seconds per cell of a drag, the pause between words, and the wait before quitting.
    static constexpr double kSecondsPerCell = 0.09;
    static constexpr double kPauseBetweenWords = 0.35;
    static constexpr double kSettleBeforeQuit = 1.2;
    static constexpr int kMaxRounds = 3;
    // A player's moment between seeing an ad's close button and clicking it.
    static constexpr double kPauseBeforeClosingAd = 0.4;
    // "Victory" comes 2.25 s after the last word; this long without it is a fault.
    static constexpr double kVictoryPatience = 30.0;
    // The element of the desktop ad network's full-screen ads, and its close button.
    static constexpr const char* kAdOverlay = "AdOverlay";
    static constexpr const char* kAdCloseButton = "Close";

    Autoplayer(const Lexmill::AutoplayTarget& target, CanvasToWindow toWindow, Uint32 windowId);

    bool Failed() const { return failed_; }
    // It gave up because no board could be made.
    bool NoBoard() const { return noBoard_; }
    int WordsDragged() const { return dragged_; }
    bool VictorySeen() const { return victorySeen_; }
    // Advertisements it closed.
    int AdsClosed() const { return adsClosed_; }

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    enum class Phase { WaitingForBoard, Pausing, Dragging, Finishing, Done };

    bool StartNextWord();
    // An ad covers the game: true while it does (it is closed once its close button shows).
    bool CloseAdvertisement(double dt);
    // Waits for "Victory" and the completion screen after the last word, then quits.
    void Finish(double dt);
    void GiveUp(const std::string& why, bool noBoard = false);
    void Post(Uint32 type, engine::ui::Vec2 windowPoint, bool buttonHeld = true);
    engine::ui::Vec2 PathPoint(double t) const;

    const Lexmill::AutoplayTarget& target_;
    CanvasToWindow toWindow_;
    Uint32 windowId_;
    Phase phase_ = Phase::WaitingForBoard;
    const WordSearch::Board* board_ = nullptr;
    double wait_ = 0.5;
    size_t nextWord_ = 0;
    int round_ = 0;
    int dragged_ = 0;
    std::vector<engine::ui::Vec2> path_;  // window points of the cells, in drag order
    double elapsed_ = 0.0;
    double duration_ = 0.0;
    engine::ui::Vec2 last_;
    bool failed_ = false;
    bool noBoard_ = false;
    // Time since the board was complete, "Victory" seen, and the settle before quitting begun.
    double finishing_ = 0.0;
    bool victorySeen_ = false;
    bool settling_ = false;
    // The board in play was completed (it stays the autoplayer's after the game screen goes).
    bool roundOver_ = false;
    // An ad on screen: noticed, and the wait before the click on its close button.
    bool adShowing_ = false;
    double adWait_ = 0.0;
    int adsClosed_ = 0;
};

}  // namespace desktop

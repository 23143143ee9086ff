#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Types.h"
#include "game/screens/AutoplayTarget.h"

namespace desktop {

// Solves the board on screen at a human pace, so a solution can be watched and tested end to
// end: for every word it presses the left mouse button on one end, drags through the letters to
// the other end and lets go, every third word from its last letter back to its first. The
// gestures are posted as SDL mouse events, so they take exactly the path a player's do.
// Once the board is complete it waits a moment (the last highlight and the completion card
// settle) and quits the engine. When a word cannot be found after a few tries it gives up, logs
// why and quits; Failed() then says so. When no board could be made it quits at once, failed. Its
// seconds are frames at the engine's target rate.
class Autoplayer : public engine::Component {
  public:
    using CanvasToWindow = std::function<engine::ui::Vec2(engine::ui::Vec2 canvasPoint)>;

    // Seconds per cell of a drag, the pause between words, and the wait before quitting.
    static constexpr double kSecondsPerCell = 0.09;
    static constexpr double kPauseBetweenWords = 0.35;
    static constexpr double kSettleBeforeQuit = 1.2;
    static constexpr int kMaxRounds = 3;

    Autoplayer(const Lexmill::AutoplayTarget& target, CanvasToWindow toWindow, Uint32 windowId);

    bool Failed() const { return failed_; }
    // It gave up because no board could be made.
    bool NoBoard() const { return noBoard_; }
    int WordsDragged() const { return dragged_; }

  protected:
    void Update() override;

  private:
    enum class Phase { WaitingForBoard, Pausing, Dragging, Done };

    bool StartNextWord();
    void Post(Uint32 type, engine::ui::Vec2 windowPoint);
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
    bool settling_ = false;
    bool noBoard_ = false;
};

}  // namespace desktop

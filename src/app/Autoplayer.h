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
// a click on its close button once that shows; the rewarded ads that pay for the event's game and
// its extra time are watched to their end. Once the board is complete it waits for the
// round's "Victory" game event and the completion screen with its runes, lets them settle and
// quits the engine.
// When a word cannot be found after a few tries, or no "Victory" follows the last word, it gives
// up, logs why and quits; Failed() then says so. When no board could be made it quits at once,
// failed. Its seconds are frames at the engine's target rate, scaled by the game's speed (a game
// sped up for a demo is played as fast), apart from its look at an ad, which runs in real time.
//
// In the timed event it plays the chain of boards: every word of the first board, so the chain
// goes on to a harder one, then a few words on each later board while the clock runs. When the
// clock runs out it presses the offer's extra-time button and watches the ad to its end, or, with
// no ad ready, lets the offer time out; it then waits for the end of the event ("Victory_Event")
// and the event victory screen, and quits. The clock running out before the first board was done
// or no event victory in time is a failure.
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
    // The event: words found on each board after the first, a player's moment before answering
    // the offer, and how long a whole event may take (game seconds) before it is a fault.
    static constexpr int kWordsOnLaterBoards = 3;
    static constexpr double kPauseBeforeAnswer = 0.8;
    static constexpr double kEventPatience = 600.0;

    // With `keys` it plays through the keyboard alone: for every word the arrow keys (or
    // h/j/k/l) walk the board's cursor to one end, Enter or Space starts the selection, the keys
    // walk it to the other end and Enter or Space submits it; an advertisement is closed with
    // Escape. No pointer event is posted.
    static constexpr double kSecondsPerKey = 0.05;
    Autoplayer(const Lexmill::AutoplayTarget& target, CanvasToWindow toWindow, Uint32 windowId,
               bool event = false, bool keys = false);

    bool Failed() const { return failed_; }
    // It gave up because no board could be made.
    bool NoBoard() const { return noBoard_; }
    int WordsDragged() const { return dragged_; }
    // Keys posted in the keyboard mode.
    int KeysPosted() const { return keysPosted_; }
    bool VictorySeen() const { return victorySeen_; }
    // Advertisements it closed.
    int AdsClosed() const { return adsClosed_; }
    // The event: boards it has seen, and whether the event victory screen showed.
    int Boards() const { return boards_; }
    bool EventVictorySeen() const { return eventVictory_; }

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    enum class Phase { WaitingForBoard, Pausing, Dragging, Finishing, Done };

    bool StartNextWord();
    // The keyboard mode's word: the keys that walk the cursor there and select it.
    bool QueueKeysFor(const WordSearch::WordPlacement& placement, bool backwards);
    void TypeNextKey(double dt);
    void PostKey(SDL_Keycode key);
    // A new board (or none) on screen: start over on it.
    void TrackBoard();
    // Words of the board still to be dragged: all of them, on the event's later boards a few.
    bool WantsMoreWords() const;
    // The event's offer of extra time is up: answer it once per showing.
    void AnswerOffer(double dt);
    // After the end of the event: waits for its victory screen, then quits.
    void FinishEvent(double dt);
    void Click(engine::ui::Vec2 canvasPoint);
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
    bool adWatched_ = false;
    double adWait_ = 0.0;
    int adsClosed_ = 0;

    // The timed event.
    enum class Offer { None, Deciding, Pressed, TimingOut };
    const bool event_;
    const bool keys_;
    std::vector<SDL_Keycode> keyQueue_;
    size_t nextKey_ = 0;
    double keyWait_ = 0.0;
    int keysPosted_ = 0;
    int boards_ = 0;
    int draggedOnBoard_ = 0;
    bool boardDoneSaid_ = false;
    Offer offer_ = Offer::None;
    double offerWait_ = 0.0;
    double eventTime_ = 0.0;
    bool eventOver_ = false;
    bool eventVictory_ = false;
};

}  // namespace desktop

/*
 * Turns what the target reports about the game into posted SDL input, one step of a state machine
 * per frame. Update works out the frame's time step, then checks for a failed board, a changed
 * board, an ad, the end of the event and the extra-time offer; the phase gets its turn when none
 * of these claims the frame. StartNextWord fills path_ for the mouse or keyQueue_ for the
 * keyboard, and following frames in the Dragging phase play it out before a pause. Progress is
 * read back from the target, so a gesture that misses leaves its word open for another round. The
 * victory listeners set flags that Finish and FinishEvent check from Update.
 */
#include "app/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Text.h"
#include "engine/flow/EventBus.h"
#include "engine/ui/Canvas.h"
#include "profile/GameEvents.h"

namespace desktop {

using engine::ui::Vec2;

// The target is kept by reference and must outlive this component. Its canvas points go through
// `toWindow` before they are posted, since mouse events carry window coordinates.
Autoplayer::Autoplayer(const Lexmill::AutoplayTarget& target, CanvasToWindow toWindow,
                       Uint32 windowId, bool event, bool keys)
    : target_(target),
      toWindow_(std::move(toWindow)),
      windowId_(windowId),
      event_(event),
      keys_(keys) {}

// Listens to one of two events, depending on the mode. Both listeners are registered under `this`
// as owner, the key by which OnDestroy removes them.
void Autoplayer::Awake() {
    if (event_) {
        GetEngine().Events().AddListener(
            Lexmill::GameEvents::Victory_Event,
            [this] {
                // An end of event before any board was seen does not count, and a repeated one
                // must not set finishing_ back to zero.
                if (eventOver_ || boards_ == 0) return;
                eventOver_ = true;
                finishing_ = 0.0;
                GetEngine().Log().Log(engine::text::Format(
                    "[Autoplay] The event is over after {0} boards: {1} words dragged", boards_,
                    dragged_));
            },
            this);
        // Without the classic listener victorySeen_ stays false in the event; its ending runs
        // through eventOver_ and FinishEvent instead.
        return;
    }
    GetEngine().Events().AddListener(
        Lexmill::GameEvents::Victory,
        [this] {
            // Accepted once per board: TrackBoard clears the flag when a new board appears.
            if (victorySeen_ || board_ == nullptr) return;
            victorySeen_ = true;
            char after[32];
            std::snprintf(after, sizeof after, "%.1f", finishing_);
            GetEngine().Log().Log(std::string("[Autoplay] Victory, ") + after +
                                  " s after the last word");
        },
        this);
}

void Autoplayer::OnDestroy() {
    // The listeners capture `this`, so they must be gone before the object is.
    GetEngine().Events().RemoveOwner(this);
}

// Any type other than motion is filled in as a left-button event. `buttonHeld` matters for motion
// alone, where it tells a drag from a plain move.
void Autoplayer::Post(Uint32 type, Vec2 point, bool buttonHeld) {
    SDL_Event event{};
    event.type = type;
    const int x = static_cast<int>(std::lround(point.x));
    const int y = static_cast<int>(std::lround(point.y));
    if (type == SDL_MOUSEMOTION) {
        event.motion.windowID = windowId_;
        event.motion.which = 0;
        event.motion.state = buttonHeld ? SDL_BUTTON_LMASK : 0;
        event.motion.x = x;
        event.motion.y = y;
        // Both ends are rounded before subtracting, so the relative steps add up to the absolute
        // ones: from 10.4 to 12.6 gives 13 - 10 = 3.
        event.motion.xrel = x - static_cast<int>(std::lround(last_.x));
        event.motion.yrel = y - static_cast<int>(std::lround(last_.y));
    } else {
        event.button.windowID = windowId_;
        event.button.which = 0;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    // Stored unrounded, after the relative motion was computed from the old value. Update also
    // measures from it how far the pointer has to go before another event is worth posting.
    last_ = point;
    // SDL copies the event into its queue, so a local variable is enough.
    SDL_PushEvent(&event);
}

// Maps t from 0 to 1 onto the path, with equal time for each step between cells. With 5 points, t
// = 0.6 gives 2.4 steps: 40% of the way from point 2 to point 3.
Vec2 Autoplayer::PathPoint(double t) const {
    // Handles paths without a segment; it also keeps `size() - 2` below from wrapping around.
    if (path_.size() < 2) return path_.empty() ? Vec2{} : path_.front();
    const double along = std::clamp(t, 0.0, 1.0) * static_cast<double>(path_.size() - 1);
    // At t = 1 the index would be the last point, which has no successor. Capped to the segment
    // before it, the fraction becomes 1 and the result is still the last point.
    const size_t i = std::min(path_.size() - 2, static_cast<size_t>(along));
    return Vec2::Lerp(path_[i], path_[i + 1], static_cast<float>(along - static_cast<double>(i)));
}

// Needs a board. False means that no open word is left in this round or that the next one cannot
// be placed on screen; Update ends the round in both cases.
bool Autoplayer::StartNextWord() {
    const auto& placements = board_->wordPlacements;
    while (nextWord_ < placements.size() && target_.IsWordFound(nextWord_)) ++nextWord_;
    if (nextWord_ >= placements.size()) return false;
    const WordSearch::WordPlacement& placement = *placements[nextWord_];
    const int length = static_cast<int>(placement.word.size());
    if (keys_) {
        // dragged_ picks the direction here and the key set inside the call, so it is raised only
        // after the keys are queued.
        if (!QueueKeysFor(placement, dragged_ % 3 == 2)) return false;
        ++nextWord_;
        ++dragged_;
        return true;
    }
    path_.clear();
    for (int i = 0; i < length; ++i) {
        const WordSearch::Position cell = placement.CellAt(i);
        const auto center = target_.CellOnCanvas(cell.row, cell.col);
        // Leaves before the button is pressed, so a word with an unplaceable cell never leaves a
        // drag half done.
        if (!center) return false;
        path_.push_back(toWindow_(*center));
    }
    // Some words go backwards, as players drag them.
    if (dragged_ % 3 == 2) std::reverse(path_.begin(), path_.end());
    auto& random = GetEngine().GetRandom();
    // Time grows with the steps between cells, not the letters: 5 letters take 4 x 0.09 = 0.36 s,
    // varied to 0.288 to 0.45 s, plus 0.05 s. A single letter counts as one step.
    duration_ = kSecondsPerCell * static_cast<double>(std::max(1, length - 1)) *
                    static_cast<double>(random.Range(0.8f, 1.25f)) +
                0.05;
    elapsed_ = 0.0;
    ++nextWord_;
    ++dragged_;
    // Posting the press also sets last_ to the first cell, from which the drag's first movement is
    // measured.
    Post(SDL_MOUSEBUTTONDOWN, path_.front());
    return true;
}

// Plans the whole word ahead without posting anything. With a shown cursor at row 2, column 3 and
// a word from (0,3) to (0,6), the queue is Up, Up, Enter, Right three times, Enter.
bool Autoplayer::QueueKeysFor(const WordSearch::WordPlacement& placement, bool backwards) {
    const auto cursor = target_.KeyboardCursor();
    if (!cursor || placement.word.empty()) return false;
    WordSearch::Position from = placement.CellAt(0);
    WordSearch::Position to = placement.CellAt(static_cast<int32_t>(placement.word.size()) - 1);
    if (backwards) std::swap(from, to);
    // Every other word with h/j/k/l and Space instead of the arrows and Enter.
    const bool vim = dragged_ % 2 == 1;
    keyQueue_.clear();
    nextKey_ = 0;
    keyWait_ = 0.0;
    // These copies follow where the queued keys will have taken the cursor, so the second walk
    // starts where the first one ends.
    int row = cursor->row;
    int col = cursor->col;
    // The first key only brings the cursor out, where it stands.
    if (!cursor->shown) keyQueue_.push_back(vim ? SDLK_h : SDLK_LEFT);
    // Rows first, then columns; of each pair of loops at most one runs. On a diagonal word the
    // cursor leaves the word's line on the way, but ends on its last cell.
    const auto walk = [&](const WordSearch::Position& cell) {
        for (; row < cell.row; ++row) keyQueue_.push_back(vim ? SDLK_j : SDLK_DOWN);
        for (; row > cell.row; --row) keyQueue_.push_back(vim ? SDLK_k : SDLK_UP);
        for (; col < cell.col; ++col) keyQueue_.push_back(vim ? SDLK_l : SDLK_RIGHT);
        for (; col > cell.col; --col) keyQueue_.push_back(vim ? SDLK_h : SDLK_LEFT);
    };
    const SDL_Keycode select = vim ? SDLK_SPACE : SDLK_RETURN;
    walk(from);
    keyQueue_.push_back(select);
    walk(to);
    keyQueue_.push_back(select);
    return true;
}

// Posts press and release together and counts them as one key.
void Autoplayer::PostKey(SDL_Keycode key) {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = windowId_;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = 0;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        event.key.keysym.mod = KMOD_NONE;
        SDL_PushEvent(&event);
    }
    ++keysPosted_;
}

// Posts at most one key per call, however large the step. keyWait_ starts at zero, so a word's
// first key goes out at once; with steps of 0.02 s the next follows on the third call.
void Autoplayer::TypeNextKey(double dt) {
    keyWait_ -= dt;
    if (keyWait_ > 0.0) return;
    if (nextKey_ < keyQueue_.size()) {
        PostKey(keyQueue_[nextKey_++]);
        keyWait_ = kSecondsPerKey;
        return;
    }
    // Reached one key interval after the last key, not together with it.
    phase_ = Phase::Pausing;
    wait_ = kPauseBetweenWords * static_cast<double>(GetEngine().GetRandom().Range(0.8f, 1.4f));
}

// Returns true as long as the overlay exists, which holds back everything after it in Update. The
// flags reset once it is gone, so the next ad is noticed afresh.
bool Autoplayer::CloseAdvertisement(double dt) {
    engine::ui::Element* overlay = GetEngine().Canvas().OverlayLayer().FindChild(kAdOverlay);
    if (overlay == nullptr) {
        if (adShowing_) GetEngine().Log().Log("[Autoplay] The advertisement is gone");
        adShowing_ = false;
        adWatched_ = false;
        return false;
    }
    if (!adShowing_) {
        adShowing_ = true;
        // Runs down only in frames that get past the close-button check below, so the pause starts
        // when the button shows, not when the ad does.
        adWait_ = kPauseBeforeClosingAd;
        GetEngine().Log().Log("[Autoplay] An advertisement covers the game");
    }
    engine::ui::Element* close = overlay->FindChild(kAdCloseButton);
    if (close == nullptr || !close->ActiveInHierarchy()) return true;  // not closable yet
    // The extra-time ad pays only at its end, which answers the offer: closed earlier, it gives
    // nothing.
    if (offer_ == Offer::Pressed && target_.ExtraTimeOffered()) {
        // The flag only keeps the log to one line per ad.
        if (!adWatched_)
            GetEngine().Log().Log("[Autoplay] Watching the extra-time advertisement to its end");
        adWatched_ = true;
        return true;
    }
    // Before the event's first board the only ad is the one the event board asked for to pay
    // for the game: it too pays only at its end.
    if (event_ && boards_ == 0) {
        if (!adWatched_)
            GetEngine().Log().Log("[Autoplay] Watching the event game's advertisement to its end");
        adWatched_ = true;
        return true;
    }
    adWait_ -= dt;
    if (adWait_ > 0.0) return true;
    if (keys_) {
        // The ad's close button is the back key's while it shows.
        PostKey(SDLK_ESCAPE);
        GetEngine().Log().Log("[Autoplay] Closed the advertisement with Escape");
    } else {
        Click(close->WorldBounds().Center());
        GetEngine().Log().Log("[Autoplay] Clicked the advertisement's close button");
    }
    ++adsClosed_;
    // Should the click miss, the next one comes after another pause.
    adWait_ = kPauseBeforeClosingAd * 3;
    return true;
}

void Autoplayer::Click(Vec2 canvasPoint) {
    const Vec2 point = toWindow_(canvasPoint);
    // Moves there with no button held first, so the pointer is already over the target when the
    // press arrives.
    Post(SDL_MOUSEMOTION, point, false);
    Post(SDL_MOUSEBUTTONDOWN, point);
    Post(SDL_MOUSEBUTTONUP, point);
}

// Ends the run as failed. Phase::Done makes further updates return at once, in case frames still
// run after Quit.
void Autoplayer::GiveUp(const std::string& why, bool noBoard) {
    GetEngine().Log().Error("[Autoplay] Gave up: " + why);
    failed_ = true;
    noBoard_ = noBoard;
    phase_ = Phase::Done;
    GetEngine().Quit();
}

// finishing_ is advanced by Update before this is called; `dt` here only runs down the settling
// time.
void Autoplayer::Finish(double dt) {
    // "Victory" brings the completion screen, which lights its runes.
    if (!victorySeen_ || !target_.CompletionShown()) {
        if (finishing_ >= kVictoryPatience)
            GiveUp(engine::text::Format(
                "no Victory and completion screen {0} s after the board was complete",
                static_cast<int>(kVictoryPatience)));
        return;
    }
    // wait_ also serves as the pause between words, so it is loaded once on entering the settle
    // and left to run down.
    if (!settling_) {
        settling_ = true;
        wait_ = kSettleBeforeQuit;
    }
    wait_ -= dt;
    if (wait_ > 0.0) return;
    if (keys_) {
        GetEngine().Log().Log(engine::text::Format(
            "[Autoplay] Board complete by keyboard: {0} words, {1} keys", dragged_, keysPosted_));
    } else {
        GetEngine().Log().Log(
            engine::text::Format("[Autoplay] Board complete: {0} words dragged", dragged_));
    }
    phase_ = Phase::Done;
    GetEngine().Quit();
}

void Autoplayer::TrackBoard() {
    // A finished classic board leaves with the game screen when "Victory" brings the completion
    // screen: the round is over, no new one has begun.
    if (!event_ && board_ != nullptr && target_.BoardComplete()) roundOver_ = true;
    const WordSearch::Board* shown = target_.PlayBoard();
    // Keeps the state for the same board, and for a finished classic board that has left the
    // screen. Any other change, including to no board, starts over.
    if (shown == board_ || (shown == nullptr && roundOver_)) return;
    board_ = shown;
    roundOver_ = false;
    phase_ = Phase::WaitingForBoard;
    wait_ = 0.5;
    // Everything counted per board is cleared here; dragged_ is left alone, as it totals the words
    // of the whole run.
    nextWord_ = 0;
    round_ = 0;
    finishing_ = 0.0;
    victorySeen_ = false;
    settling_ = false;
    draggedOnBoard_ = 0;
    boardDoneSaid_ = false;
    if (board_ == nullptr || !event_) return;
    ++boards_;
    GetEngine().Log().Log(
        engine::text::Format("[Autoplay] Board {0} of the event: {1}x{2}, {3} words", boards_,
                             board_->rowSize, board_->columnSize, board_->wordPlacements.size()));
}

bool Autoplayer::WantsMoreWords() const {
    return !event_ || boards_ <= 1 || draggedOnBoard_ < kWordsOnLaterBoards;
}

// Goes from None to Deciding, then to Pressed or TimingOut, where it does nothing more. Update
// sets it back to None once the offer is gone, so a later offer is answered anew.
void Autoplayer::AnswerOffer(double dt) {
    if (offer_ == Offer::None) {
        if (boards_ < 2) {
            GiveUp("the event's clock ran out before the first board was complete");
            return;
        }
        offer_ = Offer::Deciding;
        offerWait_ = kPauseBeforeAnswer;
        GetEngine().Log().Log(engine::text::Format(
            "[Autoplay] Time is up on board {0}: the extra-time offer is up", boards_));
    }
    if (offer_ != Offer::Deciding) return;
    offerWait_ -= dt;
    if (offerWait_ > 0.0) return;
    if (const auto button = target_.ExtraTimeButtonOnCanvas()) {
        Click(*button);
        // This state is what makes CloseAdvertisement leave the following ad open while the offer
        // stands.
        offer_ = Offer::Pressed;
        GetEngine().Log().Log("[Autoplay] Pressed the extra-time button");
    } else {
        offer_ = Offer::TimingOut;
        GetEngine().Log().Log(
            "[Autoplay] No advertisement ready for extra time: letting the offer time out");
    }
}

// The event's counterpart of Finish; finishing_ was zeroed by the Victory_Event listener, so the
// patience runs from the end of the event.
void Autoplayer::FinishEvent(double dt) {
    finishing_ += dt;
    if (!target_.EventVictoryShown()) {
        if (finishing_ >= kVictoryPatience)
            GiveUp(engine::text::Format("no event victory screen {0} s after the end of the event",
                                        static_cast<int>(kVictoryPatience)));
        return;
    }
    if (!settling_) {
        settling_ = true;
        wait_ = kSettleBeforeQuit;
        eventVictory_ = true;
        GetEngine().Log().Log("[Autoplay] Event victory: the event victory screen shows");
    }
    wait_ -= dt;
    if (wait_ > 0.0) return;
    GetEngine().Log().Log(engine::text::Format(
        "[Autoplay] Event played: {0} boards, {1} words dragged", boards_, dragged_));
    phase_ = Phase::Done;
    GetEngine().Quit();
}

void Autoplayer::Update() {
    // The pace is counted in frames at the target rate, not in measured time: a run limited to a
    // number of frames then gets as far on a busy machine as on an idle one. A player watching
    // an ad does so in real time; everything else follows the game's speed.
    const int fps = GetEngine().TargetFrameRate();
    // At a target of 50 frames a step is 0.02 s, and 0.16 s of game time at a time scale of 8.
    // Measured time serves only when no target rate is set.
    const double realDt = fps > 0 ? 1.0 / fps : GetEngine().UnscaledDeltaTime();
    const double dt = realDt * static_cast<double>(GetEngine().TimeScale());
    if (phase_ == Phase::Done) return;
    if (target_.BoardFailed()) {
        // Waiting would never end: no board is coming.
        GiveUp("no board could be made", true);
        return;
    }
    if (event_) {
        eventTime_ += dt;
        if (eventTime_ >= kEventPatience) {
            GiveUp(engine::text::Format("no event victory after {0} s of play",
                                        static_cast<int>(kEventPatience)));
            return;
        }
    }
    // Not after the end of the event: a change of board would clear finishing_ and settling_ and
    // restart the wait for the victory screen.
    if (!eventOver_) TrackBoard();
    if (roundOver_ || (board_ != nullptr && target_.BoardComplete())) finishing_ += dt;
    // A drag under way goes on (the grid holds the pointer); otherwise an ad comes first.
    if (phase_ != Phase::Dragging && CloseAdvertisement(realDt)) return;
    if (eventOver_) {
        FinishEvent(dt);
        return;
    }
    // As with an ad, a word under way is finished first, so the mouse button is not left pressed.
    if (phase_ != Phase::Dragging && target_.ExtraTimeOffered()) {
        AnswerOffer(dt);
        return;
    }
    if (offer_ != Offer::None) offer_ = Offer::None;  // answered: the clock runs again, or ends
    if (board_ == nullptr) return;
    if (event_ && target_.BoardComplete() && !boardDoneSaid_) {
        boardDoneSaid_ = true;
        GetEngine().Log().Log(engine::text::Format(
            "[Autoplay] Board {0} complete: {1} words dragged", boards_, draggedOnBoard_));
    }
    if (phase_ == Phase::Finishing) {
        Finish(dt);
        return;
    }
    if (phase_ == Phase::Dragging && keys_) {
        TypeNextKey(dt);
        return;
    }
    if (phase_ == Phase::Dragging) {
        elapsed_ += dt;
        const double t = duration_ > 0.0 ? elapsed_ / duration_ : 1.0;
        const Vec2 point = PathPoint(t);
        // The last move lands on the end cell before the release, even if the frame's step
        // overshot the duration.
        if (t >= 1.0) {
            Post(SDL_MOUSEMOTION, point);
            Post(SDL_MOUSEBUTTONUP, point);
            phase_ = Phase::Pausing;
            wait_ =
                kPauseBetweenWords * static_cast<double>(GetEngine().GetRandom().Range(0.8f, 1.4f));
        } else if (Vec2::Distance(point, last_) >= 1.0f) {
            // Shorter moves are skipped but not lost: last_ stays put, so the distance builds up
            // over frames until it reaches one window unit.
            Post(SDL_MOUSEMOTION, point);
        }
        return;
    }
    wait_ -= dt;
    if (wait_ > 0.0) return;
    // Set in classic play alone; it leads to Finish, which waits for the completion screen.
    if (roundOver_) {
        phase_ = Phase::Finishing;
        return;
    }
    // The event goes on to its next board by itself.
    if (target_.BoardComplete()) return;
    // On a later board of the event the clock is left to run.
    if (!WantsMoreWords()) return;
    if (StartNextWord()) {
        ++draggedOnBoard_;
        phase_ = Phase::Dragging;
        return;
    }
    // Every word was tried once this round; try the ones still open, then give up.
    if (++round_ >= kMaxRounds) {
        int open = 0;
        for (size_t i = 0; i < board_->wordPlacements.size(); ++i)
            open += target_.IsWordFound(i) ? 0 : 1;
        if (open == 0) return;  // the last word is still on its way to the grid
        GiveUp(engine::text::Format("{0} words not found after {1} rounds", open, kMaxRounds));
        return;
    }
    nextWord_ = 0;
    wait_ = kPauseBetweenWords;
}

}  // namespace desktop

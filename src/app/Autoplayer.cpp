#include "app/Autoplayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Text.h"

namespace desktop {

using engine::ui::Vec2;

Autoplayer::Autoplayer(const Lexmill::AutoplayTarget& target, CanvasToWindow toWindow,
                       Uint32 windowId)
    : target_(target), toWindow_(std::move(toWindow)), windowId_(windowId) {}

void Autoplayer::Post(Uint32 type, Vec2 point) {
    SDL_Event event{};
    event.type = type;
    const int x = static_cast<int>(std::lround(point.x));
    const int y = static_cast<int>(std::lround(point.y));
    if (type == SDL_MOUSEMOTION) {
        event.motion.windowID = windowId_;
        event.motion.which = 0;
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = x;
        event.motion.y = y;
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
    last_ = point;
    SDL_PushEvent(&event);
}

Vec2 Autoplayer::PathPoint(double t) const {
    if (path_.size() < 2) return path_.empty() ? Vec2{} : path_.front();
    const double along = std::clamp(t, 0.0, 1.0) * static_cast<double>(path_.size() - 1);
    const size_t i = std::min(path_.size() - 2, static_cast<size_t>(along));
    return Vec2::Lerp(path_[i], path_[i + 1], static_cast<float>(along - static_cast<double>(i)));
}

bool Autoplayer::StartNextWord() {
    const auto& placements = board_->wordPlacements;
    while (nextWord_ < placements.size() && target_.IsWordFound(nextWord_)) ++nextWord_;
    if (nextWord_ >= placements.size()) return false;
    const WordSearch::WordPlacement& placement = *placements[nextWord_];
    const int length = static_cast<int>(placement.word.size());
    path_.clear();
    for (int i = 0; i < length; ++i) {
        const WordSearch::Position cell = placement.CellAt(i);
        const auto center = target_.CellOnCanvas(cell.row, cell.col);
        if (!center) return false;
        path_.push_back(toWindow_(*center));
    }
    // Some words go backwards, as players drag them.
    if (dragged_ % 3 == 2) std::reverse(path_.begin(), path_.end());
    auto& random = GetEngine().GetRandom();
    duration_ = kSecondsPerCell * static_cast<double>(std::max(1, length - 1)) *
                    static_cast<double>(random.Range(0.8f, 1.25f)) +
                0.05;
    elapsed_ = 0.0;
    ++nextWord_;
    ++dragged_;
    Post(SDL_MOUSEBUTTONDOWN, path_.front());
    return true;
}

void Autoplayer::Update() {
    // The pace is counted in frames at the target rate, not in measured time: a run limited to a
    // number of frames then gets as far on a busy machine as on an idle one.
    const int fps = GetEngine().TargetFrameRate();
    const double dt = fps > 0 ? 1.0 / fps : GetEngine().UnscaledDeltaTime();
    engine::Logger& log = GetEngine().Log();
    if (phase_ == Phase::Done) return;
    if (target_.BoardFailed()) {
        // Waiting would never end: no board is coming.
        log.Error("[Autoplay] Gave up: no board could be made");
        failed_ = true;
        noBoard_ = true;
        phase_ = Phase::Done;
        GetEngine().Quit();
        return;
    }
    if (target_.PlayBoard() != board_) {
        // A new board (or none): start over on it.
        board_ = target_.PlayBoard();
        phase_ = Phase::WaitingForBoard;
        wait_ = 0.5;
        nextWord_ = 0;
        round_ = 0;
        settling_ = false;
    }
    if (board_ == nullptr) return;
    if (phase_ == Phase::Dragging) {
        elapsed_ += dt;
        const double t = duration_ > 0.0 ? elapsed_ / duration_ : 1.0;
        const Vec2 point = PathPoint(t);
        if (t >= 1.0) {
            Post(SDL_MOUSEMOTION, point);
            Post(SDL_MOUSEBUTTONUP, point);
            phase_ = Phase::Pausing;
            wait_ =
                kPauseBetweenWords * static_cast<double>(GetEngine().GetRandom().Range(0.8f, 1.4f));
        } else if (Vec2::Distance(point, last_) >= 1.0f) {
            Post(SDL_MOUSEMOTION, point);
        }
        return;
    }
    wait_ -= dt;
    if (wait_ > 0.0) return;
    if (target_.BoardComplete()) {
        if (!settling_) {
            settling_ = true;
            wait_ = kSettleBeforeQuit;
            return;
        }
        log.Log(engine::text::Format("[Autoplay] Board complete: {0} words dragged", dragged_));
        phase_ = Phase::Done;
        GetEngine().Quit();
        return;
    }
    if (StartNextWord()) {
        phase_ = Phase::Dragging;
        return;
    }
    // Every word was tried once this round; try the ones still open, then give up.
    if (++round_ >= kMaxRounds) {
        int open = 0;
        for (size_t i = 0; i < board_->wordPlacements.size(); ++i)
            open += target_.IsWordFound(i) ? 0 : 1;
        if (open == 0) return;  // the last word is still on its way to the grid
        log.Error(engine::text::Format("[Autoplay] Gave up: {0} words not found after {1} rounds",
                                       open, kMaxRounds));
        failed_ = true;
        phase_ = Phase::Done;
        GetEngine().Quit();
        return;
    }
    nextWord_ = 0;
    wait_ = kPauseBetweenWords;
}

}  // namespace desktop

/*
 * Runs a timed word-search event in which one countdown spans a chain of boards. StartGame resets
 * the state and StartRound starts the first board; from then on Update derives the seconds left
 * from the puzzle's own elapsed time, while found words add score and push that time back. When
 * the clock first runs out, TimesUp raises an offer of extra time, and the answer either resumes
 * play or leads to EndRound. Delayed callbacks compare a captured run_ or flash_ with the current
 * value, so those left from an earlier event or flash do nothing.
 */
#include "game/Event_Controller.h"

#include <algorithm>
#include <cmath>

#include "boardview/BoardPalette.h"
#include "content/CategoryController.h"
#include "core/WordSearchController.h"
#include "engine/Engine.h"
#include "engine/Sounds.h"
#include "engine/core/Routine.h"
#include "engine/flow/EventBus.h"
#include "engine/flow/UiFlow.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Canvas.h"
#include "game/GameController.h"
#include "game/RoundInfo.h"
#include "game/SurpriseReveal.h"
#include "monetization/InterstitialPacing.h"
#include "online/LeaderboardController.h"
#include "profile/GameEvents.h"
#include "profile/OptionsController.h"
#include "profile/TimeController.h"
#include "profile/UserController.h"
#include "services/AnalyticsController.h"

namespace Lexmill {

namespace {

// Seconds left in the event, kept in an engine slot instead of a controller member. UpdateClock
// writes whole seconds to it, with 0 once the time has run out.
struct EventClock {
    float timeLeft = 0.0f;
};

// Looked up at each use instead of being cached, because the controller may not exist yet or any
// more. Callers must handle nullptr.
WordSearch::WordSearchController* Puzzle() {
    return WordSearch::WordSearchController::Exists() ? WordSearch::WordSearchController::Instance()
                                                      : nullptr;
}

}  // namespace

float& Event_Controller::EventTimeLeft() {
    return engine::Engine::Get().Slot<EventClock>().timeLeft;
}

void Event_Controller::Awake() {
    SetInstance();
}

void Event_Controller::OnEnable() {
    auto& bus = GetEngine().Events();
    // The old handles go first, so enabling again does not pile a second set on top of them.
    messages_.clear();
    for (const char* name : {GameEvents::Button_ExtraTime, GameEvents::Event_TimeUpNoAd}) {
        // Each handler captures its own std::string copy of the name, so OnMessage compares text
        // and not pointers.
        const std::string message = name;
        messages_.push_back(bus.Subscribe(name, [this, message] { OnMessage(message); }));
    }
    // The colour-blind palette has a low-time colour of its own; a change shows at once.
    messages_.push_back(Zalvo::OptionsController::ColourBlindPaletteChanged().Subscribe(
        [this](bool /*on*/) { ShowTimerColor(); }));
}

void Event_Controller::OnDisable() {
    messages_.clear();
}

void Event_Controller::OnDestroy() {
    messages_.clear();
    // The puzzle's callback lists hold this object, so it has to leave them before it goes away.
    UnregisterEvents();
    SingletonComponent::OnDestroy();
}

double Event_Controller::Now() const {
    return GetEngine().Time();
}

int Event_Controller::RemainingSeconds() const {
    // displaytime is briefly negative while UpdateClock handles the expiry; callers asking at that
    // moment get 0.
    return std::max(0, displaytime);
}

// ----- Start -----------------------------------------------------------------------------------

void Event_Controller::StartGame() {
    SetInstance();
    _lastInput = Now();
    lastPointerCount_ = GetEngine().Canvas().PlayerInputs();
    UnregisterEvents();
    if (WordSearch::WordSearchController* puzzle = Puzzle()) {
        puzzle->OnBoardStateChanged.Add(this, &Event_Controller::OnBoardStateChanged);
        puzzle->OnWordFound.Add(this, &Event_Controller::OnWordFound);
    }
    Category = WordSearch::CategoryController::SelectedCategory();
    Difficulty = WordSearch::CategoryController::SelectedDifficulty();
    // A negative selection means nothing usable was chosen, so index 0 stands in for it.
    if (Category < 0) Category = 0;
    if (Difficulty < 0) Difficulty = 0;
    score = 0;
    Zalvo::UserController::SetScoreAmount(0, 0, kLevelScore);
    EventWordsFound = 0;
    bestRaised_ = false;
    bLowTime = false;
    flashing_ = false;
    // Makes a flash-end callback still pending from the last event stale.
    ++flash_;
    displaytime = kTotalTime;
    EventTimeLeft() = static_cast<float>(kTotalTime);
    ShowTimerColor();
    // Must come before StartRound, which captures run_ for its retry. From here on, delayed
    // callbacks of the previous event fail their comparison.
    ++run_;
    StartRound();
    bShownTimesUp = false;
    IsActive = true;
}

void Event_Controller::StartRound() {
    WordSearch::WordSearchController* puzzle = Puzzle();
    if (puzzle == nullptr || !GameController::Exists()) {
        // The scene may still be coming together: try again shortly, for this event only.
        const uint64_t run = run_;
        Invoke(kRetrySeconds, [this, run] {
            if (run == run_ && IsActive) StartRound();
        });
        return;
    }
    // Subscribed here too: the puzzle controller may have arrived after the start.
    puzzle->OnBoardStateChanged.Add(this, &Event_Controller::OnBoardStateChanged);
    puzzle->OnWordFound.Add(this, &Event_Controller::OnWordFound);
    bRoundStarted = true;
    _difficulty = 0;
    NextRound();
    timeStartRound = Zalvo::TimeController::NowTicks();
    // The countdown is kTotalTime minus this value, so zeroing it gives the event its full time.
    // Later boards come through NextRound, which does not touch the clock itself.
    puzzle->time = 0.0f;
    GameController::Instance()->OnRoundStarted();
}

void Event_Controller::UnregisterEvents() {
    if (WordSearch::WordSearchController* puzzle = Puzzle()) {
        puzzle->OnBoardStateChanged.RemoveAll(this);
        puzzle->OnWordFound.RemoveAll(this);
    }
}

// Starts a board of a random category at the current difficulty, then raises the difficulty for
// the next call, stopping at the last index. With three difficulties the boards use 0, 1, 2, 2 and
// so on; with none the index stays 0.
void Event_Controller::NextRound() {
    WordSearch::WordSearchController* puzzle = Puzzle();
    if (puzzle == nullptr) return;
    // Every category of the shared list can come up, the last one included.
    const auto& list = puzzle->categoryInfos;
    // A missing list counts as empty: DrawCategory then returns -1, category stays null and the
    // fallback below is taken.
    const int count = list ? static_cast<int>(list->size()) : 0;
    std::shared_ptr<WordSearch::CategoryInfo> category;
    const int pick = DrawCategory(count, GetEngine().GetRandom());
    if (pick >= 0) category = (*list)[static_cast<size_t>(pick)];
    puzzle->SetSelectedDifficulty(_difficulty);
    if (category) {
        puzzle->StartCategory(category);
    } else {
        GetEngine().Log().Warning("[Event_Controller] No category to play; words of every one.");
        puzzle->StartCategory(-1);
    }
    const int difficulties = static_cast<int>(puzzle->difficultyInfos.size());
    _difficulty = std::min(_difficulty + 1, std::max(0, difficulties - 1));
}

// Returns an index into a list of `count` entries, or -1 when there are none. The caller indexes
// with the result directly, so this relies on Range leaving out its upper bound.
int Event_Controller::DrawCategory(int count, engine::Random& random) {
    if (count <= 0) return -1;
    return random.Range(0, count);
}

// ----- Every frame -----------------------------------------------------------------------------

void Event_Controller::Update() {
    if (!IsActive) return;
    if (bRoundStarted) UpdateClock();
    // UpdateClock may just have ended the event through EndRound, so the flag is checked again.
    if (!IsActive) return;
    const uint64_t pointers = GetEngine().Canvas().PlayerInputs();
    if (pointers != lastPointerCount_) {
        lastPointerCount_ = pointers;
        _lastInput = Now();
    }
    CheckAutoHint();
}

void Event_Controller::UpdateClock() {
    WordSearch::WordSearchController* puzzle = Puzzle();
    if (puzzle == nullptr) return;
    // Rounding the elapsed time down keeps 0 on display for a whole second: at kTotalTime + 0.5
    // the result is 0, and it turns negative only at kTotalTime + 1.
    const int remaining = kTotalTime - static_cast<int>(std::floor(puzzle->time));
    displaytime = remaining;
    EventTimeLeft() = static_cast<float>(remaining);
    engine::ui::Text* label = TimerText.Get();
    if (remaining < 0) {
        // bShownTimesUp stays set until the next StartGame, so the first expiry makes the offer
        // and a second one, after extra time, ends the event.
        if (bShownTimesUp) {
            EndRound(0);
        } else {
            TimesUp();
        }
        displaytime = 0;
        EventTimeLeft() = 0.0f;
        if (label != nullptr) label->SetText(Zalvo::TimeController::GetTimeDisplay(0, false));
        return;
    }
    if (label != nullptr) label->SetText(Zalvo::TimeController::GetTimeDisplay(remaining, false));
    if (remaining <= kForcedSurpriseSeconds) TrySurprise(true);
    // Acts only when the threshold is crossed, so Lowtime and NormalTime are not invoked on each
    // frame. Added time can carry the clock back above the threshold.
    if (remaining <= kLowTimeSeconds && !bLowTime) {
        SetBand(true);
    } else if (remaining > kLowTimeSeconds && bLowTime) {
        SetBand(false);
    }
}

void Event_Controller::SetBand(bool low) {
    bLowTime = low;
    ShowTimerColor();
    if (low) {
        Lowtime.Invoke();
    } else {
        NormalTime.Invoke();
    }
}

// Derives the colour from the current flags, so callers set flashing_ and bLowTime first. The
// flash outranks the low-time band, and the palette's direct colour replaces a colour role only
// while the band is low and the colour-blind option is on.
void Event_Controller::ShowTimerColor() {
    engine::ui::Text* label = TimerText.Get();
    if (label == nullptr) return;
    if (flashing_) {
        label->SetColorRole(kAddTimeColorRole);
    } else if (bLowTime && Zalvo::OptionsController::ColourBlindPalette()) {
        label->SetColorRole("");
        label->SetColor(WordSearch::BoardPalette::ColourBlindSafe().lowTime);
    } else {
        label->SetColorRole(bLowTime ? kLowTimeColorRole : kTimerColorRole);
    }
}

void Event_Controller::CheckAutoHint() {
    if (Now() - _lastInput <= _hinttime) return;
    if (WordSearch::WordSearchController* puzzle = Puzzle(); puzzle != nullptr && bRoundStarted) {
        // The repeat count is raised for this one hint and put back straight after the call.
        puzzle->TimesHintRepeat = kAutoHintRepeats;
        puzzle->CHEAT_ShowHint_Random(true);
        puzzle->TimesHintRepeat = kHintRepeats;
    }
    // Restarted even when no hint could be given, so the next attempt waits the full _hinttime
    // again.
    _lastInput = Now();
}

// ----- Words -----------------------------------------------------------------------------------

void Event_Controller::OnWordFound(const std::u16string&, bool bCheat) {
    // Words flagged as cheats earn no score, time or XP.
    if (!bRoundStarted || bCheat) return;
    score += ScorePerWord;
    Zalvo::UserController::SetScoreAmount(score, 0, kLevelScore);
    UpdateBest();
    AddTime(TimePerWord);
    Zalvo::UserController::AddXP(XPPerWord, 0);
    WordFound.Invoke();
    TrySurprise(false);
    EventWordsFound += 1;
    if (WordSearch::WordSearchController* puzzle = Puzzle()) puzzle->ResetGridColor();
}

// Stores the score whenever it passes the saved best, but invokes BestScoreEvent once per event.
// With a best of 100, a score of 100 changes nothing, 110 is stored and celebrated, and 120 is
// only stored.
void Event_Controller::UpdateBest() {
    if (Zalvo::UserController::GetScoreAmount(0, Score_Event) >= score) return;
    Zalvo::UserController::SetScoreAmount(score, 0, Score_Event);
    // Celebrated once an event, when the best is actually beaten.
    if (bestRaised_) return;
    bestRaised_ = true;
    BestScoreEvent.Invoke();
}

void Event_Controller::TrySurprise(bool forced) {
    if (bsurpriseShowed || !SurpriseReveal::AnyLeft(surpriseRewards)) return;
    // This is the reading of the last UpdateClock, so the seconds AddTime has just granted for a
    // word are not counted yet.
    const int remaining = std::max(0, displaytime);
    if (remaining > kSurpriseWindowSeconds) return;
    if (forced) surprisetriedshow = 1.0f;
    // The flag is set only on success, so a failed try can be repeated by the next word or, in the
    // final seconds, by the next frame.
    if (SurpriseReveal::Try(surpriseRewards, surprisetriedshow, kSurpriseStep, 0.0f,
                            GetEngine().GetRandom()))
        bsurpriseShowed = true;
}

// Gives time by moving the puzzle's elapsed time back, never below 0, so the clock cannot exceed
// kTotalTime. At 40 seconds elapsed, adding 5 gives 35; at 3 elapsed it gives 0, a gain of just 3.
void Event_Controller::AddTime(int seconds) {
    if (WordSearch::WordSearchController* puzzle = Puzzle())
        puzzle->time = std::max(0.0f, puzzle->time - static_cast<float>(seconds));
    // The flash of the newest addition; its end shows the colour of the band the clock is in.
    const uint64_t flash = ++flash_;
    flashing_ = true;
    ShowTimerColor();
    Invoke(AddTimeTextTime, [this, flash] {
        if (flash != flash_) return;
        flashing_ = false;
        ShowTimerColor();
    });
}

// ----- Expiry and extra time -------------------------------------------------------------------

void Event_Controller::TimesUp() {
    // Both flags are set before the message is raised, because OnMessage accepts an answer only
    // while the round is stopped and the offer has been made.
    bRoundStarted = false;
    bShownTimesUp = true;
    GetEngine().Events().Raise(GameEvents::TimeIsUp);
    if (GetEngine().Flow().IsShown(kTimeIsUpPopup)) return;
    // Without the offer on screen nobody could answer it: the event ends as if declined.
    GetEngine().Log().Warning("[Event_Controller] No time-is-up popup to offer extra time.");
    const uint64_t run = run_;
    Invoke(kNoAdEndDelay, [this, run] {
        if (run == run_) EndGameTimesup();
    });
}

void Event_Controller::OnMessage(const std::string& message) {
    GetEngine().Log().Log("Received the '" + message + "' game event.");
    // Only the answer to this event's offer counts.
    if (!IsActive || bRoundStarted || !bShownTimesUp) return;
    if (message == GameEvents::Button_ExtraTime) {
        ExtraTimeButton(kExtraTimeSeconds);
    } else if (message == GameEvents::Event_TimeUpNoAd) {
        const uint64_t run = run_;
        Invoke(kNoAdEndDelay, [this, run] {
            if (run == run_) EndGameTimesup();
        });
    }
}

// Resumes the stopped round. The clock has already passed zero, and that overrun comes out of the
// grant: with kTotalTime + 1 elapsed, adding 30 seconds shows 29.
void Event_Controller::ExtraTimeButton(int seconds) {
    if (!IsActive) return;
    bRoundStarted = true;
    bLowTime = false;
    ShowTimerColor();
    NormalTime.Invoke();
    AddTime(seconds);
}

// ----- End -------------------------------------------------------------------------------------

void Event_Controller::EndGameTimesup() {
    if (!IsActive) return;
    // TimesUp cleared this flag, and EndRound returns at once without it.
    bRoundStarted = true;
    EndRound(0);
}

void Event_Controller::EndRound(int winner) {
    // The flag is cleared further down, so a repeated call does not count or report the same event
    // twice.
    if (!bRoundStarted) return;
    const int games = Zalvo::UserController::GetItemAmount(0, kEventGames);
    // A negative stored count is treated as 0, so -1 becomes 1.
    Zalvo::UserController::SetItemAmount(std::max(0, games) + 1, 0, kEventGames);
    UnregisterEvents();
    bRoundStarted = false;

    // Nothing waits for the interstitial.
    InterstitialPacing::PuzzleEndAd("");
    bLowTime = false;
    flashing_ = false;
    ++flash_;
    ShowTimerColor();
    NormalTime.Invoke();
    Zalvo::AnalyticsController::CustomEvent("MapComplete_Event", std::nullopt);

    RoundInfo record;
    record.Set("winner", winner);
    record.Set("score", score);
    record.Set("EventWordsFound", EventWordsFound);
    // The best score is brought up to date before the record is handed over and Send_TopScore is
    // called.
    UpdateBest();
    if (GameController::Exists()) GameController::Instance()->EndRound(record);
    Zalvo::LeaderboardController::Send_TopScore();
    IsActive = false;

    const uint64_t run = run_;
    // The run is checked at both stages, so an event started during either delay does not receive
    // the old one's completion or victory message. Saving follows Completed, after its listeners
    // have been invoked.
    Invoke(kCompletedDelay, [this, run] {
        if (run != run_) return;
        Completed.Invoke();
        Zalvo::UserController::Save();
        Invoke(kVictoryScreenDelay, [this, run] {
            if (run == run_) GetEngine().Events().Raise(GameEvents::Victory_Event);
        });
    });
    engine::Sounds::Get().PlaySoundAction("VictoryChallenge");
}

void Event_Controller::OnBoardStateChanged() {
    WordSearch::WordSearchController* puzzle = Puzzle();
    if (puzzle == nullptr || !bRoundStarted) return;
    // Other board states need no action here; a completed board leads to the next one after a
    // short delay.
    if (puzzle->ActiveBoardState != WordSearch::BoardState::Completed) return;
    puzzle->ResetGridColor();
    const uint64_t run = run_;
    Invoke(kNextBoardDelay, [this, run] {
        // The clock may have run out meanwhile: then no new board comes.
        if (run == run_ && IsActive && bRoundStarted) NextRound();
    });
}

}  // namespace Lexmill

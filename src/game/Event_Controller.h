#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/SingletonComponent.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Element.h"
#include "engine/ui/Text.h"

namespace Lexmill {

// Runs the timed event: a 75-second clock over a chain of boards of random categories (easy,
// normal, then hard ones). Every word found scores, gives experience and gives two seconds back;
// when the clock runs out the player is offered extra time for a rewarded ad once; at the end the
// score becomes the event best when it beats it and the event victory screen pays for the words.
//
// The clock is the puzzle controller's play time, which is not reset between the boards of one
// event and stops whenever the game screen is covered (a popup, the time-is-up offer and its ad
// among them), so the seconds spent deciding are never taken from the player.
class Event_Controller : public Zalvo::SingletonComponent<Event_Controller> {
  public:
    static constexpr int kTotalTime = 75;
    static constexpr double kHintTime = 15.0;
    static constexpr int kAutoHintRepeats = 10;
    static constexpr int kHintRepeats = 5;
    // The low-time band, and the surprise window and its forced reveal.
    static constexpr int kLowTimeSeconds = 10;
    static constexpr int kSurpriseWindowSeconds = 24;
    static constexpr int kForcedSurpriseSeconds = 7;
    static constexpr float kSurpriseStep = 0.04f;
    // The seconds the time-is-up offer promises, and what a watched ad gives.
    static constexpr int kExtraTimeSeconds = 30;
    // Delays: retry while the controllers are missing, the next board after a completed one,
    // the end after the offer was declined, and the completion sequence.
    static constexpr double kRetrySeconds = 0.1;
    static constexpr double kNextBoardDelay = 0.25;
    static constexpr double kNoAdEndDelay = 0.25;
    static constexpr double kCompletedDelay = 0.25;
    static constexpr double kVictoryScreenDelay = 0.15;
    // The popup the expiry opens (its catalogue row has the same id).
    static constexpr const char* kTimeIsUpPopup = "TimeIsUp";
    // Profile entries: the score of the event in play, the best one, finished event games.
    static constexpr const char* kLevelScore = "Level_Score";
    static constexpr const char* Score_Event = "Event_topscore";
    static constexpr const char* kEventGames = "event_temp_games";
    // The leaderboard the top score goes to, as after a classic round.
    static constexpr const char* kTopScoresBoard = "Top Scores";
    // Theme roles of the clock: normal, in the low-time band, and the flash of added time.
    static constexpr const char* kTimerColorRole = "ink";
    static constexpr const char* kLowTimeColorRole = "timerLow";
    static constexpr const char* kAddTimeColorRole = "timerAdd";

    // The remaining whole seconds last computed (the game screen's back step reads them).
    static float& EventTimeLeft();
    static int TotalTme() { return kTotalTime; }

    engine::Event<> WordFound;
    engine::Event<> Completed;
    // Raised when the event best was beaten, once per event.
    engine::Event<> BestScoreEvent;
    // The clock enters / leaves the low-time band.
    engine::Event<> Lowtime;
    engine::Event<> NormalTime;

    engine::ui::Ref<engine::ui::Text> TimerText;
    std::vector<engine::ui::Ref<engine::ui::Element>> surpriseRewards;

    int64_t timeStartRound = 0;
    int32_t ScorePerWord = 100;
    int32_t XPPerWord = 50;
    int32_t Category = -1;
    int32_t Difficulty = -1;
    bool bRoundStarted = false;
    int32_t displaytime = 0;
    int32_t score = 0;
    double _lastInput = 0.0;
    double _hinttime = kHintTime;
    int32_t _difficulty = 0;
    int32_t TimePerWord = 2;
    bool bLowTime = false;
    float AddTimeTextTime = 0.6f;
    bool bsurpriseShowed = false;
    float surprisetriedshow = 0.0f;
    int32_t EventWordsFound = 0;
    bool bShownTimesUp = false;
    bool IsActive = false;

    // Called by the mode selector when an event starts.
    void StartGame();
    void UnregisterEvents();
    // Extra time after the offer: the clock runs again with `seconds` more.
    void ExtraTimeButton(int seconds);
    // Gives seconds back to the clock (the elapsed time never goes below 0) with a flash.
    void AddTime(int seconds);
    void TimesUp();
    // The end after the offer was declined, timed out or the player quit.
    void EndGameTimesup();
    void EndRound(int winner);
    void NextRound();
    // The index of the next board's category among `count`, each equally likely (-1: none).
    static int DrawCategory(int count, engine::Random& random);
    void OnMessage(const std::string& message);

    void OnBoardStateChanged();
    void OnWordFound(const std::u16string& word, bool bCheat);

    // Seconds left on the clock shown now (whole seconds, 0 after the expiry).
    int RemainingSeconds() const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    double Now() const;
    void StartRound();
    void UpdateClock();
    void SetBand(bool low);
    void TrySurprise(bool forced);
    void UpdateBest();
    void CheckAutoHint();
    void ShowTimerColor();

    std::vector<engine::Subscription> messages_;
    uint64_t lastPointerCount_ = 0;
    // The newest "+time" flash: only its end gives the clock its band's colour back.
    uint64_t flash_ = 0;
    bool flashing_ = false;
    bool bestRaised_ = false;
    // The event in play (a retry or a delayed step of an earlier one does nothing).
    uint64_t run_ = 0;
};

}  // namespace Lexmill

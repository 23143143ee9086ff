#pragma once

#include <string>

#include "core/GameType.h"
#include "core/PuzzleServices.h"
#include "engine/SingletonComponent.h"
#include "engine/core/Routine.h"
#include "game/RoundInfo.h"

namespace Lexmill {

// The top-level flow object of the main scene. It prepares each run (default inventory, starting
// theme, install date, the three timers and their reminders, a possible opening advertisement),
// turns a request to play a category at a difficulty in a game type into a started game, and
// keeps the result record of the last finished round for the screens that follow it.
//
// FlowState() is what the puzzle controller asks about the game in play (its type and whether
// automatic hints are on).
class GameController : public Zalvo::SingletonComponent<GameController> {
  public:
    using GameType = WordSearch::GameType;

    // Profile entries.
    static constexpr const char* kDefaultItems = "bDefaultItems";
    static constexpr const char* kFirstAd = "bFirstAd";
    static constexpr const char* kDefaultTheme = "0";
    static constexpr const char* kThemeSlot = "Theme";
    static constexpr const char* kTopScore = "topscore";
    static constexpr const char* kDailyGift = "dailygift";
    static constexpr const char* kEventTimer = "eventtimer";
    static constexpr const char* kOfferTimer = "specialoffer_a";
    // The soonest a reminder is scheduled, in seconds from now.
    static constexpr double kMinReminderDelay = 60;
    // Preference keys.
    static constexpr const char* kNewBackgroundsPref = "NewBGSSystem";
    static constexpr const char* kDefaultThemeSetPref = "defaultThemeSet";
    static constexpr const char* kInstallDatePref = "InstallDate";
    static constexpr const char* kTotalWordsFoundPref = "TotalWordsFound";
    static constexpr const char* kAutoHintsPref = "useAutoHints";
    static constexpr const char* kUserNamePref = "username";
    static constexpr const char* kDefaultUserName = "Word Enthusiast";
    // How often the round start looks whether its interstitial has closed.
    static constexpr double kInterstitialPollSeconds = 0.15;

    // Type of the current or last started game.
    static GameType& GameMode();

    bool bRoundStarted = false;
    bool bInterstitial = false;

    // ----- Starting games
    void PlayMap_Classic(int difficulty, int category) {
        PlayMap(difficulty, category, GameType::Classic);
    }
    void PlayMap_Category(int difficulty, int category) {
        PlayMap(difficulty, category, GameType::Categories);
    }
    // Starts the event at once, without the round-start interstitial.
    void PlayEvent() { OpenMap(0, -1, GameType::Event); }
    // May show an interstitial first; the game opens once it has closed.
    void PlayMap(int difficulty, int category, GameType type);
    void OpenMap(int difficulty, int category, GameType type);
    void OnRoundStarted() { bRoundStarted = true; }
    // Records the first result of a round; later calls for the same round do nothing.
    void EndRound(const RoundInfo& parameters);
    const RoundInfo& GetRoundInfo() const { return roundInfo_; }

    // ----- Timers and their reminders
    static int DailyGiftTime();
    static int EventTime();
    void StartDailyGiftTimer();
    void StartEventTimer();
    void StartIapOfferTimer();
    void Timers();

    // ----- Profile conveniences
    static int GetTopScore();
    static void AddScore(int n);
    // The player's automatic-hint switch (on unless switched off).
    static bool UseAutoHints();
    void SetAutoHints(bool on);
    static std::string GetUserName();
    static std::string GetUserCountry();

    // ----- Start of a run
    void EquipDefaultItems();
    void SetStartingTheme();
    void SetStartingTheme_Forced();
    void SetInstallDate();

    // ----- Advertising
    // The pacing gate of interstitials (InterstitialPacing keeps the rules).
    static bool ShowInterstitial();
    void RegisterAdEvents();
    void RemoteConfigFinished();
    void PlayStartupAd();
    void InterstitialAdComplete(const std::string& location);
    void RewardedAdComplete(const std::string& location);

    // The game type and the automatic-hint switch as the puzzle controller reads them. It lives
    // with the engine, so the puzzle may still ask while the scene is being torn down.
    static const WordSearch::GameFlowState& FlowState();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ApplyStartingTheme(bool forced);
    engine::Routine SceneRoutine();
    engine::Routine RoundStartRoutine(int difficulty, int category, GameType type);
    // Restarts timer `name` and reschedules its reminder.
    void RestartTimer(const std::string& name, const std::string& titleKey,
                      const std::string& bodyKey, double delay, bool setTimer);

    RoundInfo roundInfo_;
};

}  // namespace Lexmill

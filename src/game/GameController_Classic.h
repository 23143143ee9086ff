#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/SingletonComponent.h"
#include "engine/core/Event.h"
#include "engine/ui/Element.h"
#include "engine/ui/Text.h"

namespace Lexmill {

// Runs one board of a classic or category game: starts it through the puzzle controller, shows
// the elapsed time, gives an automatic first-letter hint after 15 idle seconds, may reveal a
// surprise reward while the player finds words, and when the board is completed grants the round
// rewards, advances the category, records the result and leads to the completion screen.
//
// Category -1 plays the words of every category and advances none.
class GameController_Classic : public Zalvo::SingletonComponent<GameController_Classic> {
  public:
    static constexpr double kHintTime = 15.0;
    // Delays of the completion sequence: effects, then the completion screen.
    static constexpr double kCompletedDelay = 0.25;
    static constexpr double kCompleteScreenDelay = 2.0;
    static constexpr int kAutoHintRepeats = 10;
    static constexpr int kHintRepeats = 5;
    // The game-services leaderboard of the accumulated score.
    static constexpr const char* kTopScoresBoard = "Top Scores";

    // Raised when the completion sequence starts, and on every word found in a round.
    engine::Event<> Completed;
    engine::Event<> WordFound;
    // Shows the elapsed time of the board.
    engine::ui::Ref<engine::ui::Text> TimerText;
    // Candidates of the surprise reward: one of them is made visible.
    std::vector<engine::ui::Ref<engine::ui::Element>> surpriseRewards;

    int32_t CurrentMap = 0;
    int32_t Category = -1;
    int32_t Difficulty = -1;
    bool bRoundStarted = false;
    int64_t timeStartRound = 0;
    int32_t displaytime = 0;
    double _lastInput = 0.0;
    double _hinttime = kHintTime;
    bool bSaved = false;
    bool bsurpriseShowed = false;
    float surprisetriedshow = 0.0f;
    int32_t wordsfound = 0;
    bool IsActive = false;

    // Called by the mode selector when a classic or category game starts.
    void StartGame();
    // Drops every subscription to the puzzle controller.
    void UnregisterEvents();
    void EndRound(int winner);

    void OnBoardStateChanged();
    void OnWordFound(const std::u16string& word, bool bCheat);
    // The delayed steps of the completion sequence.
    void ShowCompleteTimed();
    void ShowCompleteScreen();

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    double Now() const;
    void SaveMap();
    void ClearLastMap();
    void TrySurprise();
    void UpdateTimer();
    void CheckAutoHint();
    void SubmitTopScore();

    uint64_t lastPointerCount_ = 0;
};

}  // namespace Lexmill

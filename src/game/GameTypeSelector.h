#pragma once

#include <string>

#include "core/GameType.h"
#include "engine/SingletonComponent.h"
#include "engine/core/Event.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"

namespace Lexmill {

class GameController_Classic;
class Event_Controller;

// The switch between the mode controllers: every game of any type is started through it and
// every completion screen clears the finished game through it. It also carries the rewards that
// the screens' rewarded-ad buttons grant once an ad has been watched to the end, and the relays
// that let the time-is-up and extra-time controls reach the event.
class GameTypeSelector : public Zalvo::SingletonComponent<GameTypeSelector> {
  public:
    using GameType = WordSearch::GameType;

    // Raised on every word found in any game (cheat words too).
    engine::Event<> WordFound;
    // The picture behind the letter grid.
    engine::ui::Ref<engine::ui::Image> GridBackgroundImage;

    // Raised after a game was started / after a finished game was cleared.
    static engine::Event<>& GameStarted();
    static engine::Event<>& GameCompleted();

    // Only the new game's controller reacts to the puzzle controller afterwards.
    void StartGame(GameType gametype);
    void ClearGame();
    static GameType CurrentGameType();

    // Relays of the event's extra-time and time-is-up controls; nothing outside an event.
    void ExtraTimeButton(int timenew);
    void TimeIsUp();
    // Keeps the grid background's colour, with the remotely tuned opacity.
    void SetBackgroundImage();
    void OnWordFound(const std::u16string& word, bool bcheat);

    // Rewards of a watched rewarded ad.
    static void GiveAdCompleteHints();
    static void GiveAdSurpriseHints();
    static void GiveAdNoMoreHints();
    static void GiveCash_SurpriseAd();
    static void GiveCash_ChestAd();

  protected:
    void OnDestroy() override;

  private:
    static GameController_Classic* ClassicMode();
    static Event_Controller* ChallengeMode();
    void UnregisterModes();
};

}  // namespace Lexmill

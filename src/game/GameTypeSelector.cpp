/*
 * Switches the shared puzzle controller between the mode controllers. A start detaches both modes,
 * records the game type, wakes the puzzle and then lets the chosen mode begin; clearing goes from
 * the puzzle to the modes, the effects and the background. The controllers are looked up at each
 * use, and a missing one is skipped or logged. The ad rewards at the end credit the profile
 * without calling a save here.
 */
#include "game/GameTypeSelector.h"

#include "core/WordSearchController.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/Event_Controller.h"
#include "game/GameController.h"
#include "game/GameController_Classic.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/BackgroundGlobal.h"
#include "profile/SceneParameters.h"
#include "profile/UserController.h"

namespace Lexmill {

namespace {

// Both events sit in one engine slot, so the static accessors work without a selector instance and
// reach the current engine's own pair.
struct Notifications {
    engine::Event<> started;
    engine::Event<> completed;
};

WordSearch::WordSearchController* Puzzle() {
    return WordSearch::WordSearchController::Exists() ? WordSearch::WordSearchController::Instance()
                                                      : nullptr;
}

}  // namespace

engine::Event<>& GameTypeSelector::GameStarted() {
    return engine::Engine::Get().Slot<Notifications>().started;
}

engine::Event<>& GameTypeSelector::GameCompleted() {
    return engine::Engine::Get().Slot<Notifications>().completed;
}

GameTypeSelector::GameType GameTypeSelector::CurrentGameType() {
    return GameController::GameMode();
}

GameController_Classic* GameTypeSelector::ClassicMode() {
    return GameController_Classic::Exists() ? GameController_Classic::Instance() : nullptr;
}

Event_Controller* GameTypeSelector::ChallengeMode() {
    return Event_Controller::Exists() ? Event_Controller::Instance() : nullptr;
}

// Detaches both modes whichever one was running, so the caller need not know the previous game's
// type.
void GameTypeSelector::UnregisterModes() {
    if (GameController_Classic* classic = ClassicMode()) {
        classic->UnregisterEvents();
        classic->IsActive = false;
    }
    if (Event_Controller* event = ChallengeMode()) {
        event->UnregisterEvents();
        event->IsActive = false;
    }
}

// The old modes must be detached before the puzzle is woken, or they could react to the new game.
// The type is stored before the mode starts, so code that reads the scene parameters during the
// start finds the new value.
void GameTypeSelector::StartGame(GameType gametype) {
    UnregisterModes();
    BackgroundGlobal::BackgroundPaused().Invoke(true);
    Zalvo::SceneParameters::Parameters()[Zalvo::SceneParameters::kGameType] = gametype;

    if (WordSearch::WordSearchController* puzzle = Puzzle()) {
        puzzle->AwakeOffline();
        // ClearGame and OnDestroy take this subscription away again.
        puzzle->OnWordFound.Add(this, &GameTypeSelector::OnWordFound);
    }

    if (gametype == GameType::Event) {
        Zalvo::SceneParameters::Parameters()[Zalvo::SceneParameters::kEvent] = std::string("yes");
        if (Event_Controller* event = ChallengeMode()) {
            event->StartGame();
        } else {
            GetEngine().Log().Error("[GameTypeSelector] There is no event controller.");
        }
    } else if (GameController_Classic* classic = ClassicMode()) {
        classic->StartGame();
    } else {
        GetEngine().Log().Error("[GameTypeSelector] There is no classic game controller.");
    }

    // Repeated after the mode's start, so the background is told to pause last whatever that start
    // did. This point is also reached when no mode controller was found: GameStarted is then
    // raised after the logged error.
    BackgroundGlobal::BackgroundPaused().Invoke(true);
    GameStarted().Invoke();
}

// The modes stay subscribed while the puzzle clears and are detached just after. GameCompleted
// comes last, so its listeners find the modes inactive and the background running again.
void GameTypeSelector::ClearGame() {
    if (WordSearch::WordSearchController* puzzle = Puzzle()) {
        puzzle->OnWordFound.Remove(this, &GameTypeSelector::OnWordFound);
        puzzle->ClearGame();
    }
    UnregisterModes();
    auto& canvas = GetEngine().Canvas();
    for (const char* name : {"VictoryFX", "DefeatFX"})
        if (engine::ui::Element* fx = canvas.FindDescendant(name)) fx->SetActive(false);
    BackgroundGlobal::BackgroundPaused().Invoke(false);
    GameCompleted().Invoke();
}

// The mode test comes first because an event controller can exist while a classic game is being
// played.
void GameTypeSelector::ExtraTimeButton(int timenew) {
    if (CurrentGameType() != GameType::Event) return;
    if (Event_Controller* event = ChallengeMode()) event->ExtraTimeButton(timenew);
}

void GameTypeSelector::TimeIsUp() {
    if (CurrentGameType() != GameType::Event) return;
    if (Event_Controller* event = ChallengeMode()) event->EndGameTimesup();
}

void GameTypeSelector::SetBackgroundImage() {
    engine::ui::Image* image = GridBackgroundImage.Get();
    if (image == nullptr) return;
    engine::ui::Color color = image->GetColor();
    // The tuned value counts from 0 to 255 and the colour wants 0 to 1: 51 gives 51 / 255 = 0.2.
    // The cast keeps the division from being done in whole numbers.
    color.a = static_cast<float>(FirebaseRemoteSettings::Values().ColorBGGridAlpha) / 255.0f;
    image->SetColor(color);
}

void GameTypeSelector::OnWordFound(const std::u16string&, bool) {
    WordFound.Invoke();
}

// Removes the handler so that the puzzle controller does not keep calling a destroyed selector.
void GameTypeSelector::OnDestroy() {
    if (WordSearch::WordSearchController* puzzle = Puzzle())
        puzzle->OnWordFound.Remove(this, &GameTypeSelector::OnWordFound);
    SingletonComponent::OnDestroy();
}

// ----- Rewards of a watched ad -------------------------------------------------------------------

void GameTypeSelector::GiveAdCompleteHints() {
    Zalvo::UserController::AddItemAmount(FirebaseRemoteSettings::Complete_HintRwardAd(), 0,
                                         "i_sight");
}

void GameTypeSelector::GiveAdSurpriseHints() {
    Zalvo::UserController::AddItemAmount(FirebaseRemoteSettings::Surprise_HintRwardAd(), 0,
                                         "i_sight");
}

void GameTypeSelector::GiveAdNoMoreHints() {
    Zalvo::UserController::AddItemAmount(FirebaseRemoteSettings::NoHints_HintRwardAd(), 0,
                                         "i_sight");
}

void GameTypeSelector::GiveCash_SurpriseAd() {
    Zalvo::UserController::AddItemAmount(FirebaseRemoteSettings::Surprise_Coins(), 0, "i_coins");
}

void GameTypeSelector::GiveCash_ChestAd() {
    // With the chest's own coins the player receives Complete_Chest_Ad times the base.
    Zalvo::UserController::AddItemAmount(FirebaseRemoteSettings::Complete_Chest_Coins() *
                                             (FirebaseRemoteSettings::Complete_Chest_Ad() - 1),
                                         0, "i_coins");
}

}  // namespace Lexmill

#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/PuzzleRig.h"
#include "engine/Sounds.h"
#include "engine/flow/EventBus.h"
#include "engine/platform/scripted/ScriptedPlatform.h"
#include "game/Event_Controller.h"
#include "game/GameController.h"
#include "game/GameController_Classic.h"
#include "game/GameTypeSelector.h"
#include "monetization/AdmobAdsController.h"
#include "monetization/AdsController.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/BackgroundGlobal.h"
#include "profile/OptionsController.h"
#include "profile/UserController.h"
#include "services/AnalyticsController.h"

namespace Lexmill::testing {

// The main scene's game flow on top of a puzzle rig: the game controller (which the puzzle asks
// about the game type and automatic hints), the mode selector, the classic controller and the ad
// network controller over the scripted platform layers (ads, notifications, game services).
// Sounds are recorded; analytics go to the real files. Restart() quits and builds it all again on
// the same data folder, as a second launch of the game.
class RoundRig {
  public:
    std::shared_ptr<engine::ScriptedSounds> sounds;
    WordSearch::testing::PuzzleRig rig;
    GameController* game = nullptr;
    GameTypeSelector* selector = nullptr;
    GameController_Classic* classic = nullptr;
    Event_Controller* event = nullptr;
    Zalvo::AdmobAdsController* admob = nullptr;
    // Game time of every "Victory" game event, and of every background change.
    std::vector<double> victories;
    int backgroundChanges = 0;

    explicit RoundRig(
        WordSearch::testing::PuzzleRig::Options options = WordSearch::testing::WithWords(kWords))
        : rig(std::move(options)) {
        Build();
    }

    // Eight animal-free words, so no fixed introductory list replaces them.
    static constexpr const char* kWords =
        "apple\nbanana\ncherry\ngrape\nlemon\nmango\npeach\nplum\n";

    engine::testing::TestEngine& t() { return rig.t; }
    WordSearch::WordSearchController& puzzle() { return *rig.controller; }
    Zalvo::User& user() { return *Zalvo::UserController::GetUser(0); }
    int Item(const std::string& id) { return Zalvo::UserController::GetItemAmount(0, id); }

    engine::platform::scripted::ScriptedAdNetwork& network() { return *t().Platform().ads; }
    engine::platform::scripted::ScriptedNotifications& notifications() {
        return *t().Platform().notifications;
    }

    void Build() {
        // What the start-up component brings up before the main scene.
        Zalvo::UserController::Init();
        Zalvo::OptionsController::Init();
        Zalvo::AdsController::Init();
        sounds = std::make_shared<engine::ScriptedSounds>();
        engine::Sounds::Set(sounds);
        // What the content and ad code reports lands in the analytics files, as in the game.
        Zalvo::AnalyticsController::Init();
        victories.clear();
        backgroundChanges = 0;
        t()->Events().AddListener(
            "Victory", [this] { victories.push_back(t()->Time()); }, this);
        BackgroundGlobal::BackgroundChanged().Add(this, 0, [this] { ++backgroundChanges; });

        game = t()->AddComponent<GameController>("GameController");
        selector = t()->AddComponent<GameTypeSelector>("GameTypeSelector");
        classic = t()->AddComponent<GameController_Classic>("GameController_Classic");
        event = t()->AddComponent<Event_Controller>("Event_Controller");
        admob = t()->AddComponent<Zalvo::AdmobAdsController>("AdmobAdsController");
        rig.controller->SetServices(
            {&rig.screens, &GameController::FlowState(), &rig.effects, &rig.ads});
        t().Step(2);
    }

    void Restart() {
        rig.Restart();
        Build();
    }

    // Lets every interstitial through the pacing gate (no waiting after the install or the last
    // decision).
    static void OpenTheGate() {
        FirebaseRemoteSettings::Values().NoAdsStartTime = 0;
        FirebaseRemoteSettings::Values().NoAdInterval = 0;
    }
    // Starts the ad network (as after the on-boarding) and waits until an interstitial is loaded.
    bool LoadInterstitial() {
        admob->EnableAdMobAndInit();
        return t().StepUntil([] { return Zalvo::AdsController::IsInterstitialAdLoaded(""); }, 300);
    }

    // The remote values arrive (once per run).
    void ArriveRemoteValues() {
        FirebaseRemoteSettings::Values().IsUpdated = true;
        FirebaseRemoteSettings::ValuesUpdated().Invoke();
    }

    // Runs frames until the board of the round is shown.
    bool WaitForBoard() { return rig.WaitForBoard(); }

    // Game time at which the last word was found by FindAllWords.
    double FindAllWords() {
        double last = -1;
        puzzle().OnWordFound.Add(
            this, 1, [this, &last](const std::u16string&, bool) { last = t()->Time(); });
        rig.FindAllWords();
        puzzle().OnWordFound.Remove(this, 1);
        return last;
    }
};

}  // namespace Lexmill::testing

#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/GameActions.h"
#include "core/PuzzleRig.h"
#include "engine/flow/EventBus.h"
#include "game/GameController.h"
#include "game/GameControllerServices.h"
#include "game/GameController_Classic.h"
#include "game/GameTypeSelector.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/BackgroundGlobal.h"
#include "profile/UserController.h"

namespace Lexmill::testing {

// An ad layer that does what the test says: the pacing gate's answer, whether an interstitial is
// loaded, and what was asked of it. Close() ends the interstitial on screen as the network would.
class ScriptedRoundAds final : public RoundAds {
  public:
    bool gate = false;
    bool loaded = false;
    int gateQuestions = 0;
    std::vector<std::string> interstitialNames;  // analytics names of the show requests
    engine::Event<const std::string&> interstitialComplete;
    engine::Event<const std::string&> rewardedComplete;

    bool ShowInterstitial() override {
        ++gateQuestions;
        return gate;
    }
    bool IsInterstitialAdLoaded(const std::string&) override { return loaded; }
    bool ShowInterstitialAd(const std::string&, const std::string& analyticsName) override {
        interstitialNames.push_back(analyticsName);
        return loaded;
    }
    engine::Event<const std::string&>& InterstitialAdComplete() override {
        return interstitialComplete;
    }
    engine::Event<const std::string&>& RewardedAdComplete() override { return rewardedComplete; }
    void Close() { interstitialComplete.Invoke(""); }
};

// Local notifications kept in a list, with their identifiers "n1", "n2", ...
class ScriptedReminders final : public RoundReminders {
  public:
    struct Reminder {
        std::string id, name, title, body;
        double delay = 0;
    };
    std::vector<Reminder> pending;
    std::vector<std::string> cancelled;
    int scheduled = 0;

    std::string Schedule(const std::string& name, const std::string& title, const std::string& body,
                         double delay, double) override {
        Reminder reminder{"n" + std::to_string(++scheduled), name, title, body, delay};
        pending.push_back(reminder);
        return reminder.id;
    }
    void Cancel(const std::string& id) override {
        cancelled.push_back(id);
        std::erase_if(pending, [&](const Reminder& r) { return r.id == id; });
    }
    int PendingNamed(const std::string& name) const {
        int n = 0;
        for (const auto& r : pending) n += r.name == name ? 1 : 0;
        return n;
    }
};

class ScriptedScoreReport final : public RoundScoreReport {
  public:
    std::vector<int> submitted;
    void SubmitTopScore(int score) override { submitted.push_back(score); }
};

// Sound actions as the game sends them.
class RecordingActions final : public WordSearch::NullGameActions {
  public:
    std::vector<std::string> sounds;
    void PlaySound(const std::string& action) override { sounds.push_back(action); }
};

// The main scene's game flow on top of a puzzle rig: the game controller (which the puzzle asks
// about the game type and automatic hints), the mode selector and the classic controller, with
// scripted ads, reminders, score reports and analytics. Restart() quits and builds it all again
// on the same data folder, as a second launch of the game.
class RoundRig {
  public:
    std::shared_ptr<ScriptedRoundAds> ads;
    std::shared_ptr<ScriptedReminders> reminders;
    std::shared_ptr<ScriptedScoreReport> scores;
    std::shared_ptr<RecordingActions> actions;
    WordSearch::testing::PuzzleRig rig;
    GameController* game = nullptr;
    GameTypeSelector* selector = nullptr;
    GameController_Classic* classic = nullptr;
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

    void Build() {
        ads = std::make_shared<ScriptedRoundAds>();
        reminders = std::make_shared<ScriptedReminders>();
        scores = std::make_shared<ScriptedScoreReport>();
        actions = std::make_shared<RecordingActions>();
        GameControllerServices::Install(std::shared_ptr<RoundAds>(ads));
        GameControllerServices::Install(std::shared_ptr<RoundReminders>(reminders));
        GameControllerServices::Install(std::shared_ptr<RoundScoreReport>(scores));
        WordSearch::GameActions::Set(actions);
        victories.clear();
        backgroundChanges = 0;
        t()->Events().AddListener(
            "Victory", [this] { victories.push_back(t()->Time()); }, this);
        BackgroundGlobal::BackgroundChanged().Add(this, 0, [this] { ++backgroundChanges; });

        game = t()->AddComponent<GameController>("GameController");
        selector = t()->AddComponent<GameTypeSelector>("GameTypeSelector");
        classic = t()->AddComponent<GameController_Classic>("GameController_Classic");
        rig.controller->SetServices(
            {&rig.screens, &GameController::FlowState(), &rig.effects, &rig.ads});
        t().Step(2);
    }

    void Restart() {
        rig.Restart();
        Build();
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

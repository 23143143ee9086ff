/*
 * Walks the running game through its main screen, game screen, surprise badge and two popups,
 * pausing at each for a picture. Walk is a coroutine that triggers a step, waits or checks for its
 * result, then awaits Shoot. Shoot puts an id in wanted_ and sleeps until ShotTaken clears it,
 * which ties the tour to whoever takes the pictures. Success and failure both end by quitting the
 * engine; failure also sets failed_.
 */
#include "app/TourGuide.h"

#include "content/CategoryController.h"
#include "core/WordSearchController.h"
#include "engine/Engine.h"
#include "engine/flow/BackButton.h"
#include "engine/flow/EventBus.h"
#include "engine/flow/UiFlow.h"
#include "game/RoundStarter.h"
#include "game/screens/SurpriseRewards.h"
#include "game/screens/UIScreenMain.h"
#include "profile/GameEvents.h"
#include "ui/FlowGraph.h"
#include "ui/UIScreenController.h"

namespace desktop {

namespace {
constexpr double kTimeout = 20.0;  // seconds of game time a step may wait

WordSearch::UIScreenController* Screens() {
    return WordSearch::UIScreenController::Exists() ? WordSearch::UIScreenController::Instance()
                                                    : nullptr;
}
bool On(const char* id) {
    auto* screens = Screens();
    // A screen still animating does not count, so steps and pictures wait for the transition to
    // finish.
    return screens != nullptr && !screens->isAnimating && screens->CurrentScreenId() == id;
}
}  // namespace

void TourGuide::Start() {
    StartRoutine(Walk());
}

// Records the id and releases the waiting Shoot. With no picture wanted, the call changes nothing.
void TourGuide::ShotTaken() {
    if (wanted_) taken_.push_back(*wanted_);
    wanted_.reset();
}

// The id is taken by value so the coroutine owns it across its suspensions.
engine::Routine TourGuide::Shoot(std::string id) {
    // A moment for fades to end, then one picture.
    co_await engine::Wait::Seconds(0.5);
    wanted_ = std::move(id);
    // This wait has no time limit: the tour stays here until ShotTaken is called.
    co_await engine::Wait::Until([this] { return !wanted_.has_value(); });
}

engine::Routine TourGuide::Walk() {
    engine::Engine& engine = GetEngine();
    // Resumes when the condition holds or the time runs out, without saying which, so callers test
    // the screen again afterwards. The lambda copies `ready` and `until` because it is polled
    // after waitFor has returned.
    auto waitFor = [&engine](std::function<bool()> ready) {
        const double until = engine.Time() + kTimeout;
        return engine::Wait::Until(
            [ready, until, &engine] { return ready() || engine.Time() > until; });
    };
    // Quitting does not leave the coroutine; each caller must follow this with co_return.
    auto fail = [this, &engine](const std::string& why) {
        engine.Log().Error("[Tour] " + why);
        failed_ = true;
        engine.Quit();
    };

    // The category data is awaited along with the screen, but the check below covers the screen
    // only, so late data alone does not fail the tour.
    co_await waitFor([] {
        auto* starter =
            Lexmill::RoundStarter::Exists() ? Lexmill::RoundStarter::Instance() : nullptr;
        return On(WordSearch::UIScreenController::MainScreenId) && starter != nullptr &&
               starter->Controller() != nullptr && starter->Controller()->HasLocalizedCategories;
    });
    if (!On(WordSearch::UIScreenController::MainScreenId)) {
        fail("the main screen did not come up");
        co_return;
    }
    co_await Shoot(WordSearch::UIScreenController::MainScreenId);

    // The game screen: the main screen's classic button, as a player presses it.
    if (auto* main = engine.FindComponent<Lexmill::UIScreenMain>()) main->ClassicButton()->Click();
    // The screen can be up before its board is playable, so the board state is awaited too.
    co_await waitFor([] {
        auto* starter = Lexmill::RoundStarter::Instance();
        return On(WordSearch::UIScreenController::GameScreenId) && starter != nullptr &&
               starter->Controller() != nullptr &&
               starter->Controller()->ActiveBoardState == WordSearch::BoardState::BoardActive;
    });
    if (!On(WordSearch::UIScreenController::GameScreenId)) {
        fail("the game screen did not come up");
        co_return;
    }
    co_await Shoot(WordSearch::UIScreenController::GameScreenId);

    // The surprise reward as a lucky word reveals it (taken away again for the next pictures).
    if (auto* surprise = engine.FindComponent<Lexmill::SurpriseRewards>()) {
        // Without a hints badge the picture is still taken, just with no badge switched on here.
        if (auto* badge = surprise->Badge(Lexmill::SurpriseRewardBadge::Kind::Hints))
            badge->SetActive(true);
        co_await Shoot("surprise");
        surprise->HideAll();
    }

    // Out of hints on the game screen: the no-hints popup.
    engine.Events().Raise(Lexmill::GameEvents::LowFunds);
    // Tested straight after Raise with no wait, so the popup has to open while the event is being
    // handled.
    if (engine.Flow().TopPopup() != Zalvo::Screens::NoHints) {
        fail("the no-hints popup did not open");
        co_return;
    }
    co_await Shoot(engine.Flow().TopPopup());
    engine.Flow().CloseAllPopups();

    // Back home, then a locked category's tile event opens the unlock popup.
    engine.Back().Press();
    co_await waitFor([] { return On(WordSearch::UIScreenController::MainScreenId); });
    // The first locked category becomes the selection before the event is raised, as the event
    // itself is given no category. If none is locked, the selection stays as it was.
    const auto& categories = WordSearch::CategoryController::CategoryInfos();
    if (categories) {
        for (const auto& info : *categories) {
            if (!WordSearch::CategoryController::IsCategoryUnlocked(info->categoryKey())) {
                WordSearch::CategoryController::SelectedCategory() = info->categoryID;
                break;
            }
        }
    }
    engine.Events().Raise(Lexmill::GameEvents::OnUnlockCategory);
    // Any open popup passes this test, so the no-hints popup must have been closed earlier or it
    // would be mistaken for this one.
    if (engine.Flow().TopPopup().empty()) {
        fail("the unlock popup did not open");
        co_return;
    }
    co_await Shoot(engine.Flow().TopPopup());
    engine.Flow().CloseAllPopups();
    // The count covers pictures confirmed through ShotTaken.
    engine.Log().Log("[Tour] " + std::to_string(taken_.size()) + " screens visited");
    engine.Quit();
}

}  // namespace desktop

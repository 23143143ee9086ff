/*
 * Ties a button to the leaderboard controller. Awake adds the click handler, Start hides the
 * loading mark, and a press looks up the controller, shows the mark, opens the scores and leaves a
 * timed callback to hide the mark again.
 */
#include "ui/OpenLeaderboardsComponent.h"

#include "engine/Engine.h"
#include "online/LeaderboardController.h"

namespace Zalvo {

OpenLeaderboardsComponent::OpenLeaderboardsComponent(engine::ui::Button& button,
                                                     engine::ui::Element& loading)
    : button_(&button), loading_(&loading) {}

void OpenLeaderboardsComponent::Awake() {
    if (auto* button = button_.Get()) button->onClick.Add([this] { OpenTopScores(); });
}

void OpenLeaderboardsComponent::Start() {
    if (auto* loading = loading_.Get()) loading->SetActive(false);
}

void OpenLeaderboardsComponent::OpenTopScores() {
    auto* boards = LeaderboardController::RegisteredIn(GetEngine());
    if (boards == nullptr) {
        GetEngine().Log().Warning("[OpenLeaderboardsComponent] The leaderboards are not running");
        return;
    }
    if (auto* loading = loading_.Get()) loading->SetActive(true);
    boards->OnOpenTopScores();
    // The mark goes on time alone, whatever the view is doing by then; the reference is resolved
    // again because the element may be gone.
    Invoke(kLoadingSeconds, [this] {
        if (auto* loading = loading_.Get()) loading->SetActive(false);
    });
}

bool OpenLeaderboardsComponent::LoadingShown() const {
    const auto* loading = loading_.Get();
    return loading != nullptr && loading->ActiveSelf();
}

}  // namespace Zalvo

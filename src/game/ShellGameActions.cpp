/*
 * Passes the shell's requests on to analytics, the game controller, the back button, the chests
 * and the scene parameters.
 */
#include "game/ShellGameActions.h"

#include "engine/Engine.h"
#include "engine/flow/BackButton.h"
#include "game/GameController.h"
#include "game/RewardItem.h"
#include "game/SceneParameters.h"
#include "services/AnalyticsController.h"

namespace Lexmill {

void ShellGameActions::CustomEvent(const std::string& name, const std::string& value) {
    Zalvo::AnalyticsController::CustomEvent(name, value);
}

void ShellGameActions::SetCurrentScreen(const std::string& screenId) {
    Zalvo::AnalyticsController::SetCurrentScreen(screenId);
}

// The request is dropped without a message when there is no game controller.
void ShellGameActions::PlayMap_Category(int difficulty, int category) {
    if (GameController::Exists())
        GameController::Instance()->PlayMap_Category(difficulty, category);
}

void ShellGameActions::Back() {
    engine::Engine::Get().Back().Press();
}

// The rewards are drawn, credited and saved before this returns. The drawn list is not handed
// back, and the result is true for either chest.
bool ShellGameActions::OpenCategoryChest(bool final) {
    auto& random = engine::Engine::Get().GetRandom();
    Chests::Pay(final ? Chests::Diamond(random) : Chests::Normal(random));
    return true;
}

bool ShellGameActions::HasSceneParameter(const std::string& key) const {
    return Zalvo::SceneParameters::Has(key);
}

std::optional<int> ShellGameActions::SceneParameterInt(const std::string& key) const {
    return Zalvo::SceneParameters::GetInt(key);
}

}  // namespace Lexmill

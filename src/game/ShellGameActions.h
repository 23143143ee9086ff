#pragma once

#include <optional>
#include <string>

#include "content/GameActions.h"

namespace Lexmill {

// What the content code asks of the game, answered by the game's own parts: analytics through
// the analytics controller, play requests through the game controller, the back action through
// the back button, the scene parameters from SceneParameters. Category chests are paid straight into the
// profile (the normal chest, or the diamond one for the final chest).
class ShellGameActions : public WordSearch::NullGameActions {
  public:
    void CustomEvent(const std::string& name, const std::string& value) override;
    void SetCurrentScreen(const std::string& screenId) override;
    void PlayMap_Category(int difficulty, int category) override;
    void Back() override;
    bool OpenCategoryChest(bool final) override;
    bool HasSceneParameter(const std::string& key) const override;
    std::optional<int> SceneParameterInt(const std::string& key) const override;
};

}  // namespace Lexmill

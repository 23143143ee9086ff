#pragma once

#include <optional>
#include <string>

#include "content/GameActions.h"

namespace Lexmill {

// What the content code asks of the game, answered by the game's own parts: analytics through
// the analytics controller, play requests through the round starter, the back action through
// the back button, the scene parameters from SceneParameters. Chests keep the silent answer
// until the reward panel takes them.
class ShellGameActions : public WordSearch::NullGameActions {
  public:
    void CustomEvent(const std::string& name, const std::string& value) override;
    void SetCurrentScreen(const std::string& screenId) override;
    void PlayMap_Category(int difficulty, int category) override;
    void Back() override;
    void OpenCategoryChest(bool final) override;
    bool HasSceneParameter(const std::string& key) const override;
    std::optional<int> SceneParameterInt(const std::string& key) const override;
};

}  // namespace Lexmill

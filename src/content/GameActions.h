#pragma once

#include <memory>
#include <optional>
#include <string>

namespace WordSearch {

// What the content and category code asks of the systems around it that are not written here:
// analytics, the game controller, the screen flow, chests and the scene parameters. The game
// installs its implementation with GameActions::Set; until then (and in tests that do not care) a
// silent one answers: no events, no scene parameters. Sounds go through engine::Sounds, like every
// other sound of the game; rewarded ads through the ad facade's bridge (profile/AdsBridge.h).
class IGameActions {
  public:
    virtual ~IGameActions() = default;

    // Analytics facade: an event with its "value" (both channels), and a screen view.
    virtual void CustomEvent(const std::string& name, const std::string& value) = 0;
    virtual void SetCurrentScreen(const std::string& screenId) = 0;

    // Game controller: start a category game at a difficulty.
    virtual void PlayMap_Category(int difficulty, int category) = 0;

    // Screen manager: the back action. (Named UI game events go through the engine's event bus.)
    virtual void Back() = 0;

    // Pays out a category chest (the final chest when `final` is set); false when nothing was
    // paid, so the chest stays to be claimed.
    virtual bool OpenCategoryChest(bool final) = 0;

    // Scene parameters of the current game: whether a key is present, and a boxed integer.
    virtual bool HasSceneParameter(const std::string& key) const = 0;
    virtual std::optional<int> SceneParameterInt(const std::string& key) const = 0;
};

// The silent implementation; also a base for implementations that only need a few calls.
class NullGameActions : public IGameActions {
  public:
    void CustomEvent(const std::string&, const std::string&) override {}
    void SetCurrentScreen(const std::string&) override {}
    void PlayMap_Category(int, int) override {}
    void Back() override {}
    bool OpenCategoryChest(bool) override { return false; }
    bool HasSceneParameter(const std::string&) const override { return false; }
    std::optional<int> SceneParameterInt(const std::string&) const override { return std::nullopt; }
};

// The installed implementation, kept in the current engine.
struct GameActions {
    static IGameActions& Get();
    static void Set(std::shared_ptr<IGameActions> actions);
};

}  // namespace WordSearch

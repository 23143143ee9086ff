#pragma once

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/SingletonComponent.h"
#include "engine/core/Event.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/Element.h"
#include "profile/SceneParameters.h"

namespace Zalvo {

// The start scene's scene controller: loads the main scene 0.05 s after its creation, passes the
// scene parameters on, reports scenes loaded and unloaded, and shows the loading overlay while it
// is wished for. The start scene is named "NeverUnload", so loading the main scene with the other
// scenes unloaded leaves it (and this controller) in place.
class SceneController : public SingletonComponent<SceneController> {
  public:
    static constexpr const char* kNeverUnload = "NeverUnload";
    static constexpr const char* kNeverUnloadDebug = "NeverUnloadDebug";
    static constexpr double kMainSceneDelay = 0.05;

    // The wish to show the loading overlay (initially true); every frame applies it.
    static bool& ShowLoadingScreen();

    bool showLoadingScreen = true;  // the state last applied
    engine::Event<const std::string&, const SceneParameters::Dictionary&> OnSceneLoaded;
    engine::Event<const std::string&> OnSceneUnLoaded;
    std::string MainScene = "Main";
    bool Debug = false;
    engine::ui::Callbacks<> OnStartLoad;
    engine::ui::Callbacks<> OnEndLoad;
    // The objects forming the loading overlay.
    std::vector<engine::ui::Ref<engine::ui::Element>> LoadingContainers;

    void LoadMainScene();
    // Sets the parameters, unloads the other scenes (one a frame) when asked, then loads the
    // scene additively on a later frame.
    void LoadScene(const std::string& scene, const SceneParameters::Dictionary* parameters,
                   bool bUnloadOther);
    void UnloadScene(const std::string& scene);
    // Every loaded scene but the ones that never unload.
    void UnloadAllScenes();
    void SetParameters(const SceneParameters::Dictionary* parameters);
    void SetLoadingScreen(bool active);

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void SceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void SceneUnloaded(const engine::Scene& scene);
    engine::Routine UnloadOneAFrame(std::vector<std::string> scenes);
    void ApplyLoadingScreen();
};

}  // namespace Zalvo

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/SceneController.h"
#include "profile/SceneParameters.h"

namespace Zalvo {
namespace {

using engine::testing::TestEngine;

struct SceneRig {
    TestEngine t;
    std::vector<std::string> built;
    std::vector<std::string> loaded;
    std::vector<std::string> unloaded;
    SceneController* controller = nullptr;

    SceneRig() {
        auto& scenes = t->Scenes();
        for (const char* name : {"NeverUnload", "Main", "Extra"})
            scenes.Register(name, [this, name](engine::Scene&) { built.push_back(name); });
    }
    // The start scene with its controller, as the game starts.
    void Start(engine::LoadSceneMode mode = engine::LoadSceneMode::Single) {
        t->Scenes().Register("NeverUnload", [this](engine::Scene&) {
            built.push_back("NeverUnload");
            controller = t->AddComponent<SceneController>("SceneController");
            controller->OnSceneLoaded.Add(
                this, 0, [this](const std::string& name, const SceneParameters::Dictionary&) {
                    loaded.push_back(name);
                });
            controller->OnSceneUnLoaded.Add(
                this, 0, [this](const std::string& name) { unloaded.push_back(name); });
        });
        t->Scenes().LoadScene("NeverUnload", mode);
    }
};

TEST(SceneController, LoadsTheMainSceneOnceAfterItsDelayAndEmptiesTheParameters) {
    SceneRig rig;
    SceneParameters::Parameters()["id"] = 7;
    rig.Start();
    // 0.05 s at 30 frames a second: nothing in the first frame.
    rig.t.Step();
    EXPECT_EQ(rig.built, (std::vector<std::string>{"NeverUnload"}));
    rig.t.Advance(0.2);
    EXPECT_EQ(rig.built, (std::vector<std::string>{"NeverUnload", "Main"}));
    // The start scene's own load is not reported; the main scene's is.
    EXPECT_EQ(rig.loaded, (std::vector<std::string>{"Main"}));
    EXPECT_EQ(rig.t->Scenes().SceneCount(), 2);
    EXPECT_TRUE(SceneParameters::Parameters().empty());
    // It stays loaded, and so does the start scene with its controller.
    rig.t.Advance(1.0);
    EXPECT_EQ(rig.t->Scenes().SceneCount(), 2);
    EXPECT_TRUE(SceneController::Exists());
    EXPECT_TRUE(rig.unloaded.empty());
}

TEST(SceneController, StartedWithTheMainSceneAlreadyPresentItLoadsNothing) {
    SceneRig rig;
    rig.t->Scenes().LoadScene("Main");
    rig.Start(engine::LoadSceneMode::Additive);
    ASSERT_EQ(rig.t->Scenes().SceneCount(), 2);
    rig.t.Advance(0.5);
    // "Main" was built once, by the test, never by the controller.
    int mains = 0;
    for (const auto& name : rig.built) mains += name == "Main" ? 1 : 0;
    EXPECT_EQ(mains, 1);
}

TEST(SceneController, LoadingWithUnloadOthersUnloadsEveryOtherSceneOneAFrame) {
    SceneRig rig;
    rig.Start();
    rig.t.Advance(0.2);  // Main is in
    rig.t->Scenes().LoadSceneAsync("Extra");
    rig.t.Step(2);
    ASSERT_EQ(rig.t->Scenes().SceneCount(), 3);
    rig.controller->LoadScene("Extra", nullptr, true);
    rig.t.Step(4);
    // Main and the first Extra are gone, the start scene stays, the new Extra is in.
    EXPECT_EQ(rig.unloaded, (std::vector<std::string>{"Main", "Extra"}));
    ASSERT_EQ(rig.t->Scenes().SceneCount(), 2);
    EXPECT_EQ(rig.t->Scenes().GetSceneAt(0)->Name(), "NeverUnload");
    EXPECT_EQ(rig.t->Scenes().GetSceneAt(1)->Name(), "Extra");
}

TEST(SceneParameters, SetParametersEmptiesThenTakesTheGivenDictionary) {
    TestEngine t;
    SceneParameters::Parameters()["event"] = std::string("yes");
    SceneParameters::Dictionary next{{"id", 3}};
    SceneParameters::SetParameters(&next);
    EXPECT_FALSE(SceneParameters::Has("event"));
    EXPECT_EQ(SceneParameters::GetInt("id"), 3);
    // The current dictionary itself: emptied.
    SceneParameters::SetParameters(&SceneParameters::Parameters());
    EXPECT_TRUE(SceneParameters::Parameters().empty());
    // A boxed value of another type is no int.
    SceneParameters::Parameters()["id"] = std::string("3");
    EXPECT_EQ(SceneParameters::GetInt("id"), std::nullopt);
    SceneParameters::SetParameters(nullptr);
    EXPECT_TRUE(SceneParameters::Parameters().empty());
}

TEST(SceneController, TheLoadingOverlayFollowsTheWishOnTheNextFrame) {
    TestEngine t;
    auto* overlay = t->Canvas().Create<engine::ui::Element>("Loading");
    auto* controller = t->AddComponent<SceneController>("SceneController");
    controller->MainScene = "";  // nothing to load here
    controller->LoadingContainers.push_back(overlay->Handle());
    t.Step();
    EXPECT_TRUE(overlay->ActiveSelf());
    controller->SetLoadingScreen(false);
    EXPECT_TRUE(overlay->ActiveSelf());
    t.Step();
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_FALSE(controller->showLoadingScreen);
    // A destroyed container is skipped.
    overlay->Destroy();
    controller->SetLoadingScreen(true);
    t.Step();
    EXPECT_TRUE(controller->showLoadingScreen);
}

}  // namespace
}  // namespace Zalvo

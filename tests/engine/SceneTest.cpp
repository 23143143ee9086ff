#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

using testing::TestEngine;

// Records its life cycle into a shared journal, which outlives the engine.
struct Probe : Component {
    std::vector<std::string>* journal;
    explicit Probe(std::vector<std::string>* j) : journal(j) {}
    void Awake() override { journal->push_back(Name() + ".Awake"); }
    void Start() override { journal->push_back(Name() + ".Start"); }
    void OnDestroy() override { journal->push_back(Name() + ".OnDestroy"); }
};

// Makes a helper in its Awake: the helper belongs to the scene being built as well.
struct Spawning : Probe {
    using Probe::Probe;
    void Awake() override {
        Probe::Awake();
        GetEngine().AddComponent<Probe>(Name() + ".helper", journal);
    }
};

struct SceneFixture : ::testing::Test {
    std::vector<std::string> journal;  // declared first: the engine's teardown still writes to it
    TestEngine t;
    SceneManager& scenes = t->Scenes();

    void SetUp() override {
        scenes.Register("Start",
                        [this](Scene& s) { s.GetEngine().AddComponent<Probe>("start", &journal); });
        scenes.Register("Main", [this](Scene& s) {
            s.GetEngine().AddComponent<Spawning>("main", &journal);
            s.UiRoot().Create<ui::Element>("Menu");
        });
        scenes.sceneLoaded.Add(this, 0, [this](Scene& s, LoadSceneMode mode) {
            journal.push_back("loaded " + s.Name() +
                              (mode == LoadSceneMode::Single ? " single" : " additive"));
        });
        scenes.sceneUnloaded.Add(
            this, 0, [this](const Scene& s) { journal.push_back("unloaded " + s.Name()); });
    }
    void Clear() { journal.clear(); }
};

TEST_F(SceneFixture, AsyncLoadFinishesOnTheNextFrameAndItsComponentsStartThere) {
    ASSERT_TRUE(scenes.LoadScene("Start"));
    EXPECT_EQ(scenes.SceneCount(), 1);
    t.Step();
    Clear();

    auto op = scenes.LoadSceneAsync("Main", LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    int completions = 0;
    op->completed.Add(this, 1, [&] { ++completions; });
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(scenes.SceneCount(), 1);
    EXPECT_TRUE(journal.empty());  // nothing built in the frame of the request

    t.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->DoneFrame(), t->FrameCount());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(scenes.SceneCount(), 2);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"main.Awake", "main.helper.Awake", "loaded Main additive",
                                        "main.Start", "main.helper.Start"}));
    // An additive load leaves the first scene active.
    EXPECT_EQ(scenes.ActiveScene(), scenes.GetSceneByName("Start"));
    EXPECT_EQ(scenes.GetSceneAt(1), scenes.GetSceneByName("Main"));
    t.Step(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(SceneFixture, UnloadDestroysTheScenesComponentsAndUiButNotSurvivorsOrOtherScenes) {
    scenes.LoadScene("Start");
    scenes.LoadSceneAsync("Main");
    t.Step();
    Scene* main = scenes.GetSceneByName("Main");
    ASSERT_NE(main, nullptr);
    auto* menu = t->Canvas().FindChild("Main/Menu");
    ASSERT_NE(menu, nullptr);
    ui::Ref<ui::Element> menuRef(menu);

    // Created outside a builder: joins the active scene (Start), not Main.
    auto* late = t->AddComponent<Probe>("late", &journal);
    EXPECT_EQ(scenes.SceneOf(*late), scenes.GetSceneByName("Start"));
    auto* helper = t->FindComponents<Probe>()[2];
    ASSERT_EQ(helper->Name(), "main.helper");
    EXPECT_EQ(scenes.SceneOf(*helper), main);
    t->DontDestroyOnLoad(*helper);
    EXPECT_TRUE(scenes.IsDontDestroyOnLoad(*helper));
    EXPECT_EQ(scenes.SceneOf(*helper), nullptr);
    Clear();

    auto op = scenes.UnloadSceneAsync("Main");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(scenes.UnloadSceneAsync("Main"), nullptr);  // already due to unload
    EXPECT_TRUE(t.Log().Contains(LogLevel::Warning, "No loaded scene 'Main'"));
    EXPECT_EQ(scenes.SceneCount(), 2);
    t.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(journal, (std::vector<std::string>{"main.OnDestroy", "unloaded Main", "late.Start"}));
    EXPECT_EQ(scenes.SceneCount(), 1);
    EXPECT_EQ(scenes.GetSceneByName("Main"), nullptr);
    EXPECT_FALSE(menuRef);
    EXPECT_TRUE(t->IsAlive(helper->Id()));
    EXPECT_TRUE(t->IsAlive(late->Id()));
}

TEST_F(SceneFixture, SingleLoadReplacesEveryScene) {
    scenes.LoadScene("Start");
    t.Step();
    auto* survivor = t->AddComponent<Probe>("survivor", &journal);
    t->DontDestroyOnLoad(*survivor);
    Clear();

    scenes.LoadSceneAsync("Main", LoadSceneMode::Single);
    t.Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"start.OnDestroy", "unloaded Start", "main.Awake",
                                        "main.helper.Awake", "loaded Main single", "survivor.Start",
                                        "main.Start", "main.helper.Start"}));
    EXPECT_EQ(scenes.SceneCount(), 1);
    EXPECT_EQ(scenes.ActiveScene(), scenes.GetSceneByName("Main"));
    EXPECT_TRUE(t->IsAlive(survivor->Id()));
}

TEST_F(SceneFixture, RequestsRunInOrderAndThoseMadeWhileRunningWaitAFrame) {
    scenes.LoadScene("Start");
    // A handler that asks for more scenes: its request belongs to the next frame.
    int mainLoads = 0;
    scenes.sceneLoaded.Add(this, 2, [&](Scene& s, LoadSceneMode) {
        if (s.Name() == "Main" && ++mainLoads == 1) scenes.UnloadSceneAsync("Start");
    });
    scenes.LoadSceneAsync("Main");
    scenes.LoadSceneAsync("Main");  // a second copy is a scene of its own
    t.Step();
    EXPECT_EQ(scenes.SceneCount(), 3);
    EXPECT_NE(scenes.GetSceneAt(1), scenes.GetSceneAt(2));
    EXPECT_NE(scenes.GetSceneAt(1)->Id(), scenes.GetSceneAt(2)->Id());
    t.Step();
    EXPECT_EQ(scenes.SceneCount(), 2);
    EXPECT_EQ(scenes.GetSceneByName("Start"), nullptr);
    // The active scene was unloaded: the first one left takes over.
    EXPECT_EQ(scenes.ActiveScene(), scenes.GetSceneAt(0));
}

TEST_F(SceneFixture, UnknownNamesAreRefusedAndChangeNothing) {
    struct Case {
        const char* what;
        bool refused;
    };
    const Case cases[] = {
        {"sync load", !scenes.LoadScene("Nowhere")},
        {"async load", scenes.LoadSceneAsync("Nowhere") == nullptr},
        {"unload of a scene never loaded", scenes.UnloadSceneAsync("Main") == nullptr},
    };
    for (const auto& c : cases) EXPECT_TRUE(c.refused) << c.what;
    EXPECT_EQ(t.Log().Count("[SceneManager]"), 3);
    t.Step();
    EXPECT_EQ(scenes.SceneCount(), 0);
    EXPECT_EQ(scenes.ActiveScene(), nullptr);
    EXPECT_FALSE(scenes.SetActiveScene(nullptr));
}

TEST_F(SceneFixture, ComponentsMadeBeforeAnySceneAreNeverUnloaded) {
    auto* early = t->AddComponent<Probe>("early", &journal);
    EXPECT_EQ(scenes.SceneOf(*early), nullptr);
    scenes.LoadScene("Main");
    scenes.LoadSceneAsync("Start", LoadSceneMode::Single);
    t.Step();
    EXPECT_TRUE(t->IsAlive(early->Id()));
    EXPECT_EQ(scenes.SceneCount(), 1);
}

TEST_F(SceneFixture, TheEngineTearsDownLoadedScenesAndPendingRequests) {
    scenes.LoadScene("Start");
    scenes.LoadSceneAsync("Main");
    t.Step();
    scenes.LoadSceneAsync("Main");
    scenes.UnloadSceneAsync("Start");
    // The fixture's engine goes away with both scenes loaded and two requests pending: every
    // component is destroyed once (sanitizers check the rest).
    t.Restart();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "start.OnDestroy"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "main.OnDestroy"), 1);
}

}  // namespace
}  // namespace engine

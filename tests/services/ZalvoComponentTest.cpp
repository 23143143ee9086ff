/*
 * Checks ZalvoComponent from creation to destruction, with a fresh engine for each test. The
 * component logs a tagged line for each start-up step, and the tests read the captured log as the
 * record of which steps ran and in what order. Creation runs the first four steps at once and the
 * others follow on a later frame, so tests that need the whole start-up step the engine first. The
 * version and life-cycle tests look at what reached the preferences and the save file instead.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/SceneManager.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/Prefs.h"
#include "profile/OptionsController.h"
#include "profile/UserController.h"
#include "services/ZalvoComponent.h"

namespace Zalvo {
namespace {

using engine::testing::TestEngine;
using engine::testing::TestEngineOptions;

// Must match the start of the component's log lines letter for letter; what follows it is the
// step's name.
constexpr const char* kStepTag = "[ZalvoComponent] start: ";

// The start-up steps in the order the log shows them.
std::vector<std::string> LoggedSteps(engine::Logger& log) {
    std::vector<std::string> steps;
    // rfind with position 0 can match only at the very start, so a line that merely mentions the
    // tag further on is not taken for a step.
    for (const auto& line : log.Captured())
        if (line.text.rfind(kStepTag, 0) == 0) steps.push_back(line.text.substr(strlen(kStepTag)));
    return steps;
}

// Index of the first captured line containing the text, or -1.
int LineOf(engine::Logger& log, const std::string& text) {
    const auto& lines = log.Captured();
    // Matches anywhere in the line, unlike LoggedSteps(), and the earliest match wins.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].text.find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
}

TEST(ZalvoStartUp, CreationStartsTheProfileFirstAndTheRestAHundredthOfASecondLater) {
    TestEngineOptions options;
    // Frames of 4 ms put the hundredth of a second between two frames, 0.008 s and 0.012 s. A
    // default frame of 1/30 s would jump past it at once.
    options.frameTime = 0.004;
    TestEngine t(options);
    t->AddComponent<ZalvoComponent>("Zalvo");

    // No frame has been stepped yet, so these four steps ran inside AddComponent itself.
    EXPECT_EQ(LoggedSteps(t.Log()), (std::vector<std::string>{"CheckVersion", "UserController.Init",
                                                              "LocalizationController.Init",
                                                              "FirebaseRemoteSettings.Init"}));
    EXPECT_NE(UserController::Users(), nullptr) << "the profile exists right after creation";
    EXPECT_EQ(ZalvoComponent::Instance(), t->FindComponent<ZalvoComponent>());

    t.Step(2);  // 0.008 s
    EXPECT_EQ(LoggedSteps(t.Log()).size(), 4u);
    t.Step(1);  // 0.012 s
    const std::vector<std::string> all = {"CheckVersion",
                                          "UserController.Init",
                                          "LocalizationController.Init",
                                          "FirebaseRemoteSettings.Init",
                                          "ConsentController.Init",
                                          "MobileServices.Init",
                                          "OptionsController.Init",
                                          "AnalyticsController.Init",
                                          "AdsController.Init",
                                          "GameServicesController.Init",
                                          "IAPController.Init",
                                          "NotificationsController.Init",
                                          "DontDestroyOnLoad",
                                          "CheckBanner"};
    // Comparing the vectors checks the order as well as the names, and would show a step that ran
    // twice.
    EXPECT_EQ(LoggedSteps(t.Log()), all);
    // The options load after the profile: their own line comes after the profile step.
    const int optionsLine = LineOf(t.Log(), "Zalvo.Facebook Init 001");
    // A missing line gives -1, so presence is settled before the positions are compared.
    ASSERT_GE(optionsLine, 0);
    EXPECT_GT(optionsLine, LineOf(t.Log(), "start: UserController.Init"));

    t.Advance(5);
    EXPECT_EQ(LoggedSteps(t.Log()), all) << "the start-up runs once";
}

TEST(ZalvoStartUp, ASecondInstanceWarnsStaysUnregisteredAndStillRunsTheSteps) {
    TestEngine t;
    auto* first = t->AddComponent<ZalvoComponent>("Zalvo");
    auto* second = t->AddComponent<ZalvoComponent>("Zalvo (copy)");
    // One default frame lasts about 0.033 s, which is past the 0.01 s delay, so the later steps of
    // both components have run.
    t.Step();

    EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Warning,
                                 "[SingletonComponent] Instance already set for type "
                                 "ZalvoComponent"));
    EXPECT_EQ(ZalvoComponent::Instance(), first);
    EXPECT_NE(ZalvoComponent::Instance(), second);
    // One step from creation and one from the delayed part are counted, each logged once per
    // component.
    EXPECT_EQ(t.Log().Count("start: UserController.Init"), 2);
    EXPECT_EQ(t.Log().Count("start: OptionsController.Init"), 2);
}

TEST(ZalvoStartUp, TheComponentOfTheStartSceneOutlivesLaterScenes) {
    TestEngine t;
    t->Scenes().Register("Start", [](engine::Scene& scene) {
        scene.GetEngine().AddComponent<ZalvoComponent>("Zalvo");
    });
    t->Scenes().Register("Main", [](engine::Scene&) {});
    ASSERT_TRUE(t->Scenes().LoadScene("Start"));
    // DontDestroyOnLoad is one of the delayed steps, so a frame has to pass before the start scene
    // is replaced.
    t.Step();
    t->Scenes().LoadSceneAsync("Main", engine::LoadSceneMode::Single);
    // The load is asynchronous: frames must run before the new scene is there and the old one is
    // gone.
    t.Step(2);

    ASSERT_NE(t->Scenes().GetSceneByName("Main"), nullptr);
    EXPECT_EQ(t->Scenes().GetSceneByName("Start"), nullptr);
    ASSERT_NE(t->FindComponent<ZalvoComponent>(), nullptr);
    EXPECT_TRUE(ZalvoComponent::Exists());
}

TEST(ZalvoVersion, LastVersionIsStoredOnceAtTheFirstStartOfEachVersion) {
    TestEngine t;
    struct Run {
        const char* version;
        bool announced;
    };
    // The last row goes back to 1.0 and is announced again: the stored text is only the version of
    // the previous start, so any change counts, not just a newer version.
    const std::vector<Run> runs = {
        {"1.0", true}, {"1.0", false}, {"1.1", true}, {"1.1", false}, {"1.0", true}};
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE("start " + std::to_string(i) + " of " + runs[i].version);
        // The data folder survives the restart and carries the stored version over, while the log
        // is that of the new engine, so the count below covers this start only.
        if (i > 0) t.Restart();
        t->AddComponent<ZalvoComponent>("Zalvo", runs[i].version);
        t.Step();
        EXPECT_EQ(t->GetPrefs().GetString(ZalvoComponent::kLastVersionKey), runs[i].version);
        EXPECT_EQ(t.Log().Count("first start of version"), runs[i].announced ? 1 : 0);
    }
    // Reads the log of the fifth start, which found 1.1 stored by the fourth.
    EXPECT_TRUE(t.Log().Contains("first start of version 1.0 (last start: 1.1)"));
}

TEST(ZalvoVersion, NothingIsStoredAfterAResetAll) {
    TestEngine t;
    // Has to come before the component is created, because the version check runs during creation.
    UserController::ResetAll();
    t->AddComponent<ZalvoComponent>("Zalvo", "2.0");
    EXPECT_FALSE(t->GetPrefs().HasKey(ZalvoComponent::kLastVersionKey));
}

TEST(ZalvoVersion, TheBuildVersionIsTheDefault) {
    TestEngine t;
    t->AddComponent<ZalvoComponent>("Zalvo");
    // Keeps the comparison below from passing on two empty texts.
    EXPECT_FALSE(ZalvoComponent::AppVersion().empty());
    EXPECT_EQ(t->GetPrefs().GetString(ZalvoComponent::kLastVersionKey),
              ZalvoComponent::AppVersion());
}

TEST(ZalvoLifeCycle, EachNotificationSavesWhatItShould) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table capture nothing and get the engine
        // and the component as arguments.
        void (*act)(TestEngine&, ZalvoComponent&);
        bool optionsSaved;
        bool profileSaved;
    };
    const std::vector<Case> cases = {
        {"pause", [](TestEngine& t, ZalvoComponent&) { t->SetApplicationPaused(true); }, true,
         true},
        {"quit", [](TestEngine& t, ZalvoComponent&) { t->Quit(); }, true, false},
        {"disable", [](TestEngine&, ZalvoComponent& z) { z.SetActive(false); }, true, false},
        {"destroy",
         [](TestEngine& t, ZalvoComponent& z) {
             // A frame follows, so that the removal has been carried out before the results are
             // read.
             z.Destroy();
             t.Step();
         },
         true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine and data folder for each case, so a save made by one case cannot be seen by
        // the next.
        TestEngine t;
        auto* zalvo = t->AddComponent<ZalvoComponent>("Zalvo");
        // The options start up in the delayed steps, so they must have run before the notification
        // is sent.
        t.Step();
        auto& prefs = t->GetPrefs();
        // With the key gone, finding it again later proves that the options were written.
        prefs.DeleteKey(OptionsController::kVolumeSFXKey);
        // Straight on the profile, which changes it in memory only (the controller would save).
        UserController::GetUser(0)->SetItemAmount(987654, "i_coins");
        // The unusual amount serves as a marker: it is in the file only if the profile was written
        // after the change. A missing file counts as not saved.
        auto profileSaved = [&] {
            const auto file = t->Data().Read(UserController::kSaveFile);
            return file && file->find("987654") != std::string::npos;
        };
        // Without these two checks, a save made earlier could pass for the work of the
        // notification.
        ASSERT_FALSE(prefs.HasKey(OptionsController::kVolumeSFXKey));
        ASSERT_FALSE(profileSaved());

        c.act(t, *zalvo);
        // Both directions matter: quitting, for one, must write the options and leave the changed
        // amount out of the save file.
        EXPECT_EQ(prefs.HasKey(OptionsController::kVolumeSFXKey), c.optionsSaved);
        EXPECT_EQ(profileSaved(), c.profileSaved);
    }
}

}  // namespace
}  // namespace Zalvo

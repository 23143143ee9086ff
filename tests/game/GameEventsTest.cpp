/*
 * Checks the event names, the listener rules of the bus that carries them, and the component that
 * announces a first run. The names are plain strings used as keys on the bus, so two equal ones
 * would mix up their listeners. The last test listens for both outcomes, lets the component run
 * for one frame and compares the name heard with the profile's progress.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TestEngine.h"
#include "engine/flow/EventBus.h"
#include "game/FirstRun.h"
#include "profile/GameEvents.h"
#include "profile/User.h"
#include "profile/UserController.h"

namespace Lexmill {
namespace {

using engine::testing::TestEngine;

TEST(GameEvents, NamesAreTheirOwnTextAndUnique) {
    std::set<std::string> names;
    // insert reports false in its second field when the text is already in the set, so a duplicate
    // fails under its own name.
    for (const char* name : GameEvents::kAll) EXPECT_TRUE(names.insert(name).second) << name;
    EXPECT_EQ(std::string(GameEvents::Show_GameScreen), "Show_GameScreen");
    EXPECT_EQ(std::string(GameEvents::completedOnboarding), "completedOnboarding");
}

TEST(GameEvents, ListenerRulesOnTheBus) {
    TestEngine t;
    auto& bus = t->Events();
    int calls = 0;
    // Only the address matters: it identifies the listener. The two lambdas below are distinct
    // objects, so the bus has to recognise the repeat by event name and owner.
    const int owner = 0;
    // Added twice under one name: called once per raise.
    bus.AddListener(
        GameEvents::Victory, [&] { ++calls; }, &owner);
    bus.AddListener(
        GameEvents::Victory, [&] { ++calls; }, &owner);
    bus.Raise(GameEvents::Victory);
    EXPECT_EQ(calls, 1);
    // Two single-shot listeners: both by the first raise, neither by the second.
    int first = 0;
    int second = 0;
    bus.AddOnceListener(GameEvents::VictoryPlay, [&] { ++first; });
    bus.AddOnceListener(GameEvents::VictoryPlay, [&] { ++second; });
    bus.Raise(GameEvents::VictoryPlay);
    bus.Raise(GameEvents::VictoryPlay);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // A name without listeners does nothing.
    bus.Raise(GameEvents::LowFunds);
}

TEST(FirstRun, RaisesFirstRunUntilAMapIsUnlocked) {
    struct Case {
        const char* name;
        bool profile;
        int unlockedMap;
        const char* raised;
    };
    // A missing profile and one still at map 0 give the same answer; the first unlocked map turns
    // it round.
    const Case cases[] = {{"no profile", false, 0, GameEvents::FirstRun},
                          {"profile at map 0", true, 0, GameEvents::FirstRun},
                          {"profile at map 1", true, 1, GameEvents::NotFirstRun}};
    for (const auto& c : cases) {
        TestEngine t;
        if (c.profile) {
            Zalvo::UserController::Init();
            if (c.unlockedMap > 0) {
                // Completing map 0 unlocks map 1.
                Zalvo::UserController::GetUser(0)->MapStarted(0);
                Zalvo::UserController::GetUser(0)->MapComplete(0, true, 0);
            }
        }
        std::string heard;
        // Listening to both names makes a wrong event visible instead of merely absent. The
        // listeners are added before the component exists, so that its announcement cannot be
        // missed.
        for (const char* name : {GameEvents::FirstRun, GameEvents::NotFirstRun})
            t->Events().AddListener(name, [&heard, name] { heard = name; });
        t->AddComponent<Zalvo::FirstRunComponent>("FirstRun");
        t.Step();
        EXPECT_EQ(heard, c.raised) << c.name;
        EXPECT_EQ(Zalvo::FirstRun::LastLevelUnlocked(), c.unlockedMap) << c.name;
    }
}

}  // namespace
}  // namespace Lexmill

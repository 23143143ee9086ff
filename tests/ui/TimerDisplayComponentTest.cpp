#include <gtest/gtest.h>

#include <string>

#include "TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "profile/TimeController.h"
#include "profile/User.h"
#include "profile/UserController.h"
#include "ui/TimerDisplayComponent.h"

namespace Zalvo {
namespace {

using engine::testing::TestEngine;

constexpr const char* kMissingWarning = "NO TIMER FOUND WITH NAME dailygift";

// A display on a label, with its three events counted.
struct Display {
    engine::ui::Text* label = nullptr;
    TimerDisplayComponent* component = nullptr;
    int complete = 0;
    int inProgress = 0;
    int notFound = 0;

    Display(TestEngine& t, TimerDisplaySettings settings = {}) {
        label = t->Canvas().Create<engine::ui::Text>("Timer");
        component = t->AddComponent<TimerDisplayComponent>("TimerDisplay", label, settings);
        component->CompleteEvent.Add([this] { ++complete; });
        component->TimerInProgress.Add([this] { ++inProgress; });
        component->TimerNotFound.Add([this] { ++notFound; });
    }
};

User& Profile() {
    return *UserController::GetUser(0);
}

TEST(TimerDisplay, CompletesOnceWhenTheTimerRunsOutAndResumesAfterARestart) {
    TestEngine t;
    Profile().SetTimerTotalTime("dailygift", 2);
    Profile().SetTimerStartDate("dailygift");
    Display d(t);

    t.Step();  // the first frame refreshes at once
    EXPECT_EQ(d.inProgress, 1);
    EXPECT_EQ(d.complete, 0);
    EXPECT_EQ(d.label->GetText(), "00:01");
    EXPECT_TRUE(d.component->bShow());

    t.Advance(1.5);
    EXPECT_EQ(d.inProgress, 1);  // a running timer reports once, not at every refresh
    EXPECT_EQ(d.complete, 0);

    t.Advance(1.0);  // crosses zero
    EXPECT_EQ(d.complete, 1);
    EXPECT_EQ(d.label->GetText(), "00:00");
    EXPECT_FALSE(d.component->bShow());  // hidden on end
    EXPECT_TRUE(d.component->Hidden);

    t.Advance(3);
    EXPECT_EQ(d.complete, 1);
    EXPECT_EQ(d.inProgress, 1);

    Profile().SetTimerStartDate("dailygift");  // the gift was claimed: the timer runs again
    t.Advance(0.4);
    EXPECT_EQ(d.inProgress, 2);
    EXPECT_EQ(d.complete, 1);
    EXPECT_TRUE(d.component->bShow());
    EXPECT_EQ(d.label->GetText(), "00:01");

    t.Advance(2.5);
    EXPECT_EQ(d.complete, 2);  // once per run-out
}

TEST(TimerDisplay, VisibilityAndTextFollowTheSettingsAtTheFirstRefresh) {
    struct Case {
        const char* name;
        bool hideOnEnd;
        bool hidden;
        bool running;
        bool fullFormat;
        float alpha;
        const char* text;
    };
    const Case cases[] = {
        {"running shows a hidden display", true, true, true, false, 1.f, "01:39"},
        {"without hide-on-end hidden stays hidden", false, true, true, false, 0.f, "01:39"},
        {"run out hides", true, false, false, false, 0.f, "00:00"},
        {"run out without hide-on-end stays shown", false, false, false, true, 1.f, "00:00:00"},
        {"full format shows hours", true, false, true, true, 1.f, "00:01:39"},
    };
    for (const auto& c : cases) {
        TestEngine t;
        Profile().SetTimerTotalTime("dailygift", 100);
        Profile().SetTimerStartDate(TimeController::NowSec() - (c.running ? 0 : 200), "dailygift");
        TimerDisplaySettings settings;
        settings.HideOnEnd = c.hideOnEnd;
        settings.Hidden = c.hidden;
        settings.FullFormat = c.fullFormat;
        Display d(t, settings);
        t.Step();
        EXPECT_EQ(d.label->Alpha(), c.alpha) << c.name;
        EXPECT_EQ(d.label->GetText(), c.text) << c.name;
        // An already finished timer completes at the first refresh; a running one is in progress.
        EXPECT_EQ(d.complete, c.running ? 0 : 1) << c.name;
        EXPECT_EQ(d.inProgress, c.running ? 1 : 0) << c.name;
    }
}

TEST(TimerDisplay, AMissingDurationIsReportedOnceAndWarnedAtEveryRefresh) {
    TestEngine t;
    Profile().SetTimerStartDate("dailygift");  // a start, but no duration
    Display d(t);
    t.Step(30);  // one second: refreshes at frames 1, 11 and 21
    EXPECT_EQ(d.notFound, 1);
    EXPECT_EQ(t.Log().Count(kMissingWarning), 3);
    EXPECT_EQ(d.label->GetText(), "");  // nothing is shown for a timer that is not there
    EXPECT_EQ(d.inProgress + d.complete, 0);

    Profile().SetTimerTotalTime("dailygift", 60);
    Profile().SetTimerStartDate("dailygift");
    t.Step();  // the next refresh is due
    EXPECT_EQ(d.inProgress, 1);
    EXPECT_EQ(d.label->GetText(), "00:59");

    d.component->TimerID = "eventtimer";  // never started: absent again
    t.Advance(0.4);
    EXPECT_EQ(d.notFound, 2);
    t.Advance(1);
    EXPECT_EQ(d.notFound, 2);
}

TEST(TimerDisplay, RefreshesOnGameTimeSoAPauseHoldsIt) {
    TestEngine t;
    Display d(t);  // a missing timer: every refresh leaves one warning to count
    t.Step(30);
    ASSERT_EQ(t.Log().Count(kMissingWarning), 3);
    TimeController::SetPause(true);
    t.Step(60);
    EXPECT_EQ(t.Log().Count(kMissingWarning), 3);
    TimeController::SetPause(false);
    t.Step(5);  // the refresh that was due when the pause began comes at once
    EXPECT_EQ(t.Log().Count(kMissingWarning), 4);
}

TEST(TimerDisplay, DoesNothingForAProfileThatDoesNotExist) {
    TestEngine t;
    Profile().SetTimerTotalTime("dailygift", 100);
    Profile().SetTimerStartDate(TimeController::NowSec() - 200, "dailygift");
    TimerDisplaySettings settings;
    settings.UserID = 1;
    Display d(t, settings);
    t.Advance(1);
    EXPECT_EQ(d.complete + d.inProgress + d.notFound, 0);
    EXPECT_EQ(d.label->GetText(), "");
    EXPECT_TRUE(d.component->bShow());
}

TEST(TimerDisplay, SetHiddenActsOnlyOnAChange) {
    TestEngine t;
    Display d(t);
    d.label->SetAlpha(0.5f);
    d.component->SetHidden(false);  // already not hidden: the alpha is left alone
    EXPECT_EQ(d.label->Alpha(), 0.5f);
    d.component->SetHidden(true);
    EXPECT_EQ(d.label->Alpha(), 0.f);
    EXPECT_FALSE(d.component->bShow());
    d.component->SetShow(true);
    EXPECT_EQ(d.label->Alpha(), 1.f);
}

TEST(TimerDisplay, KeepsReportingAfterItsLabelIsGone) {
    TestEngine t;
    Profile().SetTimerTotalTime("dailygift", 0.5);
    Profile().SetTimerStartDate("dailygift");
    Display d(t);
    t.Step();
    d.label->Destroy();
    t.Advance(1);
    EXPECT_EQ(d.complete, 1);
    EXPECT_FALSE(d.component->bShow());
}

}  // namespace
}  // namespace Zalvo

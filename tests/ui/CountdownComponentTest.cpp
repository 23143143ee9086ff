/*
 * Drives a countdown component frame by frame in a test engine and checks the text, the fill
 * amount and the end events it produces. Each test builds a label, an image and the component
 * through one helper, starts the countdown by call or by its auto-start setting, and then steps
 * time. Frames last a quarter of a second, so a test can name the exact frame on which something
 * happens. Later tests interrupt the run by pausing, stopping, disabling or looping, or change the
 * length through a remote value.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/RemoteTestSupport.h"
#include "profile/TimeController.h"
#include "ui/CountdownComponent.h"

namespace Zalvo {
namespace {

using engine::testing::TestEngine;
using engine::testing::TestEngineOptions;
using testing::ScriptedRemoteConfig;

// Quarter-second frames: every elapsed time is exact, so the halfway roundings are too.
TestEngineOptions QuarterFrames() {
    TestEngineOptions options;
    options.frameTime = 0.25;
    return options;
}

// Bundles one countdown with the two elements it writes to and a log of its end events. The
// handlers hold a pointer to this object, so it must stay where it was built while frames run; a
// copy would leave them writing to the original's log.
struct Countdown {
    engine::ui::Text* label = nullptr;
    engine::ui::Image* fill = nullptr;
    CountdownComponent* component = nullptr;
    std::vector<std::string> ends;

    // The label and image given here replace whatever the caller put in the settings. Two handlers
    // with different names are added so that a test can check the order as well as the number of
    // calls. The settings are moved into the component last, once they are complete.
    Countdown(TestEngine& t, CountdownSettings settings) {
        label = t->Canvas().Create<engine::ui::Text>("Seconds");
        fill = t->Canvas().Create<engine::ui::Image>("Progress");
        settings.Text = label;
        settings.FillImg = fill;
        settings.EndEvents.Add([this] { ends.push_back("first"); });
        settings.EndEvents.Add([this] { ends.push_back("second"); });
        component = t->AddComponent<CountdownComponent>("Countdown", std::move(settings));
    }
};

// The end needs the elapsed time to pass Time, not just reach it. With Time 3, frame 12 lies at
// exactly 3 s and shows "0" with an empty fill but is still unfinished; frame 13, at 3.25 s, ends
// it.
TEST(Countdown, ShowsRoundedSecondsAndFillThenEndsOnce) {
    struct Frame {
        const char* text;  // Time - elapsed, halves to the even neighbour
        float fill;        // shrinking fill, 1 - elapsed / Time
    };
    // Time 3, one row per quarter second from 0.25 s on.
    const Frame frames[] = {
        {"3", 1 - 0.25f / 3}, {"2", 1 - 0.5f / 3}, {"2", 1 - 0.75f / 3}, {"2", 1 - 1.f / 3},
        {"2", 1 - 1.25f / 3}, {"2", 1 - 1.5f / 3}, {"1", 1 - 1.75f / 3}, {"1", 1 - 2.f / 3},
        {"1", 1 - 2.25f / 3}, {"0", 1 - 2.5f / 3}, {"0", 1 - 2.75f / 3}, {"0", 0.f},
        {"0", 0.f},  // 3.25 s: -0.25 shows as 0, the fill is clamped, and the countdown ends
    };
    // The text is the same in both directions and the fill is mirrored: at 0.75 s the shrinking
    // fill is 0.75 and the growing one 0.25.
    for (const bool forward : {false, true}) {
        TestEngine t(QuarterFrames());
        CountdownSettings settings;
        settings.Time = 3;
        settings.bFillForward = forward;
        Countdown c(t, settings);
        c.component->StartCountdown();
        for (size_t i = 0; i < std::size(frames); ++i) {
            t.Step();
            const std::string at =
                "forward " + std::to_string(forward) + " frame " + std::to_string(i + 1);
            EXPECT_EQ(c.label->GetText(), frames[i].text) << at;
            const float fill = forward ? 1 - frames[i].fill : frames[i].fill;
            EXPECT_NEAR(c.fill->FillAmount(), fill, 1e-6) << at;
            const bool last = i + 1 == std::size(frames);
            EXPECT_EQ(c.component->HasFinished(), last) << at;
            EXPECT_EQ(c.ends.size(), last ? 2u : 0u) << at;
        }
        EXPECT_EQ(c.ends, (std::vector<std::string>{"first", "second"}));
        // Overwriting the label makes a late write visible. If the finished countdown still
        // updated each frame, the 2 s that follow would replace this text.
        c.label->SetText("untouched");
        t.Advance(2);
        EXPECT_EQ(c.ends.size(), 2u);
        EXPECT_EQ(c.label->GetText(), "untouched");
    }
}

// Time keeps its default here. The first frame is already past the end, so both handlers run at
// once, and the fill must sit exactly at its final value; a NaN from dividing by a zero length
// would fail the comparison.
TEST(Countdown, ACountdownOfNoLengthEndsAtItsFirstFrame) {
    for (const bool forward : {false, true}) {
        TestEngine t(QuarterFrames());
        CountdownSettings settings;
        settings.bFillForward = forward;
        Countdown c(t, settings);
        c.component->StartCountdown();
        t.Step();
        EXPECT_EQ(c.label->GetText(), "0");
        EXPECT_EQ(c.fill->FillAmount(), forward ? 1.f : 0.f);
        EXPECT_EQ(c.ends.size(), 2u);
    }
}

// Each round calls the two recording handlers, so four rounds within 5 s make 8 entries. The
// fourth end falls exactly on the twentieth frame, which works because quarter seconds add up
// without rounding error.
TEST(Countdown, LoopsUntilAnEndEventStopsIt) {
    struct Case {
        const char* name;
        bool stopInEndEvent;
        size_t ends;  // end events fired in 5 s
    };
    // Time 1 with quarter frames ends at 1.25 s after each start: at 1.25, 2.5, 3.75 and 5 s.
    for (const Case& c : {Case{"loops", false, 8}, Case{"stopped by its end event", true, 2}}) {
        TestEngine t(QuarterFrames());
        CountdownSettings settings;
        settings.Time = 1;
        settings.bLoop = true;
        Countdown countdown(t, settings);
        // This handler is added after the two recording ones, so both have logged the first end
        // when it stops the countdown. A stop made from inside an end event has to win over the
        // loop's restart, otherwise more than 2 entries would appear.
        if (c.stopInEndEvent)
            countdown.component->EndEvents.Add([&] { countdown.component->StopCountdown(); });
        countdown.component->StartCountdown();
        t.Advance(5);
        EXPECT_EQ(countdown.ends.size(), c.ends) << c.name;
        EXPECT_EQ(countdown.component->IsRunning(), !c.stopInEndEvent) << c.name;
    }
}

TEST(Countdown, PausingTheGameFreezesIt) {
    TestEngine t(QuarterFrames());
    CountdownSettings settings;
    settings.Time = 3;
    Countdown c(t, settings);
    c.component->StartCountdown();
    // Two frames give 0.5 s elapsed. The 8 paused frames that follow would add another 2 s if the
    // countdown ignored the pause.
    t.Step(2);
    TimeController::SetPause(true);
    t.Step(8);
    EXPECT_EQ(c.label->GetText(), "2");  // 2.5 left
    EXPECT_FLOAT_EQ(c.fill->FillAmount(), 1 - 0.5f / 3);
    TimeController::SetPause(false);
    // The first frame after the pause brings the elapsed time to 0.75 s, so the fill is 1 - 0.75 /
    // 3 = 0.75. The paused time is not caught up.
    t.Step();
    EXPECT_FLOAT_EQ(c.fill->FillAmount(), 0.75f);
    t.Step(9);  // 3 s of game time: not over yet
    EXPECT_TRUE(c.ends.empty());
    t.Step();
    EXPECT_EQ(c.ends.size(), 2u);
}

TEST(Countdown, StoppingFreezesAndAStartBeginsAnew) {
    TestEngine t(QuarterFrames());
    CountdownSettings settings;
    settings.Time = 3;
    Countdown c(t, settings);
    c.component->StartCountdown();
    // Six frames leave 1.5 s, which rounds to the even 2. The 20 frames after the stop last 5 s,
    // enough to reach the end if it were still counting.
    t.Step(6);
    EXPECT_EQ(c.label->GetText(), "2");
    c.component->StopCountdown();
    t.Step(20);
    EXPECT_EQ(c.label->GetText(), "2");
    EXPECT_TRUE(c.ends.empty());
    c.component->StartCountdown();
    // One frame after the new start 2.75 s are left, shown as "3". Resuming from the stop would
    // have left 1.25 s and shown "1".
    t.Step();
    EXPECT_EQ(c.label->GetText(), "3");
    EXPECT_FLOAT_EQ(c.fill->FillAmount(), 1 - 0.25f / 3);
}

// The running state is read before any frame has passed, both after creation and after enabling
// again, so an auto-start takes effect within those calls. Without the setting the label stays
// empty throughout.
TEST(Countdown, AutoStartRestartsWheneverEnabled) {
    for (const bool autoStart : {false, true}) {
        TestEngine t(QuarterFrames());
        CountdownSettings settings;
        settings.Time = 2;
        settings.bAutoStart = autoStart;
        Countdown c(t, settings);
        EXPECT_EQ(c.component->IsRunning(), autoStart);
        t.Step(3);
        EXPECT_EQ(c.label->GetText(), autoStart ? "1" : "");  // 1.25 left, or idle
        c.component->SetActive(false);
        // These 5 s would end a countdown of 2 s if it ran on while disabled. Had it merely been
        // frozen, the next frame would leave 1 s and show "1" instead of "2".
        t.Step(20);
        c.component->SetActive(true);
        EXPECT_EQ(c.component->IsRunning(), autoStart);
        t.Step();
        EXPECT_EQ(c.label->GetText(), autoStart ? "2" : "");  // 1.75 left: a new start
        EXPECT_TRUE(c.ends.empty());
    }
}

TEST(Countdown, TakesItsLengthFromTheRemoteKey) {
    TestEngine t(QuarterFrames());
    // The service and its values are installed before the countdown is created, because the first
    // check expects the remote length without a report in between.
    auto& service = ScriptedRemoteConfig::InstallOn(*t);
    service.values = {{"BonusTime", 7.5}, {"none", 5.0}};

    CountdownSettings remote;
    remote.Time = 3;
    remote.Time_Remote = "BonusTime";
    Countdown c(t, remote);
    // Values that arrived before the countdown existed apply at once.
    EXPECT_FLOAT_EQ(c.component->Time, 7.5f);

    CountdownSettings local;
    local.Time = 3;
    Countdown fixed(t, local);  // "none": no key, even if the service has one called so
    EXPECT_EQ(fixed.component->Time, 3.f);

    struct Step {
        const char* name;
        engine::Json value;
        float time;
    };
    // The steps share one countdown, so their order matters: the negative number and the string
    // are expected to leave the 9 from the first step in place. Zero is a valid length and
    // replaces it.
    for (const Step& step : {Step{"new value", 9.0, 9.f}, Step{"negative", -1.0, 9.f},
                             Step{"wrong type", "12", 9.f}, Step{"zero", 0.0, 0.f}}) {
        service.values["BonusTime"] = step.value;
        service.Report(true);
        EXPECT_FLOAT_EQ(c.component->Time, step.time) << step.name;
        EXPECT_EQ(fixed.component->Time, 3.f) << step.name;
    }
    EXPECT_TRUE(t.Log().Contains(engine::LogLevel::Warning, "BonusTime"));

    // A destroyed countdown leaves the report: raising it again must not reach it.
    c.component->Destroy();
    t.Step();
    EXPECT_EQ(service.FetchCompleted.Count(), 1u);
    service.Report(true);
}

}  // namespace
}  // namespace Zalvo

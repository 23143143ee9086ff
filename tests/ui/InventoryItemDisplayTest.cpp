/*
 * Feeds amounts into the user profile and checks how a display turns them into label text, a
 * running count, events and a scale pulse. Tests change the profile through static calls and then
 * step the engine, and the display reacts during those frames. The first amount it meets appears
 * at once, while later ones are counted up or down to over time. Other tests cover the choice of
 * source, clamping, localized text around the number, the limit on change events, and elements
 * destroyed during a count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestEngine.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/ui/Canvas.h"
#include "profile/UserController.h"
#include "ui/InventoryItemDisplay.h"

namespace Zalvo {
namespace {

using engine::testing::TestEngine;

// Owns the engine together with plain pointers to the label and display made in it. Tests that
// destroy the label must read DisplayedValue() afterwards, since Text() goes through the label
// pointer.
struct Fixture {
    TestEngine t;
    engine::ui::Text* label = nullptr;
    InventoryItemDisplay* display = nullptr;

    // Made with its settings; the display starts on the first frame.
    template <typename Configure>
    explicit Fixture(Configure configure) {
        label = t->Canvas().Create<engine::ui::Text>("Coins");
        display = t->AddComponent<InventoryItemDisplay>("CoinsDisplay", label);
        configure(*display);
    }
    Fixture() : Fixture([](InventoryItemDisplay&) {}) {}

    const std::string& Text() const { return label->GetText(); }

    // Frames until the count is over; the displayed values on the way.
    std::vector<int> CountFrames(int maxFrames = 200) {
        // One frame runs before the counting state is asked for, so the result has at least one
        // entry and back() can be called on it. The cap keeps a count that does not finish from
        // hanging the test; it then shows up as a wrong last value or size.
        std::vector<int> values;
        t.Step();
        values.push_back(display->DisplayedValue());
        for (int i = 0; i < maxFrames && display->IsCounting(); ++i) {
            t.Step();
            values.push_back(display->DisplayedValue());
        }
        return values;
    }
};

// The completion event belongs to a finished count: it stays at 0 after the immediate 100 and
// reaches 1 after the count from 100 to 150.
TEST(ProfileInventoryDisplay, FirstAmountShowsAtOnceThenChangesCountToTheTarget) {
    Fixture f;
    int completed = 0;
    f.display->CompleteEvents.Add([&] { ++completed; });
    UserController::SetItemAmount(100, 0, "i_coins");
    f.t.Step();
    EXPECT_EQ(f.Text(), "100");
    EXPECT_FALSE(f.display->IsCounting());
    EXPECT_EQ(completed, 0);

    UserController::AddItemAmount(50, 0, "i_coins");
    const std::vector<int> values = f.CountFrames();
    EXPECT_EQ(values.back(), 150);
    EXPECT_EQ(f.Text(), "150");
    EXPECT_EQ(completed, 1);
    for (size_t i = 1; i < values.size(); ++i) {
        EXPECT_GE(values[i], values[i - 1]) << "frame " << i;
        EXPECT_LE(values[i], 150);
    }
    // 2.5 s at 30 frames a second, give or take a frame for rounding.
    EXPECT_NEAR(static_cast<double>(values.size()), 75, 2);
    // Index 37 is the 38th frame, about half of the 75. A steady count has then added 50 * 38 /
    // 75, roughly 25, giving a value near 125; the bounds leave room of about 10 either way.
    EXPECT_GT(values[37], 115) << "halfway there after half the time";
    EXPECT_LT(values[37], 135);
}

TEST(ProfileInventoryDisplay, CountLengthDependsOnTheSize) {
    struct Case {
        int from, to;
        double frames;  // at 30 frames a second
    };
    // The shown value is the running sum cut toward zero, so a count down lands on its target as
    // soon as the sum passes the last whole unit above it: 10 -> 8 takes half its 0.25 s.
    const Case cases[] = {{10, 11, 7.5}, {10, 12, 7.5}, {10, 13, 75}, {10, 8, 4}, {40, 0, 74}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        // Each case needs a new display, because its first amount must be the one shown without a
        // count.
        Fixture f([](InventoryItemDisplay& d) { d.duration = 2.5f; });
        UserController::SetItemAmount(c.from, 0, "i_coins");
        f.t.Step();
        UserController::SetItemAmount(c.to, 0, "i_coins");
        const std::vector<int> values = f.CountFrames();
        EXPECT_EQ(values.back(), c.to);
        EXPECT_NEAR(static_cast<double>(values.size()), c.frames, 2);
        for (size_t i = 1; i < values.size(); ++i) {
            // The product is negative exactly when a step goes against the direction of the whole
            // count. From 10 to 8, a step from 10 to 9 gives -1 * -2 = 2, which passes; a step
            // back up to 10 would give -2.
            const int travel = (values[i] - values[i - 1]) * (c.to - c.from);
            EXPECT_GE(travel, 0) << "frame " << i << " moved away from the target";
        }
    }
}

TEST(ProfileInventoryDisplay, WhatIsShownForEachSource) {
    struct Case {
        const char* name;
        void (*configure)(InventoryItemDisplay&);
        void (*prepare)();
        const char* text;
    };
    // Most rows also store a value the display has to ignore or alter, so that a wrong source
    // shows up as a different text. The two function columns are plain function pointers, so their
    // lambdas cannot capture anything.
    const Case cases[] = {
        {"absent item", [](InventoryItemDisplay&) {}, [] {}, "0"},
        {"negative item", [](InventoryItemDisplay&) {},
         [] { UserController::SetItemAmount(-20, 0, "i_coins"); }, "0"},
        {"another item", [](InventoryItemDisplay& d) { d.InventoryID = "i_sight"; },
         [] {
             // Both items exist in the profile, so the "3" can come only from following
             // InventoryID.
             UserController::SetItemAmount(3, 0, "i_sight");
             UserController::SetItemAmount(99, 0, "i_coins");
         },
         "3"},
        {"a score", [](InventoryItemDisplay& d) { d.GetScore = true, d.InventoryID = "topscore"; },
         [] {
             // The same key is stored as a score and as an item. GetScore decides between them,
             // and reading the item would show "5".
             UserController::SetScoreAmount(1234, 0, "topscore");
             UserController::SetItemAmount(5, 0, "topscore");
         },
         "1234"},
        {"an external value",
         [](InventoryItemDisplay& d) { d.bExternalValueSet = true, d.ExternalValue = 42; },
         [] { UserController::SetItemAmount(7, 0, "i_coins"); }, "42"},
        {"a negative external value",
         [](InventoryItemDisplay& d) { d.bExternalValueSet = true, d.ExternalValue = -4; }, [] {},
         "0"},
        {"clamped above",
         [](InventoryItemDisplay& d) { d.bClampValue = true, d.MinValue = 0, d.MaxValue = 99; },
         [] { UserController::SetItemAmount(150, 0, "i_coins"); }, "99"},
        {"clamped below",
         [](InventoryItemDisplay& d) { d.bClampValue = true, d.MinValue = 5, d.MaxValue = 99; },
         [] { UserController::SetItemAmount(2, 0, "i_coins"); }, "5"},
        {"a profile that does not exist", [](InventoryItemDisplay& d) { d.userID = 4; },
         [] { UserController::SetItemAmount(8, 0, "i_coins"); }, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The display is configured while it is built and the amounts are set before the first
        // frame, so that frame already shows the final text without a count.
        Fixture f(c.configure);
        c.prepare();
        f.t.Step();
        EXPECT_EQ(f.Text(), c.text);
    }
}

// Hidden takes effect when the display starts, not when it is created: the label is still active
// during the delay and inactive after it. The text is written all the same, so an inactive label
// holds the current amount.
TEST(ProfileInventoryDisplay, DelayAndHidden) {
    Fixture f([](InventoryItemDisplay& d) {
        d.Delay = 0.5f;
        d.Hidden = true;
    });
    UserController::SetItemAmount(60, 0, "i_coins");
    f.t.Advance(0.4);
    EXPECT_FALSE(f.display->HasStarted());
    EXPECT_EQ(f.Text(), "");
    EXPECT_TRUE(f.label->ActiveSelf());
    f.t.Advance(0.2);
    EXPECT_TRUE(f.display->HasStarted());
    EXPECT_FALSE(f.label->ActiveSelf());
    f.t.Step();
    EXPECT_EQ(f.Text(), "60");
}

TEST(ProfileInventoryDisplay, TextAroundTheNumberFollowsTheLanguage) {
    Fixture f([](InventoryItemDisplay& d) {
        d.PreLocalizationID = "Test.Pre";
        d.PostLocalizationID = "Test.Post";
    });
    // The table is tab-separated with one column for each language. Its entries have no spaces
    // next to the number, so the display itself puts them in.
    ASSERT_TRUE(f.t->Localization().Load(
        "Key\ten\tde\nTest.Pre\tYou have\tDu hast\nTest.Post\tcoins\tMünzen\n"));
    UserController::SetItemAmount(12, 0, "i_coins");
    f.t.Step();
    EXPECT_EQ(f.Text(), "You have 12 coins");
    // The amount stays at 12, so the new text shows that a change of language alone refreshes the
    // label on the next frame.
    f.t->Localization().SetLanguage("de");
    f.t.Step();
    EXPECT_EQ(f.Text(), "Du hast 12 Münzen");
}

TEST(ProfileInventoryDisplay, ValueChangedEventsFireAtMostOnceASecond) {
    Fixture f;
    int changes = 0;
    f.display->ValueChangedEvents.Add([&] { ++changes; });
    f.t.Step();
    // The 60 changes are spread over 2 s at 30 frames a second, and the limit of one event a
    // second cuts them down to 2.
    for (int frame = 0; frame < 60; ++frame) {  // an amount that changes every frame for 2 s
        UserController::SetItemAmount(frame + 1, 0, "i_coins");
        f.t.Step();
    }
    EXPECT_EQ(changes, 2);
    // Waiting longer than a second lets the limit run out, so the next single change raises its
    // event at once.
    f.t.Advance(1.1);
    UserController::SetItemAmount(500, 0, "i_coins");
    f.t.Step();
    EXPECT_EQ(changes, 3);
}

TEST(ProfileInventoryDisplay, EveryCountPulsesFromTheInitialScale) {
    engine::ui::Element* icon = nullptr;
    Fixture f;
    icon = f.t->Canvas().Create<engine::ui::Element>("Icon");
    // A starting scale other than 1 shows that the pulse is relative to the element's own scale
    // and returns to it.
    icon->SetScale(2.f);
    f.display->tweenParent = icon;
    UserController::SetItemAmount(10, 0, "i_coins");
    f.t.Step();
    EXPECT_FLOAT_EQ(icon->Scale().x, 2.f) << "the first amount does not pulse";

    UserController::SetItemAmount(20, 0, "i_coins");
    f.t.Step(2);
    EXPECT_NE(icon->Scale().x, 2.f);
    EXPECT_LE(std::abs(icon->Scale().x - 2.f), 0.5f);
    EXPECT_FLOAT_EQ(icon->Scale().x, icon->Scale().y);

    // Another change mid-pulse starts again from the initial scale, not from where it was.
    f.t.Step(4);
    // This change arrives while the earlier pulse is still running. The single active tween
    // checked next shows that the old pulse is replaced, not joined by a second one; taking the
    // scale in mid-pulse as the new base would leave the icon away from 2 at the end.
    UserController::SetItemAmount(30, 0, "i_coins");
    f.t.Step();
    EXPECT_EQ(f.t->Tweens().ActiveCount(), 1);
    f.t.Advance(1.1);
    EXPECT_FLOAT_EQ(icon->Scale().x, 2.f);
    EXPECT_FLOAT_EQ(icon->Scale().y, 2.f);
    EXPECT_EQ(f.t->Tweens().ActiveCount(), 0);
}

TEST(ProfileInventoryDisplay, SurvivesItsLabelAndPulseTargetGoingAway) {
    Fixture f;
    auto* icon = f.t->Canvas().Create<engine::ui::Element>("Icon");
    f.display->tweenParent = icon;
    UserController::SetItemAmount(10, 0, "i_coins");
    f.t.Step();
    UserController::SetItemAmount(90, 0, "i_coins");
    f.t.Step();
    // Both elements disappear one frame into the count and its pulse. The 3 s that follow outlast
    // the 2.5 s count, so the display has to go on to 90 without either of them.
    icon->Destroy();
    f.label->Destroy();
    f.t.Advance(3);
    EXPECT_EQ(f.display->DisplayedValue(), 90);
}

}  // namespace
}  // namespace Zalvo

/*
 * Tests two components that move an element a little on each frame: one swings it around its
 * resting place for a set time, the other carries it to a destination at constant speed. Elements
 * are placed at known coordinates, the engine is stepped, and positions are compared with what the
 * frame time predicts. Both must end exactly where they should: back at rest, or at the goal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "TestEngine.h"
#include "engine/ui/Canvas.h"
#include "ui/Shake.h"
#include "ui/UIMover.h"

namespace Zalvo {
namespace {

using engine::testing::TestEngine;
using engine::ui::Element;
using engine::ui::Vec2;

// Makes a canvas element whose anchor lies at the parent's origin, so that its world position can
// be compared directly with the coordinates given here.
Element* Placed(TestEngine& t, const char* name, Vec2 at) {
    auto* e = t->Canvas().Create<Element>(name);
    e->SetAnchor({0.0f, 0.0f});
    e->SetAnchoredPosition(at);
    return e;
}

TEST(Shake, OffsetsWithinTheAmountForItsTimeThenRestoresThePosition) {
    TestEngine t;
    Element* box = Placed(t, "Box", {300, 400});
    auto* shake = t->AddComponent<Shake>("Shake", box);
    shake->speed = 20.0f;
    shake->amount = 12.0f;
    shake->time = 0.5f;
    t.Step();
    shake->StartShake();
    std::set<float> xs;
    bool moved = false;
    // Thirteen frames stay short of the 0.5 s set above, so the shake is still running after the
    // loop.
    for (int i = 0; i < 13; ++i) {  // 0.43 s
        t.Step();
        const Vec2 offset = box->AnchoredPosition() - Vec2{300, 400};
        EXPECT_LE(std::abs(offset.x), 12.0f + 1e-3f) << i;
        EXPECT_LE(std::abs(offset.y), 12.0f + 1e-3f) << i;
        EXPECT_FLOAT_EQ(std::abs(offset.x), std::abs(offset.y)) << "the same swing on each axis";
        // A swing passes near zero on some frames, so one clear offset at some point is enough.
        moved = moved || offset.Length() > 1.0f;
        xs.insert(offset.x);
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(shake->IsShaking());
    // 0.43 s + 0.1 s = 0.53 s, just past the shake's end.
    t.Advance(0.1);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(box->AnchoredPosition(), (Vec2{300, 400}));

    // Restarting in the middle of a shake keeps the true resting place.
    shake->StartShake();
    t.Step(3);
    // The box may be off its place at this moment. Taking its current position as the resting
    // place would leave it shifted for good once the second shake ends.
    shake->StartShake();
    t.Advance(0.6);
    EXPECT_EQ(box->AnchoredPosition(), (Vec2{300, 400}));
}

TEST(Shake, AutoStartShakesWhenShownAndGoingAwayPutsTheElementBack) {
    TestEngine t;
    Element* box = Placed(t, "Box", {50, 60});
    // Hidden before the component exists, so the shake has to wait for the box to be shown, not
    // merely for its own first frame.
    box->SetActive(false);
    auto* shake = t->AddComponent<Shake>("Shake", box);
    shake->autoStart = true;
    shake->amount = 30.0f;
    shake->speed = 10.0f;
    t.Step(3);
    EXPECT_FALSE(shake->IsShaking());
    box->SetActive(true);
    t.Step(4);
    EXPECT_TRUE(shake->IsShaking());
    // Removed in the middle of a shake, so the component itself has to put the box back on its way
    // out.
    shake->Destroy();
    t.Step();
    EXPECT_EQ(box->AnchoredPosition(), (Vec2{50, 60}));
}

TEST(UIMover, ArrivesAtItsDestinationAfterTravelTimeAtConstantSpeed) {
    struct Case {
        float travelTime;
        Vec2 from, to;
    };
    const Case cases[] = {
        {1.0f, {0, 0}, {300, 600}}, {0.5f, {900, 1800}, {100, 100}}, {2.0f, {10, 10}, {10, 1010}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.travelTime << " s");
        TestEngine t;
        Element* spark = Placed(t, "Spark", c.from);
        Element* goal = Placed(t, "Goal", c.to);
        auto* mover = t->AddComponent<UIMover>("UIMover", spark);
        mover->Destination = goal;
        mover->TravelTime = c.travelTime;
        const double frame = t.FrameTime();
        // Rounded, since the division may land a hair under a whole number and a plain cast would
        // then lose a frame. At 1/30 s, travel times of 1, 0.5 and 2 s give 30, 15 and 60 frames.
        const int frames = static_cast<int>(std::lround(c.travelTime / frame));
        std::vector<float> steps;
        Vec2 last = spark->WorldPosition();
        // Its first frame moves it already: TravelTime is `frames` frames from the start.
        for (int i = 0; i < frames - 1; ++i) {
            t.Step();
            steps.push_back(Vec2::Distance(last, spark->WorldPosition()));
            last = spark->WorldPosition();
        }
        EXPECT_FALSE(mover->Arrived()) << "not before TravelTime";
        EXPECT_GT(Vec2::Distance(spark->WorldPosition(), c.to), 1.0f);
        // For the first case the distance is about 670.8 units in 1 s, so each frame should cover
        // about 22.4.
        const float expected =
            Vec2::Distance(c.from, c.to) / c.travelTime * static_cast<float>(frame);
        for (float step : steps) EXPECT_NEAR(step, expected, 0.01f);
        t.Step();
        EXPECT_TRUE(mover->Arrived());
        EXPECT_LT(Vec2::Distance(spark->WorldPosition(), c.to), 0.01f);
        // Further frames must neither overshoot nor drift away.
        t.Step(5);
        EXPECT_LT(Vec2::Distance(spark->WorldPosition(), c.to), 0.01f) << "and stays";
    }
}

TEST(UIMover, WithoutADestinationGivenItHeadsForTheOneNamedUIDestination) {
    TestEngine t;
    Element* spark = Placed(t, "Spark", {0, 0});
    // Destination is left unset below, so this element has to be found by its name.
    Placed(t, UIMover::kDefaultDestination, {200, 400});
    auto* mover = t->AddComponent<UIMover>("UIMover", spark);
    mover->TravelTime = 0.2f;
    t.Advance(0.3);
    EXPECT_TRUE(mover->Arrived());
    EXPECT_LT(Vec2::Distance(spark->WorldPosition(), {200, 400}), 0.01f);
}

}  // namespace
}  // namespace Zalvo

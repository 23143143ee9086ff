/*
 * Tests a pool of reusable elements and a spawner that draws from it. The template counts the
 * copies it makes, which tells a reused copy from a new one. A copy is free while it is inactive:
 * callers activate what they take and deactivate it to give it back. The spawner tests switch each
 * copy off as soon as it appears and note the frame, so timing and amounts can be read afterwards
 * as bursts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "TestEngine.h"
#include "engine/ui/Canvas.h"
#include "ui/ObjectPooler.h"
#include "ui/ObjectSpawner.h"

namespace Zalvo {
namespace {

using engine::testing::TestEngine;
using engine::ui::Element;

// Engine, parent element and copy counter shared by the pool tests. The template captures a
// pointer to the rig, so a rig must stay where it is once a pool has been made from it.
struct PoolRig {
    TestEngine t;
    Element* parent = nullptr;
    int made = 0;

    PoolRig() {
        parent = t->Canvas().Create<Element>("Effects");
        parent->Stretch();
    }
    ObjectPooler::Template Template() {
        return [this](Element& under) -> Element* {
            ++made;
            return under.Create<Element>("Copy");
        };
    }
    ObjectPooler* Make(ObjectPooler::Options options = {}) {
        return t->AddComponent<ObjectPooler>("Pool", Template(), parent, options);
    }
};

TEST(ObjectPooler, FillsAtCreationAndHandsOutFreeCopiesBeforeMakingNewOnes) {
    PoolRig rig;
    ObjectPooler* pool = rig.Make();
    EXPECT_EQ(rig.made, 5) << "pooledAmount copies at once";
    for (const auto& copy : pool->Pool()) EXPECT_FALSE(copy.Get()->ActiveSelf());

    // Handed out but not shown: still free, so the same copy comes again.
    Element* first = pool->GetPooledObject();
    EXPECT_EQ(pool->GetPooledObject(), first);

    std::set<Element*> shown;
    for (int i = 0; i < 5; ++i) {
        Element* copy = pool->GetPooledObject();
        ASSERT_NE(copy, nullptr);
        // Activating is what takes the copy. Without it the next request would return the same one
        // and the set would hold a single element.
        copy->SetActive(true);
        shown.insert(copy);
    }
    EXPECT_EQ(shown.size(), 5u);
    EXPECT_EQ(rig.made, 5);

    // All in use: the pool grows by one, inactive like the rest.
    Element* extra = pool->GetPooledObject();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(rig.made, 6);
    EXPECT_FALSE(extra->ActiveSelf());
    EXPECT_EQ(shown.count(extra), 0u);

    // A copy that is done goes back: it is handed out again, nothing new is made.
    Element* back = *shown.begin();
    back->SetActive(false);
    // Shown as well, so that the copy just given back is the one free copy and the next answer is
    // certain.
    extra->SetActive(true);
    EXPECT_EQ(pool->GetPooledObject(), back);
    EXPECT_EQ(rig.made, 6);
    EXPECT_EQ(pool->PoolSize(), 6);
}

TEST(ObjectPooler, WithoutGrowthAFullPoolHandsOutNothing) {
    PoolRig rig;
    ObjectPooler* pool = rig.Make({.pooledAmount = 2, .willGrow = false});
    pool->GetPooledObject()->SetActive(true);
    pool->GetPooledObject()->SetActive(true);
    // With growth off, an exhausted pool answers null, which callers have to expect.
    EXPECT_EQ(pool->GetPooledObject(), nullptr);
    EXPECT_EQ(rig.made, 2);
}

TEST(ObjectPooler, TimedSetupFillsOneFrameLaterAndCopiesComeBackToTheirParent) {
    PoolRig rig;
    ObjectPooler* pool = rig.Make({.pooledAmount = 3, .bAwakeSetupPooltimed = true});
    EXPECT_EQ(rig.made, 0);
    rig.t.Step();
    EXPECT_EQ(rig.made, 3);

    Element* copy = pool->GetPooledObject();
    Element* elsewhere = rig.t->Canvas().Create<Element>("Elsewhere");
    copy->SetParent(elsewhere);
    // The copy was never shown, so it is still free and comes up again, moved back from the other
    // element to the pool's own parent.
    EXPECT_EQ(pool->GetPooledObject()->Parent(), rig.parent);

    // A copy destroyed by someone else is dropped, and the pool makes up for it.
    pool->Pool().front().Get()->Destroy();
    // No frame has passed since Destroy, so the pool must already leave the dead copy out of its
    // size.
    EXPECT_EQ(pool->PoolSize(), 2);
    // Setting up again tops the pool up to its amount: two live copies need one more, not three.
    pool->SetupPool();
    EXPECT_EQ(pool->PoolSize(), 3);
}

// Adds a spawner to the pool rig and records what it spawns as pairs of frame and number of
// copies.
struct SpawnRig : PoolRig {
    ObjectPooler* pool = nullptr;
    ObjectSpawner* spawner = nullptr;
    std::vector<std::pair<int, int>> bursts;  // (frame, copies)
    int frame = 0;

    SpawnRig() {
        pool = Make({.pooledAmount = 20});
        spawner = t->AddComponent<ObjectSpawner>("Spawner", *pool);
        spawner->onSpawned.Add([this](Element& copy) {
            // The first copy in a frame opens an entry and later ones raise its count. Two bursts
            // within one frame would therefore be recorded as one.
            if (bursts.empty() || bursts.back().first != frame) bursts.emplace_back(frame, 0);
            ++bursts.back().second;
            copy.SetActive(false);  // done at once, so the pool never runs dry
        });
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the step, so copies spawned during it are filed under the new number.
            ++frame;
            t.Step();
        }
    }
};

TEST(ObjectSpawner, FixedIntervalAndAmountWhenTheMaximaAreNegative) {
    SpawnRig rig;
    rig.spawner->SpawnAmountMin = 3;
    rig.spawner->SpawnTimeMin = 0.5f;  // 15 frames of 1/30 s
    // Four intervals of 15 frames take 60, and one more frame leaves room for rounding of the
    // timer.
    rig.Run(61);
    ASSERT_EQ(rig.bursts.size(), 4u);
    for (size_t i = 0; i < rig.bursts.size(); ++i) {
        EXPECT_EQ(rig.bursts[i].second, 3) << "burst " << i;
        if (i > 0) {
            EXPECT_NEAR(rig.bursts[i].first - rig.bursts[i - 1].first, 15, 1);
        }
    }
}

TEST(ObjectSpawner, RandomIntervalsAndAmountsStayInTheirRanges) {
    SpawnRig rig;
    rig.spawner->SpawnAmountMin = 2;
    rig.spawner->SpawnAmountMax = 5;
    rig.spawner->SpawnTimeMin = 0.2f;  // 6 frames
    rig.spawner->SpawnTimeMax = 0.6f;  // 18 frames
    // 900 frames are 30 s. Even if every gap were the longest allowed, 19 frames, there would be
    // about 47 bursts, safely above the 40 asked for.
    rig.Run(900);
    ASSERT_GT(rig.bursts.size(), 40u);
    std::set<int> amounts, gaps;
    for (size_t i = 0; i < rig.bursts.size(); ++i) {
        amounts.insert(rig.bursts[i].second);
        if (i > 0) gaps.insert(rig.bursts[i].first - rig.bursts[i - 1].first);
    }
    // Both ends of the amount range can be drawn, the maximum included.
    EXPECT_EQ(amounts, (std::set<int>{2, 3, 4, 5}));
    EXPECT_GE(*gaps.begin(), 6);
    // One frame above 18, because a timer that has not quite run out on a frame fires on the next.
    EXPECT_LE(*gaps.rbegin(), 19);
    EXPECT_GT(gaps.size(), 5u) << "the interval is drawn again for every burst";
}

TEST(ObjectSpawner, LocationsInTurnWithTheirOffsetAndRotation) {
    SpawnRig rig;
    // Automatic spawning is off, so the copies recorded below come from the direct SpawnBurst
    // calls.
    rig.spawner->Spawning = false;
    auto* a = rig.t->Canvas().Create<Element>("A");
    a->SetAnchor({0.0f, 0.0f});
    a->SetAnchoredPosition({100.0f, 200.0f});
    a->SetRotation(30.0f);
    auto* b = rig.t->Canvas().Create<Element>("B");
    b->SetAnchor({0.0f, 0.0f});
    b->SetAnchoredPosition({700.0f, 1500.0f});
    rig.spawner->SpawnLocations = {a, b};
    rig.spawner->MatchRotation = true;
    rig.spawner->SpawnOffsetRadius = 0.01f;  // 10.8 canvas units at 1080 wide
    struct Placed {
        engine::ui::Vec2 at;
        float rotation;
    };
    std::vector<Placed> copies;
    rig.spawner->onSpawned.Add([&](Element& copy) {
        copies.push_back({copy.WorldPosition(), copy.Rotation()});
    });
    rig.Run(40);
    EXPECT_TRUE(rig.bursts.empty()) << "not spawning on its own";
    // Four bursts over two locations go round twice: A, B, A, B.
    for (int i = 0; i < 4; ++i) rig.spawner->SpawnBurst();
    ASSERT_EQ(copies.size(), 4u);
    const engine::ui::Vec2 expected[] = {{100, 200}, {700, 1500}, {100, 200}, {700, 1500}};
    for (size_t i = 0; i < copies.size(); ++i) {
        const engine::ui::Vec2 at = copies[i].at;
        EXPECT_LE(std::abs(at.x - expected[i].x), 10.81f) << i;
        EXPECT_LE(std::abs(at.y - expected[i].y), 10.81f) << i;
        // A is turned by 30 degrees and B is not. Copies are reused, so the zero also guards
        // against a rotation left over from A.
        EXPECT_FLOAT_EQ(copies[i].rotation, i % 2 == 0 ? 30.0f : 0.0f) << i;
    }
}

}  // namespace
}  // namespace Zalvo

/*
 * Drives a tap feedback component with simulated presses and checks its click count, which effect
 * each tap shows and when the count reaches the preferences. The rig wires two pooled spawners to
 * the component and logs their spawn events as letters in one list, so tests can check both the
 * number and the order of effects. The count is read both live from the component and as stored,
 * because the two differ between writes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "TestEngine.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "ui/ObjectPooler.h"
#include "ui/ObjectSpawner.h"
#include "ui/UITapFeedback.h"

namespace Zalvo {
namespace {

using engine::testing::TestEngine;
using engine::ui::Element;

struct TapRig {
    TestEngine t;
    ObjectSpawner* rings = nullptr;
    ObjectSpawner* coins = nullptr;
    UITapFeedback* feedback = nullptr;
    std::vector<char> shown;  // 't' for a tap ring, 'c' for a coin burst, in order

    explicit TapRig(std::int64_t storedClicks = -1) {
        // The preference must be written before the feedback component is added below, so that the
        // stored count is there when it starts. A negative argument writes nothing, and Stored()
        // then returns its -1 default.
        if (storedClicks >= 0) t->GetPrefs().SetInt64(UITapFeedback::kClicksPref, storedClicks);
        auto* layer = t->Canvas().Create<Element>("Effects");
        layer->Stretch();
        auto piece = [](Element& parent) -> Element* { return parent.Create<Element>("Piece"); };
        auto spawner = [&](const char* name, int amount) {
            auto* pool = t->AddComponent<ObjectPooler>(std::string("Pool.") + name, piece, layer);
            auto* s = t->AddComponent<ObjectSpawner>(name, *pool);
            s->Spawning = false;
            s->SpawnAmountMin = amount;
            return s;
        };
        rings = spawner("Rings", 1);
        coins = spawner("Coins", 1);
        // Both handlers append to the same list, which keeps the order across the two spawners.
        // Switching the element off at once stops effects from piling up over hundreds of taps.
        rings->onSpawned.Add([this](Element& e) {
            shown.push_back('t');
            e.SetActive(false);
        });
        coins->onSpawned.Add([this](Element& e) {
            shown.push_back('c');
            e.SetActive(false);
        });
        feedback = t->AddComponent<UITapFeedback>("UITapFeedback", rings, coins);
        // With no delay, taps on consecutive frames all count; the test of the delay sets its own
        // value.
        feedback->delay = 0.0f;
        t.Step();
    }
    // A press and release on the canvas, as a finger taps, then one frame.
    void Tap(engine::ui::Vec2 at = {540, 960}) {
        t->Canvas().PointerDown(0, at);
        t->Canvas().PointerUp(0, at);
        t.Step();
    }
    std::int64_t Stored() { return t->GetPrefs().GetInt64(UITapFeedback::kClicksPref, -1); }
};

TEST(UITapFeedback, CountsEveryTapInSixtyFourBitsFromTheStoredCount) {
    // 4294967303 does not fit in 32 bits: a count cut to that width would carry on from 7 and end
    // at 9.
    const std::int64_t past32 = (std::int64_t{1} << 32) + 7;
    TapRig rig(past32);
    rig.Tap();
    rig.Tap();
    EXPECT_EQ(rig.feedback->Clicks(), past32 + 2);
    rig.t->SetApplicationPaused(true);
    EXPECT_EQ(rig.Stored(), past32 + 2);
    // A new run goes on from there.
    rig.t.Restart();
    // The rig's component pointers were taken before the restart, so this check goes through the
    // preferences instead.
    EXPECT_EQ(rig.t->GetPrefs().GetInt64(UITapFeedback::kClicksPref), past32 + 2);
}

TEST(UITapFeedback, TapsCloserThanTheDelayAreNotCounted) {
    TapRig rig;
    rig.feedback->delay = 0.2f;
    rig.Tap();
    rig.Tap();  // 1/30 s later
    EXPECT_EQ(rig.feedback->Clicks(), 1);
    EXPECT_EQ(rig.shown.size(), 1u);
    rig.t.Advance(0.2);
    rig.Tap();
    EXPECT_EQ(rig.feedback->Clicks(), 2);
}

TEST(UITapFeedback, CoinsEveryTenToTwentyFourTapsDrawnAgainEachTime) {
    TapRig rig;
    for (int i = 0; i < 600; ++i) {
        rig.Tap();
        rig.t.Advance(0.1);
    }
    ASSERT_EQ(rig.shown.size(), 600u) << "one effect per counted tap";
    std::vector<int> spacing;
    int since = 0;
    for (char effect : rig.shown) {
        ++since;
        if (effect == 'c') {
            // The coin tap itself is included: nine rings and then a coin give a spacing of 10.
            spacing.push_back(since);
            since = 0;
        }
    }
    // Even if every spacing were 24, 600 taps would hold 25 bursts, so this bound does not depend
    // on the random draws. Rings after the last coin form no spacing.
    ASSERT_GT(spacing.size(), 20u);
    std::set<int> distinct(spacing.begin(), spacing.end());
    EXPECT_GE(*distinct.begin(), UITapFeedback::kCoinEveryMin);
    EXPECT_LE(*distinct.rbegin(), UITapFeedback::kCoinEveryMax);
    EXPECT_GT(distinct.size(), 5u) << "the spacing is drawn again after every coin burst";
}

// Storing the count on every tap would write the preferences database (a synced transaction)
// many times a second while a player taps: the count goes out at most once a second.
TEST(UITapFeedback, TheCountIsWrittenInBatchesNotOnEveryTap) {
    TapRig rig;
    rig.Tap();
    EXPECT_EQ(rig.Stored(), 1) << "the first tap after a quiet second goes out at once";
    for (int i = 0; i < 5; ++i) rig.Tap();
    EXPECT_EQ(rig.feedback->Clicks(), 6);
    EXPECT_EQ(rig.Stored(), 1) << "taps within the second wait";
    rig.t.Advance(1.0);
    EXPECT_EQ(rig.Stored(), 6) << "and go out together a second after the last write";

    // The batch went out during the Advance above, less than a second ago, so these two taps wait.
    rig.Tap();
    rig.Tap();
    EXPECT_EQ(rig.Stored(), 6);
    rig.t->SetApplicationPaused(true);
    EXPECT_EQ(rig.Stored(), 8) << "pausing writes at once";
    rig.t->SetApplicationPaused(false);

    rig.t.Advance(1.0);
    // A quiet second has passed, so the first tap writes 9 at once and the second leaves 10
    // waiting for the quit.
    rig.Tap();
    rig.Tap();
    EXPECT_EQ(rig.Stored(), 9);
    // On disk, not only in memory, once the game quits.
    rig.t->Quit();
    engine::Logger log;
    // A second Prefs object opened on the same file sees what was written there, not the values
    // the engine's own object holds in memory.
    engine::Prefs reader(rig.t->GetPrefs().File(), log);
    EXPECT_EQ(reader.GetInt64(UITapFeedback::kClicksPref), 10);
}

}  // namespace
}  // namespace Zalvo

#include <gtest/gtest.h>

#include <vector>

#include "TestEngine.h"
#include "engine/Sounds.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/GameController.h"
#include "profile/UserController.h"
#include "ui/UIStar_Spawner.h"

namespace Zalvo {
namespace {

using engine::testing::TestEngine;
using engine::ui::Element;
using engine::ui::Vec2;

struct StarRig {
    TestEngine t;
    Element* layer = nullptr;
    Element* target = nullptr;
    UIStar_Spawner* stars = nullptr;
    engine::ScriptedSounds sounds;
    int made = 0;

    StarRig() {
        layer = t->Canvas().Create<Element>("Effects");
        layer->Stretch();
        target = t->Canvas().Create<Element>("Score");
        target->SetAnchor({0.0f, 0.0f});
        target->SetAnchoredPosition({900.0f, 100.0f});
        stars = t->AddComponent<UIStar_Spawner>(
            "Stars",
            [this](Element& parent) -> Element* {
                ++made;
                auto* star = parent.Create<engine::ui::Image>("Star");
                star->SetAnchor({0.0f, 0.0f});
                star->SetSizeDelta({40.0f, 40.0f});
                return star;
            },
            layer);
        stars->destination = target;
        stars->soundsOnComplete = {"a", "b", "c"};
        stars->sounds = &sounds;
        t.Step();  // the pool warms up
    }

    std::vector<Element*> Shown() const {
        std::vector<Element*> shown;
        for (const auto& ref : stars->Pool()->Pool())
            if (ref.Get() != nullptr && ref.Get()->ActiveSelf()) shown.push_back(ref.Get());
        return shown;
    }
};

TEST(UIStarSpawner, OneStarPerLetterFliesToTheScoreThenAddsItsScore) {
    StarRig rig;
    EXPECT_EQ(rig.made, 10) << "the pool is warmed up with warmupCount stars";
    Zalvo::UserController::SetScoreAmount(7, 0, "topscore");
    const int before = Lexmill::GameController::GetTopScore();
    ASSERT_EQ(before, 7);
    const std::vector<Vec2> letters{{100, 900}, {200, 900}, {300, 900}, {400, 900}};
    rig.stars->SpawnStars(letters);
    ASSERT_EQ(rig.Shown().size(), letters.size());
    const Element* first = rig.Shown().front();
    EXPECT_NEAR(first->WorldPosition().x, 100.0f, 0.01f);

    // Frames of 1/30 s. Grown to full size with the bounce by the end of the growth.
    rig.t.Step(8);  // 0.27 s
    EXPECT_NEAR(first->Scale().x, 1.0f, 0.01f);
    EXPECT_NEAR(first->WorldPosition().y, 900.0f, 0.01f) << "still where it appeared";

    // The drop, over by 0.6 s: 4.5 % of the screen height, down.
    rig.t.Step(10);  // 0.6 s
    EXPECT_NEAR(first->WorldPosition().y, 900.0f + 1920.0f * 0.045f, 1.0f);

    // Halfway through the flight it is between the letter and the score, at full size.
    rig.t.Step(15);  // 1.1 s
    EXPECT_LT(first->WorldPosition().y, 900.0f);
    EXPECT_GT(first->WorldPosition().y, 100.0f);
    EXPECT_NEAR(first->Scale().x, 1.0f, 0.01f);
    EXPECT_EQ(Lexmill::GameController::GetTopScore(), before) << "no score before arriving";

    // Shrinking over the last quarter second of the flight.
    rig.t.Step(10);  // 1.43 s
    EXPECT_LT(first->Scale().x, 0.9f);
    EXPECT_GT(first->Scale().x, 0.0f);
    EXPECT_EQ(Lexmill::GameController::GetTopScore(), before);

    rig.t.Step(7);  // 1.67 s: landed at 1.6, the score added on the next frame
    EXPECT_TRUE(rig.Shown().empty()) << "every star is back in the pool";
    EXPECT_EQ(rig.stars->StarsInFlight(), 0);
    EXPECT_EQ(Lexmill::GameController::GetTopScore(), before + 4) << "one point per letter";
    EXPECT_EQ(rig.sounds.Clips(), (std::vector<std::string>{"a", "b", "c", "a"}));
}

TEST(UIStarSpawner, ArrivalTimeAndScoreFollowTheSettings) {
    StarRig rig;
    std::vector<int> added;
    rig.stars->addScore = [&](int n) { added.push_back(n); };
    rig.stars->score = 3;
    rig.stars->SpawnStars({{500, 1500}, {560, 1500}});
    // 0.25 + 0.1 + 0.25 + 1 s: not a frame before, and the points the frame after landing.
    rig.t.Advance(UIStar_Spawner::kTotalSeconds - 0.05);
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(rig.stars->StarsInFlight(), 2);
    rig.t.Advance(0.1);
    EXPECT_EQ(added, std::vector<int>{6}) << "the stars of one word land in one write";
    // Where the score is now: a destination that moved during the flight is still reached.
    rig.target->SetAnchoredPosition({200.0f, 300.0f});
    rig.stars->SpawnStars({{500, 1500}});
    const Element* star = rig.Shown().front();
    rig.t.Advance(UIStar_Spawner::kTotalSeconds - 0.3);
    rig.target->SetAnchoredPosition({150.0f, 250.0f});
    rig.t.Advance(0.22);
    EXPECT_LT(Vec2::Distance(star->WorldPosition(), {150.0f, 250.0f}), 20.0f);
    // The sounds go on in rotation from where the last word left them.
    rig.t.Advance(0.2);
    EXPECT_EQ(rig.sounds.Clips(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(UIStarSpawner, MoreLettersThanStarsGrowThePoolAndReuseIt) {
    StarRig rig;
    std::vector<Vec2> letters(12, Vec2{300, 800});
    rig.stars->SpawnStars(letters);
    EXPECT_EQ(rig.made, 12);
    rig.t.Advance(UIStar_Spawner::kTotalSeconds + 0.1);
    rig.stars->SpawnStars(letters);
    EXPECT_EQ(rig.made, 12) << "the second word reuses the first word's stars";
    EXPECT_EQ(rig.stars->StarsInFlight(), 12);
}

TEST(UIStarSpawner, GoingAwayMidFlightStopsTheFlights) {
    StarRig rig;
    std::vector<int> added;
    rig.stars->addScore = [&](int n) { added.push_back(n); };
    rig.stars->SpawnStars({{500, 1500}});
    rig.t.Advance(0.5);
    rig.stars->Destroy();
    rig.t.Advance(2.0);
    EXPECT_TRUE(added.empty());
    EXPECT_TRUE(rig.sounds.Clips().empty());
}

}  // namespace
}  // namespace Zalvo

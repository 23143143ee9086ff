#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "monetization/RewardedAdComponent.h"
#include "profile/AdsBridge.h"
#include "profile/RewardedAds.h"
#include "profile/ScriptedAds.h"
#include "profile/TimeController.h"

namespace Zalvo {
namespace {

class RewardedAdComponentTest : public ::testing::Test {
  protected:
    RewardedAdComponentTest() { network->rewardedLoaded = false; }

    // A button under the canvas with its component, hearing every event into `heard`.
    RewardedAdComponent* Make(const std::string& tag, const char* location = "Offer") {
        auto* button = t->Canvas().Create<engine::ui::Button>("Ad" + tag);
        auto* component = t->AddComponent<RewardedAdComponent>("Ad" + tag, ads, button, location);
        Hear(*component, tag);
        t.Step();  // its first poll
        return component;
    }
    void Hear(RewardedAdComponent& c, const std::string& tag) {
        c.Complete.Add([this, tag] { heard.push_back(tag + " complete"); });
        c.Skipped.Add([this, tag] { heard.push_back(tag + " skipped"); });
        c.AdReady.Add([this, tag] { heard.push_back(tag + " ready"); });
        c.AdNotReady.Add([this, tag] { heard.push_back(tag + " not ready"); });
    }

    engine::testing::TestEngine t;
    std::shared_ptr<testing::ScriptedAds> network = testing::ScriptedAds::Install();
    RewardedAds ads;
    std::vector<std::string> heard;
};

// The first poll reports at once; later polls every half second report only a change, and the
// button follows: dimmed and deaf while no ad is ready, whole and live once one is.
TEST_F(RewardedAdComponentTest, ReadinessIsReportedAtOnceAndThenOnlyOnChange) {
    RewardedAdComponent* c = Make("a");
    engine::ui::Button* button = c->button.Get();
    EXPECT_EQ(heard, std::vector<std::string>{"a not ready"});
    EXPECT_FALSE(button->Interactable());
    EXPECT_FLOAT_EQ(button->Alpha(), 0.5f);

    t.Advance(1.9);  // the ad loads only after 2 s
    network->rewardedLoaded = true;
    EXPECT_EQ(heard, std::vector<std::string>{"a not ready"});
    t.Advance(0.6);
    EXPECT_EQ(heard, (std::vector<std::string>{"a not ready", "a ready"}));
    EXPECT_TRUE(button->Interactable());
    EXPECT_FLOAT_EQ(button->Alpha(), 1.0f);
    t.Advance(3.0);
    EXPECT_EQ(heard.size(), 2u) << "further polls with no change report nothing";

    // Enabled again with the same state: the last report stands. With a changed one it reports.
    c->SetActive(false);
    c->SetActive(true);
    t.Step();
    EXPECT_EQ(heard.size(), 2u);
    c->SetActive(false);
    network->rewardedLoaded = false;
    c->SetActive(true);
    t.Step();
    EXPECT_EQ(heard.back(), "a not ready");
    EXPECT_FALSE(button->Interactable());
}

// Two buttons offer ads; the one pressed alone hears the outcome, whichever it is.
TEST_F(RewardedAdComponentTest, AnOutcomeReachesOnlyTheButtonThatAskedForIt) {
    network->rewardedLoaded = true;
    for (bool watched : {true, false}) {
        heard.clear();
        RewardedAdComponent* a = Make("a", "First");
        RewardedAdComponent* b = Make("b", "Second");
        heard.clear();
        b->button.Get()->Click();
        ASSERT_FALSE(network->shows.empty());
        EXPECT_EQ(network->shows.back().second, "Second");
        watched ? network->Complete() : network->Skip();
        EXPECT_EQ(heard, std::vector<std::string>{watched ? "b complete" : "b skipped"});
        network->Complete();  // nobody's ad now
        EXPECT_EQ(heard.size(), 1u);
        a->Destroy();
        b->Destroy();
        t.Step();
    }
}

// Every press is answered and game time always runs again: with no ad ready at once, an ad
// closed before its end as a skip, a watched one as complete, a button put away while its ad
// plays gives the time back.
TEST_F(RewardedAdComponentTest, EveryPressIsAnsweredAndGameTimeResumes) {
    struct Case {
        const char* name;
        bool loaded;
        int outcome;  // 0 watched, 1 closed early, 2 button destroyed, -1 none (no ad)
        const char* heard;
    } cases[] = {
        {"no ad ready", false, -1, "skipped"},
        {"watched", true, 0, "complete"},
        {"closed early", true, 1, "skipped"},
        {"button gone while it plays", true, 2, ""},
    };
    for (const Case& k : cases) {
        heard.clear();
        network->rewardedLoaded = k.loaded;
        RewardedAdComponent* c = Make(k.name);
        c->PauseOnPlay = true;
        heard.clear();
        c->OnPlayRewardedAd();
        if (k.loaded) {
            EXPECT_TRUE(TimeController::Paused()) << k.name;
            EXPECT_TRUE(heard.empty()) << k.name;
        }
        if (k.outcome == 0) network->Complete();
        if (k.outcome == 1) AdsBridge::RewardedAdClosed().Invoke();
        if (k.outcome == 2) c->Destroy();
        t.Step();
        EXPECT_FALSE(TimeController::Paused()) << k.name;
        const std::vector<std::string> expected =
            *k.heard ? std::vector<std::string>{std::string(k.name) + " " + k.heard}
                     : std::vector<std::string>{};
        EXPECT_EQ(heard, expected) << k.name;
        if (k.outcome != 2) c->Destroy();
        t.Step();
    }
}

}  // namespace
}  // namespace Zalvo

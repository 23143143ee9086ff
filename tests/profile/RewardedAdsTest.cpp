#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ScriptedAds.h"
#include "TestEngine.h"
#include "profile/RewardedAds.h"

namespace Zalvo {
namespace {

class RewardedAdsTest : public ::testing::Test {
  protected:
    engine::testing::TestEngine t;
    std::shared_ptr<testing::ScriptedAds> network = testing::ScriptedAds::Install();
    RewardedAds ads;
    std::vector<std::string> heard;
    auto Note(std::string what) {
        return [this, what] { heard.push_back(what); };
    }
};

// Each outcome reaches the one request that is waiting, once; later outcomes reach nobody.
TEST_F(RewardedAdsTest, OnlyTheWaitingRequestHearsItsOutcomeOnce) {
    struct Case {
        const char* name;
        bool watched;
    } cases[] = {{"watched", true}, {"skipped", false}};
    for (const Case& c : cases) {
        heard.clear();
        RewardedAdRequest first;
        RewardedAdRequest other;
        ASSERT_TRUE(first.Ask(ads, "First", Note("first watched"), Note("first skipped")))
            << c.name;
        EXPECT_EQ(network->shows.back().second, "First");
        c.watched ? network->Complete() : network->Skip();
        EXPECT_EQ(heard, std::vector<std::string>{c.watched ? "first watched" : "first skipped"})
            << c.name;
        EXPECT_FALSE(first.Waiting()) << c.name;
        EXPECT_FALSE(ads.Waiting()) << c.name;
        // Another ad finishing later (asked for by code outside this layer) is nobody's here.
        network->Complete();
        network->Skip();
        EXPECT_EQ(heard.size(), 1u) << c.name;
        EXPECT_FALSE(other.Waiting()) << c.name;
    }
}

TEST_F(RewardedAdsTest, WithNoAdReadyNothingWaits) {
    network->rewardedLoaded = false;
    RewardedAdRequest request;
    EXPECT_FALSE(request.Ask(ads, "Offer", Note("watched")));
    EXPECT_FALSE(request.Waiting());
    EXPECT_TRUE(network->shows.empty());
    network->Complete();
    EXPECT_TRUE(heard.empty());
}

// A request that goes (its screen torn down) drops its outcome.
TEST_F(RewardedAdsTest, ARequestThatGoesHearsNothing) {
    {
        RewardedAdRequest request;
        ASSERT_TRUE(request.Ask(ads, "Offer", Note("watched")));
        EXPECT_TRUE(ads.Waiting());
    }
    EXPECT_FALSE(ads.Waiting());
    network->Complete();
    EXPECT_TRUE(heard.empty());
}

// Asking again while the ad shows changes nothing; once another ad is ready (the last was closed
// early and said nothing) the request asks anew and hears that ad's outcome.
TEST_F(RewardedAdsTest, AskingAgainWaitsForTheAdOnShowOrAsksAnewOnceAnotherIsReady) {
    RewardedAdRequest request;
    ASSERT_TRUE(request.Ask(ads, "Offer", Note("watched")));
    network->rewardedLoaded = false;  // the ad is on show
    EXPECT_TRUE(request.Ask(ads, "Offer", Note("watched again")));
    EXPECT_EQ(network->shows.size(), 1u);

    network->rewardedLoaded = true;  // closed early, and the next ad loaded
    EXPECT_TRUE(request.Ask(ads, "Offer", Note("watched again")));
    EXPECT_EQ(network->shows.size(), 2u);
    network->Complete();
    EXPECT_EQ(heard, std::vector<std::string>{"watched again"});
}

}  // namespace
}  // namespace Zalvo

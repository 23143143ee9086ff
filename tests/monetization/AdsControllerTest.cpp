/*
 * Checks the static ads facade on its own, with no ads component present, so nothing appears on
 * screen and outcomes are fed in by calling its callbacks directly. Whether ads are removed
 * depends on state kept elsewhere: the purchase in the user profile, the interstitial switch in
 * the options and a stored package flag. A show that is not refused is counted or reported at the
 * request, and a later callback raises the outcome event for the subscribers.
 */
#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "TestEngine.h"
#include "engine/storage/Prefs.h"
#include "monetization/AdsController.h"
#include "monetization/FacadeAdState.h"
#include "profile/AdsBridge.h"
#include "profile/OptionsController.h"
#include "profile/UserController.h"

namespace Zalvo {
namespace {

using engine::testing::TestEngine;
using testing::OutcomeCounter;
using testing::RecordedAnalytics;

class AdsFacadeTest : public ::testing::Test {
  protected:
    AdsFacadeTest() {
        UserController::Init();
        OptionsController::Init();
        AdsController::Init();
        analytics = RecordedAnalytics::Install();
    }
    TestEngine t;
    std::shared_ptr<RecordedAnalytics> analytics;
};

TEST_F(AdsFacadeTest, AdsAreRemovedByNoAdsOrBySwitchedOffInterstitials) {
    // Made once and kept across the restart below. It holds no copy of the answer: the same
    // constant object reports false here and true after the purchase.
    const FacadeAdState puzzleView;
    EXPECT_FALSE(AdsController::IsAdsRemoved());
    EXPECT_FALSE(puzzleView.AdsRemoved());
    OptionsController::InterstitialAdsEnabled(false);  // the one-hour pause
    EXPECT_TRUE(AdsController::IsAdsRemoved());
    OptionsController::InterstitialAdsEnabled(true);
    EXPECT_FALSE(AdsController::IsAdsRemoved());
    AdsController::RemoveAds();
    EXPECT_EQ(UserController::GetItemAmount(0, "NOADS"), 1);
    EXPECT_TRUE(AdsController::IsAdsRemoved());

    // The purchase is on disk at once, not only at the next save.
    t.Restart();
    // Only the profile and the options are initialised again; the removed state follows from what
    // they load, without another Init of the facade.
    UserController::Init();
    OptionsController::Init();
    EXPECT_EQ(UserController::GetItemAmount(0, "NOADS"), 1);
    EXPECT_TRUE(AdsController::IsAdsRemoved());
    EXPECT_TRUE(puzzleView.AdsRemoved()) << "the word list shows its longer window";
}

TEST_F(AdsFacadeTest, ThePackagesOwnFlagSwitchesInterstitialsOffUntilResetAll) {
    // Written straight to the prefs after every Init has run, so the options and the facade must
    // read the flag when asked and not only at start.
    t->GetPrefs().SetBool(AdsController::kPackageAdsRemovedKey, true);
    EXPECT_FALSE(OptionsController::InterstitialAdsEnabled()) << "the options see it";
    EXPECT_TRUE(AdsController::IsAdsRemoved());
    // A profile reset clears this flag as well, so interstitials are allowed again.
    UserController::ResetAll();
    EXPECT_FALSE(AdsController::IsPackageAdsRemoved());
    EXPECT_FALSE(AdsController::IsAdsRemoved());
}

TEST_F(AdsFacadeTest, WithoutTheComponentShowsOnlyCountAndReport) {
    EXPECT_FALSE(AdsController::IsInterstitialAdLoaded(""));
    EXPECT_FALSE(AdsController::IsRewardedAdLoaded(""));
    OutcomeCounter outcomes;

    // False says that no ad appeared, not that the request was refused: the counter and the
    // analytics event below still record it.
    EXPECT_FALSE(AdsController::ShowInterstitialAd("", "EndRound"));
    AdsController::ShowRewardedAd("", "NoMoreHints");
    EXPECT_EQ(UserController::GetItemAmount(0, "ads_interstitial"), 1);
    EXPECT_EQ(UserController::GetItemAmount(0, "ads_rewarded"), 1);
    EXPECT_EQ(analytics->events,
              (std::vector<std::pair<std::string, std::string>>{
                  {"Ad_Interstitial_Show", "EndRound"}, {"Ad_Rewarded_Show", "NoMoreHints"}}));
    EXPECT_TRUE(t.Log().Contains("Zalvo.Ad Interstitial Showing isAdsRemoved False"));
    EXPECT_TRUE(t.Log().Contains("Zalvo.Ad Rewarded Showing: NoMoreHints"));
    // Runs well past the ten-second grace time to show that it pays nothing by itself; it matters
    // only when a failure callback arrives.
    t.Advance(30);
    EXPECT_EQ(outcomes.completed + outcomes.skipped + outcomes.interstitialsClosed, 0)
        << "nothing loaded: no outcome follows";
}

TEST_F(AdsFacadeTest, AnEmptyAnalyticsNameReportsTheId) {
    AdsController::ShowInterstitialAd("start", "");
    AdsController::ShowRewardedAd("hint", "");
    AdsController::ShowBanner("bottom", "", BannerLocation::BOTTOM);
    EXPECT_EQ(analytics->events,
              (std::vector<std::pair<std::string, std::string>>{{"Ad_Interstitial_Show", "start"},
                                                                {"Ad_Rewarded_Show", "hint"},
                                                                {"Ad_Banner_Show", "bottom"}}));
    EXPECT_TRUE(t.Log().Contains("Zalvo.Ad Interstitial Showing: start"));
    EXPECT_TRUE(t.Log().Contains("Zalvo.Ad Rewarded Showing: hint"));
    EXPECT_TRUE(t.Log().Contains("Zalvo.Ad Banner Showing: bottom"));
}

TEST_F(AdsFacadeTest, RemovedAdsRefuseInterstitialsAndBannersButNotRewardedAds) {
    AdsController::RemoveAds();
    EXPECT_FALSE(AdsController::ShowInterstitialAd("", "EndRound"));
    // Returns no result, so the refusal can be seen only in the log line and in the missing banner
    // event below.
    AdsController::ShowBanner("", "Main", BannerLocation::BOTTOM);
    AdsController::ShowRewardedAd("", "NoMoreHints");
    // An item that was never counted reads -1 and not 0, yet the first counted show brings it to
    // 1.
    EXPECT_EQ(UserController::GetItemAmount(0, "ads_interstitial"), -1) << "refused: not counted";
    EXPECT_EQ(UserController::GetItemAmount(0, "ads_rewarded"), 1);
    EXPECT_EQ(
        analytics->events,
        (std::vector<std::pair<std::string, std::string>>{{"Ad_Rewarded_Show", "NoMoreHints"}}));
    EXPECT_TRUE(t.Log().Contains("Zalvo.Ad Interstitial Showing isAdsRemoved True"));
    EXPECT_TRUE(t.Log().Contains("Zalvo.Ad Banner IsAdsRemoved: True"));
}

TEST_F(AdsFacadeTest, AFailedRewardedAdRewardsOnlyAfterTheGraceTime) {
    struct Case {
        double secondsAfterRequest;
        bool rewarded;
    };
    // The limit is inclusive: 9.9 seconds is a skip, exactly 10 already pays.
    for (const Case c : {Case{0, false}, Case{9.9, false}, Case{10, true}, Case{12, true}}) {
        SCOPED_TRACE(c.secondsAfterRequest);
        // One engine serves all the cases, so lines captured in an earlier one would otherwise
        // satisfy the log checks.
        t.Log().ClearCaptured();
        OutcomeCounter outcomes;
        // Each request starts the measured time again. The last case ends 31.9 seconds after the
        // first began, but only its own 12 count.
        AdsController::ShowRewardedAd("", "NoMoreHints");
        t.Clock().AdvanceSeconds(c.secondsAfterRequest);
        AdsController::AdMob_Rewarded_Callback(false);
        EXPECT_EQ(outcomes.completed, c.rewarded ? 1 : 0);
        EXPECT_EQ(outcomes.skipped, c.rewarded ? 0 : 1);
        // A late failure logs this line and then the completion line as well; an early one logs
        // only the skip.
        EXPECT_EQ(t.Log().Contains("Zalvo.Rewarded ad was skipped. BUT TIME IS MORE THAN 10"),
                  c.rewarded);
        EXPECT_EQ(t.Log().Contains("Zalvo.Rewarded ad has completed. The user should be "
                                   "rewarded now."),
                  c.rewarded);
        EXPECT_EQ(t.Log().Contains("Zalvo.Rewarded ad was skipped. The user should NOT be "
                                   "rewarded."),
                  !c.rewarded);
    }
}

TEST_F(AdsFacadeTest, OutcomesReachEverySubscriberThroughTheBridgeToo) {
    OutcomeCounter outcomes;
    int heardBelow = 0;
    // The address of the local counter identifies the subscriber, so that RemoveAll can find the
    // handler again.
    AdsBridge::RewardedAdComplete().Add(&heardBelow, 0, [&](const std::string&) { ++heardBelow; });
    // A single callback must reach both the outcome counter and the handler added through the
    // bridge.
    AdsController::AdMob_Rewarded_Callback(true);
    AdsController::InterstitialAdCompleted("");
    EXPECT_EQ(outcomes.completed, 1);
    EXPECT_EQ(outcomes.interstitialsClosed, 1);
    EXPECT_EQ(heardBelow, 1);
    EXPECT_TRUE(t.Log().Contains("Zalvo.InterstitialAdCompleted"));
    // The handler refers to a local variable, so it has to be removed before the test returns.
    AdsBridge::RewardedAdComplete().RemoveAll(&heardBelow);
}

}  // namespace
}  // namespace Zalvo

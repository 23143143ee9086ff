/*
 * Runs the ads component against a scripted ad network, from the start gate through loads and
 * shows to the outcomes the game hears. The fixture prepares the static profile, options and ads
 * facade and stores the ad unit identifiers; the component itself is added later, mostly through
 * Start. Tests then move time by frames, which deliver network callbacks, and by seconds, which
 * run the load timers. The table tests build an engine for each case, so that each one begins with
 * its own prefs, log and network counters.
 */
#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "TestEngine.h"
#include "engine/platform/scripted/ScriptedAdNetwork.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Settings.h"
#include "monetization/AdmobAdsController.h"
#include "monetization/AdsController.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/OptionsController.h"
#include "profile/UserController.h"

namespace Zalvo {
namespace {

using engine::platform::AdKind;
using engine::platform::scripted::ScriptedAdNetwork;
using engine::testing::TestEngine;
using testing::OutcomeCounter;
using testing::RecordedAnalytics;

class AdNetworkTest : public ::testing::Test {
  protected:
    AdNetworkTest() {
        UserController::Init();
        OptionsController::Init();
        AdsController::Init();
        analytics = RecordedAnalytics::Install();
        auto& settings = t->GetSettings();
        // Stores readable tags in place of identifiers, for example "primary-banner" under
        // "ads_primary_banner", so a test can tell from a load which set was picked.
        for (const char* set : {"primary", "alternative", "ios"})
            for (const char* kind : {"banner", "interstitial", "rewarded"})
                settings.Set(std::string("ads_") + set + "_" + kind, std::string(set) + "-" + kind);
    }
    ScriptedAdNetwork& Network() { return *t.Platform().ads; }
    // The controller as the game creates it, with the start gate open unless told otherwise.
    AdmobAdsController* Start(bool gateOpen = true) {
        // Two is the smallest count that opens the gate; it has to be stored before the component
        // starts.
        if (gateOpen) t->GetPrefs().SetInt("TotalWordsFound", 2);
        auto* ads = t->AddComponent<AdmobAdsController>("AdmobAdsController");
        t.Step(2);  // start, then the network's initialisation report
        return ads;
    }

    TestEngine t;
    std::shared_ptr<RecordedAnalytics> analytics;
};

TEST_F(AdNetworkTest, TheNetworkStartsOnlyAfterTwoWordsOrTheOnboarding) {
    struct Case {
        const char* name;
        int totalWordsFound;  // -1: never stored
        bool initAdMob;
        bool starts;
    };
    // The boundary lies between one and two words. The last row has zero words and starts through
    // the stored flag alone, so either condition is enough.
    const Case cases[] = {
        {"fresh install", -1, false, false}, {"one word", 1, false, false},
        {"two words", 2, false, true},       {"many words", 40, false, true},
        {"on-boarding done", 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine e;
        if (c.totalWordsFound >= 0) e->GetPrefs().SetInt("TotalWordsFound", c.totalWordsFound);
        if (c.initAdMob) e->GetPrefs().SetBool("initAdMob", true);
        auto* ads = e->AddComponent<AdmobAdsController>("AdmobAdsController");
        // Twenty seconds is well past the first diagnostics line at five, which is expected even
        // where the network does not start.
        e.Advance(20);
        EXPECT_EQ(e.Platform().ads->initializeCalls, c.starts ? 1 : 0);
        EXPECT_EQ(ads->IsInitialized, c.starts);
        EXPECT_EQ(AdmobAdsController::bHasEnabled(), c.starts);
        EXPECT_EQ(e.Log().Contains("Zalvo.ADMOB.Initialized Started"), c.starts);
        EXPECT_EQ(e.Log().Contains("Zalvo.ADMOB.Initialized Completed"), c.starts);
        EXPECT_EQ(e.Platform().ads->loads.empty(), !c.starts) << "nothing loads before the start";
        // Diagnostics run either way.
        EXPECT_TRUE(e.Log().Contains(std::string("Zalvo.ADMOB.Update IsInitialized ") +
                                     (c.starts ? "True" : "False")));
    }
}

TEST_F(AdNetworkTest, TheOnboardingStartsAnIdleControllerOnceAndIsRemembered) {
    auto* ads = Start(/*gateOpen=*/false);
    EXPECT_EQ(Network().initializeCalls, 0);
    // Three start calls follow each other before a frame runs, and together they must lead to a
    // single initialisation.
    ads->EnableAdMobAndInit();
    ads->EnableAdMobAndInit();
    ads->TryInit();
    t.Step();
    EXPECT_EQ(Network().initializeCalls, 1);
    EXPECT_TRUE(ads->IsInitialized);

    // A second controller in the same run does not start the network again.
    ads->Destroy();
    t.Step();
    t->AddComponent<AdmobAdsController>("AdmobAdsController");
    t.Step(2);
    EXPECT_EQ(Network().initializeCalls, 1);

    // The next run starts at once: the on-boarding was stored.
    t.Restart();
    EXPECT_TRUE(t->GetPrefs().GetBool("initAdMob"));
    t->AddComponent<AdmobAdsController>("AdmobAdsController");
    t.Step(2);
    // The count is 1 and not 2 because the restarted platform has a network with a counter of its
    // own.
    EXPECT_EQ(t.Platform().ads->initializeCalls, 1);
}

TEST_F(AdNetworkTest, TheRemoteSwitchPicksTheIdentifierSetForTheNextLoads) {
    // Without fill no ad stays loaded, so the requests repeat and the next one reveals a changed
    // identifier set.
    Network().fill = false;
    auto* ads = Start();
    EXPECT_EQ(ads->bannerAndroid, "alternative-banner") << "UseAdmob is false until remote";
    EXPECT_EQ(ads->rewardedIOS, "ios-rewarded");
    EXPECT_TRUE(t.Log().Contains("Zalvo.ADMOB.USEADMOB False"));
    // The default of true would make a missing key fail here, so this proves that false was really
    // stored.
    EXPECT_FALSE(t->GetPrefs().GetBool("UseAdmob", true));
    // LastLoad can return null, so the fatal assertion protects the dereference that follows.
    ASSERT_NE(Network().LastLoad(AdKind::Interstitial), nullptr);
    EXPECT_EQ(Network().LastLoad(AdKind::Interstitial)->adUnitId, "alternative-interstitial");

    // Remote values arrive without the key: the primary set, from the next load on.
    Lexmill::FirebaseRemoteSettings::HandleRemoteSettings(true, true, 200);
    EXPECT_TRUE(t.Log().Contains("Zalvo.ADMOB.USEADMOB True"));
    EXPECT_TRUE(t->GetPrefs().GetBool("UseAdmob"));
    EXPECT_EQ(ads->interstitialAndroid, "primary-interstitial");
    // Half a second past the five-second retry, enough for one new request of each of the two
    // kinds checked.
    t.Advance(5.5);
    EXPECT_EQ(Network().LastLoad(AdKind::Interstitial)->adUnitId, "primary-interstitial");
    EXPECT_EQ(Network().LastLoad(AdKind::Rewarded)->adUnitId, "primary-rewarded");
}

TEST_F(AdNetworkTest, ConsentReachesTheMediationAndEveryRequest) {
    Network().fill = false;
    // Stored before the component is created, because the answer is handed to the mediation at
    // start.
    t->GetPrefs().SetBool("admobConsent", false);
    auto* ads = Start();
    EXPECT_FALSE(Network().MediationConsent()) << "the stored answer is handed over at start";
    // The request value is the inverse of the consent: a refusal sends "1", an agreement "0".
    EXPECT_EQ(Network().LastLoad(AdKind::Rewarded)->request.Extra("npa"), "1");

    // The stored answer and the mediation change within the call. Requests carry the new answer
    // from the next load on, hence the wait before they are checked.
    ads->SetConsent(true);
    EXPECT_TRUE(t->GetPrefs().GetBool("admobConsent"));
    EXPECT_TRUE(Network().MediationConsent());
    t.Advance(5.5);
    EXPECT_EQ(Network().LastLoad(AdKind::Rewarded)->request.Extra("npa"), "0");
    EXPECT_EQ(Network().LastLoad(AdKind::Interstitial)->request.Extra("npa"), "0");
}

TEST_F(AdNetworkTest, FailedLoadsAreRetriedByTheirTimers) {
    Network().fill = false;
    Network().noFillReason = "No fill";
    Start();
    t.Advance(37.5);
    // Banner at 0 and 35 s, the others every 5 s.
    EXPECT_EQ(Network().LoadCount(AdKind::Banner), 2);
    // Loads at 0, 5, 10, 15, 20, 25, 30 and 35 seconds make eight; the next would come at 40,
    // after the 37.5 seconds run here.
    EXPECT_EQ(Network().LoadCount(AdKind::Interstitial), 8);
    EXPECT_EQ(Network().LoadCount(AdKind::Rewarded), 8);
    EXPECT_TRUE(t.Log().Contains(
        "Zalvo.ADMOB.HandleFailedToReceiveAd event received with message: No fill"));
    EXPECT_TRUE(t.Log().Contains(
        "Zalvo.ADMOB.HandleRewardedAdFailedToLoad event received with message: No fill"));
    EXPECT_EQ(t.Log().Count("Zalvo.ADMOB.RequestInterstitial Start"), 8);
    EXPECT_EQ(t.Log().Count("Zalvo.ADMOB.LoadRewarded Start"), 8);
}

TEST_F(AdNetworkTest, LoadedAdsStayAndTheBannerShows) {
    auto* ads = Start();
    // Forty seconds passes the banner's retry at 35 and several of the five-second ones, so counts
    // of 1 show that a loaded ad keeps its timer from asking again.
    t.Advance(40);
    EXPECT_EQ(Network().LoadCount(AdKind::Banner), 1);
    EXPECT_EQ(Network().LoadCount(AdKind::Interstitial), 1);
    EXPECT_EQ(Network().LoadCount(AdKind::Rewarded), 1);
    EXPECT_TRUE(ads->IsBannerReady);
    EXPECT_NE(Network().ShowingBanner(), nullptr);
    EXPECT_TRUE(AdsController::IsInterstitialAdLoaded(""));
    EXPECT_TRUE(AdsController::IsRewardedAdLoaded(""));
    EXPECT_TRUE(t.Log().Contains("Zalvo.ADMOB.HandleAdLoaded BANNER event received"));
    EXPECT_TRUE(t.Log().Contains("Zalvo.ADMOB.HandleAdLoaded INTERSTITIAL event received"));
    EXPECT_TRUE(t.Log().Contains("Zalvo.ADMOB.HandleRewardedAdLoaded event received"));
}

TEST_F(AdNetworkTest, DiagnosticsFiveSecondsAfterCreationThenEveryFifteen) {
    const std::string line = "Zalvo.ADMOB.Update IsInitialized ";
    // No word count is stored, so the gate stays closed and the readiness values read False while
    // the diagnostics still run.
    t->AddComponent<AdmobAdsController>("AdmobAdsController");
    // The steps bracket each expected line. The clock reaches 4.9 and then 5.1 around the first
    // one at 5 seconds, then 19.9 and 20.3 around the second at 20.
    t.Advance(4.9);
    EXPECT_EQ(t.Log().Count(line), 0);
    t.Advance(0.2);
    EXPECT_EQ(t.Log().Count(line), 1);
    for (const char* part :
         {"IsRewardedReady False", "IsInterstitialReady False", "isAdsRemoved False"})
        EXPECT_TRUE(t.Log().Contains(std::string("Zalvo.ADMOB.Update ") + part)) << part;
    t.Advance(14.8);
    EXPECT_EQ(t.Log().Count(line), 1);
    t.Advance(0.4);
    EXPECT_EQ(t.Log().Count(line), 2);
}

TEST_F(AdNetworkTest, AnInterstitialClosesThroughTheFacadeWhileItsReplacementLoads) {
    Start();
    t.Step();
    // Created before the show, so that it is listening when the ad closes.
    OutcomeCounter outcomes;
    ASSERT_TRUE(AdsController::ShowInterstitialAd("", "EndRound"));
    EXPECT_TRUE(Network().IsShowing());
    // The profile counter and the analytics event both follow the request, not the close, which
    // has not happened yet.
    EXPECT_EQ(UserController::GetItemAmount(0, "ads_interstitial"), 1);
    EXPECT_EQ(analytics->Count("Ad_Interstitial_Show"), 1);

    // About a second later the next one is requested, while the first is still on screen.
    t.Advance(1.5);
    EXPECT_EQ(Network().LoadCount(AdKind::Interstitial), 2);
    // Loading the replacement must not cut off the ad on screen: its close is still to come and
    // has to be reported exactly once.
    EXPECT_EQ(outcomes.interstitialsClosed, 0);
    EXPECT_TRUE(AdsController::IsInterstitialAdLoaded(""));

    Network().CloseEarly();
    t.Step();
    EXPECT_EQ(outcomes.interstitialsClosed, 1) << "the closing ad still reaches the game";
    EXPECT_TRUE(t.Log().Contains("Zalvo.ADMOB.HandleAdClosed event received"));
    EXPECT_TRUE(t.Log().Contains("Zalvo.InterstitialAdCompleted"));
    EXPECT_TRUE(AdsController::IsInterstitialAdLoaded("")) << "the replacement is ready";
}

TEST_F(AdNetworkTest, RewardedOutcomes) {
    struct Case {
        const char* name;
        double failAfter;  // seconds after the request at which the show fails; < 0: it shows
        bool watched;      // shown: watched to the end or closed early
        int completed;
        int skipped;
        const char* logLine;
    };
    // Closing early raises neither outcome event. A failure is judged by the time since the
    // request: at 0 seconds it is a skip, while at 12 it lies beyond the ten-second limit and is
    // rewarded like a watched ad.
    const Case cases[] = {
        {"watched", -1, true, 1, 0,
         "Zalvo.ADMOB.HandleRewardedAdRewarded event received for 1 "
         "coins"},
        {"closed early", -1, false, 0, 0, "Zalvo.ADMOB.HandleRewardedAdClosed event received"},
        {"failed at once", 0, false, 0, 1,
         "Zalvo.ADMOB.HandleRewardedAdFailedToShow event received with message: busy"},
        {"failed after 12 s", 12, false, 1, 0,
         "Zalvo.Rewarded ad was skipped. BUT TIME IS MORE THAN 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine e;
        // The static controllers are initialised again for this case's engine, which is why the
        // request counter below is 1 each time and does not add up over the table.
        UserController::Init();
        OptionsController::Init();
        AdsController::Init();
        e->GetPrefs().SetInt("TotalWordsFound", 2);
        e->AddComponent<AdmobAdsController>("AdmobAdsController");
        e.Step(3);
        ASSERT_TRUE(AdsController::IsRewardedAdLoaded(""));
        auto& network = *e.Platform().ads;
        // Needs no reset afterwards, since the network belongs to this case's engine.
        if (c.failAfter >= 0) network.showFailure = "busy";
        OutcomeCounter outcomes;
        AdsController::ShowRewardedAd("", "NoMoreHints");
        if (c.failAfter >= 0) {
            // Moves the clock without running a frame, so the failure is delivered by the frames
            // below, after the delay has passed.
            e.Clock().AdvanceSeconds(c.failAfter);
        } else {
            ASSERT_TRUE(network.IsShowing());
            if (c.watched)
                network.WatchToEnd({"coins", 1});
            else
                network.CloseEarly();
        }
        e.Step(2);
        EXPECT_EQ(outcomes.completed, c.completed);
        EXPECT_EQ(outcomes.skipped, c.skipped);
        EXPECT_TRUE(e.Log().Contains(c.logLine));
        // Requests are counted, not successes, so the failed and early-closed shows count as well.
        EXPECT_EQ(UserController::GetItemAmount(0, "ads_rewarded"), 1);
        // The next rewarded ad is asked for about a second after the show.
        e.Advance(1.5);
        // The first load is the ad just requested, the second its replacement, which must come
        // after a failed show too.
        EXPECT_EQ(network.LoadCount(AdKind::Rewarded), 2);
        EXPECT_TRUE(AdsController::IsRewardedAdLoaded(""));
    }
}

TEST_F(AdNetworkTest, BoughtAwayAdsKeepOnlyRewardedAds) {
    auto* ads = Start();
    t.Step();
    ASSERT_NE(Network().ShowingBanner(), nullptr);
    AdsController::RemoveAds();
    EXPECT_EQ(UserController::GetItemAmount(0, "NOADS"), 1);
    EXPECT_TRUE(AdsController::IsAdsRemoved());
    EXPECT_TRUE(ads->isAdsRemoved());
    EXPECT_EQ(Network().ShowingBanner(), nullptr) << "the banner is destroyed";
    EXPECT_FALSE(AdsController::ShowInterstitialAd("", "EndRound"));
    EXPECT_FALSE(Network().IsShowing());

    // No banner or interstitial is requested for the rest of the run; rewarded ads still are.
    Network().fill = false;
    // Loads were already made before the purchase, so the counts are taken now and only their
    // growth matters.
    const int banners = Network().LoadCount(AdKind::Banner);
    const int interstitials = Network().LoadCount(AdKind::Interstitial);
    // Eighty seconds spans two 35-second banner periods and sixteen five-second interstitial ones,
    // so a timer still asking would show up.
    t.Advance(80);
    EXPECT_EQ(Network().LoadCount(AdKind::Banner), banners);
    EXPECT_EQ(Network().LoadCount(AdKind::Interstitial), interstitials);
    Network().fill = true;
    t.Advance(6);
    ASSERT_TRUE(AdsController::IsRewardedAdLoaded(""));
    OutcomeCounter outcomes;
    AdsController::ShowRewardedAd("", "Hints_Complete");
    Network().WatchToEnd();
    t.Step(2);
    EXPECT_EQ(outcomes.completed, 1);
}

TEST_F(AdNetworkTest, TheSettingsButtonBuysThePauseWithARealRewardedAd) {
    Start();
    ASSERT_TRUE(AdsController::IsRewardedAdLoaded(""));
    OptionsController::DisableInterstitialAds();
    // Stays set from the request until the outcome arrives.
    EXPECT_TRUE(OptionsController::bPlayingAd());
    EXPECT_EQ(analytics->events.back(),
              (std::pair<std::string, std::string>{"Ad_Rewarded_Show", "DisableAds"}));
    Network().WatchToEnd();
    t.Step(2);
    EXPECT_FALSE(OptionsController::bPlayingAd());
    // One hour in seconds; the tolerance of one second covers the frames run since the ad paid.
    EXPECT_NEAR(OptionsController::DisabledAdsTimeLeft(), 3600, 1) << "started as it paid";
    EXPECT_TRUE(AdsController::IsAdsRemoved()) << "the pause switches interstitials off";
    EXPECT_FALSE(AdsController::ShowInterstitialAd("", ""));

    // While the pause runs the button does nothing, even with an ad loaded.
    t.Advance(6);
    ASSERT_TRUE(AdsController::IsRewardedAdLoaded(""));
    OptionsController::DisableInterstitialAds();
    // The playing flag stays clear and the request counter stays at 1, so the second press never
    // reached a show.
    EXPECT_FALSE(OptionsController::bPlayingAd());
    EXPECT_EQ(UserController::GetItemAmount(0, "ads_rewarded"), 1);
}

TEST_F(AdNetworkTest, ADestroyedControllerHearsNothingMore) {
    auto* ads = Start();
    t.Step();
    AdsController::ShowRewardedAd("", "");
    ASSERT_TRUE(Network().IsShowing());
    OutcomeCounter outcomes;
    // Destroyed while its ad is still on screen, so the network has outcomes left to deliver after
    // the component is gone. An outcome that still got through would raise the completed count.
    ads->Destroy();
    t.Step();
    Network().WatchToEnd();
    t.Step(3);
    EXPECT_EQ(outcomes.completed, 0);
    EXPECT_FALSE(AdsController::IsRewardedAdLoaded(""));
    EXPECT_FALSE(AdsController::ShowInterstitialAd("", "")) << "no controller: nothing shown";
}

}  // namespace
}  // namespace Zalvo

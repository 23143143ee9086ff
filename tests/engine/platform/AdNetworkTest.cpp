/*
 * Takes two ad networks through their life cycle, initialise, load, show and close, and checks
 * which events reach an ad's listeners and in what order. An AdLog is hooked up to an ad before it
 * loads, and the test then compares the strings it collected. The HouseAdNetwork tests put
 * overlays on the rig's canvas and tap them, while the ScriptedAdNetwork tests choose the outcome
 * with a direct call. Results are not there as soon as a call returns, so tests move on with Step,
 * StepUntil or Advance before they look.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlatformRig.h"
#include "engine/platform/desktop/HouseAdNetwork.h"
#include "engine/platform/scripted/ScriptedAdNetwork.h"

namespace engine::platform {
namespace {

using desktop::HouseAdNetwork;
using desktop::HouseAdSettings;
using scripted::ScriptedAdNetwork;
using testing::PlatformRig;

// What an ad told its listeners, in order.
struct AdLog {
    std::vector<std::string> events;
    // Filled together with the "reward" event, so it has one entry for each such event in the list
    // above.
    std::vector<AdReward> rewards;

    // The listeners capture a pointer to this log, so it must stay at the same address for as long
    // as the ad can still fire.
    void Watch(Ad& ad) {
        ad.OnAdLoaded.Add(this, 1, [this] { events.push_back("loaded"); });
        ad.OnAdFailedToLoad.Add(
            this, 2, [this](const std::string& r) { events.push_back("failed to load: " + r); });
        ad.OnAdOpening.Add(this, 3, [this] { events.push_back("opening"); });
        ad.OnAdClosed.Add(this, 4, [this] { events.push_back("closed"); });
        ad.OnAdLeavingApplication.Add(this, 5, [this] { events.push_back("leaving"); });
    }
    void Watch(RewardedAd& ad) {
        // The cast picks the Ad overload for the five shared events. Without it the call would
        // choose this same overload and recurse without end.
        Watch(static_cast<Ad&>(ad));
        ad.OnAdFailedToShow.Add(
            this, 6, [this](const std::string& r) { events.push_back("failed to show: " + r); });
        ad.OnUserEarnedReward.Add(this, 7, [this](const AdReward& reward) {
            events.push_back("reward");
            rewards.push_back(reward);
        });
    }
    // Matches the whole string. Failures carry their reason in the text, so counting "failed to
    // load" would not find "failed to load: No fill".
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
};

class HouseAdsTest : public ::testing::Test {
  protected:
    // Returns a network that has already finished initialising and is installed in the rig's
    // services. The settings are a copy whose two delays are overwritten here, so a test can
    // choose anything except those, such as fillRate or rewardedLength.
    std::shared_ptr<HouseAdNetwork> Make(HouseAdSettings settings = {}) {
        settings.initializeDelay = 0.5;
        settings.loadDelay = 1.0;
        auto network = std::make_shared<HouseAdNetwork>(rig.eng.Log(), rig.eng->GetRandom(),
                                                        rig.Canvas(), settings);
        rig.Services().SetAds(network);
        bool ready = false;
        network->Initialize([&] { ready = true; });
        // EXPECT rather than ASSERT, because the fatal form returns without a value and so does
        // not compile in a function that returns a pointer.
        EXPECT_TRUE(rig.eng.StepUntil([&] { return ready; }, 60));
        return network;
    }
    // A template so that interstitial and rewarded pointers can both be passed. It needs an
    // initialised network, and it ends with one step after Show() so that the overlay and the
    // "opening" event can be checked straight away.
    template <typename AdPtr>
    void LoadAndShow(const AdPtr& ad) {
        ad->Load(AdRequest{});
        ASSERT_TRUE(rig.eng.StepUntil([&] { return ad->IsLoaded(); }, 120));
        ad->Show();
        rig.eng.Step();
    }

    PlatformRig rig;
    AdLog log;
};

// Probes both sides of the limit: 2.9 s after showing a close is refused, and at 2.9 + 0.2 = 3.1 s
// it is accepted.
TEST_F(HouseAdsTest, InterstitialCannotBeClosedBeforeThreeSeconds) {
    auto network = Make();
    auto ad = network->CreateInterstitial("house-primary-interstitial");
    log.Watch(*ad);
    LoadAndShow(ad);
    ASSERT_NE(rig.FindOverlay("AdOverlay"), nullptr);
    EXPECT_TRUE(PlatformRig::HasText(*rig.FindOverlay("AdOverlay"), "Advertisement"));
    EXPECT_FALSE(ad->IsLoaded()) << "an interstitial is shown once";

    rig.eng.Advance(2.9);
    EXPECT_FALSE(network->CloseButtonVisible());
    EXPECT_FALSE(rig.Tap("Close"));
    // The same refusal must hold when the network is asked directly, not just when the button
    // cannot be tapped.
    EXPECT_FALSE(network->PressClose());
    // Gives a wrongly accepted close the tick it would need to show up in the log.
    rig.eng.Step();
    EXPECT_EQ(log.Count("closed"), 0);

    rig.eng.Advance(0.2);
    EXPECT_TRUE(rig.Tap("Close")) << "the close button is there after 3 s";
    rig.eng.Step();
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_EQ(rig.FindOverlay("AdOverlay"), nullptr);
}

// The default length follows from the countdown: 10 s watched with 5 s left makes 15 s. The full
// run is therefore checked at 14.8 s, before the reward, and at 14.8 + 0.5 = 15.3 s, after it.
TEST_F(HouseAdsTest, RewardedAdPaysOnlyWhenWatchedToTheEnd) {
    auto network = Make();
    {
        auto early = network->CreateRewarded("house-primary-rewarded");
        AdLog earlyLog;
        earlyLog.Watch(*early);
        LoadAndShow(early);
        rig.eng.Advance(10);
        EXPECT_TRUE(PlatformRig::HasText(*rig.FindOverlay("AdOverlay"), "Reward in 5 s"));
        EXPECT_TRUE(rig.Tap("Close"));
        // 10 + 20 = 30 s is well past the full length, so a countdown still running after the
        // close would be caught paying out.
        rig.eng.Advance(20);
        EXPECT_EQ(earlyLog.Count("reward"), 0) << "closed at 10 s earns nothing";
        EXPECT_EQ(earlyLog.Count("closed"), 1);
    }
    auto full = network->CreateRewarded("house-primary-rewarded");
    log.Watch(*full);
    LoadAndShow(full);
    rig.eng.Advance(14.8);
    EXPECT_EQ(log.Count("reward"), 0);
    rig.eng.Advance(0.5);
    EXPECT_EQ(log.Count("reward"), 1);
    rig.eng.Advance(5);  // the player looks at "Reward earned!" a while
    EXPECT_EQ(log.Count("reward"), 1) << "the reward is paid once";
    EXPECT_EQ(log.Count("closed"), 0) << "the ad stays up until the player closes it";
    EXPECT_TRUE(rig.Tap("Close"));
    rig.eng.Step();
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
    // Fatal, because the next line indexes the first element.
    ASSERT_EQ(log.rewards.size(), 1u);
    EXPECT_EQ(log.rewards[0].amount, 1);
}

// The length comes from the settings; it runs on real time, so a game sped up for a demo still
// shows the ad for as long.
TEST_F(HouseAdsTest, RewardedAdRunsItsConfiguredLengthInRealTime) {
    HouseAdSettings settings;
    settings.rewardedLength = 3;
    auto network = Make(settings);
    auto ad = network->CreateRewarded("house-primary-rewarded");
    log.Watch(*ad);
    LoadAndShow(ad);
    EXPECT_TRUE(PlatformRig::HasText(*rig.FindOverlay("AdOverlay"), "Reward in 3 s"));
    rig.eng->SetTimeScale(8);
    // At scale 8 these 2.8 s are 22.4 s of game time, far beyond the 3 s length, so a countdown on
    // game time would already have paid. The next advance reaches 3.2 s of real time.
    rig.eng.Advance(2.8);
    EXPECT_EQ(log.Count("reward"), 0) << "8 times the game's speed is not 8 times the ad's";
    rig.eng.Advance(0.4);
    EXPECT_EQ(log.Count("reward"), 1);
    EXPECT_TRUE(PlatformRig::HasText(*rig.FindOverlay("AdOverlay"), "Reward earned!"));
}

TEST_F(HouseAdsTest, OverlayTakesEveryPressAboveTheScreens) {
    auto network = Make();
    // A screen made after the ad showed still lies below it.
    auto ad = network->CreateInterstitial("i");
    LoadAndShow(ad);
    auto* screen = rig.eng->Canvas().Create<ui::Button>("ScreenButton");
    screen->Stretch();
    int screenClicks = 0;
    screen->onClick.Add([&] { ++screenClicks; });
    rig.eng.Step();
    // Down and up at one point make a full click, and the stretched button lies under that point,
    // so only the overlay can keep the count at zero.
    rig.eng->Canvas().PointerDown(1, {540, 1800});
    rig.eng->Canvas().PointerUp(1, {540, 1800});
    EXPECT_EQ(screenClicks, 0);
}

TEST_F(HouseAdsTest, BannerIsAStripAtTheBottomThatScreensLeaveRoomFor) {
    auto network = Make();
    std::vector<float> insets;
    // Records each announced change, so the final comparison also shows that the early Show() and
    // the load announced nothing: one entry comes from showing and one from destroying.
    network->OnBannerInsetChanged.Add(this, 0, [&](float inset) { insets.push_back(inset); });
    auto banner = network->CreateBanner("b", BannerPosition::Bottom);
    banner->Show();  // not loaded yet: nothing
    EXPECT_EQ(network->BannerInset(), 0);
    banner->Load(AdRequest{});
    ASSERT_TRUE(rig.eng.StepUntil([&] { return banner->IsLoaded(); }, 120));
    banner->Show();
    ASSERT_NE(rig.FindOverlay("AdBanner"), nullptr);
    const ui::Rect strip = rig.FindOverlay("AdBanner")->WorldBounds();
    // The strip ends at 1920 and is kBannerHeight high, so its top lies at 1920 - kBannerHeight.
    EXPECT_FLOAT_EQ(strip.Bottom(), 1920);
    EXPECT_FLOAT_EQ(strip.height, HouseAdNetwork::kBannerHeight);
    EXPECT_EQ(network->BannerInset(), HouseAdNetwork::kBannerHeight);
    banner->Destroy();
    EXPECT_EQ(rig.FindOverlay("AdBanner"), nullptr);
    EXPECT_EQ(network->BannerInset(), 0);
    EXPECT_EQ(insets, (std::vector<float>{HouseAdNetwork::kBannerHeight, 0}));
}

TEST_F(HouseAdsTest, NoFillReportsFailedToLoad) {
    HouseAdSettings settings;
    // Make() leaves this value alone, so every load ends without an ad.
    settings.fillRate = 0;
    auto network = Make(settings);
    auto ad = network->CreateRewarded("r");
    log.Watch(*ad);
    ad->Load(AdRequest{});
    // Longer than the 1 s load delay set by Make(), so the result has arrived.
    rig.eng.Advance(2);
    EXPECT_EQ(log.events, (std::vector<std::string>{"failed to load: No fill"}));
    EXPECT_FALSE(ad->IsLoaded());
    // Showing a rewarded ad that never loaded is reported to its listeners instead of being
    // ignored silently.
    ad->Show();
    rig.eng.Step();
    EXPECT_EQ(log.events.back(), "failed to show: Ad not loaded");
}

TEST_F(HouseAdsTest, AnAdDroppedWhileItShowsTakesItsOverlayAlong) {
    auto network = Make();
    auto ad = network->CreateInterstitial("i");
    LoadAndShow(ad);
    ASSERT_TRUE(network->OverlayShowing());
    // Lets go of the ad without calling Destroy() or closing it. The overlay is checked after one
    // more step.
    ad.reset();
    rig.eng.Step();
    EXPECT_FALSE(network->OverlayShowing());
    EXPECT_EQ(rig.FindOverlay("AdOverlay"), nullptr);
}

TEST_F(HouseAdsTest, ClickingAnAdOpensTheHouseLinkAndLeavesTheGame) {
    HouseAdSettings settings;
    settings.clickUrl = "https://example.org/event";
    settings.initializeDelay = 0.5;
    settings.loadDelay = 1.0;
    // Built by hand instead of with Make(), which does not pass the fifth argument, the links
    // object that records opened addresses. The delays are repeated above for the same reason.
    auto network = std::make_shared<HouseAdNetwork>(
        rig.eng.Log(), rig.eng->GetRandom(), rig.Canvas(), settings, &*rig.eng.Platform().links);
    rig.Services().SetAds(network);
    network->Initialize({});
    // No ready callback is given, so the test waits by time: 1 s covers the 0.5 s initialise
    // delay.
    rig.eng.Advance(1);
    auto ad = network->CreateInterstitial("i");
    log.Watch(*ad);
    LoadAndShow(ad);
    auto* card = rig.FindOverlay("Card");
    ASSERT_NE(card, nullptr);
    rig.eng->Canvas().PointerDown(1, card->WorldBounds().Center());
    rig.eng->Canvas().PointerUp(1, card->WorldBounds().Center());
    rig.eng.Step();
    EXPECT_EQ(rig.eng.Platform().links->opened,
              (std::vector<std::string>{"https://example.org/event"}));
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "opening", "leaving"}));
    EXPECT_TRUE(network->OverlayShowing()) << "the ad stays until it is closed";
}

TEST(ScriptedAdsTest, LoadsBeforeInitialisationFailAndRequestsKeepTheirExtras) {
    PlatformRig rig;
    // The rig's own scripted network. Calls made through Services().Ads() below show up in this
    // object, which is how the test inspects them.
    auto& ads = *rig.eng.Platform().ads;
    auto ad = rig.Services().Ads().CreateInterstitial("unit-1");
    AdLog log;
    log.Watch(*ad);
    ad->Load(AdRequest{});
    rig.eng.Step();
    EXPECT_EQ(log.events, (std::vector<std::string>{"failed to load: Network not initialised"}));

    bool ready = false;
    rig.Services().Ads().Initialize([&] { ready = true; });
    rig.eng.Step();
    ASSERT_TRUE(ready);
    rig.Services().Ads().SetMediationConsent(false);
    // The ad that failed above is loaded again, so an early failure does not use it up.
    ad->Load(AdRequest{}.AddExtra("npa", "1"));
    rig.eng.Step();
    EXPECT_TRUE(ad->IsLoaded());
    // Fatal, because the following lines dereference the recorded load.
    ASSERT_NE(ads.LastLoad(AdKind::Interstitial), nullptr);
    EXPECT_EQ(ads.LastLoad(AdKind::Interstitial)->request.Extra("npa"), "1");
    EXPECT_EQ(ads.LastLoad(AdKind::Interstitial)->adUnitId, "unit-1");
    EXPECT_FALSE(ads.MediationConsent());
}

TEST(ScriptedAdsTest, ScriptedOutcomesArriveOnTheNextTick) {
    struct Case {
        const char* name;
        // Called while the ad is showing, to bring about the outcome under test.
        std::function<void(ScriptedAdNetwork&)> end;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"watched",
         [](ScriptedAdNetwork& n) { n.WatchToEnd(); },
         {"loaded", "opening", "reward", "closed"}},
        {"closed early",
         [](ScriptedAdNetwork& n) { n.CloseEarly(); },
         {"loaded", "opening", "closed"}},
        {"left the game",
         [](ScriptedAdNetwork& n) { n.LeaveApplication(); },
         {"loaded", "opening", "leaving"}},
    };
    for (const auto& c : cases) {
        // A new rig for each case, so no state or event carries over from the one before.
        PlatformRig rig;
        ScriptedAdNetwork& ads = *rig.eng.Platform().ads;
        ads.Initialize({});
        rig.eng.Step();
        auto ad = ads.CreateRewarded("r");
        AdLog log;
        log.Watch(*ad);
        ad->Load(AdRequest{});
        rig.eng.Step();
        ad->Show();
        rig.eng.Step();
        c.end(ads);
        // Checked between the outcome call and the step, which proves that listeners are not
        // called from inside that call.
        EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "opening"}))
            << c.name << ": nothing before the next tick";
        rig.eng.Step();
        EXPECT_EQ(log.events, c.expected) << c.name;
    }
}

TEST(ScriptedAdsTest, ShowFailureAndNoFillAreScripted) {
    PlatformRig rig;
    ScriptedAdNetwork& ads = *rig.eng.Platform().ads;
    ads.Initialize({});
    rig.eng.Step();
    // Turns off fill for banners alone; the rewarded ad below still loads from the same network.
    ads.fillByKind[AdKind::Banner] = false;
    auto banner = ads.CreateBanner("b", BannerPosition::Bottom);
    AdLog bannerLog;
    bannerLog.Watch(*banner);
    banner->Load(AdRequest{});
    // Set before the rewarded ad loads but felt only at Show(): the log has "loaded" first and the
    // failure after it.
    ads.showFailure = "Internal error";
    auto rewarded = ads.CreateRewarded("r");
    AdLog log;
    log.Watch(*rewarded);
    rewarded->Load(AdRequest{});
    rig.eng.Step();
    rewarded->Show();
    rig.eng.Step();
    EXPECT_EQ(bannerLog.events, (std::vector<std::string>{"failed to load: No fill"}));
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "failed to show: Internal error"}));
    EXPECT_FALSE(ads.IsShowing());
}

TEST(ScriptedAdsTest, DestroyedAdHearsNothingMore) {
    PlatformRig rig;
    ScriptedAdNetwork& ads = *rig.eng.Platform().ads;
    ads.Initialize({});
    rig.eng.Step();
    // Keeps the load pending, so that Destroy() lands between the request and its result.
    // Advancing 2 s then passes the moment when "loaded" would have come.
    ads.loadDelay = 1;
    auto ad = ads.CreateInterstitial("i");
    AdLog log;
    log.Watch(*ad);
    ad->Load(AdRequest{});
    ad->Destroy();
    rig.eng.Advance(2);
    EXPECT_TRUE(log.events.empty());
    ad->Load(AdRequest{});
    rig.eng.Advance(2);
    EXPECT_TRUE(log.events.empty()) << "a destroyed ad does not load again";
}

}  // namespace
}  // namespace engine::platform

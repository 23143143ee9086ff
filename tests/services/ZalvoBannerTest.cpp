/*
 * Runs the banner reports of ZalvoComponent in a full test engine with scripted ads. The fixture
 * installs a recording analytics route before the components exist; each test then starts the
 * game, lets frames pass and compares what arrived. One report is visible in three places that
 * should agree: the recorded times, the log lines and the analytics records. The tests vary the
 * two conditions for a report, a loaded rewarded ad and ads not being removed, and check the
 * 36-second spacing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/platform/scripted/ScriptedPlatform.h"
#include "engine/storage/Prefs.h"
#include "monetization/AdmobAdsController.h"
#include "monetization/AdsController.h"
#include "profile/Analytics.h"
#include "profile/UserController.h"
#include "services/AnalyticsController.h"
#include "services/ZalvoComponent.h"

namespace Zalvo {
namespace {

using engine::platform::AdKind;
using engine::platform::scripted::ScriptedPlatform;
using engine::testing::TestEngine;

// An analytics route that reaches the analytics controller, as the game's does, noting when each
// banner report arrived in game time.
class ReportingActions final : public Analytics {
  public:
    std::vector<double> bannerReports;

    void CustomEvent(const std::string& name, const std::optional<std::string>& value) override {
        if (name == "Ad_Banner_Show") bannerReports.push_back(engine::Engine::Get().Time());
        // Forwarding keeps the controller's own records filled, which AnalyticsBanners() and
        // ReadAnalytics() are compared with.
        AnalyticsController::CustomEvent(name, value);
    }
    void SetCurrentScreen(const std::string& screenId) override {
        AnalyticsController::SetCurrentScreen(screenId);
    }
};

class ZalvoBanner : public ::testing::Test {
  protected:
    ZalvoBanner() {
        // Installed before StartGame() adds the components, so even the first report passes
        // through the recording route.
        Analytics::Install(actions);
        // The player got going earlier: the ad network starts at once.
        t->GetPrefs().SetBool(AdmobAdsController::kInitAdMobKey, true);
    }

    void StartGame() {
        t->AddComponent<ZalvoComponent>("Zalvo");
        t->AddComponent<AdmobAdsController>("Ads");
    }
    int BannerLines() const { return t.Log().Count("Zalvo.Ad Banner Showing"); }
    int AnalyticsBanners() const {
        int n = 0;
        for (const auto& name : AnalyticsController::AnalyticsNames())
            if (name == "Ad_Banner_Show") ++n;
        return n;
    }

    // Declared first because the initializer of `platform` uses it, and members are built in this
    // order. Mutable because the const counters call Log(), which is not const.
    mutable TestEngine t;
    ScriptedPlatform platform = ScriptedPlatform::Install(t->Platform(), t.Log());
    std::shared_ptr<ReportingActions> actions = std::make_shared<ReportingActions>();
};

TEST_F(ZalvoBanner, AReadyRewardedAdGivesOneReportEvery36Seconds) {
    StartGame();
    ASSERT_TRUE(t.StepUntil([] { return AdsController::IsRewardedAdLoaded(""); }, 100));
    t.Advance(150);

    const auto& reports = actions->bannerReports;
    // Reports are 36 s apart: a first one just before 2 s is followed by ones near 38, 74, 110 and
    // 146 s. Five fit into the run, and a sixth near 182 s does not.
    ASSERT_GE(reports.size(), 4u);
    ASSERT_LE(reports.size(), 5u);
    EXPECT_LT(reports.front(), 2.0) << "the first report follows the first loaded rewarded ad";
    for (size_t i = 1; i < reports.size(); ++i) {
        // Reports fall on whole frames, so a gap may run over by up to two frames (36.067 s at 30
        // frames a second) but may not be short; 1e-6 only absorbs rounding.
        EXPECT_GE(reports[i] - reports[i - 1], 36.0 - 1e-6) << "report " << i;
        EXPECT_LE(reports[i] - reports[i - 1], 36.0 + 2 * t.FrameTime()) << "report " << i;
    }
    EXPECT_EQ(BannerLines(), static_cast<int>(reports.size()));
    EXPECT_EQ(AnalyticsBanners(), static_cast<int>(reports.size()));
    // The start-up's consent decision is reported before it.
    const auto records = AnalyticsController::ReadAnalytics();
    const auto first = std::find_if(records.begin(), records.end(),
                                    [](const auto& r) { return r.name == "Ad_Banner_Show"; });
    // Ends the test when there is no such record, since `first` is dereferenced next.
    ASSERT_NE(first, records.end());
    EXPECT_EQ(first->value, "") << "no analytics name and the empty id";
}

TEST_F(ZalvoBanner, NoReportWhileNoRewardedAdIsLoaded) {
    // Switched off before the components exist, so no earlier request can have been filled.
    platform.ads->fillByKind[AdKind::Rewarded] = false;
    StartGame();
    t.Advance(100);
    EXPECT_FALSE(AdsController::IsRewardedAdLoaded(""));
    EXPECT_TRUE(actions->bannerReports.empty());
    EXPECT_EQ(BannerLines(), 0);
    EXPECT_TRUE(t.Log().Contains("start: CheckBanner")) << "the report did run";

    // A rewarded ad arrives: the report follows within the second after it is loaded.
    platform.ads->fillByKind[AdKind::Rewarded] = true;
    // 900 frames of 1/30 s give the ads thirty seconds of game time to load.
    ASSERT_TRUE(t.StepUntil([] { return AdsController::IsRewardedAdLoaded(""); }, 30 * 30));
    const double loadedAt = t->Time();
    // Long enough for a check that comes round once a second, and far too short for a second
    // report 36 s later.
    t.Advance(1.1);
    ASSERT_EQ(actions->bannerReports.size(), 1u);
    EXPECT_LE(actions->bannerReports[0] - loadedAt, 1.0 + t.FrameTime());
}

TEST_F(ZalvoBanner, RemovedAdsAreNeverReported) {
    StartGame();
    // StartGame() steps no frames, so the item is there before the first frame runs.
    UserController::SetItemAmount(1, 0, "NOADS");
    t.Advance(100);
    EXPECT_TRUE(AdsController::IsRewardedAdLoaded("")) << "rewarded ads load with ads removed";
    EXPECT_TRUE(actions->bannerReports.empty());
    EXPECT_EQ(AnalyticsBanners(), 0);
    // Two or more lines show that the check kept coming round instead of ending at its first
    // refusal.
    EXPECT_GE(t.Log().Count("Zalvo.Ad Banner IsAdsRemoved: True"), 2);
}

TEST_F(ZalvoBanner, ReportsStopOnceAdsAreRemoved) {
    StartGame();
    t.Advance(40);
    // The first report comes before 2 s and the second about 36 s later, near 38 s; the third
    // would be due near 74 s.
    ASSERT_EQ(actions->bannerReports.size(), 2u);
    AdsController::RemoveAds();
    // Without the removal, reports near 74 and 110 s would fall into this stretch.
    t.Advance(100);
    EXPECT_EQ(actions->bannerReports.size(), 2u);
}

TEST_F(ZalvoBanner, ASecondComponentDoesNotDoubleTheReports) {
    StartGame();
    t->AddComponent<ZalvoComponent>("Zalvo (copy)");
    t.Advance(80);
    // One series gives reports near 2, 38 and 74 s; two series side by side would give six.
    EXPECT_EQ(actions->bannerReports.size(), 3u);
}

}  // namespace
}  // namespace Zalvo

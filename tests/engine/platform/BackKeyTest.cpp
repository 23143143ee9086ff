/*
 * Checks who gets a back press while a desktop overlay is open. The tests build each overlay class
 * with the provider from Back(), open it, press the engine's back button and look at whether it
 * closed, stayed or cancelled something. The fixture's default action counts the presses that
 * reach the screen, so a screenBacks of 0 shows that an overlay took the key even when it stayed
 * open.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlatformRig.h"
#include "engine/flow/BackButton.h"
#include "engine/platform/desktop/DemoStore.h"
#include "engine/platform/desktop/DesktopDialogs.h"
#include "engine/platform/desktop/DesktopGameServices.h"
#include "engine/platform/desktop/DesktopStoreReview.h"
#include "engine/platform/desktop/HouseAdNetwork.h"

namespace engine::platform {
namespace {

using namespace desktop;
using testing::PlatformRig;

// While an overlay shows, the back key belongs to it: the screen underneath never hears it.
class BackKeyTest : public ::testing::Test {
  protected:
    BackKeyTest() {
        rig.eng->Back().SetDefaultAction([this] { ++screenBacks; });
    }
    overlay::BackProvider Back() {
        // The button is looked up through the rig when the provider is called, so no overlay is
        // handed a pointer taken before a restart.
        return [this] { return &rig.eng->Back(); };
    }

    PlatformRig rig;
    int screenBacks = 0;
};

TEST_F(BackKeyTest, AdClosesOnlyOnceItsCloseButtonIsThere) {
    HouseAdSettings settings;
    // With both delays at 0, one Step is enough to initialize and one more to load, so the ad is
    // ready when Show is called.
    settings.initializeDelay = 0;
    settings.loadDelay = 0;
    auto ads = std::make_shared<HouseAdNetwork>(rig.eng.Log(), rig.eng->GetRandom(), rig.Canvas(),
                                                settings, nullptr, Back());
    rig.Services().SetAds(ads);
    ads->Initialize({});
    rig.eng.Step();
    auto ad = ads->CreateInterstitial("i");
    ad->Load(AdRequest{});
    rig.eng.Step();
    ad->Show();
    rig.eng.Step();
    rig.eng->Back().Press();
    EXPECT_TRUE(ads->OverlayShowing());
    // The press just before this was swallowed and left the ad open. After 3.1 more seconds the
    // close button is there, and the same press closes the ad.
    rig.eng.Advance(3.1);
    rig.eng->Back().Press();
    EXPECT_FALSE(ads->OverlayShowing());
    EXPECT_EQ(screenBacks, 0);
    rig.eng->Back().Press();
    EXPECT_EQ(screenBacks, 1) << "the key goes back to the screen";
}

TEST_F(BackKeyTest, EachOverlayAnswersTheBackKeyItsOwnWay) {
    auto store = std::make_shared<DemoStore>(
        rig.eng.Log(), rig.eng->GetClock(), rig.Data(), rig.Canvas(),
        DemoStoreSettings::FromSettings(rig.eng->GetSettings(), rig.eng.Log()), Back());
    rig.Services().SetStore(store);
    std::vector<std::string> failed;
    store->PurchaseFailed.Add(
        this, 0, [&](const std::string& n, const std::string&) { failed.push_back(n); });
    store->Initialize();
    rig.eng.Advance(1);
    store->Purchase("tier5");
    rig.eng->Back().Press();
    // Gives the cancelled purchase a frame to report its failure before the list is compared.
    rig.eng.Step();
    EXPECT_FALSE(store->OverlayShowing());
    EXPECT_EQ(failed, (std::vector<std::string>{"tier5"})) << "back cancels the purchase";

    DesktopDialogs dialogs(rig.eng.Log(), rig.Canvas(), nullptr, Back());
    dialogs.ShowAlert("Title", "Message");
    rig.eng->Back().Press();
    EXPECT_TRUE(dialogs.IsAlertShowing()) << "an alert waits for its button";
    // Closes the alert by its own button, so the next presses meet the consent dialog and not a
    // leftover alert.
    dialogs.PressAlertButton(0);

    auto consent = dialogs.CreateConsentDialog();
    consent->title = "Consent";
    consent->Show(false);
    rig.eng->Back().Press();
    EXPECT_TRUE(consent->IsShowing()) << "a dialog that needs an answer keeps the key";
    // Showing an open dialog again with true makes it dismissible, so the press that was swallowed
    // above now closes it.
    consent->Show(true);
    rig.eng->Back().Press();
    EXPECT_FALSE(consent->IsShowing());

    DesktopStoreReview review(rig.eng.Log(), rig.eng->GetClock(), rig.Data(), rig.Canvas(), nullptr,
                              {}, Back());
    review.RequestReview();
    ASSERT_TRUE(review.DialogShowing());
    rig.eng->Back().Press();
    EXPECT_FALSE(review.DialogShowing());

    DesktopGameServices games(rig.eng.Log(), rig.Data(), rig.Canvas(), {}, Back());
    games.ShowLeaderboardUI();
    games.ShowLeaderboardUI();  // shown again: still one back step
    rig.eng->Back().Press();
    EXPECT_FALSE(games.LeaderboardShowing());

    EXPECT_EQ(screenBacks, 0);
    // Catches an overlay that closed but left its entry behind, as a second leaderboard entry
    // would.
    EXPECT_EQ(rig.eng->Back().Depth(), 0) << "every overlay gave the key back";
}

}  // namespace
}  // namespace engine::platform

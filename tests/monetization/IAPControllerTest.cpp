#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "monetization/AdsController.h"
#include "monetization/IAPController.h"
#include "profile/UserController.h"

namespace Zalvo {
namespace {

using engine::platform::SubscriptionInfo;
using engine::platform::Tristate;
using engine::platform::scripted::ScriptedStore;

class IAPControllerTest : public ::testing::Test {
  protected:
    IAPControllerTest() {
        UserController::Init();
        IAPController::PurchaseCompleted().Add(
            this, 0, [this](const std::string& n) { heard.push_back("completed " + n); });
        IAPController::PurchaseFailed().Add(
            this, 0, [this](const std::string& n) { heard.push_back("failed " + n); });
    }
    ScriptedStore& Store() { return *t.Platform().store; }
    // The bootstrap's share: Init once, Update every frame.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds / t.FrameTime() + 0.5);
        for (int i = 0; i < frames; ++i) {
            IAPController::Update();
            t.Step();
        }
    }
    int Item(const char* name) { return UserController::GetItemAmount(0, name); }

    engine::testing::TestEngine t;
    std::vector<std::string> heard;
};

// A store that is slow to come up is asked again every 0.1 s until it is; once up, an owned
// no-ads purchase is the no-ads state.
TEST_F(IAPControllerTest, StartRetriesUntilTheStoreIsUpAndAppliesOwnership) {
    Store().initializeSucceeds = false;
    IAPController::Init();
    Store().owned.insert("removeads");  // known to the store once it is up
    Run(1.0);
    EXPECT_FALSE(IAPController::Initialized());
    EXPECT_GE(Store().initializeCalls, 9);
    EXPECT_LE(Store().initializeCalls, 12);
    EXPECT_LE(Item("NOADS"), 0);

    Store().initializeSucceeds = true;
    Run(0.3);
    EXPECT_TRUE(IAPController::Initialized());
    EXPECT_EQ(Item("NOADS"), 1);
    EXPECT_TRUE(AdsController::IsAdsRemoved());
    const int calls = Store().initializeCalls;
    Run(1.0);
    EXPECT_EQ(Store().initializeCalls, calls) << "an initialised store is left alone";
}

// A purchase asked for before the store is up is reported as failed, so whoever waits for it
// hears an answer; once up, the same purchase completes.
TEST_F(IAPControllerTest, PurchaseBeforeTheStoreIsUpFails) {
    Store().initializeDelay = 5;
    IAPController::Init();
    IAPController::PurchaseProduct("tier5");
    EXPECT_EQ(heard, std::vector<std::string>{"failed tier5"});
    EXPECT_TRUE(t.Log().Contains("IAP. PurchaseProducttier5"));
    EXPECT_TRUE(t.Log().Contains("IAP. EM_PurchaseProduct tier5 Init: False"));
    EXPECT_TRUE(Store().purchases.empty());

    Run(5.5);
    heard.clear();
    IAPController::PurchaseProduct("tier5");
    Run(0.1);
    EXPECT_EQ(heard, std::vector<std::string>{"completed tier5"});
    ASSERT_EQ(IAPController::PendingGrants().size(), 1u);
    EXPECT_EQ(IAPController::PendingGrants()[0].product, "tier5");
}

// The no-ads purchase is granted where it completes, wherever it was bought: nothing of it is left
// pending for anyone to grant again.
TEST_F(IAPControllerTest, NoAdsBoughtAnywhereIsTheNoAdsStateAndNothingMore) {
    IAPController::Init();
    Run(0.1);
    IAPController::PurchaseNoAds();
    Run(0.1);
    EXPECT_EQ(heard, std::vector<std::string>{"completed removeads"});
    EXPECT_EQ(Item("NOADS"), 1);
    EXPECT_TRUE(IAPController::PendingGrants().empty());
    EXPECT_TRUE(Store().pending.empty());
    EXPECT_TRUE(t.Log().Contains("IAP. PurchaseNoAdsremoveads"));
}

// VIP follows the store's subscription: 1 while subscribed or auto-renewing (even reported
// expired and cancelled), else 0; every field is logged.
TEST_F(IAPControllerTest, SubscriptionStatusSetsVip) {
    struct Case {
        const char* name;
        Tristate subscribed, expired, cancelled, renewing;
        int vip;
    } cases[] = {
        {"running", Tristate::True, Tristate::False, Tristate::False, Tristate::True, 1},
        {"expired, cancelled, still renewing", Tristate::False, Tristate::True, Tristate::True,
         Tristate::True, 1},
        {"expired and cancelled", Tristate::False, Tristate::True, Tristate::True, Tristate::False,
         0},
        {"unknown", Tristate::Unsupported, Tristate::Unsupported, Tristate::Unsupported,
         Tristate::Unsupported, 0},
    };
    IAPController::Init();
    Run(0.1);
    for (const Case& c : cases) {
        UserController::SetItemAmount(c.vip ? 0 : 1, 0, "VIP");
        SubscriptionInfo info;
        info.productId = "vip";
        info.isSubscribed = c.subscribed;
        info.isExpired = c.expired;
        info.isCancelled = c.cancelled;
        info.isAutoRenewing = c.renewing;
        Store().subscriptions["vip"] = info;
        t.Log().ClearCaptured();
        IAPController::CheckSubscriptionActive();
        EXPECT_EQ(Item("VIP"), c.vip) << c.name;
        for (const char* line :
             {"Product ID: vip", "Purchase Date: ", "Is Subscribed: ", "Is Expired: ",
              "Is Cancelled: ", "Is FreeTrial: ", "Is Auto Renewing: ", "Remaining Time: ",
              "Is Introductory Price Period: ", "Introductory Price Period: ",
              "Introductory Price Period Cycles: ", "Introductory Price: ", "Expire Date: "})
            EXPECT_TRUE(t.Log().Contains(line)) << c.name << ": " << line;
        EXPECT_TRUE(t.Log().Contains(std::string("Is Auto Renewing: ") +
                                     engine::platform::TristateText(c.renewing)))
            << c.name;
    }
    Store().subscriptions.clear();
    t.Log().ClearCaptured();
    IAPController::CheckSubscriptionActive();
    EXPECT_EQ(Item("VIP"), 0) << "no subscription known";
    EXPECT_TRUE(
        t.Log().Contains("The subscription information of this product could not be retrieved."));
}

// A purchase the profile records as granted (saved just before the game stopped) is finished in
// the store rather than handed out again.
TEST_F(IAPControllerTest, PurchasesRecordedAsGrantedAreNotGrantedAgain) {
    IAPController::Init();
    Run(0.1);
    for (const char* name : {"tier5", "tier20"}) {
        IAPController::PurchaseProduct(name);
        Run(0.1);
    }
    auto grants = IAPController::PendingGrants();
    ASSERT_EQ(grants.size(), 2u);
    IAPController::MarkGranted(grants[0]);
    grants = IAPController::PendingGrants();
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(grants[0].product, "tier20");
    ASSERT_EQ(Store().pending.size(), 1u) << "the granted one is finished on the way";
    IAPController::FinishGrant(grants[0]);
    EXPECT_TRUE(IAPController::PendingGrants().empty());
    EXPECT_TRUE(Store().pending.empty());
}

}  // namespace
}  // namespace Zalvo

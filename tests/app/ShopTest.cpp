#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "app/GameScenes.h"
#include "content/CategoryController.h"
#include "core/WordSearchController.h"
#include "engine/flow/BackButton.h"
#include "engine/flow/EventBus.h"
#include "engine/flow/UiFlow.h"
#include "engine/platform/desktop/DemoStore.h"
#include "engine/storage/Settings.h"
#include "game/GameController.h"
#include "game/RoundStarter.h"
#include "game/screens/UILootSpanwer.h"
#include "game/screens/UIScreenCashShop.h"
#include "monetization/IAPController.h"
#include "profile/GameEvents.h"
#include "profile/User.h"
#include "profile/UserController.h"
#include "services/AnalyticsController.h"
#include "ui/ScreenIds.h"
#include "ui/UIScreenController.h"

// The shop in the running game, on the fake clock: its packs, the purchases it grants (also
// those that complete while it is closed, and those left from a run that ended first) and its
// daily reward.
namespace {

using engine::platform::scripted::ScriptedStore;
using engine::testing::TestEngine;
using Lexmill::UIScreenCashShop;
using WordSearch::UIScreenController;
using Zalvo::UserController;
namespace Screens = Zalvo::Screens;

struct ShopRig {
    TestEngine t;
    // A store that keeps its purchases on disk, as the desktop's does (null: the scripted one).
    std::shared_ptr<engine::platform::desktop::DemoStore> demo;
    bool useDemoStore = false;

    explicit ShopRig(bool demoStore = false) : useDemoStore(demoStore) { Start(); }
    void Start() {
        if (useDemoStore) {
            auto settings = engine::platform::desktop::DemoStoreSettings::FromSettings(
                t->GetSettings(), t.Log());
            settings.initializeDelay = 0.2;
            engine::Engine* eng = &t.Get();
            demo = std::make_shared<engine::platform::desktop::DemoStore>(
                t.Log(), t->GetClock(), [eng]() -> engine::DataDir& { return eng->Data(); },
                [eng]() -> engine::ui::Canvas& { return eng->Canvas(); }, settings);
            t->Platform().SetStore(demo);
        }
        desktop::ShellSettings settings;
        settings.language = "en";
        desktop::GameScenes::Start(*t, settings);
        EXPECT_TRUE(t.StepUntil([] {
            return UIScreenController::Exists() &&
                   UIScreenController::Instance()->CurrentScreenId() ==
                       std::string(UIScreenController::MainScreenId) &&
                   Lexmill::RoundStarter::Instance()->Controller()->HasLocalizedCategories;
        }));
        t->Flow().CloseAllPopups();
        EXPECT_TRUE(t.StepUntil([] { return Zalvo::IAPController::Initialized(); }, 100));
    }
    // A new run on the same data folder; the run before never heard of what was under way.
    void Restart() {
        demo.reset();
        t.Restart();
        Start();
    }
    ScriptedStore& Scripted() { return *t.Platform().store; }
    UIScreenCashShop* Shop() { return t->FindComponent<UIScreenCashShop>(); }
    Lexmill::UILootSpanwer* Panel() { return t->FindComponent<Lexmill::UILootSpanwer>(); }
    void Open() {
        t->Events().Raise(Lexmill::GameEvents::Shop);
        t.Step(2);
        ASSERT_EQ(t->Flow().TopPopup(), Screens::Shop);
    }
    void Close() { t->Back().Press(); }
    std::string PriceText(const char* product) {
        return Shop()->FindOffer(product)->price.Get()->GetText();
    }
    bool CanBuy(const char* product) {
        return Shop()->FindOffer(product)->button.Get()->Interactable();
    }
    static int Item(const char* name) { return UserController::GetItemAmount(0, name); }
    static int Count(const char* event) {
        const auto names = Zalvo::AnalyticsController::AnalyticsNames();
        return static_cast<int>(std::count(names.begin(), names.end(), event));
    }
    // Taps through a chest the panel shows and closes it.
    void TapThrough() {
        for (int i = 0; i < 10 && Panel()->Showing(); ++i) {
            Panel()->TapScreen();
            t.Advance(1.0);
        }
        Panel()->OnExit();
        t.Step();
    }
};

// Store prices on every pack; a pack already had is marked and cannot be bought again.
TEST(Shop, PricesAndWhatThePlayerOwnsAlready) {
    ShopRig rig;
    rig.Open();
    EXPECT_EQ(rig.PriceText("tier5"), "$4.99");
    EXPECT_EQ(rig.PriceText("vip"), "$3.99");
    EXPECT_TRUE(rig.CanBuy("tier1"));
    EXPECT_TRUE(rig.Shop()->SpecialOffer()->ActiveSelf()) << "the offer window of a new player";
    rig.Close();

    UserController::SetItemAmount(1, 0, "NOADS");
    rig.Open();
    EXPECT_EQ(rig.PriceText("tier1"), "PURCHASED");
    EXPECT_FALSE(rig.CanBuy("tier1"));
    EXPECT_TRUE(rig.CanBuy("tier50"));
    rig.Close();

    // Every category open, bought or each unlocked: the big pack and the special offer are had.
    struct Case {
        const char* name;
        bool bought;
    } cases[] = {{"ALLUNLOCKED", true}, {"each category unlocked", false}};
    for (const Case& c : cases) {
        ShopRig fresh;
        if (c.bought) {
            UserController::SetItemAmount(1, 0, "ALLUNLOCKED");
        } else {
            for (const auto& info : *WordSearch::CategoryController::CategoryInfos())
                WordSearch::CategoryController::UnlockCategory(info->categoryKey());
        }
        fresh.Open();
        EXPECT_EQ(fresh.PriceText("tier50"), "PURCHASED") << c.name;
        EXPECT_FALSE(fresh.CanBuy("tier50")) << c.name;
        EXPECT_EQ(fresh.PriceText("tierspecial"), "OWNED") << c.name;
        EXPECT_FALSE(fresh.CanBuy("tierspecial")) << c.name;
        EXPECT_LE(
            UserController::GetUser(0)->GetTimerTimeRemaining(Lexmill::GameController::kOfferTimer),
            0.0)
            << c.name << ": the special-offer window is over";
        EXPECT_FALSE(fresh.Shop()->SpecialOffer()->ActiveSelf()) << c.name;
    }
}

// A pack bought in the shop is paid in full at once and shown by the reward panel, which pays
// nothing again as the player taps through; its analytics names are reported.
TEST(Shop, APurchasePaysOnceThroughTheRewardPanel) {
    ShopRig rig;
    const int coins = ShopRig::Item("i_coins");
    const int hints = ShopRig::Item("i_sight");
    rig.Open();
    rig.Shop()->FindOffer("tier5")->button.Get()->Click();
    rig.t.Step(2);
    EXPECT_EQ(ShopRig::Item("i_coins"), coins + 500);
    EXPECT_EQ(ShopRig::Item("i_sight"), hints + 15);
    EXPECT_EQ(ShopRig::Item("NOADS"), 1);
    EXPECT_TRUE(rig.Panel()->Showing());
    rig.TapThrough();
    EXPECT_EQ(ShopRig::Item("i_coins"), coins + 500);
    EXPECT_EQ(ShopRig::Item("i_sight"), hints + 15);
    EXPECT_EQ(ShopRig::Count("StartBuy_T5"), 1);
    EXPECT_EQ(ShopRig::Count("CompleteBuy_T5"), 1);
    EXPECT_EQ(ShopRig::Count("IAP_Complete"), 1);
    EXPECT_EQ(rig.PriceText("tier1"), "PURCHASED") << "the shop shows what it has just sold";

    // A failed purchase grants nothing and is reported.
    rig.Scripted().purchaseOutcome = ScriptedStore::Outcome::Fail;
    rig.Shop()->FindOffer("tier20")->button.Get()->Click();
    rig.t.Step(2);
    EXPECT_EQ(ShopRig::Item("i_coins"), coins + 500);
    EXPECT_EQ(ShopRig::Count("IAP_Failed"), 1);
}

// The no-ads purchase made elsewhere (the settings screen) is the no-ads state and shows nothing.
TEST(Shop, NoAdsBoughtOutsideTheShopShowsNoChest) {
    ShopRig rig;
    const int hints = ShopRig::Item("i_sight");
    Zalvo::IAPController::BuyRemoveAds();
    rig.t.Step(3);
    EXPECT_EQ(ShopRig::Item("NOADS"), 1);
    EXPECT_EQ(ShopRig::Item("i_sight"), hints);
    EXPECT_FALSE(rig.Panel()->Showing());
    EXPECT_TRUE(rig.Scripted().pending.empty());
}

// A purchase that completes after the player left the shop is granted all the same, once.
TEST(Shop, APurchaseCompletingWhileTheShopIsClosedIsGranted) {
    ShopRig rig;
    const int coins = ShopRig::Item("i_coins");
    rig.Scripted().purchaseOutcome = ScriptedStore::Outcome::Wait;
    rig.Open();
    rig.Shop()->FindOffer("tier20")->button.Get()->Click();
    rig.Close();
    rig.t.Advance(3);
    rig.Scripted().Resolve("tier20", true);
    rig.t.Step(2);
    EXPECT_EQ(ShopRig::Item("i_coins"), coins + 10000);
    EXPECT_TRUE(rig.Panel()->Showing());
    rig.TapThrough();
    rig.t.Advance(3);
    EXPECT_EQ(ShopRig::Item("i_coins"), coins + 10000);
    EXPECT_TRUE(rig.Scripted().pending.empty());
}

// Paid for, then the game ended before it heard of it: the next run grants it, once, and the
// run after grants nothing more.
TEST(Shop, APurchaseTheGameNeverHeardOfIsGrantedOnceAfterARestart) {
    ShopRig rig(/*demoStore=*/true);
    const int coins = ShopRig::Item("i_coins");
    rig.Open();
    rig.Shop()->FindOffer("tier20")->button.Get()->Click();
    ASSERT_TRUE(rig.demo->PressConfirm());
    // No frame runs: the store has the payment on disk, the game has not heard of it.
    EXPECT_EQ(ShopRig::Item("i_coins"), coins);
    rig.Restart();
    rig.t.Step(3);
    EXPECT_EQ(ShopRig::Item("i_coins"), coins + 10000);
    EXPECT_TRUE(rig.demo->PendingPurchases().empty());
    EXPECT_TRUE(rig.Panel()->Showing());
    rig.Restart();
    rig.t.Advance(3);
    EXPECT_EQ(ShopRig::Item("i_coins"), coins + 10000);
}

// The shop's daily reward pays only when the daily-gift timer has run out, and its button says
// when the next one comes.
TEST(Shop, DailyRewardWaitsForTheDailyGiftTimer) {
    ShopRig rig;
    rig.Open();
    ASSERT_TRUE(rig.Shop()->DailyRewardReady());
    EXPECT_EQ(rig.Shop()->DailyLabel()->GetText(), "Free!");
    const int coins = ShopRig::Item("i_coins");
    rig.Shop()->DailyButton()->Click();
    rig.t.Step();
    EXPECT_EQ(ShopRig::Count("OnClaimDailyReward"), 1);
    rig.TapThrough();
    const int paid = ShopRig::Item("i_coins") - coins;
    EXPECT_TRUE(paid == 100 || paid == 150) << paid;

    EXPECT_FALSE(rig.Shop()->DailyRewardReady());
    EXPECT_FALSE(rig.Shop()->DailyButton()->Interactable());
    EXPECT_EQ(rig.Shop()->DailyLabel()->GetText().substr(0, 6), "In 23:");
    rig.Shop()->OnClaimDailyReward();  // as a second press would
    rig.t.Step();
    EXPECT_FALSE(rig.Panel()->Showing());
    EXPECT_EQ(ShopRig::Item("i_coins") - coins, paid);
    EXPECT_EQ(ShopRig::Count("OnClaimDailyReward"), 1);
}

}  // namespace

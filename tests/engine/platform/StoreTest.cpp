/*
 * Runs the demo store as a game would: buy a product, answer the overlay by tapping its buttons,
 * step the engine and compare the events received. The fixture opens a store on the current engine
 * and collects completed and failed purchases; reopening it on a restarted engine shows what the
 * state file kept. Only one purchase can be under way, so each overlay is answered before the next
 * purchase unless the refusal itself is tested. The remaining tests cover reading the catalogue
 * from settings and the scripted store, whose outcomes the test chooses.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "PlatformRig.h"
#include "engine/platform/desktop/DemoStore.h"
#include "engine/storage/Settings.h"

namespace engine::platform {
namespace {

using desktop::DemoStore;
using desktop::DemoStoreSettings;
using testing::PlatformRig;

class DemoStoreTest : public ::testing::Test {
  protected:
    // A store on the current engine, as the game would find it at start, initialised.
    std::shared_ptr<DemoStore> Open() {
        store.reset();
        auto settings = DemoStoreSettings::FromSettings(rig.eng->GetSettings(), rig.eng.Log());
        // Fixes the period at 30 days, whatever the settings say, because the subscription tests
        // calculate with it.
        settings.subscriptionPeriod = 30 * 86400;
        store = std::make_shared<DemoStore>(rig.eng.Log(), rig.eng->GetClock(), rig.Data(),
                                            rig.Canvas(), settings);
        rig.Services().SetStore(store);
        // Each opened store starts with empty records, so events seen after a restart cannot be
        // left over from before it.
        completed.clear();
        failed.clear();
        store->PurchaseCompleted.Add(this, 0,
                                     [this](const std::string& n) { completed.push_back(n); });
        store->PurchaseFailed.Add(this, 0, [this](const std::string& n, const std::string& r) {
            failed.push_back(n + ": " + r);
        });
        // The handlers are attached before this call, so nothing raised during initialisation is
        // missed.
        store->Initialize();
        // Initialisation ends some steps later, so the engine runs until it is done or the limit
        // is reached. EXPECT is used because ASSERT cannot stand in a function that returns a
        // value.
        EXPECT_TRUE(rig.eng.StepUntil([&] { return store->IsInitialized(); }, 60));
        return store;
    }
    void Restart() {
        // The store was given this engine's clock, so the fixture releases it before the engine is
        // replaced.
        store.reset();
        rig.eng.Restart();
        Open();
    }
    std::string StateFile() {
        std::ifstream in(rig.eng.DataPath() / DemoStore::kFileName);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    PlatformRig rig;
    std::shared_ptr<DemoStore> store;
    std::vector<std::string> completed;
    std::vector<std::string> failed;
};

TEST_F(DemoStoreTest, CatalogueComesFromTheSettingsWithEveryProductOfTheGame) {
    Open();
    std::vector<std::string> names;
    for (const auto& p : store->Catalogue()) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"removeads", "tier1", "tier5", "tier20", "tier50",
                                               "tierspecial", "vip"}));
    EXPECT_EQ(store->FindProduct("removeads")->type, ProductType::NonConsumable);
    EXPECT_EQ(store->FindProduct("vip")->type, ProductType::Subscription);
    for (const auto& p : store->Catalogue()) {
        EXPECT_FALSE(p.title.empty()) << p.name;
        EXPECT_FALSE(p.price.empty()) << p.name;
        // Currency codes have three letters, as in USD.
        EXPECT_EQ(p.currencyCode.size(), 3u) << p.name;
    }
}

TEST_F(DemoStoreTest, CancelledPurchaseFailsAndGrantsNothing) {
    Open();
    store->Purchase("removeads");
    // The overlay is up as soon as Purchase returns, with no engine step in between.
    ASSERT_TRUE(store->OverlayShowing());
    auto* overlay = rig.FindOverlay("PurchaseOverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(PlatformRig::HasText(*overlay, "DEMO STORE"));
    EXPECT_EQ(store->OverlayQuestion(), "Buy Remove Ads for $1.99?");
    EXPECT_TRUE(rig.Tap("Cancel"));
    rig.eng.Step();
    EXPECT_EQ(failed, (std::vector<std::string>{"removeads: Purchase cancelled by the player"}));
    EXPECT_TRUE(completed.empty());
    EXPECT_FALSE(store->IsOwned("removeads"));
    EXPECT_FALSE(store->OverlayShowing());
    // The restart shows that the cancelled purchase was not written to the state file either.
    Restart();
    EXPECT_FALSE(store->IsOwned("removeads"));
}

TEST_F(DemoStoreTest, OwnedProductsAndSubscriptionsSurviveARestart) {
    Open();
    for (const char* name : {"removeads", "vip", "tier5"}) {
        store->Purchase(name);
        // The overlay has to be answered before the loop goes on, since a purchase made while one
        // is open is refused.
        ASSERT_TRUE(rig.Tap("Confirm")) << name;
        rig.eng.Step();
    }
    EXPECT_EQ(completed, (std::vector<std::string>{"removeads", "vip", "tier5"}));
    Restart();
    EXPECT_TRUE(store->IsOwned("removeads"));
    EXPECT_TRUE(store->IsOwned("vip"));
    EXPECT_FALSE(store->IsOwned("tier5")) << "a consumable is used up, not owned";
    const auto info = store->GetSubscriptionInfo("vip");
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->isSubscribed, Tristate::True);
    EXPECT_EQ(info->isAutoRenewing, Tristate::True);
    // A few seconds of tolerance cover the time that passes while the engine steps, for instance
    // during initialisation.
    EXPECT_NEAR(info->remainingSeconds, 30 * 86400, 5);

    // Restoring reports what is owned through the same completed event as a purchase. The list was
    // emptied by the reopening, so the two names come from this call, and the consumable is not
    // among them.
    store->RestorePurchases();
    rig.eng.Step();
    EXPECT_EQ(completed, (std::vector<std::string>{"removeads", "vip"}));
}

// Every completed purchase, consumables too, is kept pending (and on disk before the game hears
// of it) until the game finishes it; a restart in between finds it again.
TEST_F(DemoStoreTest, CompletedPurchasesStayPendingUntilFinishedAcrossARestart) {
    Open();
    for (const char* name : {"tier5", "removeads", "tier5"}) {
        store->Purchase(name);
        ASSERT_TRUE(rig.Tap("Confirm")) << name;
    }
    // No engine step has run since the purchases, so the entries are already there when Confirm
    // has been tapped. Buying tier5 twice gives two entries, not one with a count.
    auto pending = store->PendingPurchases();
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_EQ(pending[0].product, "tier5");
    EXPECT_EQ(pending[1].product, "removeads");
    EXPECT_LT(pending[0].id, pending[1].id);
    EXPECT_LT(pending[1].id, pending[2].id);
    Restart();
    // Whole entries are compared, so ids and order must survive the restart as well as the product
    // names.
    EXPECT_EQ(store->PendingPurchases(), pending);
    store->FinishPurchase(pending[0].id);
    store->FinishPurchase(pending[1].id);
    Restart();
    ASSERT_EQ(store->PendingPurchases().size(), 1u);
    EXPECT_EQ(store->PendingPurchases()[0], pending[2]);
    EXPECT_TRUE(store->IsOwned("removeads")) << "finishing keeps ownership";
    // A purchase made after the restart gets an id of its own.
    store->Purchase("tier1");
    ASSERT_TRUE(rig.Tap("Confirm"));
    ASSERT_EQ(store->PendingPurchases().size(), 2u);
    // Ids go on rising after a restart, even though two earlier purchases are finished and gone
    // from the list. A reused id could make the game finish the wrong purchase.
    EXPECT_GT(store->PendingPurchases()[1].id, pending[2].id);
}

TEST_F(DemoStoreTest, SubscriptionRenewsUntilCancelledFromTheOverlay) {
    Open();
    store->Purchase("vip");
    rig.Tap("Confirm");
    rig.eng.Step();
    // Two periods later, while the game was closed: it renewed.
    rig.eng.Restart();
    // 65 days are two full periods of 30 and 5 days of the third, which leaves the 25 days checked
    // below.
    rig.eng.Clock().AdvanceSeconds(65 * 86400);
    Open();
    ASSERT_TRUE(store->IsOwned("vip"));
    EXPECT_NEAR(store->GetSubscriptionInfo("vip")->remainingSeconds, 25 * 86400, 5);

    // Buying a subscription that is still running opens the overlay with the choice to cancel it
    // instead of a sale.
    store->Purchase("vip");
    EXPECT_TRUE(store->OverlayQuestion().find("You are subscribed") != std::string::npos);
    EXPECT_FALSE(rig.Tap("Confirm")) << "nothing to buy while subscribed";
    EXPECT_TRUE(rig.Tap("CancelSubscription"));
    rig.eng.Step();
    // The purchase is reported as failed even though the player did something useful in the
    // overlay, so the game is not left waiting for an answer.
    EXPECT_EQ(failed, (std::vector<std::string>{"vip: Already owned"}));
    EXPECT_EQ(store->GetSubscriptionInfo("vip")->isCancelled, Tristate::True);
    EXPECT_TRUE(store->IsOwned("vip")) << "runs to the end of the period";

    rig.eng.Restart();
    // One day more than the 25 left. With renewal cancelled, the subscription ends here and no new
    // period starts.
    rig.eng.Clock().AdvanceSeconds(26 * 86400);
    Open();
    EXPECT_FALSE(store->IsOwned("vip"));
    // An expired subscription still has its info, so the game can tell it from one that was never
    // bought.
    EXPECT_EQ(store->GetSubscriptionInfo("vip")->isExpired, Tristate::True);
}

TEST_F(DemoStoreTest, DamagedStateFileIsSetAsideAndTheStoreStartsEmpty) {
    Open();
    store->Purchase("removeads");
    rig.Tap("Confirm");
    rig.eng.Step();
    store.reset();
    rig.eng.Restart();
    // The last entry is valid JSON, but its top level is a list where the store expects an object.
    const std::vector<std::string> damaged = {
        "{\"owned\": [\"removeads\"",                                  // torn write
        "{\"owned\": \"removeads\"}",                                  // wrong shape
        "{\"subscriptions\": {\"vip\": {\"expires_ms\": \"soon\"}}}",  // wrong types
        "[1, 2, 3]",
    };
    for (const auto& bytes : damaged) {
        rig.eng->Data().WriteAtomic(DemoStore::kFileName, bytes);
        rig.eng.Log().ClearCaptured();
        Open();
        // Nothing is salvaged from a damaged file: the first two texts name this product, and it
        // still does not count as owned.
        EXPECT_FALSE(store->IsOwned("removeads")) << bytes;
        EXPECT_TRUE(rig.eng.Log().Contains(LogLevel::Warning, "store.json is damaged")) << bytes;
        EXPECT_FALSE(rig.eng->Data().Exists(DemoStore::kFileName)) << bytes;
        bool setAside = false;
        for (const auto& entry : std::filesystem::directory_iterator(rig.eng.DataPath()))
            if (entry.path().filename().string().rfind("store.json.bad-", 0) == 0) setAside = true;
        EXPECT_TRUE(setAside) << bytes;
    }
}

TEST_F(DemoStoreTest, PurchasesTheStoreCannotTakeFail) {
    auto settings = DemoStoreSettings::FromSettings(rig.eng->GetSettings(), rig.eng.Log());
    // Built by hand because Open would initialise the store, and the first purchase here has to
    // come before that.
    auto early = std::make_shared<DemoStore>(rig.eng.Log(), rig.eng->GetClock(), rig.Data(),
                                             rig.Canvas(), settings);
    rig.Services().SetStore(early);
    std::vector<std::string> reasons;
    early->PurchaseFailed.Add(this, 0, [&](const std::string& n, const std::string& r) {
        reasons.push_back(n + ": " + r);
    });
    early->Purchase("tier1");
    rig.eng.Step();
    early->Initialize();
    // Gives the initialisation time to finish, so the next refusals have other causes.
    rig.eng.Advance(1);
    early->Purchase("diamonds");
    // This one is accepted and its overlay stays unanswered, so it adds no reason to the list and
    // blocks the purchase after it.
    early->Purchase("tier1");
    early->Purchase("tier5");  // while the first overlay is open
    rig.eng.Step();
    EXPECT_EQ(reasons,
              (std::vector<std::string>{"tier1: Store not initialised", "diamonds: Unknown product",
                                        "tier5: Another purchase is under way"}));
    EXPECT_TRUE(early->OverlayShowing());
}

TEST(DemoStoreSettingsTest, ProductsOfUnknownTypeAreLeftOut) {
    PlatformRig rig;
    Settings settings;
    // The spaces around b belong to the list's layout and must be trimmed, or its type key would
    // not match and the warning would carry a different name.
    settings.Set("store_products", "a, b ,c");
    settings.Set("store_a_type", "consumable");
    settings.Set("store_b_type", "gift");
    settings.Set("store_c_type", "subscription");
    const auto s = DemoStoreSettings::FromSettings(settings, rig.eng.Log());
    // The product with the unknown type is dropped alone; its neighbours stay, in the order of the
    // list.
    ASSERT_EQ(s.catalogue.size(), 2u);
    EXPECT_EQ(s.catalogue[0].name, "a");
    EXPECT_EQ(s.catalogue[1].name, "c");
    EXPECT_TRUE(rig.eng.Log().Contains(LogLevel::Warning, "product b has no known type"));
}

TEST(ScriptedStoreTest, FailedPurchaseGrantsNothingAndWaitingOnesResolveLater) {
    PlatformRig rig;
    auto& store = *rig.eng.Platform().store;
    store.Initialize();
    rig.eng.Step();
    std::vector<std::string> events;
    store.PurchaseCompleted.Add(&events, 0,
                                [&](const std::string& n) { events.push_back("ok " + n); });
    store.PurchaseFailed.Add(&events, 0, [&](const std::string& n, const std::string&) {
        events.push_back("failed " + n);
    });
    store.purchaseOutcome = scripted::ScriptedStore::Outcome::Fail;
    store.Purchase("removeads");
    // The outcome is fixed when Purchase is called, not when the engine steps: changing it here
    // does not save the first purchase from failing.
    store.purchaseOutcome = scripted::ScriptedStore::Outcome::Wait;
    store.Purchase("vip");
    rig.eng.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"failed removeads"}));
    EXPECT_FALSE(store.IsOwned("removeads"));
    // The waiting purchase stays open across steps until the test settles it, here as a success
    // that also grants ownership.
    store.Resolve("vip", true);
    rig.eng.Step();
    EXPECT_EQ(events.back(), "ok vip");
    EXPECT_TRUE(store.IsOwned("vip"));
    EXPECT_EQ(store.GetSubscriptionInfo("vip")->isSubscribed, Tristate::True);
    // Each request is recorded in order, whatever became of it.
    EXPECT_EQ(store.purchases, (std::vector<std::string>{"removeads", "vip"}));
}

}  // namespace
}  // namespace engine::platform

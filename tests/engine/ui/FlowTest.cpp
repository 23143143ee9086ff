#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/flow/BackButton.h"
#include "engine/flow/EventBus.h"
#include "engine/flow/UiFlow.h"
#include "engine/ui/Canvas.h"

namespace engine::flow {
namespace {

TEST(UiEventBus, OwnerAndNameKeepOneListener) {
    EventBus bus;
    std::vector<std::string> calls;
    int owner = 0;
    int other = 0;
    bus.AddListener(
        "Win", [&] { calls.push_back("first"); }, &owner);
    bus.AddListener(
        "Win", [&] { calls.push_back("second"); }, &owner);  // replaces
    bus.AddListener(
        "Win", [&] { calls.push_back("other"); }, &other);
    bus.AddListener(
        "Lose", [&] { calls.push_back("lose"); }, &owner);  // another event: kept
    EXPECT_EQ(bus.ListenerCount("Win"), 2);
    bus.Raise("Win");
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "other"}));

    // Remove, then add: one listener again.
    EXPECT_TRUE(bus.RemoveListener("Win", &owner));
    bus.AddListener(
        "Win", [&] { calls.push_back("third"); }, &owner);
    EXPECT_EQ(bus.ListenerCount("Win"), 2);

    // Without an owner every add is its own listener.
    bus.AddListener("Tick", [] {});
    bus.AddListener("Tick", [] {});
    EXPECT_EQ(bus.ListenerCount("Tick"), 2);

    EXPECT_EQ(bus.RemoveOwner(&owner), 2);
    EXPECT_FALSE(bus.HasListener("Lose", &owner));
    EXPECT_TRUE(bus.HasListener("Win", &other));
}

TEST(UiEventBus, OnceListenersRunOnceEvenWhenRaisedFromInside) {
    EventBus bus;
    int onceCalls = 0;
    int steadyCalls = 0;
    bus.AddOnceListener("Ready", [&] {
        ++onceCalls;
        bus.Raise("Ready");  // re-entrant raise must not call this listener again
    });
    bus.AddListener("Ready", [&] { ++steadyCalls; });
    bus.Raise("Ready");
    bus.Raise("Ready");
    EXPECT_EQ(onceCalls, 1);
    EXPECT_EQ(steadyCalls, 3);  // the nested raise, then the outer one, then the second raise
    EXPECT_EQ(bus.ListenerCount("Ready"), 1);
}

TEST(UiEventBus, ListenersChangingDuringARaise) {
    EventBus bus;
    std::vector<int> calls;
    int o1 = 0, o2 = 0, o3 = 0, o4 = 0;
    std::function<void()> second = [&] {
        calls.push_back(2);
        bus.AddListener("Go", second, &o2);  // re-adds itself while running: stays one
    };
    bus.AddListener(
        "Go",
        [&] {
            calls.push_back(1);
            bus.RemoveListener("Go", &o3);  // not run yet: skipped
            bus.AddListener(
                "Go", [&] { calls.push_back(4); }, &o4);  // waits for the next raise
        },
        &o1);
    bus.AddListener("Go", second, &o2);
    bus.AddListener(
        "Go", [&] { calls.push_back(3); }, &o3);

    bus.Raise("Go");
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    calls.clear();
    bus.Raise("Go");
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 4}));
}

TEST(UiEventBus, PayloadsReachPayloadListeners) {
    EventBus bus;
    int coins = 0;
    int plainCalls = 0;
    bus.AddListener("Coins", [&](const std::any& payload) {
        if (const int* value = std::any_cast<int>(&payload)) coins += *value;
    });
    bus.AddListener("Coins", [&] { ++plainCalls; });
    bus.Raise("Coins", 25);
    bus.Raise("Coins", std::string("not a number"));
    bus.Raise("Coins");
    EXPECT_EQ(coins, 25);
    EXPECT_EQ(plainCalls, 3);
    bus.Raise("Nobody listens");  // harmless
}

TEST(UiBackButton, PerformsTheNewestActionWhenEnabled) {
    BackButton back;
    std::vector<std::string> log;
    EXPECT_FALSE(back.Press());  // nothing to do
    back.SetDefaultAction([&] { log.push_back("quit"); });
    const auto settings = back.Push([&] { log.push_back("close settings"); }, "settings");
    const auto shop = back.Push([&] { log.push_back("close shop"); }, "shop");
    EXPECT_EQ(back.TopLabel(), "shop");

    EXPECT_TRUE(back.Press());
    EXPECT_TRUE(back.Press());  // actions stay until removed
    back.Remove(settings);      // removing one below the top
    back.Disable();
    EXPECT_FALSE(back.Press());
    back.Enable();
    back.Remove(shop);
    EXPECT_TRUE(back.Press());
    EXPECT_EQ(log, (std::vector<std::string>{"close shop", "close shop", "quit"}));

    // A press made by an action itself (a key repeat in the same frame) is ignored.
    int presses = 0;
    back.Push([&] {
        ++presses;
        back.Press();
    });
    back.Press();
    EXPECT_EQ(presses, 1);
}

struct UiFlowTest : ::testing::Test {
    Logger log;
    EventBus bus;
    BackButton back;
    ui::Canvas canvas;
    ui::Element* menu = canvas.Create<ui::Element>("Menu");
    ui::Element* game = canvas.Create<ui::Element>("Game");
    ui::Element* results = canvas.Create<ui::Element>("Results");
    ui::Element* shop = canvas.Create<ui::Element>("Shop");
    ui::Element* confirm = canvas.Create<ui::Element>("Confirm");
    ui::Element* consent = canvas.Create<ui::Element>("Consent");

    UiFlowTest() {
        log.SetCapture(true);
        log.SetSink(nullptr);
        for (ui::Element* e : {game, results, shop, confirm, consent}) e->SetActive(false);
    }
    std::unique_ptr<UiFlow> MakeFlow() {
        auto flow = std::make_unique<UiFlow>(bus, log, &back);
        flow->RegisterView("Menu", menu);
        flow->RegisterView("Game", game);
        flow->RegisterView("Results", results);
        flow->RegisterPopup("Shop", shop);
        flow->RegisterPopup("Confirm", confirm);
        flow->RegisterPopup("Consent", consent, false);
        return flow;
    }
};

TEST_F(UiFlowTest, RulesHideThenShowOnTheirEvent) {
    auto flow = MakeFlow();
    std::vector<std::string> shown;
    flow->onShown.Add([&](const std::string& name) { shown.push_back(name); });
    flow->On("PlayPressed", {"Game"}, {"Menu"});
    flow->On("LevelWon", {"Results", "Shop"}, {"Game"});
    flow->On("LevelWon", {}, {"Menu"});                 // a second rule for the same event
    flow->On("Replay", {"Game"}, {"Game", "Results"});  // in both lists: ends shown

    bus.Raise("PlayPressed");
    EXPECT_FALSE(flow->IsShown("Menu"));
    EXPECT_TRUE(flow->IsShown("Game"));
    bus.Raise("LevelWon");
    EXPECT_FALSE(game->ActiveSelf());
    EXPECT_TRUE(results->ActiveSelf());
    EXPECT_EQ(flow->TopPopup(), "Shop");
    bus.Raise("Replay");
    EXPECT_TRUE(flow->IsShown("Game"));
    EXPECT_FALSE(flow->IsShown("Results"));
    EXPECT_EQ(shown, (std::vector<std::string>{"Game", "Results", "Shop", "Game"}));

    flow->ClearRules("PlayPressed");
    flow->Hide("Game");
    bus.Raise("PlayPressed");
    EXPECT_FALSE(flow->IsShown("Game"));
}

TEST_F(UiFlowTest, PopupsStackOnTopAndCloseInOrder) {
    auto flow = MakeFlow();
    flow->Show("Game");
    flow->ShowPopup("Shop");
    flow->ShowPopup("Confirm");
    EXPECT_EQ(flow->OpenPopups(), (std::vector<std::string>{"Shop", "Confirm"}));
    EXPECT_EQ(canvas.ChildAt(canvas.ChildCount() - 1), confirm);  // drawn on top

    flow->ShowPopup("Shop");  // again: back on top
    EXPECT_EQ(flow->TopPopup(), "Shop");
    EXPECT_EQ(canvas.ChildAt(canvas.ChildCount() - 1), shop);

    EXPECT_TRUE(flow->ClosePopup());
    EXPECT_FALSE(shop->ActiveSelf());
    EXPECT_EQ(flow->TopPopup(), "Confirm");
    EXPECT_FALSE(flow->ClosePopup("Shop"));  // already closed
    flow->CloseAllPopups();
    EXPECT_EQ(flow->TopPopup(), "");
    EXPECT_FALSE(flow->ClosePopup());
    EXPECT_FALSE(confirm->ActiveSelf());
    EXPECT_TRUE(game->ActiveSelf());  // views are not popups

    EXPECT_FALSE(flow->ShowPopup("Game"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is a view, not a popup"));
}

TEST_F(UiFlowTest, BackClosesTheTopPopupAndModalPopupsHoldIt) {
    auto flow = MakeFlow();
    int quits = 0;
    back.SetDefaultAction([&] { ++quits; });
    flow->ShowPopup("Shop");
    flow->ShowPopup("Confirm");

    EXPECT_TRUE(back.Press());
    EXPECT_EQ(flow->TopPopup(), "Shop");
    flow->ClosePopup("Shop");  // closed by other means: its back entry goes too
    EXPECT_EQ(back.Depth(), 0);

    flow->ShowPopup("Consent");
    back.Press();
    back.Press();
    EXPECT_TRUE(flow->IsShown("Consent"));  // back may not close it ...
    EXPECT_EQ(quits, 0);                    // ... nor reach what is behind it
    flow->ClosePopup("Consent");
    back.Press();
    EXPECT_EQ(quits, 1);
}

TEST_F(UiFlowTest, UnknownAndDestroyedNamesAreReported) {
    auto flow = MakeFlow();
    EXPECT_FALSE(flow->Show("Nowhere"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no view or popup named 'Nowhere'"));

    results->Destroy();
    flow->On("LevelWon", {"Results"});
    bus.Raise("LevelWon");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Results' was destroyed"));
    EXPECT_FALSE(flow->IsShown("Results"));
    EXPECT_EQ(flow->Find("Results"), nullptr);
}

TEST_F(UiFlowTest, DestroyingTheFlowLeavesNoListenersOrBackActions) {
    {
        auto flow = MakeFlow();
        flow->On("PlayPressed", {"Game"}, {"Menu"});
        flow->ShowPopup("Shop");
        EXPECT_EQ(bus.ListenerCount("PlayPressed"), 1);
        EXPECT_EQ(back.Depth(), 1);
    }
    EXPECT_EQ(bus.ListenerCount("PlayPressed"), 0);
    EXPECT_EQ(back.Depth(), 0);
    bus.Raise("PlayPressed");  // would reach a destroyed flow if a listener were left
    EXPECT_TRUE(menu->ActiveSelf());
}

// A popup that, as it appears, opens another one on top (a tip on first visit). The newer popup
// must be on top in every sense: the stack, the drawing order and the back key.
class OpensOnAppear : public ui::Element {
  public:
    using ui::Element::Element;
    std::function<void()> onAppear;

  protected:
    void OnEnabled() override {
        if (onAppear) onAppear();
    }
};

TEST_F(UiFlowTest, APopupOpenedWhileAnotherAppearsEndsOnTop) {
    auto flow = MakeFlow();
    auto* tip = canvas.Create<OpensOnAppear>("Tip");
    tip->SetActive(false);
    flow->RegisterPopup("Tip", tip);
    tip->onAppear = [&] { flow->ShowPopup("Confirm"); };

    ASSERT_TRUE(flow->ShowPopup("Tip"));
    EXPECT_EQ(flow->OpenPopups(), (std::vector<std::string>{"Tip", "Confirm"}));
    EXPECT_EQ(canvas.ChildAt(canvas.ChildCount() - 1), confirm);  // drawn on top
    EXPECT_TRUE(back.Press());
    EXPECT_FALSE(confirm->ActiveSelf());  // back closes what is on top
    EXPECT_TRUE(tip->ActiveSelf());
    EXPECT_EQ(flow->TopPopup(), "Tip");
}

// A screen that forgets its popup's name as the popup appears (it was one-shot): the flow must
// not touch the forgotten entry afterwards (ASan sees a use after free).
TEST_F(UiFlowTest, APopupUnregisteredAsItAppearsIsLeftAlone) {
    auto flow = MakeFlow();
    auto* once = canvas.Create<OpensOnAppear>("Once");
    once->SetActive(false);
    flow->RegisterPopup("Once", once);
    once->onAppear = [&] { flow->Unregister("Once"); };

    flow->ShowPopup("Once");
    EXPECT_FALSE(flow->IsRegistered("Once"));
    EXPECT_EQ(flow->TopPopup(), "");
    EXPECT_EQ(back.Depth(), 0);
}

// A popup that back may not close is destroyed while open (its screen was torn down): it cannot
// hold the back key for the rest of the game.
TEST_F(UiFlowTest, ADestroyedModalPopupReleasesTheBackKey) {
    auto flow = MakeFlow();
    int quits = 0;
    back.SetDefaultAction([&] { ++quits; });
    flow->ShowPopup("Consent");
    consent->Destroy();

    back.Press();  // finds the popup gone and lets go of the key
    EXPECT_EQ(flow->TopPopup(), "");
    EXPECT_EQ(back.Depth(), 0);
    back.Press();
    EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace engine::flow

/*
 * Exercises the popup offered to a player without hints, with its three ways on: buying with
 * coins, watching a rewarded ad, or going to the shop. Tests set the coins, open the popup through
 * the flow and compare its containers and labels with the amounts in the profile. The price, the
 * purchased amount and the ad reward come from remote settings. The ad tests add the ad controller
 * and follow one request from the button through the scripted network to the reward, checking that
 * no subscription is left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ScreenContextRig.h"
#include "TestEngine.h"
#include "content/LocalizationController.h"
#include "engine/Sounds.h"
#include "engine/flow/EventBus.h"
#include "engine/flow/UiFlow.h"
#include "engine/platform/scripted/ScriptedAdNetwork.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "game/screens/UIScreenNoHints.h"
#include "monetization/AdmobAdsController.h"
#include "monetization/AdsController.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/GameEvents.h"
#include "profile/OptionsController.h"
#include "profile/RewardedAds.h"
#include "profile/UserController.h"
#include "services/AnalyticsController.h"
#include "ui/ScreenIds.h"
#include "ui/UIController.h"

namespace Lexmill {
namespace {

using engine::testing::TestEngine;
using Zalvo::UserController;

// Reads the profile and not the popup's labels, so a purchase is judged by what the player really
// holds.
int Hints() {
    return UserController::GetItemAmount(0, UIScreenNoHints::kHints);
}
int Coins() {
    return UserController::GetItemAmount(0, UIScreenNoHints::kCoins);
}

class NoHintsTest : public ::testing::Test {
  protected:
    // The controllers are initialised before the popup is added, and the hints are set to zero
    // after the user exists, so each test begins with none.
    NoHintsTest() {
        Zalvo::LocalizationController::Init();
        Zalvo::LocalizationController::Language("en");
        UserController::Init();
        Zalvo::OptionsController::Init();
        Zalvo::AdsController::Init();
        Zalvo::AnalyticsController::Init();
        engine::Sounds::Set(sounds);
        popup = t->AddComponent<UIScreenNoHints>("UIScreenNoHints", *screens, t->Canvas());
        // As the scene registers the catalogue's popups.
        t->Flow().RegisterPopup(Zalvo::Screens::NoHints, popup->RectT(), true);
        // The flow reports the name of any popup shown, so the name is checked before this one is
        // refreshed.
        popup->Keep(t->Flow().onShown.Subscribe([this](const std::string& name) {
            if (name == Zalvo::Screens::NoHints) popup->OnShowing({});
        }));
        t.Step();
        // The player has spent every hint.
        UserController::SetItemAmount(0, 0, UIScreenNoHints::kHints);
    }
    // Coins go in first because the popup chooses between the buy offer and the shop link when it
    // is shown. A failed assertion leaves this helper but not the calling test.
    void Open(int coins) {
        UserController::SetItemAmount(coins, 0, UIScreenNoHints::kCoins);
        ASSERT_TRUE(t->Flow().ShowPopup(Zalvo::Screens::NoHints));
    }
    std::string HintsWord() { return t->Localization().Get("Rewards.HintsProp"); }
    engine::ui::Color Role(const char* role) { return t->Canvas().GetTheme().GetColor(role); }

    // The engine comes before the rig that is built from it, and is therefore destroyed after it.
    TestEngine t;
    testing::ScreenContextRig screens{*t};
    std::shared_ptr<engine::ScriptedSounds> sounds = std::make_shared<engine::ScriptedSounds>();
    UIScreenNoHints* popup = nullptr;
};

// The price is 100, so 99 coins is one short: the shop link replaces the buy offer.
TEST_F(NoHintsTest, ShortOfCoinsShowsTheShopLinkAndARedPrice) {
    Open(99);
    EXPECT_EQ(popup->_hintPrice.Get()->GetText(), "-100");
    EXPECT_EQ(popup->_hintPrice.Get()->GetColor(), Role("danger"));
    EXPECT_TRUE(popup->_shopContainer.Get()->ActiveSelf());
    EXPECT_FALSE(popup->_buyHintContainer.Get()->ActiveSelf());
    // One hint takes the singular word and three take the plural, so the wording depends on the
    // amount.
    EXPECT_EQ(popup->_hintBuyAmount.Get()->GetText(), "+1 Hint");
    EXPECT_EQ(popup->_hintAdAmount.Get()->GetText(), "+3 Hints");
    EXPECT_EQ(Zalvo::AnalyticsController::AnalyticsNames().back(), "UINoHints");

    popup->OnBuyHint();  // refused by the profile: nothing changes, nothing is heard
    EXPECT_EQ(Coins(), 99);
    EXPECT_EQ(Hints(), 0);
    // Counted over the whole list, since no sound may have been played and reading the last entry
    // of an empty list is undefined.
    EXPECT_EQ(std::count(sounds->actions.begin(), sounds->actions.end(), "Use_Coins"), 0);
}

// Each purchase costs 100: 250 falls to 150, which still covers another hint, then to 50, which
// does not, so the offer gives way to the shop link without reopening the popup.
TEST_F(NoHintsTest, BuyingPaysThePriceAndKeepsTheOfferWhileCoinsLast) {
    Open(250);
    EXPECT_TRUE(popup->_buyHintContainer.Get()->ActiveSelf());
    EXPECT_FALSE(popup->_shopContainer.Get()->ActiveSelf());
    EXPECT_EQ(popup->_hintPrice.Get()->GetColor(), Role("price"));

    popup->_buyButton.Get()->Click();
    EXPECT_EQ(Coins(), 150);
    EXPECT_EQ(Hints(), 1);
    EXPECT_EQ(sounds->actions.back(), "Use_Coins");
    EXPECT_TRUE(popup->_buyHintContainer.Get()->ActiveSelf()) << "150 coins still buy a hint";
    EXPECT_TRUE(t->Flow().IsShown(Zalvo::Screens::NoHints)) << "buying keeps the popup open";

    popup->_buyButton.Get()->Click();
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(Hints(), 2);
    EXPECT_FALSE(popup->_buyHintContainer.Get()->ActiveSelf());
    EXPECT_TRUE(popup->_shopContainer.Get()->ActiveSelf());
    EXPECT_EQ(popup->_hintPrice.Get()->GetColor(), Role("danger"));
}

TEST_F(NoHintsTest, RemotePriceAndAmountsApply) {
    // The values change after the popup was built but before it opens, so it has to read them when
    // shown and not when created.
    auto& tunables = FirebaseRemoteSettings::Values();
    tunables.Hint_UsePrice = 40;
    tunables.Hint_BuyAmount = 5;
    FirebaseRemoteSettings::SetNoHints_HintRwardAd(7);
    // 40 coins equal the remote price exactly, which is enough: the purchase leaves 0 coins and
    // adds 5 hints.
    Open(40);
    EXPECT_EQ(popup->_hintPrice.Get()->GetText(), "-40");
    EXPECT_EQ(popup->_hintBuyAmount.Get()->GetText(), "+5 " + HintsWord());
    EXPECT_EQ(popup->_hintAdAmount.Get()->GetText(), "+7 " + HintsWord());
    popup->OnBuyHint();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Hints(), 5);
}

TEST_F(NoHintsTest, TheLowFundsEventOpensThePopup) {
    // Here the UI controller opens the popup in answer to the event; the step after this gives it
    // a frame before the event is raised.
    t->AddComponent<Zalvo::UIController>("UIController")->SetCatalogue(GameScreens());
    t.Step();
    UserController::SetItemAmount(99, 0, UIScreenNoHints::kCoins);
    t->Events().Raise(GameEvents::LowFunds);
    EXPECT_TRUE(t->Flow().IsShown(Zalvo::Screens::NoHints));
    EXPECT_TRUE(popup->_shopContainer.Get()->ActiveSelf()) << "shown with the current coins";
    t->Back().Press();
    EXPECT_FALSE(t->Flow().IsShown(Zalvo::Screens::NoHints));
}

// The rewarded ad through the real ad facade and the scripted ad network.
class NoHintsAdTest : public NoHintsTest {
  protected:
    // The base fixture is complete by now. The word count is stored before the ad controller is
    // added so that it is in place when the controller starts, and the steps give an ad time to
    // load.
    NoHintsAdTest() {
        t->GetPrefs().SetInt("TotalWordsFound", 2);
        t->AddComponent<Zalvo::AdmobAdsController>("AdmobAdsController");
        t.Step(3);
    }
    engine::platform::scripted::ScriptedAdNetwork& Network() { return *t.Platform().ads; }
};

TEST_F(NoHintsAdTest, AWatchedAdGrantsHintsAndClosesThePopup) {
    Open(0);
    ASSERT_TRUE(Zalvo::AdsController::IsRewardedAdLoaded(""));
    popup->_adButton.Get()->Click();
    popup->_adButton.Get()->Click();  // pressed twice: still one subscription
    ASSERT_TRUE(Network().IsShowing());
    Network().WatchToEnd();
    // The end of the ad reaches the popup over the following frames, so the reward is checked
    // after stepping.
    t.Step(2);
    // Three is the default ad reward; a second subscription from the double press would have
    // granted six.
    EXPECT_EQ(Hints(), 3);
    EXPECT_FALSE(t->Flow().IsShown(Zalvo::Screens::NoHints));
    EXPECT_EQ(sounds->actions.back(), "Reward_Hints");
    EXPECT_FALSE(popup->WaitingForAd());
    EXPECT_FALSE(screens.context->RewardedAd().Waiting());

    // Unsubscribed: a later rewarded ad of another screen grants nothing here.
    Zalvo::AdsController::RewardedAdCompletedHandler("");
    EXPECT_EQ(Hints(), 3);
}

TEST_F(NoHintsAdTest, ASkippedAdGrantsNothingAndLeavesThePopupOpen) {
    Open(0);
    // Makes the network fail to show the ad, so the request ends without a reward and the popup
    // must stop waiting by itself.
    Network().showFailure = "busy";
    popup->OnWatchAd();
    t.Step(2);
    EXPECT_EQ(Hints(), 0);
    EXPECT_TRUE(t->Flow().IsShown(Zalvo::Screens::NoHints));
    EXPECT_FALSE(popup->WaitingForAd());
}

// With no rewarded ad loaded nothing stays subscribed: an ad watched later for another offer
// neither grants hints here nor closes the popup.
TEST_F(NoHintsTest, WithNoAdReadyTheRequestLeavesNothingWaiting) {
    Open(0);
    // This fixture adds no ad controller, so no rewarded ad is ready when the button is pressed.
    ASSERT_FALSE(screens.context->RewardedAd().IsReady(UIScreenNoHints::kAdPlacement));
    popup->_adButton.Get()->Click();
    EXPECT_FALSE(popup->WaitingForAd());
    EXPECT_FALSE(screens.context->RewardedAd().Waiting());

    // Completes an ad that this popup did not start; a leftover subscription would show up as
    // granted hints or a closed popup.
    Zalvo::AdsController::RewardedAdCompletedHandler("");
    EXPECT_EQ(Hints(), 0);
    EXPECT_TRUE(t->Flow().IsShown(Zalvo::Screens::NoHints));
}

}  // namespace
}  // namespace Lexmill

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ScreenContextRig.h"
#include "TestEngine.h"
#include "content/LocalizationController.h"
#include "engine/Sounds.h"
#include "engine/flow/BackButton.h"
#include "engine/flow/EventBus.h"
#include "engine/platform/scripted/ScriptedAdNetwork.h"
#include "engine/platform/scripted/ScriptedServices.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "game/GameController.h"
#include "game/GameTypeSelector.h"
#include "game/RewardItem.h"
#include "game/RoundInfo.h"
#include "game/screens/UILootSpanwer.h"
#include "game/screens/UIScreenComplete.h"
#include "monetization/AdmobAdsController.h"
#include "monetization/AdsController.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/GameEvents.h"
#include "profile/OptionsController.h"
#include "profile/UserController.h"
#include "services/AnalyticsController.h"

// The completion screen and the reward panel on the element tree, on the fake clock: the rune
// routine's timing and chest, the rating rule, the header counts, crediting and the extra ad.
namespace Lexmill {
namespace {

using engine::testing::TestEngine;
using Zalvo::UserController;

int Item(const std::string& id) {
    return UserController::GetItemAmount(0, id);
}
int Score() {
    return UserController::GetScoreAmount(0, Chests::kTopScore);
}

class CompletionTest : public ::testing::Test {
  protected:
    CompletionTest() { Build(); }

    void Build() {
        Zalvo::LocalizationController::Init();
        Zalvo::LocalizationController::Language("en");
        UserController::Init();
        Zalvo::OptionsController::Init();
        Zalvo::AdsController::Init();
        Zalvo::AnalyticsController::Init();
        engine::Sounds::Set(sounds);
        screens = std::make_unique<testing::ScreenContextRig>(*t);
        game = t->AddComponent<GameController>("GameController");
        t->AddComponent<GameTypeSelector>("GameTypeSelector");
        t->Events().AddListener(
            GameEvents::VictoryPlay, [this] { ++victoryPlays; }, this);
        panel = t->AddComponent<UILootSpanwer>("UILootSpanwer", **screens, t->Canvas());
        complete = t->AddComponent<UIScreenComplete>("UIScreenComplete", **screens, t->Canvas());
        t.Step();
        // The player starts with nothing, so every amount below is what the test paid.
        for (const char* item : {"i_coins", "i_keys", "i_sight", "i_rune"})
            UserController::SetItemAmount(0, 0, item);
        UserController::SetScoreAmount(0, 0, Chests::kTopScore);
    }
    // Frames of 1/64 s: every quarter second of the rune routine is exactly 16 frames.
    static engine::testing::TestEngineOptions Frames() {
        engine::testing::TestEngineOptions options;
        options.frameTime = 1.0 / 64.0;
        return options;
    }

    // A classic round's result (or one without runes), then the screen as "Victory" shows it.
    void Show(bool withRunes = true) {
        RoundInfo result;
        result.Set("id", 0);
        result.Set("winner", 0);
        result.Set("time", 42.0);
        if (withRunes) result.Set(UIScreenComplete::kRunes, 1);
        result.Set(UIScreenComplete::kHints, FirebaseRemoteSettings::Complete_HintRward());
        game->bRoundStarted = true;
        game->EndRound(result);
        complete->SetActive(true);
        complete->OnShowing({});
    }
    void Runes(int amount) { UserController::SetItemAmount(amount, 0, UIScreenComplete::kRunes); }
    bool PlayLive() { return complete->_playButton.Get()->Interactable(); }
    std::string Title() { return panel->_titleText.Get()->GetText(); }
    // Taps once the panel takes taps again.
    void Tap() {
        panel->TapScreen();
        t.Advance(UILootSpanwer::kTapPause + 0.05);
    }
    // Opens every reward of the chest on show.
    void RevealAll() {
        for (int i = 0; i < 20 && panel->RewardsClaimed() < panel->RewardCount(); ++i) Tap();
    }
    engine::platform::scripted::ScriptedStoreReview& Review() { return *t.Platform().review; }

    TestEngine t{Frames()};
    std::shared_ptr<engine::ScriptedSounds> sounds = std::make_shared<engine::ScriptedSounds>();
    std::unique_ptr<testing::ScreenContextRig> screens;
    GameController* game = nullptr;
    UILootSpanwer* panel = nullptr;
    UIScreenComplete* complete = nullptr;
    int victoryPlays = 0;
};

// The round brought the sixth rune: the slots light one by one (six lit 1.75 s in), the normal
// chest opens in the panel, the runes start again and the play button comes to life at 2.25 s.
TEST_F(CompletionTest, TheSixthRuneLightsTheRowOpensTheChestAndResetsTheRunes) {
    Runes(6);  // five kept and the one the round added
    Show();
    EXPECT_FALSE(PlayLive());
    EXPECT_EQ(complete->_hintRewardText.Get()->GetText(), "+2 Hints");
    EXPECT_EQ(complete->_hintAdsText.Get()->GetText(), "+3 Hints");
    EXPECT_EQ(Zalvo::AnalyticsController::AnalyticsNames().back(), "UIVictory");
    EXPECT_EQ(std::count(sounds->actions.begin(), sounds->actions.end(), "Cheer"), 1);
    t.Advance(0.26);
    EXPECT_EQ(complete->LitSlots(), 1);
    t.Advance(1.0);
    EXPECT_EQ(complete->LitSlots(), 5);
    EXPECT_FALSE(panel->Showing());
    t.Advance(0.5);  // 1.76 s
    EXPECT_EQ(complete->LitSlots(), 6);
    ASSERT_TRUE(panel->Showing()) << "a full row opens the chest";
    EXPECT_EQ(panel->Rewards().front(), (RewardItem{"i_coins", 100}));
    EXPECT_TRUE(panel->_chestDefaultDisplay.Get()->ActiveSelf());
    EXPECT_EQ(Item(UIScreenComplete::kRunes), 6) << "reset only after the chest is out";
    t.Advance(0.25);  // 2.01 s
    EXPECT_EQ(Item(UIScreenComplete::kRunes), 0);
    EXPECT_EQ(complete->LitSlots(), 0);
    EXPECT_FALSE(PlayLive());
    t.Advance(0.25);  // 2.26 s
    EXPECT_TRUE(PlayLive());
}

// Runes beyond the row are not carried over; fewer than a row open nothing.
TEST_F(CompletionTest, RunesFillTheRowAtMostAndTheSurplusIsLost) {
    struct Case {
        int stored;
        int lit;
        bool chest;
        int after;
    } cases[] = {{9, 6, true, 0}, {3, 3, false, 3}, {0, 0, false, 0}, {-2, 0, false, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        if (panel->Showing()) panel->OnExit();
        t.Advance(1.0);
        Runes(c.stored);
        Show();
        t.Advance(0.25 * 7 + 0.01);
        EXPECT_EQ(complete->LitSlots(), c.chest ? 6 : c.lit);
        EXPECT_EQ(panel->Showing(), c.chest);
        t.Advance(1.0);
        EXPECT_TRUE(PlayLive());
        EXPECT_EQ(Item(UIScreenComplete::kRunes), c.after);
    }
}

// A result without runes still lets the player go on.
TEST_F(CompletionTest, AResultWithoutRunesMakesThePlayButtonLive) {
    Runes(2);
    Show(/*withRunes=*/false);
    EXPECT_TRUE(PlayLive());
    EXPECT_EQ(complete->LitSlots(), 2) << "the runes kept so far";
    complete->_playButton.Get()->Click();
    EXPECT_EQ(victoryPlays, 1);
}

// With GamesBeforeRate 3 the rating dialog comes when leaving the third completion and never
// again; the game goes on once it closes, not before.
TEST_F(CompletionTest, TheThirdCompletionAsksForARatingOnceAndGoesOnWhenItCloses) {
    FirebaseRemoteSettings::Values().GamesBeforeRate = 3;
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(round);
        Runes(1);
        Show();
        t.Advance(1.0);
        const int before = victoryPlays;
        complete->_playButton.Get()->Click();
        complete->_playButton.Get()->Click();  // a second press leads nowhere else
        EXPECT_EQ(t->GetPrefs().GetInt(UIScreenComplete::kCompletedGamesKey), round);
        if (round == 3) {
            EXPECT_EQ(Review().requests, 1);
            EXPECT_TRUE(Review().DialogShowing());
            EXPECT_EQ(victoryPlays, before) << "waits for the dialog";
            EXPECT_EQ(Zalvo::AnalyticsController::AnalyticsNames().back(), "Request Rating");
            Review().CloseDialog();
        }
        EXPECT_EQ(victoryPlays, before + 1);
        EXPECT_EQ(Review().requests, round >= 3 ? 1 : 0);
    }
    EXPECT_TRUE(t->GetPrefs().GetBool(UIScreenComplete::kAskRatingKey));
}

// When the store shows no dialog (its yearly limit), the game goes on at once.
TEST_F(CompletionTest, ARatingTheStoreRefusesGoesOnAtOnce) {
    FirebaseRemoteSettings::Values().GamesBeforeRate = 1;
    Review().canRequest = false;
    Runes(1);
    Show();
    t.Advance(1.0);
    complete->_playButton.Get()->Click();
    EXPECT_EQ(Review().requests, 0);
    EXPECT_EQ(victoryPlays, 1);
}

// A chest of four: the header counts the rewards opened, up to the chest's size.
TEST_F(CompletionTest, TheHeaderCountsTheRewardsOpened) {
    panel->StartRewards({{"i_coins", 100}, {"i_sight", 2}, {"topscore", 50}, {"i_coins", 50}},
                        false);
    EXPECT_EQ(Title(), "REWARDS (0/4)");
    EXPECT_FALSE(t->Back().IsEnabled());
    const std::string after[] = {"REWARDS (1/4)", "REWARDS (2/4)", "REWARDS (3/4)", "REWARDS (4/4)",
                                 "REWARDS (4/4)"};
    for (size_t tap = 0; tap < std::size(after); ++tap) {
        SCOPED_TRACE(tap + 1);
        panel->TapScreen();
        EXPECT_EQ(Title(), after[tap]);
        panel->TapScreen();  // too soon: the reward has its moment
        EXPECT_EQ(Title(), after[tap]);
        t.Advance(UILootSpanwer::kTapPause + 0.05);
    }
    EXPECT_TRUE(panel->_noMoreRewards.Get()->ActiveSelf()) << "the ad offer after the last";
    EXPECT_FALSE(panel->_exitButton_Big.Get()->ActiveSelf());
    Zalvo::LocalizationController::Language("de");
    t.Step();
    EXPECT_EQ(Title(), "BELOHNUNGEN (4/4)");
}

// Each reward is credited as it shows, with its picture and "+amount".
TEST_F(CompletionTest, EachRewardIsCreditedWhenItIsRevealed) {
    panel->StartRewards({{"i_keys", 1}, {"i_sight", 2}, {"topscore", 100}, {"", 7}}, true);
    EXPECT_EQ(panel->_chestDefaultDisplay.Get()->Picture(), "ui/ChestDiamond");
    Tap();
    EXPECT_EQ(Item("i_keys"), 1);
    EXPECT_EQ(Item("i_sight"), 0);
    EXPECT_TRUE(panel->_keyReward->Shown());
    EXPECT_EQ(panel->_keyReward->_text.Get()->GetText(), "+1");
    EXPECT_EQ(panel->_keyReward->Icon()->Picture(), "ui/Key");
    Tap();
    EXPECT_EQ(Item("i_sight"), 2);
    EXPECT_FALSE(panel->_keyReward->Shown()) << "one reward at a time";
    Tap();
    EXPECT_EQ(Score(), 100);
    Tap();
    EXPECT_EQ(Item("i_coins"), 7) << "an unnamed type pays coins";
    Tap();
    EXPECT_TRUE(panel->_exitButton_Big.Get()->ActiveSelf()) << "no ad offer for a purchase";
    panel->_exitButton_Big.Get()->Click();
    EXPECT_TRUE(t->Back().IsEnabled());
    EXPECT_EQ(Item("i_keys"), 1);
    EXPECT_EQ(Item("i_coins"), 7) << "closing pays nothing twice";
}

// Rewards not opened when the panel goes are credited all the same (a purchase's too), once:
// closed by its button, replaced by another chest, or the game quits.
TEST_F(CompletionTest, RewardsNotOpenedAreCreditedWhenThePanelGoes) {
    const std::vector<RewardItem> purchase = {
        {"REMOVEADS", 1}, {"i_coins", 500}, {"i_sight", 15}, {"ALLUNLOCKED", 1}};
    enum class Way { Close, AnotherChest, Quit };
    for (const Way way : {Way::Close, Way::AnotherChest, Way::Quit}) {
        SCOPED_TRACE(static_cast<int>(way));
        UserController::SetItemAmount(0, 0, "i_coins");
        UserController::SetItemAmount(0, 0, "i_sight");
        panel->StartRewards(purchase, true);
        Tap();  // the no-ads mark: shown only
        EXPECT_EQ(panel->_noAdReward->_text.Get()->GetText(), "No more ads");
        EXPECT_EQ(Item("i_coins"), 0);
        switch (way) {
            case Way::Close:
                panel->_exitButton.Get()->Click();
                break;
            case Way::AnotherChest:
                panel->StartRewards({{"i_keys", 1}}, true);
                break;
            case Way::Quit:
                t.Restart();
                UserController::Init();
                break;
        }
        EXPECT_EQ(Item("i_coins"), 500);
        EXPECT_EQ(Item("i_sight"), 15);
        EXPECT_LE(Item("ALLUNLOCKED"), 0) << "the purchase granted it, not the panel";
        if (way == Way::Quit) break;
        // Whatever is still on show pays nothing more (the other chest its own key).
        RevealAll();
        panel->OnExit();
        EXPECT_EQ(Item("i_coins"), 500) << "nothing is paid twice";
        EXPECT_EQ(Item("i_keys"), way == Way::AnotherChest ? 1 : 0);
        UserController::SetItemAmount(0, 0, "i_keys");
        t.Advance(1.0);
        EXPECT_FALSE(panel->RectT()->ActiveSelf());
    }
    // After the restart the profile was read back with the credits saved.
    EXPECT_EQ(Item("i_coins"), 500);
}

// The panel is the context's while it exists; without it chests are paid at once.
TEST_F(CompletionTest, ThePanelPaysTheContextsChestsWhileItExists) {
    EXPECT_EQ(&screens->context->Rewards(), panel);
    panel->Destroy();
    t.Step();
    screens->context->Rewards().StartRewards({{"i_coins", 30}}, false);
    EXPECT_EQ(Item("i_coins"), 30);
}

// The rewarded ads through the real ad facade and the scripted ad network.
class CompletionAdTest : public CompletionTest {
  protected:
    CompletionAdTest() {
        t->GetPrefs().SetInt("TotalWordsFound", 2);
        t->AddComponent<Zalvo::AdmobAdsController>("AdmobAdsController");
        t.Step(3);
    }
    engine::platform::scripted::ScriptedAdNetwork& Network() { return *t.Platform().ads; }
};

// The extra ad after a normal chest opens it once more: its coins, hints and score are credited
// twice in all; afterwards only the way out is offered.
TEST_F(CompletionAdTest, TheExtraAdCreditsANormalChestASecondTime) {
    std::vector<RewardItem> chest = Chests::Normal(t->GetRandom());
    panel->StartRewards(chest, false);
    RevealAll();
    Tap();
    ASSERT_TRUE(panel->_noMoreRewards.Get()->ActiveSelf());
    int coins = 0;
    for (const RewardItem& reward : chest)
        if (reward.Type == "i_coins") coins += reward.Amount;
    EXPECT_EQ(Item("i_coins"), coins);

    panel->_watchAdButton.Get()->Click();
    ASSERT_TRUE(Network().IsShowing());
    Network().WatchToEnd();
    t.Step(2);
    EXPECT_EQ(Title(), "REWARDS (0/" + std::to_string(chest.size()) + ")");
    RevealAll();
    Tap();
    EXPECT_EQ(Item("i_coins"), 2 * coins);
    EXPECT_EQ(Item("i_sight"), 4);
    EXPECT_EQ(Score(), 100);
    EXPECT_TRUE(panel->_exitButton_Big.Get()->ActiveSelf());
    EXPECT_FALSE(panel->_noMoreRewards.Get()->ActiveSelf());
}

// A skipped ad pays nothing and leaves the offer; a watched hint ad pays once and retires the
// button.
TEST_F(CompletionAdTest, SkippedAdsPayNothingAndTheHintAdPaysOnce) {
    panel->StartRewards({{"i_coins", 10}}, false);
    RevealAll();
    Tap();
    Network().showFailure = "busy";
    panel->OnWatchAd();
    t.Step(2);
    EXPECT_EQ(Item("i_coins"), 10);
    EXPECT_TRUE(panel->_noMoreRewards.Get()->ActiveSelf());
    Network().showFailure.reset();
    panel->OnExit();

    Runes(1);
    Show();
    // Another ad loads in a while, and the button follows at its next look.
    ASSERT_TRUE(t.StepUntil(
        [this] {
            return screens->context->RewardedAd().IsReady(UIScreenComplete::kAdPlacement) &&
                   complete->_hintAdButton.Get()->Interactable();
        },
        64 * 120));
    const int hints = Item("i_sight");
    complete->_hintAdButton.Get()->Click();
    EXPECT_TRUE(complete->bPlayingAd);
    complete->OnHintAdButton();  // pressed again while it plays: nothing more
    Network().WatchToEnd();
    t.Step(2);
    EXPECT_FALSE(complete->bPlayingAd);
    EXPECT_EQ(Item("i_sight"), hints + 3);
    EXPECT_EQ(complete->_hintRewardText.Get()->GetText(), "Hints +5");
    EXPECT_FALSE(complete->_hintAdButton.Get()->Interactable());
}

}  // namespace
}  // namespace Lexmill

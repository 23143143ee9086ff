#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScreenContextRig.h"
#include "TestEngine.h"
#include "content/LocalizationController.h"
#include "engine/Sounds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/GameController.h"
#include "game/GameTypeSelector.h"
#include "game/RoundInfo.h"
#include "game/screens/EffectsLayer.h"
#include "game/screens/UILootSpanwer.h"
#include "game/screens/UIScreenComplete.h"
#include "monetization/AdsController.h"
#include "profile/OptionsController.h"
#include "profile/UserController.h"
#include "services/AnalyticsController.h"
#include "ui/FunFact.h"
#include "ui/ObjectPooler.h"
#include "ui/UI_Velocity.h"
#include "ui/VictoryBurst.h"

// The celebration of a finished round, the fun fact of the completion screen and the reward
// bursts of the reward panel, on the element tree with the effects layer in place.
namespace Lexmill {
namespace {

using engine::testing::TestEngine;
using engine::ui::Element;
using Zalvo::UserController;
using Zalvo::VictoryBurst;

bool Within(const Element& element, const Element& ancestor) {
    for (const Element* e = &element; e != nullptr; e = e->Parent())
        if (e == &ancestor) return true;
    return false;
}

class VictoryEffectsTest : public ::testing::Test {
  protected:
    VictoryEffectsTest() {
        Zalvo::LocalizationController::Init();
        Zalvo::LocalizationController::Language("en");
        UserController::Init();
        Zalvo::OptionsController::Init();
        Zalvo::AdsController::Init();
        Zalvo::AnalyticsController::Init();
        engine::Sounds::Set(std::make_shared<engine::ScriptedSounds>());
        screens = std::make_unique<testing::ScreenContextRig>(*t);
        game = t->AddComponent<GameController>("GameController");
        t->AddComponent<GameTypeSelector>("GameTypeSelector");
        panel = t->AddComponent<UILootSpanwer>("UILootSpanwer", **screens, t->Canvas());
        complete = t->AddComponent<UIScreenComplete>("UIScreenComplete", **screens, t->Canvas());
        effects = t->AddComponent<EffectsLayer>("EffectsLayer", **screens, t->Canvas());
        complete->Initialize();
        t.Step();
        for (const char* item : {"i_coins", "i_keys", "i_sight", "i_rune"})
            UserController::SetItemAmount(0, 0, item);
    }

    void ShowCompletion() {
        RoundInfo result;
        result.Set("id", 0);
        result.Set(UIScreenComplete::kRunes, 1);
        result.Set(UIScreenComplete::kHints, 2);
        game->bRoundStarted = true;
        game->EndRound(result);
        complete->SetActive(true);
        complete->OnShowing({});
    }
    VictoryBurst& Burst() { return *effects->Victory(); }
    Element* Fx() { return t->Canvas().FindDescendant(VictoryBurst::kName); }

    TestEngine t;
    std::unique_ptr<testing::ScreenContextRig> screens;
    GameController* game = nullptr;
    UILootSpanwer* panel = nullptr;
    UIScreenComplete* complete = nullptr;
    EffectsLayer* effects = nullptr;
};

// The completion screen switches the celebration on behind its content: its first child, so the
// title, the runes and the buttons are drawn over it and every press goes to them. It bursts for
// a moment, goes quiet, and is switched off by the play button.
TEST_F(VictoryEffectsTest, TheCompletionScreenCelebratesBehindItsButtonsUntilPlay) {
    ASSERT_NE(Fx(), nullptr);
    EXPECT_FALSE(Fx()->ActiveInHierarchy()) << "off until a round is won";
    ShowCompletion();
    Element* fx = Fx();
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->ActiveInHierarchy());
    EXPECT_EQ(fx->Parent(), complete->RectT());
    EXPECT_EQ(fx->SiblingIndex(), 0) << "behind the screen's content";

    t.Advance(0.5);
    EXPECT_GE(Burst().Bursts(), 2);
    EXPECT_GT(Burst().PiecesShown(), 0);
    // No piece takes a press: what is hit at each piece is never part of the effect.
    int probed = 0;
    for (const auto& piece : fx->Children()) {
        if (!piece->ActiveInHierarchy()) continue;
        ++probed;
        Element* hit = t->Canvas().Raycast(piece->WorldPosition());
        if (hit != nullptr) {
            EXPECT_FALSE(Within(*hit, *fx)) << hit->Name();
        }
    }
    EXPECT_GT(probed, 0);
    engine::ui::Button* play = complete->_playButton.Get();
    t.Advance(4.0);  // the runes are shown, the play button live
    EXPECT_EQ(Burst().PiecesShown(), 0) << "brief: quiet after its bursts";
    EXPECT_TRUE(fx->ActiveInHierarchy()) << "still on while the screen shows";
    EXPECT_EQ(t->Canvas().Raycast(play->WorldBounds().Center()), play);

    play->Click();
    EXPECT_FALSE(fx->ActiveInHierarchy());
    // Shown again, it celebrates again from the start.
    ShowCompletion();
    t.Advance(0.1);
    EXPECT_TRUE(fx->ActiveInHierarchy());
    EXPECT_EQ(Burst().Bursts(), 1);
    complete->SetActive(false);
    EXPECT_FALSE(fx->ActiveInHierarchy()) << "leaving the screen any way switches it off";
}

// The end of the game switches it off by its name too.
TEST_F(VictoryEffectsTest, ClearingTheGameTurnsItOff) {
    ShowCompletion();
    ASSERT_TRUE(Fx()->ActiveInHierarchy());
    t->FindComponent<GameTypeSelector>()->ClearGame();
    EXPECT_FALSE(Fx()->ActiveInHierarchy());
}

// The first completion ever shows the first quote ("FirstTip"); later ones any of the ten, in
// the player's language, laid out under the play button without touching it.
TEST_F(VictoryEffectsTest, TheCompletionScreenShowsAFunFactTheFirstOneFirst) {
    ShowCompletion();
    EXPECT_EQ(complete->FunFactShown(), 0);
    auto* fact = complete->_funFact.Get();
    ASSERT_NE(fact, nullptr);
    EXPECT_EQ(fact->Key(), Zalvo::FunFact::QuoteKey(0));
    EXPECT_FALSE(fact->GetText().empty());
    t.Step();
    const auto factBox = fact->WorldBounds();
    const auto playBox = complete->_playButton.Get()->WorldBounds();
    EXPECT_GE(factBox.Top(), playBox.Bottom()) << "under the play button";
    EXPECT_LE(factBox.Bottom(), complete->RectT()->WorldBounds().Bottom()) << "on the screen";
    const std::string english = fact->GetText();
    Zalvo::LocalizationController::Language("ru");
    t.Step();
    EXPECT_NE(fact->GetText(), english) << "follows the language";

    for (int i = 0; i < 12; ++i) {
        complete->SetActive(false);
        ShowCompletion();
        const int shown = complete->FunFactShown();
        ASSERT_GE(shown, 0);
        ASSERT_LT(shown, Zalvo::FunFact::kQuoteCount);
        EXPECT_EQ(fact->Key(), Zalvo::FunFact::QuoteKey(shown));
    }
}

// Revealing coins, keys or hints bursts pieces of that kind toward the balance of that item the
// player sees; with that balance out of sight they fade where they are; score bursts nothing.
TEST_F(VictoryEffectsTest, RewardsBurstTowardTheBalanceOnScreen) {
    auto* coinBalance = t->Canvas().Create<engine::ui::Image>("CoinBalance");
    screens->context->Balances().Add("i_coins", *coinBalance);
    auto* keyBalance = t->Canvas().Create<engine::ui::Image>("KeyBalance");
    screens->context->Balances().Add("i_keys", *keyBalance);
    keyBalance->SetActive(false);  // its screen is not shown

    auto flights = [&](const std::string& piece) {
        std::vector<Zalvo::UI_Velocity*> shown;
        for (auto* flight : t->FindComponents<Zalvo::UI_Velocity>())
            if (flight->Target() != nullptr && flight->Target()->ActiveSelf() &&
                flight->Target()->Name() == piece)
                shown.push_back(flight);
        return shown;
    };
    panel->StartRewards({{"topscore", 50}, {"i_coins", 100}, {"i_keys", 1}, {"i_sight", 2}}, true);
    const struct {
        const char* piece;
        Element* destination;
    } cases[] = {{"Spark", nullptr}, {"Spark", coinBalance}, {"Spark", nullptr}, {"Plus", nullptr}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const size_t before = flights(cases[i].piece).size();
        panel->TapScreen();
        const auto after = flights(cases[i].piece);
        if (i == 0) {
            EXPECT_EQ(after.size(), before) << "the score makes no burst";
        } else {
            ASSERT_GT(after.size(), before);
            for (auto* flight : after) EXPECT_EQ(flight->Destination.Get(), cases[i].destination);
        }
        t.Advance(UILootSpanwer::kTapPause + 0.05);
        for (auto* flight : t->FindComponents<Zalvo::UI_Velocity>())
            if (flight->Target() != nullptr) flight->Target()->SetActive(false);
    }
}

}  // namespace
}  // namespace Lexmill

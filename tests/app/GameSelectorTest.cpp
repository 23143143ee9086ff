#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "app/GameScenes.h"
#include "content/CategoryController.h"
#include "core/WordSearchController.h"
#include "engine/flow/BackButton.h"
#include "engine/flow/EventBus.h"
#include "engine/flow/UiFlow.h"
#include "engine/platform/scripted/ScriptedAdNetwork.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "game/GameController.h"
#include "game/RoundStarter.h"
#include "game/screens/TopBar.h"
#include "game/screens/UICategoryElement.h"
#include "game/screens/UIScreenCategories.h"
#include "game/screens/UIScreenGame.h"
#include "game/screens/UIScreenGameSelector.h"
#include "game/screens/UIScreenUnlockCategory.h"
#include "game/screens/UnlockCategoryPopup.h"
#include "monetization/AdmobAdsController.h"
#include "monetization/AdsController.h"
#include "profile/GameEvents.h"
#include "profile/User.h"
#include "profile/UserController.h"
#include "ui/ScreenIds.h"
#include "ui/UIScreenController.h"

// The game selector in the running game, on the element tree: its three tabs, the daily
// challenge against the event timer and the rewarded ad, classic play and the category list.
namespace {

namespace Events = Lexmill::GameEvents;
using engine::testing::TestEngine;
using Selector = Zalvo::UIScreenGameSelector;
using WordSearch::CategoryController;
using WordSearch::UIScreenController;

// The wall clock stands still unless a test moves it, so timer texts are exact.
engine::testing::TestEngineOptions StillClock() {
    engine::testing::TestEngineOptions options;
    options.clockFollowsFrames = false;
    return options;
}

// The running game and what the tests ask of its selector.
struct SelectorRig {
    SelectorRig() : t(StillClock()) {}

    // The game on its main screen; with `adsReady`, a player past the ads' start gate with a
    // rewarded ad loaded.
    void Start(bool adsReady = false) {
        if (adsReady) {
            t->GetPrefs().SetInt(Zalvo::AdmobAdsController::kTotalWordsFoundKey, 2);
            t->GetPrefs().Save();
        }
        desktop::ShellSettings settings;
        settings.language = "en";
        desktop::GameScenes::Start(*t, settings);
        ASSERT_TRUE(t.StepUntil([] { return Settled(UIScreenController::MainScreenId); }));
        if (adsReady) {
            ASSERT_TRUE(
                t.StepUntil([] { return Zalvo::AdsController::IsRewardedAdLoaded(""); }, 300));
        }
        for (const char* name : {Events::Show_GameScreen, Events::GS_Classic, Events::GS_Categories,
                                 Events::GS_Event}) {
            t->Events().AddListener(
                name, [this, name] { heard.emplace_back(name); }, this);
        }
    }

    static bool Settled(const char* id) {
        if (!UIScreenController::Exists()) return false;
        auto* screens = UIScreenController::Instance();
        return !screens->isAnimating && screens->CurrentScreenId() == id;
    }
    Selector* Sel() { return t->FindComponent<Selector>(); }

    // Opens the selector as the main menu does and waits until it stands.
    void OpenSelector() {
        t->Events().Raise(Events::Show_GameSelector);
        ASSERT_TRUE(t.StepUntil([] { return Settled(Zalvo::Screens::GameSelector); }));
        t.Advance(0.3);
    }
    void PressTab(int32_t tab) {
        Sel()->TabButton(tab)->Click();
        ASSERT_TRUE(t.StepUntil([this, tab] { return Sel()->ShowsTab(tab); }, 60));
    }
    void BackHome() {
        t->Back().Press();
        ASSERT_TRUE(t.StepUntil([] { return Settled(UIScreenController::MainScreenId); }));
    }
    int Heard(const char* name) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), name));
    }
    std::string ChallengeLabel() {
        return Sel()->ChallengeButton()->FindChild<engine::ui::Text>("Label")->GetText();
    }
    static double EventTimeLeft() {
        return Zalvo::UserController::GetUser(0)->GetTimerTimeRemaining(Selector::kEventTimer);
    }
    // The tile of a category in the selector's list, scrolled into view.
    WordSearch::UICategoryElement* Tile(const std::string& key) {
        const auto& list = CategoryController::CategoryInfos();
        auto* categories = Sel()->Categories();
        for (size_t row = 0; row < list->size(); ++row) {
            if ((*list)[row]->categoryKey() != key) continue;
            categories->List()->JumpToRow(static_cast<int>(row));
            t.Step();
            return categories->TileForRow(static_cast<int>(row));
        }
        return nullptr;
    }

    TestEngine t;
    std::vector<std::string> heard;
};

class GameSelectorTest : public ::testing::Test, public SelectorRig {};

TEST_F(GameSelectorTest, AnExpiredEventTimerMakesTheChallengeFreeAndStartsTheNextPeriod) {
    Start();
    OpenSelector();
    PressTab(Selector::kEvent);
    // A new player never started the timer: the first challenge is free.
    EXPECT_EQ(Sel()->_dailyEventTimer_Main.Get()->GetText(), "Available now!");
    EXPECT_EQ(Sel()->_dailyEventTimer_Section.Get()->GetText(), "Available now!");
    EXPECT_EQ(ChallengeLabel(), "Play");

    Sel()->ChallengeButton()->Click();
    // At once, without an ad: the random category's board as a category game.
    EXPECT_TRUE(Lexmill::GameController::Instance()->bRoundStarted);
    EXPECT_EQ(Lexmill::GameController::GameMode(), WordSearch::GameType::Categories);
    EXPECT_EQ(CategoryController::SelectedCategory(), -1);
    EXPECT_TRUE(t.Platform().ads->shows.empty());
    EXPECT_DOUBLE_EQ(EventTimeLeft(), 36000.0);
    // The next refresh shows the whole period (10 hours by default).
    t.Advance(Selector::kRefreshSeconds);
    EXPECT_EQ(Sel()->_dailyEventTimer_Main.Get()->GetText(), "10:00:00");
    EXPECT_EQ(Sel()->_dailyEventTimer_Section.Get()->GetText(), "Next in 10:00:00");

    ASSERT_TRUE(t.StepUntil([] { return Settled(UIScreenController::GameScreenId); }));
    EXPECT_EQ(Heard(Events::Show_GameScreen), 1);
    ASSERT_TRUE(t.StepUntilReal(
        [this] { return t->FindComponent<Lexmill::UIScreenGame>()->PlayBoard() != nullptr; }, 30));
    EXPECT_EQ(Lexmill::RoundStarter::Instance()->Controller()->ActiveCategory->categoryID, -1);

    // Home and back: the selector remembers the tab, and its labels keep counting down.
    BackHome();
    OpenSelector();
    EXPECT_TRUE(Sel()->ShowsTab(Selector::kEvent));
    t.Clock().AdvanceSeconds(3600);
    t.Advance(Selector::kRefreshSeconds + 0.05);
    EXPECT_EQ(Sel()->_dailyEventTimer_Main.Get()->GetText(), "09:00:00");
    EXPECT_EQ(ChallengeLabel(), "Watch ad to play");
    BackHome();
}

// With time left, the challenge is paid by a rewarded ad: only a watched one opens the board and
// leads to the game screen, and it leaves the free period running as it was.
TEST(GameSelectorAds, WithTimeLeftTheChallengeNeedsAWatchedAd) {
    enum class Outcome { NoAdReady, Skipped, ClosedEarly, Watched };
    struct Case {
        const char* name;
        Outcome outcome;
    };
    const Case cases[] = {{"no ad ready", Outcome::NoAdReady},
                          {"skipped", Outcome::Skipped},
                          {"closed early", Outcome::ClosedEarly},
                          {"watched", Outcome::Watched}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectorRig rig;
        rig.Start(c.outcome != Outcome::NoAdReady);
        if (::testing::Test::HasFatalFailure()) return;
        Lexmill::GameController::Instance()->StartEventTimer();
        rig.t.Clock().AdvanceSeconds(3600);
        rig.OpenSelector();
        rig.PressTab(Selector::kEvent);
        EXPECT_EQ(rig.Sel()->_dailyEventTimer_Main.Get()->GetText(), "09:00:00");
        EXPECT_EQ(rig.Sel()->_dailyEventTimer_Section.Get()->GetText(), "Next in 09:00:00");
        EXPECT_EQ(rig.ChallengeLabel(), "Watch ad to play");
        EXPECT_EQ(rig.Sel()->ChallengeButton()->ColorRole(), "adButton");
        // The offer dims while no ad could show.
        EXPECT_FLOAT_EQ(rig.Sel()->ChallengeButton()->Alpha(),
                        c.outcome == Outcome::NoAdReady ? 0.5f : 1.0f);

        auto& network = *rig.t.Platform().ads;
        if (c.outcome == Outcome::Skipped) network.showFailure = "The ad is gone";
        rig.Sel()->ChallengeButton()->Click();
        // Nothing opens before the ad has had its say.
        EXPECT_FALSE(Lexmill::GameController::Instance()->bRoundStarted);
        rig.t.Step(3);
        if (c.outcome == Outcome::ClosedEarly) network.CloseEarly();
        if (c.outcome == Outcome::Watched) network.WatchToEnd();
        rig.t.Advance(2.0);

        const bool played = c.outcome == Outcome::Watched;
        EXPECT_EQ(Lexmill::GameController::Instance()->bRoundStarted, played);
        EXPECT_EQ(rig.Heard(Events::Show_GameScreen), played ? 1 : 0);
        EXPECT_TRUE(SelectorRig::Settled(played ? UIScreenController::GameScreenId
                                                : Zalvo::Screens::GameSelector));
        // Every outcome ends the wait: an ad closed before its end counts as skipped.
        EXPECT_FALSE(rig.Sel()->WaitingForAd());
        EXPECT_DOUBLE_EQ(SelectorRig::EventTimeLeft(), 32400.0);
        if (played) {
            EXPECT_EQ(Lexmill::GameController::GameMode(), WordSearch::GameType::Categories);
            EXPECT_EQ(CategoryController::SelectedCategory(), -1);
        }
    }
}

TEST_F(GameSelectorTest, ARememberedCategoriesTabIsSentOnShowingAndAloneColouredEnabled) {
    Start();
    Sel()->_lastView = Selector::kCategories;
    t->Events().Raise(Events::Show_GameSelector);
    t.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{Events::GS_Categories}));
    // The tabs tween to their colours over a quarter of a second.
    const auto classic = [this] { return Sel()->_classicButton_Images.front().Get()->GetColor(); };
    t.Advance(0.1);
    EXPECT_NE(classic(), Sel()->ColorEnabled());
    EXPECT_NE(classic(), Sel()->ColorDisabled());
    t.Advance(Selector::kTabTweenSeconds);
    for (const auto& image : Sel()->_categoriesButton_Images)
        EXPECT_EQ(image.Get()->GetColor(), Sel()->ColorEnabled());
    for (const auto* images : {&Sel()->_classicButton_Images, &Sel()->_eventsButton_Images})
        for (const auto& image : *images)
            EXPECT_EQ(image.Get()->GetColor(), Sel()->ColorDisabled());
    ASSERT_TRUE(t.StepUntil([this] { return Sel()->ShowsTab(Selector::kCategories); }, 60));
    EXPECT_FALSE(Sel()->ClassicView()->ActiveSelf());
    EXPECT_FALSE(Sel()->EventView()->ActiveSelf());

    // The tab outlives hiding: the next showing sends it again.
    BackHome();
    heard.clear();
    OpenSelector();
    EXPECT_EQ(heard, (std::vector<std::string>{Events::GS_Categories}));
    EXPECT_EQ(Sel()->_lastView, Selector::kCategories);
}

TEST_F(GameSelectorTest, ClassicPlayStartsTheChosenDifficultyAndLeadsToTheGameScreen) {
    Start();
    const auto title = [this] { return t->FindComponent<Lexmill::TopBar>()->Title()->GetText(); };
    EXPECT_EQ(title(), "Word Search");
    OpenSelector();
    EXPECT_TRUE(Sel()->ShowsTab(Selector::kClassic));
    // The bar above says what the screen is for.
    EXPECT_EQ(title(), "Choose a game");
    Sel()->DifficultyButton(2)->Click();
    Sel()->DifficultyButton(0)->Click();  // a second press while the first starts is ignored
    EXPECT_EQ(Lexmill::GameController::GameMode(), WordSearch::GameType::Classic);
    EXPECT_EQ(CategoryController::SelectedCategory(), -1);
    EXPECT_EQ(CategoryController::SelectedDifficulty(), 2);
    t.Step();
    EXPECT_EQ(Heard(Events::Show_GameScreen), 0);
    t.Step();
    EXPECT_EQ(Heard(Events::Show_GameScreen), 1);
    ASSERT_TRUE(t.StepUntil([] { return Settled(UIScreenController::GameScreenId); }));
    ASSERT_TRUE(t.StepUntilReal(
        [this] { return t->FindComponent<Lexmill::UIScreenGame>()->PlayBoard() != nullptr; }, 30));
    EXPECT_EQ(Lexmill::RoundStarter::Instance()->Controller()->ActiveCategory->categoryID, -1);
    EXPECT_EQ(CategoryController::SelectedDifficulty(), 2);
    // The game screen's back step leads home.
    BackHome();
    EXPECT_EQ(title(), "Word Search");
}

TEST_F(GameSelectorTest, TheCategoryTabsTilesPlayAndUnlockWithTheBalanceInSight) {
    Start();
    OpenSelector();
    PressTab(Selector::kCategories);
    const auto balance = [this](const char* item) {
        return Sel()->RectT()->FindDescendant(std::string(item) + "Amount");
    };
    ASSERT_TRUE(t.StepUntil(
        [&] { return static_cast<engine::ui::Text*>(balance("i_keys"))->GetText() == "1"; }));
    EXPECT_EQ(static_cast<engine::ui::Text*>(balance("i_coins"))->GetText(), "100");

    // A locked tile opens the unlock popup; the key buys it, and the list shows it at once.
    std::string locked;
    for (const auto& info : *CategoryController::CategoryInfos())
        if (!CategoryController::IsCategoryUnlocked(info->categoryKey())) {
            locked = info->categoryKey();
            break;
        }
    ASSERT_FALSE(locked.empty());
    auto* tile = Tile(locked);
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->lockedPanel->ActiveSelf());
    tile->button->Click();
    t.Step();
    ASSERT_EQ(t->Flow().TopPopup(), Zalvo::Screens::UnlockCategory);
    t->FindComponent<Lexmill::UnlockCategoryPopup>()->Unlock()->buyButton->Click();
    t.Step();
    EXPECT_TRUE(CategoryController::IsCategoryUnlocked(locked));
    EXPECT_EQ(t->Flow().TopPopup(), "");
    tile = Tile(locked);
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->playButton->ActiveSelf());
    EXPECT_FALSE(tile->lockedPanel->ActiveSelf());
    ASSERT_TRUE(t.StepUntil(
        [&] { return static_cast<engine::ui::Text*>(balance("i_keys"))->GetText() == "0"; }));

    // An unlocked tile plays its level through the game screen.
    tile->button->Click();
    ASSERT_TRUE(t.StepUntil([] { return Settled(UIScreenController::GameScreenId); }));
    ASSERT_TRUE(t.StepUntilReal(
        [this] { return t->FindComponent<Lexmill::UIScreenGame>()->PlayBoard() != nullptr; }, 30));
    EXPECT_EQ(Lexmill::RoundStarter::Instance()->Controller()->ActiveCategory->categoryKey(),
              locked);
    EXPECT_EQ(Lexmill::GameController::GameMode(), WordSearch::GameType::Categories);
}

// "GS_cat_*" send the category view in and out one way; "Game_Select_*" bring the selector's
// view in one way when it shows.
TEST_F(GameSelectorTest, ViewDirectionsComeFromTheirGameEvents) {
    using Motion = Selector::Motion;
    struct Case {
        const char* event;
        Motion motion;
        float dx, dy;  // sign of the offset a moving view starts from
    };
    const Case categoryCases[] = {{Events::GS_cat_Left, Motion::Left, -1, 0},
                                  {Events::GS_cat_Right, Motion::Right, 1, 0},
                                  {Events::GS_cat_Bot, Motion::Bottom, 0, 1},
                                  {Events::GS_cat_Fade, Motion::Fade, 0, 0}};
    Start();
    OpenSelector();
    const auto sign = [](float v) { return v < 0 ? -1.0f : v > 0 ? 1.0f : 0.0f; };
    for (const Case& c : categoryCases) {
        SCOPED_TRACE(c.event);
        t->Events().Raise(c.event);
        EXPECT_EQ(Sel()->CategoryMotion(), c.motion);
        engine::ui::Element* view = Sel()->_categories_View.Get();
        Sel()->TabButton(Selector::kCategories)->Click();
        t.Step();
        EXPECT_EQ(sign(view->AnchoredPosition().x), c.dx);
        EXPECT_EQ(sign(view->AnchoredPosition().y), c.dy);
        EXPECT_EQ(view->Alpha() < 1.0f, c.motion == Motion::Fade);
        ASSERT_TRUE(t.StepUntil([this] { return Sel()->ShowsTab(Selector::kCategories); }, 60));
        // Out the same way, under the classic view coming in.
        Sel()->TabButton(Selector::kClassic)->Click();
        t.Step();
        EXPECT_TRUE(view->ActiveSelf());
        EXPECT_EQ(sign(view->AnchoredPosition().x), c.dx);
        EXPECT_EQ(sign(view->AnchoredPosition().y), c.dy);
        t.Advance(Selector::kViewSeconds + 0.05);
        EXPECT_FALSE(view->ActiveSelf());
        EXPECT_TRUE(Sel()->ShowsTab(Selector::kClassic));
    }

    const Case selectorCases[] = {{Events::Game_Select_Left, Motion::Left, -1, 0},
                                  {Events::Game_Select_Right, Motion::Right, 1, 0},
                                  {Events::Game_Select_Fade, Motion::Fade, 0, 0}};
    for (const Case& c : selectorCases) {
        SCOPED_TRACE(c.event);
        t->Events().Raise(c.event);
        EXPECT_EQ(Sel()->SelectorMotion(), c.motion);
        BackHome();
        t->Events().Raise(Events::Show_GameSelector);
        t.Step();
        engine::ui::Element* view = Sel()->_UIView.Get();
        EXPECT_EQ(sign(view->AnchoredPosition().x), c.dx);
        EXPECT_EQ(view->Alpha() < 1.0f, c.motion == Motion::Fade);
        ASSERT_TRUE(t.StepUntil([] { return Settled(Zalvo::Screens::GameSelector); }));
        t.Advance(Selector::kViewSeconds);
        EXPECT_EQ(view->AnchoredPosition().x, 0.0f);
        EXPECT_EQ(view->Alpha(), 1.0f);
    }
}

}  // namespace

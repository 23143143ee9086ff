#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "QuickPlay.h"
#include "TestEngine.h"
#include "app/GameScenes.h"
#include "content/CategoryController.h"
#include "core/BoardState.h"
#include "core/WordSearchController.h"
#include "engine/flow/BackButton.h"
#include "engine/flow/EventBus.h"
#include "engine/flow/UiFlow.h"
#include "engine/platform/scripted/ScriptedServices.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Tween.h"
#include "game/GameController.h"
#include "game/RoundStarter.h"
#include "game/screens/UIScreenDailyReward.h"
#include "game/screens/UIScreenFirstRun.h"
#include "game/screens/UIScreenGame.h"
#include "monetization/AdsController.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/GameEvents.h"
#include "profile/User.h"
#include "profile/UserController.h"
#include "services/AnalyticsController.h"
#include "ui/ScreenAssembly.h"
#include "ui/ScreenIds.h"
#include "ui/UIScreenController.h"
#include "ui/UIScreenMainMenu.h"

// The main menu and its two popups on the element tree of the running game, on the fake clock.
namespace {

using engine::testing::TestEngine;
using WordSearch::UIScreenController;
using Zalvo::UIScreenMainMenu;
namespace Events = Lexmill::GameEvents;
namespace Screens = Zalvo::Screens;

// Records the chests handed to the reward panel.
class RecordingPanel final : public Zalvo::RewardPanel {
  public:
    void StartRewards(const std::vector<Lexmill::RewardItem>& rewards, bool NoAd) override {
        chests.push_back(rewards);
        noAd.push_back(NoAd);
    }
    std::vector<std::vector<Lexmill::RewardItem>> chests;
    std::vector<bool> noAd;
};

struct MenuRig {
    TestEngine t;
    std::map<std::string, int> raised;
    std::vector<engine::Subscription> listening;

    MenuRig() { Start(); }
    void Start() {
        listening.clear();
        for (const char* name : {Events::FirstRun, Events::DailyReward, Events::Show_GameScreen})
            listening.push_back(t->Events().Subscribe(name, [this, name] { ++raised[name]; }));
        desktop::ShellSettings settings;
        settings.language = "en";
        desktop::GameScenes::Start(*t, settings);
        EXPECT_TRUE(t.StepUntil([] {
            return Settled(UIScreenController::MainScreenId) &&
                   Lexmill::RoundStarter::Instance()->Controller()->HasLocalizedCategories;
        }));
    }
    // A new run of the game on the same data folder.
    void Restart() {
        raised.clear();
        t.Restart();
        Start();
    }
    static bool Settled(const char* id) {
        if (!UIScreenController::Exists()) return false;
        auto* screens = UIScreenController::Instance();
        return !screens->isAnimating && screens->CurrentScreenId() == id;
    }
    UIScreenMainMenu* Menu() { return t->FindComponent<UIScreenMainMenu>(); }
    Zalvo::ScreenContext& Context() { return t->FindComponent<Zalvo::ScreenAssembly>()->Context(); }
    Zalvo::User* Profile() { return Zalvo::UserController::GetUser(0); }
    std::string TopPopup() { return t->Flow().TopPopup(); }
    // Leaves the menu for the game screen and comes back, as a player does within a run.
    void ToGameAndBack() {
        Menu()->PlayButton()->Click();
        ASSERT_TRUE(t.StepUntil([] { return Settled(UIScreenController::GameScreenId); }));
        t->Back().Press();
        ASSERT_TRUE(t.StepUntil([] { return Settled(UIScreenController::MainScreenId); }));
    }
};

TEST(MainMenu, TheVeryFirstShowingWelcomesAndKeepsTheReadyGiftForLater) {
    MenuRig rig;
    ASSERT_TRUE(rig.Menu()->DailyGiftReady()) << "a fresh profile's gift is ready";
    EXPECT_EQ(rig.raised[Events::FirstRun], 1);
    EXPECT_EQ(rig.raised[Events::DailyReward], 0);
    EXPECT_EQ(rig.TopPopup(), Screens::FirstRun);
    EXPECT_FALSE(rig.t->GetPrefs().GetBool(UIScreenMainMenu::kFirstRunPref, true));
    // The menu shows the gift as ready all the same.
    EXPECT_TRUE(rig.Menu()->dailyEventReady.Get()->ActiveSelf());
    EXPECT_FALSE(rig.Menu()->DailyTimeLeft()->ActiveSelf());

    // Escape closes the welcome; showing the menu again later sends neither event.
    rig.t->Back().Press();
    EXPECT_EQ(rig.TopPopup(), "");
    rig.ToGameAndBack();
    EXPECT_EQ(rig.raised[Events::FirstRun], 1);
    EXPECT_EQ(rig.raised[Events::DailyReward], 0);
    const auto names = Zalvo::AnalyticsController::AnalyticsNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "UIMain"), 2);
}

TEST(MainMenu, ALaterRunWithTheGiftReadyOffersItAtItsFirstShowingOnly) {
    MenuRig rig;
    rig.Restart();
    EXPECT_EQ(rig.raised[Events::FirstRun], 0);
    EXPECT_EQ(rig.raised[Events::DailyReward], 1);
    EXPECT_EQ(rig.TopPopup(), Screens::DailyReward);
    rig.t->Back().Press();
    EXPECT_EQ(rig.TopPopup(), "");
    rig.ToGameAndBack();
    EXPECT_EQ(rig.raised[Events::DailyReward], 1) << "not when coming back within the run";

    // With the gift taken today, the next run offers nothing.
    Lexmill::GameController::Instance()->StartDailyGiftTimer();
    rig.Restart();
    EXPECT_EQ(rig.raised[Events::DailyReward], 0);
    EXPECT_EQ(rig.TopPopup(), "");
    EXPECT_FALSE(rig.Menu()->dailyEventReady.Get()->ActiveSelf());
    ASSERT_TRUE(rig.Menu()->DailyTimeLeft()->ActiveSelf());
    EXPECT_EQ(rig.Menu()->DailyTimeLeft()->GetText().substr(0, 3), "23:");
}

TEST(MainMenu, TheRemoveAdsOfferFollowsTheStoreSwitchAndTheAdState) {
    struct Case {
        const char* name;
        bool iapEnabled;
        bool adsRemoved;
    };
    const Case cases[] = {{"store on, ads shown", true, false},
                          {"store on, ads removed", true, true},
                          {"store off, ads shown", false, false},
                          {"store off, ads removed", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuRig rig;
        Lexmill::FirebaseRemoteSettings::Values().IAPEnabled = c.iapEnabled;
        if (c.adsRemoved) Zalvo::AdsController::RemoveAds();
        rig.ToGameAndBack();  // the menu reads both when it shows
        auto* offer = rig.Menu()->RemoveAdsButton.Get();
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->ActiveInHierarchy(), c.iapEnabled);
        EXPECT_EQ(rig.Menu()->noAdsContainer.Get()->ActiveSelf(), c.adsRemoved);
        EXPECT_EQ(offer->Interactable(), !c.adsRemoved);
    }
}

// The play button leads to the game screen once the round has started, with a board in play.
TEST(MainMenu, PlayLeadsToARoundOnTheGameScreen) {
    MenuRig rig;
    rig.t->Back().Press();  // the welcome
    rig.Menu()->PlayButton()->Click();
    ASSERT_TRUE(rig.t.StepUntil([] { return MenuRig::Settled(UIScreenController::GameScreenId); }));
    EXPECT_EQ(rig.raised[Events::Show_GameScreen], 1);
    EXPECT_EQ(Lexmill::GameController::GameMode(), WordSearch::GameType::Classic);
    EXPECT_EQ(WordSearch::CategoryController::SelectedCategory(), 0);

    // The round plays out on the game screen: every word found, the board is completed.
    auto* puzzle = Lexmill::RoundStarter::Instance()->Controller();
    auto* game = rig.t->FindComponent<Lexmill::UIScreenGame>();
    ASSERT_TRUE(rig.t.StepUntilReal([&] { return game->PlayBoard() != nullptr; }, 30));
    ASSERT_EQ(puzzle->ActiveBoardState, WordSearch::BoardState::BoardActive);
    for (const auto& placement : game->PlayBoard()->wordPlacements)
        puzzle->OnWordSelected(placement->startingPosition, placement->EndPosition());
    EXPECT_EQ(puzzle->ActiveBoardState, WordSearch::BoardState::Completed);
    // ... and the completion screen follows.
    EXPECT_TRUE(rig.t.StepUntil([] { return MenuRig::Settled(Zalvo::Screens::Completion); }));
}

TEST(MainMenu, ContinueShowsOnlyWithAnUnfinishedBoardOfThePlayButton) {
    MenuRig rig;
    EXPECT_FALSE(rig.Menu()->ContinueButton()->ActiveSelf());
    rig.Menu()->PlayButton()->Click();
    ASSERT_TRUE(rig.t.StepUntil([] { return MenuRig::Settled(UIScreenController::GameScreenId); }));
    auto* puzzle = Lexmill::RoundStarter::Instance()->Controller();
    auto* game = rig.t->FindComponent<Lexmill::UIScreenGame>();
    ASSERT_TRUE(rig.t.StepUntilReal([&] { return game->PlayBoard() != nullptr; }, 30));
    const auto& first = *game->PlayBoard()->wordPlacements.front();
    puzzle->OnWordSelected(first.startingPosition, first.EndPosition());
    rig.t->Back().Press();
    ASSERT_TRUE(rig.t.StepUntil([] { return MenuRig::Settled(UIScreenController::MainScreenId); }));
    EXPECT_TRUE(rig.Menu()->ContinueButton()->ActiveSelf());
    EXPECT_TRUE(rig.Menu()->HasUnfinishedBoard());
}

// The event button leads to the event's board of steps, which decides what starts.
TEST(MainMenu, TheEventButtonLeadsToTheEventBoardWithoutStartingTheEvent) {
    MenuRig rig;
    rig.t->Back().Press();
    rig.Menu()->EventButton()->Click();
    ASSERT_TRUE(rig.t.StepUntil([] { return MenuRig::Settled(Screens::EventBoard); }));
    EXPECT_NE(Lexmill::GameController::GameMode(), WordSearch::GameType::Event);
    EXPECT_FALSE(Lexmill::GameController::Instance()->bRoundStarted);
    rig.t->Back().Press();
    EXPECT_TRUE(rig.t.StepUntil([] { return MenuRig::Settled(UIScreenController::MainScreenId); }));
}

// The daily chest pays only a ready gift, and only a paid gift restarts the day's wait.
TEST(MainMenu, TheDailyChestRestartsItsTimerOnlyWhenAGiftIsPaid) {
    MenuRig rig;
    rig.t->Back().Press();
    RecordingPanel panel;
    rig.Context().SetRewardPanel(&panel);
    Lexmill::GameController::Instance()->StartDailyGiftTimer();
    rig.t.Clock().AdvanceSeconds(3600.0);
    const double started = rig.Profile()->GetTimerStartDate(UIScreenMainMenu::kDailyGift);

    rig.Menu()->DailyChestButton()->Click();
    rig.t.Step();
    EXPECT_EQ(rig.TopPopup(), "") << "nothing to open an hour into the wait";
    EXPECT_EQ(rig.Profile()->GetTimerStartDate(UIScreenMainMenu::kDailyGift), started);
    EXPECT_TRUE(panel.chests.empty());

    // A day later the chest opens the gift, whose claim pays and starts the wait anew.
    rig.t.Clock().AdvanceSeconds(86400.0);
    rig.t.Advance(0.5);
    EXPECT_TRUE(rig.Menu()->dailyEventReady.Get()->ActiveSelf());
    rig.Menu()->DailyChestButton()->Click();
    rig.t.Step();
    ASSERT_EQ(rig.TopPopup(), Screens::DailyReward);
    auto* popup = rig.t->FindComponent<Lexmill::UIScreenDailyReward>();
    popup->ClaimButton()->Click();
    ASSERT_EQ(panel.chests.size(), 1u);
    EXPECT_EQ(panel.chests[0].front().Type, "i_coins");
    EXPECT_FALSE(panel.noAd[0]) << "the chest can be opened again for an ad";
    EXPECT_NEAR(rig.Profile()->GetTimerTimeRemaining(UIScreenMainMenu::kDailyGift), 86400.0, 1.0);
    EXPECT_EQ(rig.TopPopup(), "");
    // The popup shown again before the day is over pays nothing.
    rig.t->Events().Raise(Events::DailyReward);
    rig.t.Step();
    EXPECT_FALSE(popup->ClaimButton()->Interactable());
    popup->OnClaim();
    EXPECT_EQ(panel.chests.size(), 1u);
    rig.Context().SetRewardPanel(nullptr);
}

TEST(MainMenu, FriendsAndLinksGoThroughThePlatformAndAreReported) {
    MenuRig rig;
    rig.t->GetSettings().Set(UIScreenMainMenu::kTessalySetting, "https://example.org/tessaly");
    auto* menu = rig.Menu();
    menu->FriendsButton()->Click();
    menu->MoreGamesButton()->Click();
    menu->TessalyButton()->Click();
    auto& shares = rig.t.Platform().sharing->shares;
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].url, rig.t->GetSettings().GetString("invitation_link"));
    EXPECT_EQ(rig.t.Platform().links->opened,
              (std::vector<std::string>{rig.t->GetSettings().GetString("developer_page_url"),
                                        "https://example.org/tessaly"}));
    const auto names = Zalvo::AnalyticsController::AnalyticsNames();
    for (const char* name : {"Button_Friends", "MORE_GAMES", "Tessaly Open"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;

    // No link configured: nothing opens, the press is still reported.
    rig.t->GetSettings().Set(UIScreenMainMenu::kTessalySetting, "");
    menu->TessalyButton()->Click();
    EXPECT_EQ(rig.t.Platform().links->opened.size(), 2u);
    EXPECT_TRUE(rig.t.Log().Contains("[UIScreenMainMenu] No link is configured for tessaly_url"));
}

TEST(MainMenu, TheWalletFollowsTheProfile) {
    MenuRig rig;
    auto* menu = rig.Menu();
    const std::map<std::string, int> start = {{"i_coins", 100}, {"i_keys", 1}, {"i_sight", 10}};
    for (const auto& [item, amount] : start)
        EXPECT_EQ(menu->Balance(item)->GetText(), std::to_string(amount)) << item;
    rig.Context().Items().Add(250, "i_coins");
    rig.t.Advance(0.5);
    EXPECT_EQ(menu->Balance("i_coins")->GetText(), "350");
}

// The flow picks where the menu comes from and goes to.
TEST(MainMenu, MovementEventsSetWhereTheMenuSlides) {
    using Movement = Zalvo::UIScreen::Movement;
    MenuRig rig;
    rig.t->Back().Press();
    auto* menu = rig.Menu();
    const std::pair<const char*, Movement> cases[] = {{Events::Main_Left, Movement::Left},
                                                      {Events::Main_Right, Movement::Right},
                                                      {Events::Main_Fade, Movement::Fade},
                                                      {Events::Main_Bot, Movement::Bottom}};
    for (const auto& [name, movement] : cases) {
        rig.t->Events().Raise(name);
        EXPECT_EQ(menu->showMovement, movement) << name;
        EXPECT_EQ(menu->hideMovement, movement) << name;
    }
    // From the bottom: leaving for the game screen, the menu goes down, not sideways.
    menu->PlayButton()->Click();
    ASSERT_TRUE(rig.t.StepUntil([] { return UIScreenController::Instance()->isAnimating; }));
    rig.t.Step(3);
    const auto position = menu->RectT()->AnchoredPosition();
    EXPECT_EQ(position.x, 0.0f);
    EXPECT_GT(position.y, 0.0f);
}

TEST(FirstRunPopup, TheDemoDragsAcrossTheWordWithTheHighlightBehindTheMarker) {
    MenuRig rig;
    ASSERT_EQ(rig.TopPopup(), Screens::FirstRun);
    auto* welcome = rig.t->FindComponent<Lexmill::UIScreenFirstRun>();
    EXPECT_EQ(welcome->DemoWord(), "WORD");
    float last = -1.0f;
    bool grew = false;
    // One pass of the demo: the drag goes from the first letter to the last, never back.
    const float pass =
        Lexmill::UIScreenFirstRun::kRestSeconds + Lexmill::UIScreenFirstRun::kDragSeconds;
    for (float time = 0.0f; time < pass; time += 0.1f) {
        rig.t.Advance(0.1);
        const float progress = welcome->DragProgress();
        EXPECT_GE(progress, last);
        if (progress > 0.0f && progress < 1.0f) {
            grew = true;
            // The highlight's right end is under the marker.
            const auto highlight = welcome->Highlight()->WorldBounds();
            const auto marker = welcome->Marker()->WorldPosition();
            EXPECT_NEAR(highlight.Right() - Lexmill::UIScreenFirstRun::kCellSize / 2.0f, marker.x,
                        1.0f);
        }
        last = progress;
    }
    EXPECT_TRUE(grew);
    EXPECT_FLOAT_EQ(last, 1.0f);
    // The demo speaks the language shown.
    rig.t->Localization().SetLanguage("ru");
    rig.t.Step();
    EXPECT_EQ(welcome->DemoWord(), "СЛОВО");
    welcome->StartButton()->Click();
    EXPECT_EQ(rig.TopPopup(), "");
}

}  // namespace

namespace {

// The welcome's demo plays while the menu is in front; a board started at once covers them both
// and leaves it where it was, or the board would be redrawn every frame for a picture nobody sees.
TEST(MainMenu, TheWelcomeDemoPlaysOverTheMenuAndRestsBehindABoard) {
    const auto demoMoves = [](TestEngine& t) {
        auto* welcome = t->FindComponent<Lexmill::UIScreenFirstRun>();
        if (welcome == nullptr) return false;
        const float before = welcome->DragProgress();
        t.Advance(0.5);
        return welcome->DragProgress() != before;
    };
    {
        MenuRig rig;
        ASSERT_EQ(rig.TopPopup(), Screens::FirstRun);
        EXPECT_TRUE(demoMoves(rig.t) || demoMoves(rig.t));
    }
    TestEngine t;
    desktop::GameScenes::Start(*t, app_test::QuickPlayAnimals());
    ASSERT_TRUE(t.StepUntil([] { return MenuRig::Settled(UIScreenController::GameScreenId); }));
    auto* welcome = t->FindComponent<Lexmill::UIScreenFirstRun>();
    ASSERT_NE(welcome, nullptr);
    ASSERT_TRUE(welcome->IsActive())
        << "the welcome from the menu's first showing, under the board";
    EXPECT_FALSE(demoMoves(t));
    EXPECT_FALSE(demoMoves(t));
}

}  // namespace

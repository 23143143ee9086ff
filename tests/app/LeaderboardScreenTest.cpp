#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "app/GameScenes.h"
#include "engine/flow/BackButton.h"
#include "engine/flow/EventBus.h"
#include "engine/flow/UiFlow.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Settings.h"
#include "engine/ui/ListView.h"
#include "game/screens/LBScrollerController.h"
#include "game/screens/UIBoardDisplayComponent.h"
#include "game/screens/UILeaderboardScreen.h"
#include "online/DatabaseManager.h"
#include "online/FakeBackend.h"
#include "online/LeaderboardController.h"
#include "profile/GameEvents.h"
#include "profile/User.h"
#include "profile/UserController.h"
#include "ui/ScreenAssembly.h"
#include "ui/ScreenIds.h"
#include "ui/UIScreenController.h"
#include "ui/UIScreenMainMenu.h"
#include "ui/UpdateUserNameComponent.h"

// The database board on the element tree of the running game, against a local stand-in.
namespace {

using engine::testing::TestEngine;
using LeaderboardModels::TopScore;
using WordSearch::UIScreenController;
using Zalvo::LeaderboardController;
using Zalvo::UILeaderboardScreen;
using Zalvo::testing::FakeBackend;
namespace Events = Lexmill::GameEvents;

constexpr double kWait = 3.0;

std::string Board(int rows, const std::string& meId = "", int meAt = -1) {
    std::string body = "{";
    for (int i = 0; i < rows; ++i) {
        const std::string id = i == meAt ? meId : "p" + std::to_string(i);
        body += "\"k" + std::to_string(i) + "\": {\"userID\": \"" + id + "\", \"userName\": \"N" +
                std::to_string(i) +
                "\", \"userCountry\": \"de\", \"score\": " + std::to_string(1000 - i) +
                ", \"date\": \"d\"}";
        if (i + 1 < rows) body += ",";
    }
    return body + "}";
}

struct BoardRig {
    FakeBackend backend;
    TestEngine t;

    explicit BoardRig(bool configure = true) {
        if (configure) backend.Configure(*t);
        desktop::ShellSettings settings;
        settings.language = "en";
        desktop::GameScenes::Start(*t, settings);
        EXPECT_TRUE(t.StepUntil([this] { return Settled(UIScreenController::MainScreenId); }));
    }
    bool Settled(const char* id) {
        auto* screens = UIScreenController::Instance();
        return screens != nullptr && !screens->isAnimating && screens->CurrentScreenId() == id;
    }
    void CloseMenuPopups() {
        while (!t->Flow().TopPopup().empty()) {
            t->Back().Press();
            t.Step(10);
        }
    }
    UILeaderboardScreen* Screen() { return t->FindComponent<UILeaderboardScreen>(); }
    // From the main menu's button, as a player opens it.
    UILeaderboardScreen* Open() {
        CloseMenuPopups();
        t->FindComponent<Zalvo::UIScreenMainMenu>()->LeaderboardButton()->Click();
        EXPECT_TRUE(t.StepUntil([this] { return Settled(UILeaderboardScreen::kId); }, 300));
        return Screen();
    }
    bool WaitShown(UILeaderboardScreen& screen) {
        return t.StepUntilReal([&] { return !screen.SequenceRunning(); }, kWait + 3);
    }
};

TEST(LeaderboardScreen, ShowsTheServedBoardWithThePlayersRankAndRows) {
    BoardRig rig;
    ASSERT_TRUE(
        rig.t.StepUntilReal([] { return Zalvo::DatabaseManager::IsAuthenticated(); }, kWait));
    rig.backend.Set(rig.backend.node, {200, Board(5, "user-1", 3)});
    rig.t->GetPrefs().SetBool(LeaderboardController::kChangedNamePref, true);
    auto* screen = rig.Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->Loading());
    EXPECT_EQ(screen->RankingText()->Key(), "Board.RankingWait");
    ASSERT_TRUE(rig.WaitShown(*screen));
    EXPECT_TRUE(screen->Fetched());
    EXPECT_FALSE(screen->Loading());
    EXPECT_FALSE(screen->Offline());
    EXPECT_EQ(screen->RankingText()->GetText(), "Ranking #4");
    auto* scroller = screen->Scroller();
    ASSERT_EQ(scroller->RowCount(), 5);
    EXPECT_EQ(scroller->List()->RowCount(), 5);
    auto* mine = scroller->RowView(3);
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(mine->IsMe);
    EXPECT_EQ(mine->Name.Get()->GetText(), "N3");
    EXPECT_EQ(mine->RankingText.Get()->GetText(), "#4");
    EXPECT_EQ(mine->Score.Get()->GetText(), "Score: 997");
    EXPECT_TRUE(mine->Flag.Get()->ActiveSelf());
    EXPECT_EQ(mine->Flag.Get()->Picture(), "ui/Flag_de");
}

}  // namespace

namespace {

TEST(LeaderboardScreen, TourRowsShowTheServedBoardTheIntroAndOffline) {
    BoardRig rig(false);
    auto* assembly = rig.t->FindComponent<Zalvo::ScreenAssembly>();
    ASSERT_NE(assembly, nullptr);
    rig.CloseMenuPopups();
    for (const char* id : {"Leaderboard", "LeaderboardNameIntro", "LeaderboardOffline"}) {
        const Zalvo::ScreenRow* row = Zalvo::FindRow(assembly->Catalogue(), id);
        ASSERT_NE(row, nullptr) << id;
        assembly->BringUp(*row);
        const bool up = rig.t.StepUntilReal([&] { return assembly->IsUp(*row); }, 8);
        auto* screen = rig.Screen();
        ASSERT_TRUE(up) << id << " shown=" << rig.Settled(UILeaderboardScreen::kId)
                        << " fetched=" << screen->Fetched() << " loading=" << screen->Loading()
                        << " running=" << screen->SequenceRunning();
        assembly->PutAway(*row);
    }
}

}  // namespace

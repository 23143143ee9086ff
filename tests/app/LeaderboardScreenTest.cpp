/*
 * Covers the leaderboard at three levels: the whole screen in the running game, one row by itself,
 * and the field for the player's profile name. Screen tests go through BoardRig, whose fake
 * backend serves a prepared JSON board, while row tests use RowRig and need no screen. A typical
 * screen test waits for the sign-in, sets the served board and the name preference, opens the
 * screen and waits for its sequence to end. That order matters, because opening the screen starts
 * the loading, and without the name preference the intro panel holds it back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "app/GameScenes.h"
#include "engine/flow/BackButton.h"
#include "engine/flow/EventBus.h"
#include "engine/flow/UiFlow.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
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
#include "ui/OpenLeaderboardsComponent.h"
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

// Limit for the sign-in to the fake backend; WaitShown allows 3 more on top of it.
constexpr double kWait = 3.0;

// Builds the JSON object the backend serves. Scores fall by one per row, so row i belongs at rank
// i + 1: Board(5, "user-1", 3) gives that user the name N3, the score 997 and rank 4. The default
// meAt of -1 matches no row, and zero rows give "{}".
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

// The backend is declared before the engine, so it is built first and destroyed last, after the
// engine that was set up to use it.
struct BoardRig {
    FakeBackend backend;
    TestEngine t;

    // With false the engine is started without the backend's settings, which is how the offline
    // tests get a game with nothing configured. The settings have to be in place before the scenes
    // start.
    explicit BoardRig(bool configure = true) {
        if (configure) backend.Configure(*t);
        desktop::ShellSettings settings;
        settings.language = "en";
        desktop::GameScenes::Start(*t, settings);
        // An expectation is used because the fatal assertions return from the function and cannot
        // stand in a constructor.
        EXPECT_TRUE(t.StepUntil([this] { return Settled(UIScreenController::MainScreenId); }));
    }
    // The right screen ID is not enough: while a transition is still running the screen does not
    // count as settled.
    bool Settled(const char* id) {
        auto* screens = UIScreenController::Instance();
        return screens != nullptr && !screens->isAnimating && screens->CurrentScreenId() == id;
    }
    void CloseMenuPopups() {
        // Popups are closed one at a time from the top, with a few steps after each press. The
        // loop relies on the back button closing whatever is on top.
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
    // The end of the sequence does not mean success, since a wait that gave up ends it too. Tests
    // that need a board check Fetched or the row count afterwards.
    bool WaitShown(UILeaderboardScreen& screen) {
        return t.StepUntilReal([&] { return !screen.SequenceRunning(); }, kWait + 3);
    }
};

TEST(LeaderboardScreen, ShowsTheServedBoardWithThePlayersRankAndRows) {
    BoardRig rig;
    ASSERT_TRUE(
        rig.t.StepUntilReal([] { return Zalvo::DatabaseManager::IsAuthenticated(); }, kWait));
    // The answer is set before the screen is opened, so the first request already finds it.
    rig.backend.Set(rig.backend.node, {200, Board(5, "user-1", 3)});
    // Marks the name as already chosen. Otherwise the intro panel would come up and no board would
    // be asked for.
    rig.t->GetPrefs().SetBool(LeaderboardController::kChangedNamePref, true);
    auto* screen = rig.Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->Loading());
    // Nothing has been stepped past the opening yet, so the screen must still show its waiting
    // text.
    EXPECT_EQ(screen->RankingText()->Key(), "Board.RankingWait");
    ASSERT_TRUE(rig.WaitShown(*screen));
    EXPECT_TRUE(screen->Fetched());
    EXPECT_FALSE(screen->Loading());
    EXPECT_FALSE(screen->Offline());
    EXPECT_EQ(screen->RankingText()->GetText(), "Ranking #4");
    auto* scroller = screen->Scroller();
    ASSERT_EQ(scroller->RowCount(), 5);
    EXPECT_EQ(scroller->List()->RowCount(), 5);
    // Row indexes start at 0 and ranks at 1, so index 3 is shown as "#4".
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

// Brings up each leaderboard entry of the screen catalogue in turn and puts it away again before
// the next, so no entry starts on top of another.
TEST(LeaderboardScreen, TourRowsShowTheServedBoardTheIntroAndOffline) {
    BoardRig rig(false);
    auto* assembly = rig.t->FindComponent<Zalvo::ScreenAssembly>();
    ASSERT_NE(assembly, nullptr);
    rig.CloseMenuPopups();
    for (const char* id : {"Leaderboard", "LeaderboardNameIntro", "LeaderboardOffline"}) {
        const Zalvo::ScreenRow* row = Zalvo::FindRow(assembly->Catalogue(), id);
        ASSERT_NE(row, nullptr) << id;
        assembly->BringUp(*row);
        // The result is kept first, so the message below can report the screen's state at the
        // moment the wait ended.
        const bool up = rig.t.StepUntilReal([&] { return assembly->IsUp(*row); }, 8);
        auto* screen = rig.Screen();
        ASSERT_TRUE(up) << id << " shown=" << rig.Settled(UILeaderboardScreen::kId)
                        << " fetched=" << screen->Fetched() << " loading=" << screen->Loading()
                        << " running=" << screen->SequenceRunning();
        assembly->PutAway(*row);
    }
}

}  // namespace

namespace {

// Makes a score record without a backend. A vip of 0 is a player who does not subscribe.
TopScore Record(const std::string& id, int score, int ranking, int vip = 0) {
    TopScore r;
    r.userID = id;
    r.userName = "Name " + id;
    r.userCountry = "fr";
    r.score = score;
    r.date = "d";
    r.Ranking = ranking;
    r.VIP = vip;
    return r;
}

// One row on its own, with the preferences and random source of a test engine.
struct RowRig {
    // The engine comes first because the row context below holds pointers to its preferences and
    // random source, and to the flags. Members are destroyed in reverse order, so the context goes
    // before what it points to.
    TestEngine t;
    Zalvo::UIDatabaseCountryFlags flags = Zalvo::UIDatabaseCountryFlags::Shipped();
    Zalvo::BoardRowContext rows;
    RowRig() {
        rows.prefs = &t->GetPrefs();
        rows.random = &t->GetRandom();
        // Limit on how many other players may be given a badge; the badge test counts up to
        // exactly this number.
        rows.fakeVipUsers = 25;
        rows.flags = &flags;
        // A record with this user ID is treated as the local player's own.
        rows.playerId = "me";
    }
    std::unique_ptr<Zalvo::UIBoardDisplayComponent> Row() {
        return std::make_unique<Zalvo::UIBoardDisplayComponent>(t->Canvas().GetTheme(), rows);
    }
};

TEST(BoardRow, RankTintsAndTheLocalPlayersRow) {
    RowRig rig;
    auto made = rig.Row();
    auto& row = *made;
    // Reads the first of the tinted images, which stands for the row's tint in the checks below.
    auto disc = [&] { return row.ImagesToSetGreen.front().Get()->GetColor(); };
    // Rank 0 is tinted gold like rank 1, and everything from 4 on shares one colour. The player's
    // own colour wins over the rank, so "me" at rank 1 is not gold.
    const struct {
        const char* id;
        int rank;
        engine::ui::Color expected;
    } cases[] = {
        {"a", 1, row.ColorGold},   {"a", 0, row.ColorGold},  {"a", 2, row.ColorSilver},
        {"a", 3, row.ColorBronze}, {"a", 4, row.ColorOther}, {"a", 40, row.ColorOther},
        {"me", 2, row.ColorMe},    {"me", 1, row.ColorMe},
    };
    // If these colours were equal, the table could pass with the wrong one chosen.
    EXPECT_FALSE(row.ColorSilver == row.ColorGold);
    EXPECT_FALSE(row.ColorMe == row.ColorSilver);
    // One row object is filled again for every case, as a scrolling list would do, so each filling
    // must replace all that the last one set.
    for (const auto& c : cases) {
        row.InitComponent(Record(c.id, 10, c.rank), false);
        EXPECT_TRUE(disc() == c.expected) << c.id << " at " << c.rank;
        EXPECT_EQ(row.IsMe, std::string(c.id) == "me");
        EXPECT_EQ(row.RankingText.Get()->GetText(), "#" + std::to_string(c.rank));
    }
    // A time board shows the seconds as a full time; flags come by language code.
    auto timed = Record("b", 65, 2);
    // There is no flag for "xx", so the picture is hidden while the code itself is still shown as
    // text. The 65 seconds become 00:01:05.
    timed.userCountry = "xx";
    row.InitComponent(timed, true);
    EXPECT_EQ(row.Score.Get()->Key(), "Board.Time");
    EXPECT_EQ(row.Score.Get()->Args(), (std::vector<std::string>{"00:01:05"}));
    EXPECT_FALSE(row.Flag.Get()->ActiveSelf());
    EXPECT_EQ(row.Country.Get()->GetText(), "xx");
}

// A decision is stored per player under "fakevip" plus the user ID: 1 for a badge, -1 for none,
// and no key while undecided. The bare key "fakevip" counts the badges given out.
TEST(BoardRow, BadgesForOthersAreDecidedOncePerPlayerUpToTheLimit) {
    RowRig rig;
    auto& prefs = rig.t->GetPrefs();
    auto made = rig.Row();
    auto& row = *made;
    // Subscribers always show it; the player's own row is never given one.
    row.InitComponent(Record("sub", 1, 9, 1), false);
    EXPECT_TRUE(row.ShowsBadge());
    row.InitComponent(Record("me", 1, 9, 0), false);
    EXPECT_FALSE(row.ShowsBadge());
    // The player's own row must not even leave a decision behind, or it would be stored for later
    // showings.
    EXPECT_FALSE(prefs.HasKey("fakevipme"));

    // Many players: each decided once, kept, and never more than the limit with a badge.
    int badges = 0;
    // Far more players than the limit, so that the random choice reaches it and the loop goes on
    // well past it.
    for (int i = 0; i < 2000; ++i) {
        const std::string id = "p" + std::to_string(i);
        row.InitComponent(Record(id, 1, 9), false);
        const bool shown = row.ShowsBadge();
        badges += shown ? 1 : 0;
        const int decided = prefs.GetInt("fakevip" + id, 0);
        // Once 25 badges are out, new players stay undecided and there is nothing to compare. The
        // player who gets the 25th badge is still checked, because the decision is no longer 0.
        if (prefs.GetInt("fakevip", 0) < 25 || decided != 0) {
            EXPECT_EQ(decided, shown ? 1 : -1) << id;
        }
        // Filling the row again for the same player must read the stored decision and not draw a
        // new one.
        row.InitComponent(Record(id, 1, 9), false);
        EXPECT_EQ(row.ShowsBadge(), shown) << id << " changed its mind";
    }
    EXPECT_EQ(badges, 25);
    EXPECT_EQ(prefs.GetInt("fakevip", 0), 25);

    // At the limit nobody new is decided; earlier decisions stand.
    row.InitComponent(Record("late", 1, 9), false);
    EXPECT_FALSE(row.ShowsBadge());
    EXPECT_FALSE(prefs.HasKey("fakeviplate"));
    // A stored decision is planted with the limit already reached. It must still be honoured, as
    // the limit applies to new decisions.
    prefs.SetInt("fakevipearly", 1);
    row.InitComponent(Record("early", 1, 9), false);
    EXPECT_TRUE(row.ShowsBadge());
}

TEST(LeaderboardScreen, PlayersRowIsTheLaterOfTwoAndTheListIsVirtual) {
    BoardRig rig;
    ASSERT_TRUE(
        rig.t.StepUntilReal([] { return Zalvo::DatabaseManager::IsAuthenticated(); }, kWait));
    // 100 rows; the account has two of them (the later one counts), far down the list.
    std::string body = Board(100, "user-1", 80);
    // Position 1 is just behind the opening brace, so this record becomes the first in the object,
    // and its closing comma keeps the JSON valid. Its score of 999 is better than the 920 of the
    // player's other row, so choosing by score would pick the wrong one.
    body.insert(1,
                R"("first": {"userID": "user-1", "userName": "Old", "score": 999, "date": "d"},)");
    rig.backend.Set(rig.backend.node, {200, body});
    rig.t->GetPrefs().SetBool(LeaderboardController::kChangedNamePref, true);
    auto* screen = rig.Open();
    ASSERT_TRUE(rig.WaitShown(*screen));
    auto* scroller = screen->Scroller();
    ASSERT_EQ(scroller->RowCount(), 101);
    // Above N80 stand the rows N0 to N79 and the extra record, 81 in all, which makes its rank 82.
    EXPECT_EQ(scroller->Rows()[scroller->MyIndex].userName, "N80");
    EXPECT_EQ(screen->RankingText()->GetText(), "Ranking #82");
    // More than 15 rows: the list goes to the player's row by itself.
    rig.t.Advance(0.3);
    auto* list = scroller->List();
    EXPECT_LE(list->FirstVisibleRow(), scroller->MyIndex);
    EXPECT_GE(list->LastVisibleRow(), scroller->MyIndex);
    // With 101 rows in the list, fewer than 20 views may exist. Views are made for rows around the
    // visible part and not for the whole board.
    EXPECT_LT(list->InstantiatedViewCount(), 20);
    ASSERT_NE(scroller->RowView(scroller->MyIndex), nullptr);
    EXPECT_TRUE(scroller->RowView(scroller->MyIndex)->IsMe);
    // The earlier row of the same account is shown as the player's too, but does not count.
    screen->TopButton()->Click();
    rig.t.Step();
    EXPECT_EQ(list->FirstVisibleRow(), 0);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 0.0f);
    // Jumps back down after the jump to the top, and the player's row must have a view again.
    screen->MeButton()->Click();
    rig.t.Step();
    EXPECT_GT(list->ScrollOffset(), 0.0f);
    EXPECT_NE(scroller->RowView(scroller->MyIndex), nullptr);
}

TEST(LeaderboardScreen, NothingConfiguredSaysOfflineAtOnce) {
    BoardRig rig(false);
    // With the name already chosen, the intro panel plays no part in this first half. It is
    // brought back further down by clearing the preference.
    rig.t->GetPrefs().SetBool(LeaderboardController::kChangedNamePref, true);
    auto* screen = rig.Open();
    rig.t.Step();
    EXPECT_TRUE(screen->Offline());
    EXPECT_FALSE(screen->Loading());
    EXPECT_FALSE(screen->SequenceRunning());
    // A first showing asks for the name and still says it is offline.
    rig.t->Back().Press();
    ASSERT_TRUE(rig.t.StepUntil([&] { return rig.Settled(UIScreenController::MainScreenId); }));
    rig.t->GetPrefs().SetBool(LeaderboardController::kChangedNamePref, false);
    screen = rig.Open();
    EXPECT_TRUE(screen->IntroShown());
    EXPECT_TRUE(screen->Offline());
    // The fake backend exists but was never configured, so a single request reaching it would mean
    // the offline check came too late.
    EXPECT_EQ(rig.backend.Requests().size(), 0u);
}

TEST(LeaderboardScreen, ABoardThatNeverComesStopsTheWaitAfterFifteenSeconds) {
    BoardRig rig;
    ASSERT_TRUE(
        rig.t.StepUntilReal([] { return Zalvo::DatabaseManager::IsAuthenticated(); }, kWait));
    // The request's own time limit is raised to 60 seconds, so that it cannot end the wait before
    // the screen's limit of fifteen does.
    rig.t->GetSettings().Set("database_timeout_seconds", 60.0);
    rig.backend.Set(rig.backend.node, {200, "{}", 0, true});
    rig.t->GetPrefs().SetBool(LeaderboardController::kChangedNamePref, true);
    auto* screen = rig.Open();
    // First 14 seconds past the initial wait, where the screen must still be loading, then 1.5
    // more. The limit of 15 lies between the two.
    rig.t.Advance(UILeaderboardScreen::kFirstWaitSeconds + 14.0);
    EXPECT_TRUE(screen->Loading());
    EXPECT_TRUE(screen->SequenceRunning());
    rig.t.Advance(1.5);
    EXPECT_FALSE(screen->Loading());
    EXPECT_FALSE(screen->SequenceRunning());
    // Giving up is not the same as an empty board: nothing counts as fetched and the rank text
    // stays at its waiting form.
    EXPECT_FALSE(screen->Fetched());
    EXPECT_EQ(screen->RankingText()->Key(), "Board.RankingWait");
}

TEST(LeaderboardScreen, AnEmptyBoardHasNoRankAndSaysSo) {
    BoardRig rig;
    ASSERT_TRUE(
        rig.t.StepUntilReal([] { return Zalvo::DatabaseManager::IsAuthenticated(); }, kWait));
    rig.backend.Set(rig.backend.node, {200, "{}"});
    rig.t->GetPrefs().SetBool(LeaderboardController::kChangedNamePref, true);
    auto* screen = rig.Open();
    ASSERT_TRUE(rig.WaitShown(*screen));
    // An empty board is a valid answer, so it counts as fetched, and the rank text changes from
    // waiting to none.
    EXPECT_TRUE(screen->Fetched());
    EXPECT_EQ(screen->Scroller()->RowCount(), 0);
    EXPECT_EQ(screen->RankingText()->Key(), "Board.RankingNone");
}

TEST(LeaderboardScreen, TheIntroPanelAsksForANameOnceAndAnyNameIsTaken) {
    BoardRig rig;
    ASSERT_TRUE(
        rig.t.StepUntilReal([] { return Zalvo::DatabaseManager::IsAuthenticated(); }, kWait));
    rig.backend.Set(rig.backend.node, {200, Board(3)});
    auto* screen = rig.Open();
    EXPECT_TRUE(screen->IntroShown());
    EXPECT_EQ(screen->IntroField()->GetText(), "Unknown bee");
    // Time enough for a request to go out if the panel did not hold it back.
    rig.t.Advance(5);
    EXPECT_EQ(rig.backend.Count("/db/"), 0u) << "no board while the panel asks";

    auto* field = screen->IntroField();
    // The field starts with a suggested name. It is cleared first, because the inserted text would
    // otherwise be added to it.
    field->SetText("");
    // The accent and the quotes show that the name is stored as typed, with nothing escaped or
    // removed.
    field->InsertText("Zoë \"Z\"");
    screen->IntroOkButton()->Click();
    EXPECT_FALSE(screen->IntroShown());
    auto& prefs = rig.t->GetPrefs();
    EXPECT_TRUE(prefs.GetBool(LeaderboardController::kChangedNamePref, false));
    EXPECT_EQ(prefs.GetString(LeaderboardController::kUserNamePref), "Zoë \"Z\"");
    EXPECT_EQ(screen->NameField()->GetText(), "Zoë \"Z\"");
    // Pressing OK lets the waiting sequence go on, so the board arrives without opening the screen
    // again.
    ASSERT_TRUE(rig.WaitShown(*screen));
    EXPECT_EQ(screen->Scroller()->RowCount(), 3);

    // The main field takes any text, the empty one too.
    screen->EditButton()->Click();
    EXPECT_TRUE(screen->NameField()->IsFocused());
    screen->NameField()->SetText("");
    // Leaving the field is what stores its text.
    screen->NameField()->Unfocus();
    // The fallback "x" tells a stored empty name from a missing one, which would return the
    // fallback.
    EXPECT_EQ(prefs.GetString(LeaderboardController::kUserNamePref, "x"), "");
    EXPECT_EQ(screen->username, "");

    // No typed name reaches the log.
    for (const auto& line : rig.t.Log().Captured())
        EXPECT_EQ(line.text.find("Zo"), std::string::npos) << line.text;

    // Later showings go straight to the board.
    rig.t->Back().Press();
    ASSERT_TRUE(rig.t.StepUntil([&] { return rig.Settled(UIScreenController::MainScreenId); }));
    screen = rig.Open();
    EXPECT_FALSE(screen->IntroShown());
    EXPECT_TRUE(screen->SequenceRunning());
}

// Follows names from the field to the user's profile. The rule is stricter than on the
// leaderboard, where even an empty name is taken.
TEST(ProfileName, ShortNamesAreRefusedAndNamesAreKeptAsTyped) {
    TestEngine t;
    Zalvo::UserController::Init();
    engine::ui::InputField* field = t->Canvas().Create<engine::ui::InputField>("ProfileName");
    auto* names = t->AddComponent<Zalvo::UpdateUserNameComponent>("Names", *field);
    t.Step(2);
    const std::string original = Zalvo::UserController::GetUser(0)->Name();
    EXPECT_EQ(field->GetText(), original);

    // Blanks around a name do not help it to the needed length: "  ab  " is refused although it
    // has six characters. They are kept when the name is long enough, so " abc" is stored with its
    // leading blank.
    const struct {
        const char* typed;
        bool taken;
    } cases[] = {
        {"  ab  ", false},       {"", false},   {"\t\n", false}, {" abc", true},
        {"Ann \"Q\" {x}", true}, {"Зоя", true}, {"Zo", false},
    };
    // Holds the last accepted name, not the first one, so the refused "Zo" at the end must leave
    // "Зоя" in place.
    std::string expected = original;
    for (const auto& c : cases) {
        EXPECT_EQ(Zalvo::UpdateUserNameComponent::IsValidName(c.typed), c.taken) << c.typed;
        // The same three steps as a person typing: enter the field, change the text, leave it. The
        // name is judged on leaving.
        field->Focus();
        field->SetText(c.typed);
        field->Unfocus();
        t.Step(2);
        if (c.taken) expected = c.typed;
        EXPECT_EQ(Zalvo::UserController::GetUser(0)->Name(), expected) << c.typed;
        // A refused name gives way to the stored one.
        EXPECT_EQ(field->GetText(), c.taken ? std::string(c.typed) : expected) << c.typed;
    }
    (void)names;
    // Written at the next save point and read back unchanged, quotes and all.
    Zalvo::UserController::GetUser(0)->Name("Ann \"Q\" {x}");
    // The save has to come before the restart, as the name is read back from storage by the second
    // Init. Nothing fetched from the engine before the restart is used after it.
    Zalvo::UserController::Save();
    t.Restart();
    Zalvo::UserController::Init();
    EXPECT_EQ(Zalvo::UserController::GetUser(0)->Name(), "Ann \"Q\" {x}");
    for (const auto& line : t.Log().Captured())
        EXPECT_EQ(line.text.find("Ann"), std::string::npos) << line.text;
}

}  // namespace

namespace {

// Needs no database, so the rig is left unconfigured: the button talks to the platform's game
// services instead. The name preference keeps the intro panel out of the way.
TEST(LeaderboardScreen, TheStarButtonSignsInToGameServicesAndOpensTheirBoard) {
    BoardRig rig(false);
    rig.t->GetPrefs().SetBool(LeaderboardController::kChangedNamePref, true);
    auto* screen = rig.Open();
    auto* button = rig.t->FindComponent<Zalvo::OpenLeaderboardsComponent>();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->LoadingShown());
    auto& games = *rig.t.Platform().games;
    // The test has to start signed out, or the click would not show that the button signs in by
    // itself.
    ASSERT_FALSE(games.IsInitialized());
    screen->GameServicesButton()->Click();
    // The loading sign must appear with the click itself, before any time has passed. It has to be
    // gone 3.5 seconds later, after the sign-in and the opening of the board.
    EXPECT_TRUE(button->LoadingShown());
    rig.t.Advance(1.5);
    EXPECT_TRUE(games.IsInitialized());
    EXPECT_EQ(games.leaderboardViews, (std::vector<std::string>{"Top Scores"}));
    // The successful sign-in is also remembered in the preferences.
    EXPECT_TRUE(rig.t->GetPrefs().GetBool(LeaderboardController::kGSServicesPref, false));
    rig.t.Advance(2.0);
    EXPECT_FALSE(button->LoadingShown());
}

}  // namespace

/*
 * Puts the leaderboard screen into three staged states, each with a Show call that sets it up and
 * a Ready call to ask until it returns true. The served board comes first: it is what opens the
 * screen, while the name intro and the offline state rework a screen that already exists and do
 * not navigate to it. State passes through the engine's settings, the saved preferences and
 * DatabaseManager's user, and these calls do not put the old values back.
 */
#include "game/screens/LeaderboardTour.h"

#include <any>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/flow/BackButton.h"
#include "engine/flow/UiFlow.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Settings.h"
#include "game/screens/UILeaderboardScreen.h"
#include "online/DatabaseManager.h"
#include "online/LeaderboardController.h"
#include "profile/GameEvents.h"
#include "ui/ScreenContext.h"
#include "ui/ScreenIds.h"
#include "ui/UIScreenController.h"

namespace Lexmill::LeaderboardTour {
namespace {

using Zalvo::LeaderboardController;
using Zalvo::UILeaderboardScreen;

// Used both as the signed-in player's id and as the id of one fed row; the two must match for that
// row to count as the player's own.
constexpr const char* kTourPlayer = "tour-player";
// A stand-in on this machine that is never asked: the rows come fed, as a fetch delivers them.
constexpr const char* kLocalDatabase = "http://127.0.0.1:9/db/";
constexpr const char* kLocalAuth = "http://127.0.0.1:9/auth";

UILeaderboardScreen* Screen(Zalvo::ScreenContext& context) {
    return context.Engine().FindComponent<UILeaderboardScreen>();
}

// False during a screen transition, so the Ready calls wait until the leaderboard has settled.
bool Shown(Zalvo::ScreenContext& context) {
    auto& screens = context.Screens();
    return !screens.isAnimating && screens.CurrentScreenId() == UILeaderboardScreen::kId;
}

// Sign-up and refresh share one address, so both are redirected together and neither keeps its
// earlier setting.
void PointAt(Zalvo::ScreenContext& context, const char* database, const char* auth) {
    auto& settings = context.Engine().GetSettings();
    settings.Set("database_url", database);
    settings.Set("auth_signup_url", auth);
    settings.Set("auth_refresh_url", auth);
}

std::vector<LeaderboardModels::TopScore> Rows() {
    struct Row {
        const char* id;
        const char* name;
        const char* country;
        int score;
        int vip;
    };
    // Listed from the highest score down, since nothing here sorts them. The player is the fifth
    // entry, index 4, so numbering by position gives rank 5.
    const Row rows[] = {
        {"a1", "Marguerite", "fr", 48210, 1},
        {"a2", "Jonas", "de", 45120, 0},
        {"a3", "Lucía", "es", 43990, 0},
        {"a4", "Ivana", "bg", 40115, 0},
        {kTourPlayer, "Quill", "en", 38600, 0},
        {"a6", "Dmitri", "ru", 36050, 0},
        {"a7", "Giulia", "it", 33400, 1},
        {"a8", "Tomás", "pt", 30985, 0},
        {"a9", "Hannah", "de", 29040, 0},
        {"a10", "Oliver", "en", 27310, 0},
        {"a11", "Елена", "ru", 25760, 0},
        {"a12", "Pierre", "fr", 21005, 0},
    };
    std::vector<LeaderboardModels::TopScore> scores;
    for (const auto& r : rows) {
        LeaderboardModels::TopScore s;
        s.userID = r.id;
        s.userName = r.name;
        s.userCountry = r.country;
        s.score = r.score;
        s.date = "2026-12-29";
        s.VIP = r.vip;
        scores.push_back(s);
    }
    return scores;
}

}  // namespace

// The order matters: the addresses are replaced before a user is set, and the user, name and rows
// are in place before the event asks for the screen.
void ShowServedBoard(Zalvo::ScreenContext& context) {
    PointAt(context, kLocalDatabase, kLocalAuth);
    Zalvo::LoginAnon player;
    player.kind = "tour";
    player.idToken = "tour-token";
    player.refreshToken = "tour-refresh";
    player.expiresIn = "3600";
    player.localId = kTourPlayer;
    Zalvo::DatabaseManager::SetNewUser(player);
    auto& prefs = context.Prefs();
    prefs.SetBool(LeaderboardController::kChangedNamePref, true);
    prefs.SetString(LeaderboardController::kUserNamePref, "Quill");
    // With no controller registered the rows are not fed, but the screen is still asked for;
    // ServedBoardReady then depends on what the screen fetched itself.
    if (auto* boards = LeaderboardController::RegisteredIn(context.Engine()))
        boards->FetchComplete(LeaderboardController::kBoard, Rows());
    context.Raise(GameEvents::Show_Leaderboard);
}

bool ServedBoardReady(Zalvo::ScreenContext& context) {
    // Asked again from the menu if the first call came while another screen was leaving.
    auto& screens = context.Screens();
    // This question can also act: it raises the event again, but only when the main screen is
    // settled and no popup is open, so it does not disturb a transition or a dialog.
    if (!screens.isAnimating && screens.CurrentScreenId() == Zalvo::Screens::Main &&
        context.Flow().TopPopup().empty())
        context.Raise(GameEvents::Show_Leaderboard);
    auto* screen = Screen(context);
    // A fetched board is not enough; loading and the screen's own sequence must have ended too, so
    // the picture is not taken midway.
    return Shown(context) && screen != nullptr && screen->Fetched() && !screen->Loading() &&
           !screen->SequenceRunning();
}

void ShowNameIntro(Zalvo::ScreenContext& context) {
    // Cleared before OnShowing runs, so the screen meets the unchanged-name state as it is shown
    // again in place.
    context.Prefs().SetBool(LeaderboardController::kChangedNamePref, false);
    if (auto* screen = Screen(context)) screen->OnShowing(std::any{});
}

bool NameIntroReady(Zalvo::ScreenContext& context) {
    auto* screen = Screen(context);
    return Shown(context) && screen != nullptr && screen->IntroShown();
}

void ShowOffline(Zalvo::ScreenContext& context) {
    // The settings change first, because Reload below has to run with the new ones.
    PointAt(context, "", "");
    context.Prefs().SetBool(LeaderboardController::kChangedNamePref, true);
    if (auto* screen = Screen(context)) {
        // The panel may still be open from the name-intro picture and would cover the offline
        // state.
        if (screen->IntroShown()) screen->CloseIntro();
        screen->Reload();
    }
}

bool OfflineReady(Zalvo::ScreenContext& context) {
    auto* screen = Screen(context);
    return Shown(context) && screen != nullptr && screen->Offline();
}

void Leave(Zalvo::ScreenContext& context) {
    // Goes out by the back button, so the screen closes the way it does for a player.
    context.Back().Press();
}

}  // namespace Lexmill::LeaderboardTour

/*
 * Serves two separate kinds of leaderboard: boards in the online database and the platform's own
 * board. FetchBoard answers from the kept copy or asks the database through GetLeaderboard and
 * FetchComplete, and listeners get the rows through BoardFetched either way. OnOpenTopScores
 * reports the score and shows the platform board, signing in first when needed and then running
 * again. Database requests belong to requests_, so their callbacks, which use this controller, end
 * with it.
 */
#include "online/LeaderboardController.h"

#include <algorithm>

#include "engine/platform/PlatformServices.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Settings.h"
#include "profile/Analytics.h"
#include "profile/TimeController.h"
#include "profile/UserController.h"

namespace Zalvo {
namespace {

constexpr const char* kTag = "[LeaderboardController] ";

struct BoardEvents {
    engine::Event<const std::string&, const LeaderboardController::ScoreList&> fetched;
};

}  // namespace

engine::Event<const std::string&, const LeaderboardController::ScoreList&>&
LeaderboardController::BoardFetched() {
    return engine::Engine::Get().Slot<BoardEvents>().fetched;
}

void LeaderboardController::Awake() {
    SetInstance();
    if (GetEngine().GetPrefs().GetBool(kGSServicesPref, false))
        GetEngine().Platform().Games().Initialize();
    TryInit();
}

void LeaderboardController::OnDestroy() {
    requests_.AbortAll();
    SingletonComponent::OnDestroy();
}

void LeaderboardController::TryInit() {
    if (DatabaseManager::IsReachable()) {
        DatabaseManager::Init();
        return;
    }
    // Offline (or nothing configured): look again in a second, as the network may come up.
    Invoke(
        kRetrySeconds, [this] { TryInit(); }, true);
}

void LeaderboardController::FetchBoard(const std::string& boardname) {
    const double now = TimeController::NowSec();
    if (const auto it = Boards.find(boardname); it != Boards.end()) {
        // A board fetched at 1000 is shown from the copy at 1059 (age 59) and fetched again at
        // 1060. A clock set back to 900 gives -100, which also passes the test below.
        const double age = now - it->second.LastFetched;
        // A fresh copy, or one from a clock that was set back, is shown again.
        if (age < kCacheSeconds) {
            // A listener may cause the entry in Boards to be replaced or erased, so the event
            // carries a copy that does not depend on it.
            const ScoreList copy = it->second.Scores;
            BoardFetched().Invoke(boardname, copy);
            return;
        }
    }
    GetLeaderboard(boardname);
}

void LeaderboardController::GetLeaderboard(const std::string& boardname) {
    if (!DatabaseManager::IsConfigured()) {
        GetEngine().Log().Log(std::string(kTag) +
                              "No database is configured; the board stays empty");
        return;
    }
    // Children without "date" are skipped. No failure handler is passed, so after a failed request
    // BoardFetched is not raised and a copy already kept stays as it was.
    DatabaseManager::GetQueryArray<TopScore>(
        requests_, DatabaseManager::DataBaseURL(boardname, "", true), "date",
        [this, boardname](ScoreList records) {
            std::stable_sort(records.begin(), records.end(), SortByScore);
            FetchComplete(boardname, std::move(records));
        });
}

void LeaderboardController::FetchComplete(const std::string& bname, ScoreList scores) {
    // An empty board is kept too, so it is not asked for again within the minute.
    Boards[bname] = FetchedBoards{scores, TimeController::NowSec()};
    BoardFetched().Invoke(bname, scores);
}

// The comparison must be strict for std::stable_sort: with >= two equal scores would each come
// before the other. Equal rows keep the order they arrived in.
bool LeaderboardController::SortByScore(const TopScore& a, const TopScore& b) {
    return a.score > b.score;
}

bool LeaderboardController::SortByScoreAscending(const TopScore& a, const TopScore& b) {
    return a.score < b.score;
}

void LeaderboardController::Send_TopScore() {
    auto& engine = engine::Engine::Get();
    auto& games = engine.Platform().Games();
    if (!games.IsInitialized()) return;
    // Without a profile there is no score to report (not even a made-up one).
    if (UserController::GetUser(0) == nullptr) return;
    const int score = UserController::GetScoreAmount(0, kTopScore);
    if (score < 0) return;
    games.ReportScore(kTopScoresBoard, score);
}

void LeaderboardController::OnOpenTopScores() {
    auto& games = GetEngine().Platform().Games();
    if (games.IsInitialized()) {
        Send_TopScore();
        Invoke(kAnalyticsDelay, [this] {
            Analytics::Current().CustomEvent("OpenLeaderboards", std::string());
            GetEngine().Platform().Games().ShowLeaderboardUI(kTopScoresBoard);
        });
        return;
    }
    Analytics::Current().CustomEvent("GS_Login_Start", std::nullopt);
    // Both handlers are in place before Initialize, so an outcome reported during that call
    // reaches them.
    loginFailed_ = games.LoginFailed.Subscribe([this](const std::string&) { LoginFailed(); });
    loginSucceeded_ = games.LoginSucceeded.Subscribe([this] { LoginSucceeded(); });
    games.Initialize();
}

void LeaderboardController::LoginFailed() {
    Analytics::Current().CustomEvent("GS_Login_Failed", std::nullopt);
    // Released after this call returns: the event is still running its handlers.
    Invoke(0, [this] {
        loginFailed_.Release();
        loginSucceeded_.Release();
    });
}

void LeaderboardController::LoginSucceeded() {
    auto& prefs = GetEngine().GetPrefs();
    if (UserController::CanSave()) {
        // Awake reads this at the next start and then initializes the game services without
        // waiting for the board to be opened.
        prefs.SetBool(kGSServicesPref, true);
        prefs.Save();
    }
    Analytics::Current().CustomEvent("GS_Login_Complete", std::nullopt);
    Invoke(0, [this] {
        loginFailed_.Release();
        loginSucceeded_.Release();
    });
    // The delay puts this after the release above, so if OnOpenTopScores has to subscribe again,
    // that release does not drop the new subscriptions.
    Invoke(kReopenDelay, [this] { OnOpenTopScores(); });
}

void LeaderboardController::AbortRequest() {
    requests_.AbortAll();
    DatabaseManager::AbortRequest();
}

bool LeaderboardController::SubmitTopScore(TopScore record) {
    if (!GetEngine().GetSettings().GetBool(kSubmitSetting, false)) return false;
    if (!DatabaseManager::IsConfigured() || !DatabaseManager::IsAuthenticated()) {
        GetEngine().Log().Log(std::string(kTag) +
                              "Not signed in to the database; the score stays local");
        return false;
    }
    record.userID = DatabaseManager::PlayerId();
    record.Ranking = 0;
    // The row passes through the same FromJson that reads the boards, so one that a fetch would
    // refuse is not written.
    if (!TopScore::FromJson(record.ToJson())) {
        GetEngine().Log().Warning(std::string(kTag) +
                                  "The row is not fit to send; nothing is sent");
        return false;
    }
    const std::string url =
        DatabaseManager::DataBaseURL(std::string(kBoard) + "/" + record.userID, "", true);
    // PUT replaces what is stored at the account's path, so an account holds one row. The result
    // true means the request was passed on, not that it succeeded; after a failure the kept board
    // stays.
    DatabaseManager::Send(requests_, "PUT", url, record.ToString(), "application/json",
                          [this](const std::string& error, const engine::HttpResponse&) {
                              // The next showing of the board includes the new row.
                              if (error.empty()) Boards.erase(kBoard);
                          });
    return true;
}

}  // namespace Zalvo

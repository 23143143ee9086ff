#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/SingletonComponent.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "online/DatabaseManager.h"
#include "online/TopScore.h"

namespace Zalvo {

// Fetches the database boards and talks to the platform's game-services leaderboard. It signs
// the player in to the database at start (once the database can be reached) and keeps each
// fetched board for a minute, so reopening the board screen does not ask again.
class LeaderboardController : public SingletonComponent<LeaderboardController> {
  public:
    using TopScore = LeaderboardModels::TopScore;
    using ScoreList = std::vector<TopScore>;

    static constexpr const char* kBoard = "LB_TopScores";
    static constexpr const char* kTopScoresBoard = "Top Scores";
    static constexpr const char* kTopScore = "topscore";
    static constexpr const char* kGSServicesPref = "GSSERVICES";
    // The board screen's name for the player, and whether the player ever chose one.
    static constexpr const char* kUserNamePref = "username";
    static constexpr const char* kChangedNamePref = "changedname";
    static constexpr const char* kDefaultUserName = "Unknown bee";
    // Under it the end of a classic round also writes the player's own row.
    static constexpr const char* kSubmitSetting = "leaderboard_submit_scores";
    static constexpr double kCacheSeconds = 60;
    static constexpr double kRetrySeconds = 1;
    static constexpr double kAnalyticsDelay = 0.5;
    static constexpr double kReopenDelay = 0.05;

    struct FetchedBoards {
        ScoreList Scores;
        double LastFetched = 0;
    };
    std::map<std::string, FetchedBoards> Boards;

    // (board name, its rows sorted by score) after every fetch.
    static engine::Event<const std::string&, const ScoreList&>& BoardFetched();

    void TryInit();
    // Raises BoardFetched with the board: the copy kept while fresh, else fetched anew.
    void FetchBoard(const std::string& boardname);
    void GetLeaderboard(const std::string& boardname);
    void FetchComplete(const std::string& bname, ScoreList scores);
    static bool SortByScore(const TopScore& a, const TopScore& b);
    static bool SortByScoreAscending(const TopScore& a, const TopScore& b);

    // Reports the profile's accumulated score to the game-services board, when the player is
    // signed in there and a profile exists.
    static void Send_TopScore();
    void OnOpenTopScores();
    void AbortRequest();

    // Writes the player's own row at "LB_TopScores/<account id>" when the setting allows it and
    // the player is signed in to the database. False when nothing was sent.
    bool SubmitTopScore(TopScore record);
    // Requests of this controller in flight.
    size_t PendingRequests() const { return requests_.Pending(); }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void LoginFailed();
    void LoginSucceeded();

    DatabaseRequests requests_;
    engine::Subscription loginSucceeded_;
    engine::Subscription loginFailed_;
};

}  // namespace Zalvo

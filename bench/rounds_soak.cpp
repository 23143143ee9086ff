// Plays many classic and category rounds through the game flow (game controller, mode selector,
// classic controller, the real puzzle and the ad facade over a scripted ad network whose fill and
// outcomes are random), then checks that the profile's counters, "InterstitialDate" and the
// category levels add up to the rounds played. Prints rounds per second and the resident memory
// after the warm-up and at the end.
//
//   rounds_soak [rounds=500] [seed=1]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/storage/Prefs.h"
#include "game/RoundsTestSupport.h"
#include "monetization/InterstitialPacing.h"
#include "profile/TimeController.h"

namespace {

using Lexmill::FirebaseRemoteSettings;
using Lexmill::GameController;
using Lexmill::GameTypeSelector;
using Lexmill::testing::RoundRig;
using WordSearch::BoardState;
using WordSearch::CategoryController;

// Resident memory in kilobytes, from the second field of Linux's /proc/self/statm, which counts
// pages. If the file cannot be read, both counts keep their 0 and the result is 0.
long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    // With 4096-byte pages each page is 4 KB, so 10000 resident pages give 40000 KB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Failed checks so far; it sets the last line printed and the exit code.
int failures = 0;
// A failed check is reported and counted but does not stop the run, so one soak can show several
// mismatches. Callers that cannot go on after a failure leave the loop themselves.
void Check(bool ok, const std::string& what) {
    if (ok) return;
    ++failures;
    std::fprintf(stderr, "inconsistent: %s\n", what.c_str());
}

// The sum over all categories is enough because main compares it before and after the run:
// whichever categories the rounds fell in, the sum must rise by the number of category rounds.
int TotalLevels() {
    int total = 0;
    for (const auto& category : *CategoryController::CategoryInfos())
        total += category->gamesCompleted;
    return total;
}

}  // namespace

// Baselines are read first, then each round is played, tallied and cleaned up, and the profile is
// compared with the tallies at the end. A round that gets no board or is not completed ends the
// loop, yet the totals are still checked for the rounds counted until then.
int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 500;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    WordSearch::testing::PuzzleRig::Options puzzleOptions;
    puzzleOptions.budgetMs = 20;
    RoundRig r(std::move(puzzleOptions));
    // Seeding comes before the loop's first draw. The reference `random` below is this same
    // generator, so the seed steers the choice of difficulty, category, ad fill and ad outcome.
    r.t()->GetRandom().Seed(seed);
    auto& remote = FirebaseRemoteSettings::Values();
    remote.NoAdsStartTime = 0;
    remote.NoAdInterval = 5;
    remote.Ad_StartPuzzle = 0.5f;
    remote.Ad_EndPuzzle = 0.7f;
    r.admob->EnableAdMobAndInit();
    r.t().Advance(1);

    auto& random = r.t()->GetRandom();
    int rewardedCompleted = 0;
    // The handler counts each completed rewarded ad and grants its hints in the same call, so
    // rewardedCompleted can stand for the ad part of the expected hints after the loop.
    Zalvo::AdsController::RewardedAdComplete().Add(&rewardedCompleted, 0, [&](const std::string&) {
        ++rewardedCompleted;
        GameTypeSelector::GiveAdCompleteHints();
    });

    const int categories = static_cast<int>(CategoryController::CategoryInfos()->size());
    // The two starting values are subtracted or added in the final checks, so the profile need not
    // begin with zero hints or levels.
    const int hintsAtStart = r.Item("i_sight");
    const int levelsAtStart = TotalLevels();
    int categoryRounds = 0;
    int interstitialsShown = 0;
    int played = 0;
    long warmKb = 0;
    const auto started = std::chrono::steady_clock::now();

    for (int round = 0; round < rounds; ++round) {
        auto& network = r.network();
        // Drawn anew each round, so rounds with and without an ad to show are mixed in one run.
        network.fill = random.Value() < 0.7f;
        const int difficulty = random.Range(0, 3);
        const bool category = random.Value() < 0.5f;
        // Classic rounds use -1 as their category id, and the check on the round record below
        // expects that same -1 back.
        const int id = category ? random.Range(0, categories) : -1;
        if (category)
            r.game->PlayMap_Category(difficulty, id);
        else
            r.game->PlayMap_Classic(difficulty, id);
        // A round-start interstitial: the player closes it after a while.
        for (int wait = 0; wait < 200 && !r.classic->IsActive; ++wait) {
            // A showing ad has about a one in twenty chance of being closed on each step, so it
            // stays up for a varying time. The wait ends after 200 steps even if the classic
            // controller never becomes active; WaitForBoard then decides whether the round failed.
            if (network.IsShowing() && random.Value() < 0.05f) network.CloseEarly();
            r.t().Step();
        }
        if (!r.WaitForBoard()) {
            Check(false, "round " + std::to_string(round) + " got no board");
            break;
        }
        r.FindAllWords();
        if (r.puzzle().ActiveBoardState != BoardState::Completed) {
            Check(false, "round " + std::to_string(round) + " was not completed");
            break;
        }
        // Only completed rounds get this far, so played and categoryRounds match what the profile
        // should have been credited with.
        ++played;
        categoryRounds += category ? 1 : 0;
        const Lexmill::RoundInfo& info = r.game->GetRoundInfo();
        Check(info.Int("difficulty") == difficulty, "the record's difficulty");
        Check(info.Int("category") == id, "the record's category");

        // The completion sequence; an end-of-round ad is closed or watched.
        const size_t victories = r.victories.size();  // cleared after every round
        // At most 120 steps are allowed for the new Victory. The exact comparison after the loop
        // fails both when none came and when one step brought two.
        for (int frame = 0; frame < 120 && r.victories.size() == victories; ++frame) {
            if (network.IsShowing() && random.Value() < 0.1f) network.CloseEarly();
            r.t().Step();
        }
        Check(r.victories.size() == victories + 1, "one Victory per round");
        // An ad that outlasted the wait is closed here, so it is not still showing when the
        // rewarded ad is tried.
        if (network.IsShowing()) network.CloseEarly();

        // Now and then a rewarded ad for hints: watched, or failing at once (skipped).
        if (Zalvo::AdsController::IsRewardedAdLoaded("") && random.Value() < 0.3f) {
            // The failure is cleared first and then set in about three of ten tries. With a
            // failure set there is nothing to watch, so WatchToEnd is skipped and no completion is
            // expected.
            network.showFailure.reset();
            if (random.Value() < 0.3f) network.showFailure = "Ad failed to show";
            Zalvo::AdsController::ShowRewardedAd("", "NoMoreHints");
            if (!network.showFailure) network.WatchToEnd();
            r.t().Step(3);
            // A failure left in place would carry over into the ads of the next round.
            network.showFailure.reset();
        }
        r.selector->ClearGame();
        r.t().Step();
        // The harness's own records would otherwise grow with the run.
        for (const auto& show : network.shows)
            interstitialsShown += show.kind == engine::platform::AdKind::Interstitial ? 1 : 0;
        // The tally above must run before this line: it reads the shows recorded since the last
        // clearing, so each one is counted once.
        network.shows.clear();
        network.loads.clear();
        r.victories.clear();
        r.sounds->actions.clear();
        r.sounds->played.clear();
        r.rig.effects.stars.clear();
        r.rig.states.clear();
        r.rig.foundWords.clear();
        r.t().Log().ClearCaptured();
        if ((round + 1) % 100 == 0)
            std::printf("after %d rounds: %ld KB resident\n", round + 1, ResidentKb());
        // The baseline is taken after round 50, or after the last round of a shorter run: with 20
        // rounds it is read after round 20. If the loop ends sooner it stays 0.
        if (round + 1 == std::min(50, rounds)) warmKb = ResidentKb();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const long endKb = ResidentKb();

    Check(r.Item("i_rune") == played, "one rune per round");
    // With the two and three named in the message, 10 rounds and 4 watched ads must leave 20 + 12
    // = 32 hints more than at the start.
    Check(
        r.Item("i_sight") == hintsAtStart + played * FirebaseRemoteSettings::Complete_HintRward() +
                                 rewardedCompleted * FirebaseRemoteSettings::Complete_HintRwardAd(),
        "hints: two per round and three per watched ad");
    Check(TotalLevels() - levelsAtStart == categoryRounds, "one level per category round");
    // The stored time must be above zero and not later than the game's own clock, which the rig
    // moves on.
    const double interstitialDate =
        Lexmill::InterstitialPacing::ReadSeconds(Lexmill::InterstitialPacing::kInterstitialDateKey);
    Check(interstitialDate > 0 && interstitialDate <= Zalvo::TimeController::NowSec(),
          "InterstitialDate is a past decision of this run");
    // The counter may exceed the number shown but not fall below it. A negative reading counts as
    // zero.
    Check(std::max(r.Item("ads_interstitial"), 0) >= interstitialsShown,
          "every interstitial shown was counted");

    std::printf(
        "rounds %d (%d category), %.1f rounds/s, %d interstitials shown, %d rewarded ads "
        "watched\n",
        played, categoryRounds, played / seconds, interstitialsShown, rewardedCompleted);
    // Growth is relative to the warm-up reading: from 40000 to 41000 KB prints +2.5 %. Without a
    // warm-up reading it prints 0 instead of dividing by zero.
    std::printf("resident memory after %d rounds: %ld KB, at the end: %ld KB (%+.1f %%)\n",
                std::min(50, rounds), warmKb, endKb,
                warmKb > 0 ? 100.0 * (endKb - warmKb) / warmKb : 0.0);
    std::printf("%s\n", failures == 0 ? "consistent" : "INCONSISTENT");
    return failures == 0 ? 0 : 1;
}

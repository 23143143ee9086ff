#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "RoundsTestSupport.h"
#include "boardview/CharacterGrid.h"
#include "content/CategoryController.h"
#include "engine/ui/Canvas.h"
#include "profile/TimeController.h"
#include "services/AnalyticsController.h"

namespace Lexmill::testing {
namespace {

using WordSearch::BoardState;
using WordSearch::CategoryController;

// Index of `name` in the recorded events, or -1.
int IndexOf(const std::vector<std::string>& events, const std::string& name) {
    auto it = std::find(events.begin(), events.end(), name);
    return it == events.end() ? -1 : static_cast<int>(it - events.begin());
}

// The words whose first letter is being hinted now (a cell shrinking under a hint).
std::set<std::u16string> HintedWords(RoundRig& r) {
    std::set<std::u16string> words;
    const auto& board = r.puzzle().ActiveBoard;
    if (!board) return words;
    for (const auto& placement : board->wordPlacements) {
        const auto cells = r.rig.grid->GetWordCharacterItems(*placement);
        for (size_t i = 0; i < cells.size(); ++i) {
            if (!cells[i]->bShowingHint) continue;
            // Only first letters: the whole word would give away more than an automatic hint.
            EXPECT_EQ(i, 0u) << "a letter other than the first is hinted";
            words.insert(placement->word);
        }
    }
    return words;
}

TEST(GameControllerClassicTest, ClassicRoundOfDifficultyOneToCompletion) {
    RoundRig r;
    auto& games = *r.t().Platform().games;
    games.Initialize();  // signed in to game services
    ASSERT_TRUE(r.t().StepUntil([&games] { return games.IsInitialized(); }, 30));
    r.game->PlayMap_Classic(1, -1);
    ASSERT_TRUE(r.WaitForBoard());
    EXPECT_EQ(r.puzzle().ActiveCategory->categoryID, -1) << "words of every category";
    EXPECT_EQ(r.classic->Difficulty, 1);
    const int runes = r.Item("i_rune");
    const int hints = r.Item("i_sight");
    std::vector<int> levels;
    for (const auto& category : *CategoryController::CategoryInfos())
        levels.push_back(category->gamesCompleted);

    const double lastWord = r.FindAllWords();
    ASSERT_EQ(r.puzzle().ActiveBoardState, BoardState::Completed);
    ASSERT_GE(lastWord, 0.0);

    // Rewards, analytics and the record come at once.
    EXPECT_EQ(r.Item("i_rune"), std::max(runes, 0) + 1);
    EXPECT_EQ(r.Item("i_sight"), hints + FirebaseRemoteSettings::Complete_HintRward());
    const auto events = Zalvo::AnalyticsController::AnalyticsNames();
    const int endRound = IndexOf(events, "EndRound");
    ASSERT_GE(endRound, 0);
    EXPECT_EQ(IndexOf(events, "MapComplete_Classic_Normal"), endRound + 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "EndRound"), 1);
    const RoundInfo& info = r.game->GetRoundInfo();
    EXPECT_EQ(info.Int("id"), 0);
    EXPECT_EQ(info.Int("winner"), 0);
    EXPECT_EQ(info.Int("difficulty"), 1);
    EXPECT_EQ(info.Int("category"), -1);
    EXPECT_EQ(info.Int("i_rune"), 1);
    EXPECT_EQ(info.Int("i_sight"), 2);
    ASSERT_TRUE(info.Double("time").has_value());
    EXPECT_DOUBLE_EQ(*info.Double("time"), std::floor(*info.Double("time")));
    EXPECT_FALSE(r.game->bRoundStarted);
    EXPECT_FALSE(r.classic->IsActive);
    EXPECT_EQ(r.sounds->actions, std::vector<std::string>{"Victory"})
        << "the victory sound plays at once";
    ASSERT_EQ(games.reports.size(), 1u);
    EXPECT_EQ(games.reports[0].leaderboard, "Top Scores");
    EXPECT_EQ(games.reports[0].score, GameController::GetTopScore());
    EXPECT_EQ(r.Item("LastMap_ID"), -1);
    const Zalvo::MapInfo* map = r.user().GetMapFromID(1);
    ASSERT_NE(map, nullptr);
    for (size_t i = 0; i < levels.size(); ++i)
        EXPECT_EQ((*CategoryController::CategoryInfos())[i]->gamesCompleted, levels[i])
            << "the random category advances no category";

    // "Victory" follows 2.25 s after the last word, once.
    int completed = 0;
    r.classic->Completed.Add(&completed, 0, [&completed] { ++completed; });
    r.t().Advance(2.0);
    EXPECT_TRUE(r.victories.empty());
    EXPECT_EQ(completed, 1) << "the completion effects start after 0.25 s";
    r.t().Advance(1.0);
    ASSERT_EQ(r.victories.size(), 1u);
    EXPECT_GE(r.victories[0] - lastWord, 2.25 - 1e-6);
    EXPECT_LE(r.victories[0] - lastWord, 2.25 + 2 * r.t().FrameTime() + 1e-6);

    // A second completion of the same round changes nothing.
    r.classic->EndRound(0);
    r.t().Advance(3);
    EXPECT_EQ(r.victories.size(), 1u);
    const auto later = Zalvo::AnalyticsController::AnalyticsNames();
    EXPECT_EQ(std::count(later.begin(), later.end(), "EndRound"), 1);
}

TEST(GameControllerClassicTest, EndOfRoundInterstitialIsShownWithoutHoldingUpTheVictory) {
    RoundRig r;
    RoundRig::OpenTheGate();
    FirebaseRemoteSettings::Values().Ad_EndPuzzle = 1.0f;
    r.game->PlayMap_Classic(0, -1);
    ASSERT_TRUE(r.WaitForBoard());
    ASSERT_TRUE(r.LoadInterstitial());
    const double lastWord = r.FindAllWords();
    ASSERT_EQ(r.puzzle().ActiveBoardState, BoardState::Completed);
    r.t().Step();
    EXPECT_TRUE(r.network().IsShowing());

    std::vector<std::string> names;
    for (const auto& record : Zalvo::AnalyticsController::ReadAnalytics()) {
        if (record.name == "Ad_Interstitial_Show") {
            EXPECT_EQ(record.value, "EndRound");
        }
        names.push_back(record.name);
    }
    const int ad = IndexOf(names, "Ad_Interstitial_Show");
    ASSERT_GE(ad, 0);
    EXPECT_EQ(IndexOf(names, "EndRound"), ad + 1);
    EXPECT_EQ(IndexOf(names, "MapComplete_Classic_Easy"), ad + 2);

    r.t().Advance(2.5);  // the ad is still on screen
    ASSERT_EQ(r.victories.size(), 1u);
    EXPECT_LE(r.victories[0] - lastWord, 2.25 + 2 * r.t().FrameTime() + 1e-6);
}

TEST(GameControllerClassicTest, AnalyticsNameAndProgressByCategoryAndDifficulty) {
    struct Case {
        const char* name;
        WordSearch::GameType type;
        int difficulty;
        int category;
        const char* event;
    };
    using WordSearch::GameType;
    const Case cases[] = {
        {"classic board", GameType::Classic, 0, -1, "MapComplete_Classic_Easy"},
        {"category tile", GameType::Categories, 1, 0, "MapComplete_Prog_Normal"},
        {"category tile, hard", GameType::Categories, 2, 0, "MapComplete_Prog_Hard"},
        // The main menu's play button: category 0 as a classic game still advances it.
        {"main menu play", GameType::Classic, 0, 0, "MapComplete_Prog_Easy"},
        // The daily challenge's difficulty -1 is played as easy.
        {"daily challenge", GameType::Categories, -1, -1, "MapComplete_Classic_Easy"},
    };
    for (const Case& c : cases) {
        RoundRig r;
        const int before = (*CategoryController::CategoryInfos())[0]->gamesCompleted;
        r.game->PlayMap(c.difficulty, c.category, c.type);
        ASSERT_TRUE(r.WaitForBoard()) << c.name;
        r.FindAllWords();
        ASSERT_EQ(r.puzzle().ActiveBoardState, BoardState::Completed) << c.name;
        EXPECT_GE(IndexOf(Zalvo::AnalyticsController::AnalyticsNames(), c.event), 0) << c.name;
        EXPECT_EQ((*CategoryController::CategoryInfos())[0]->gamesCompleted,
                  before + (c.category >= 0 ? 1 : 0))
            << c.name;
        EXPECT_EQ(r.game->GetRoundInfo().Int("difficulty"), std::max(c.difficulty, 0)) << c.name;
        EXPECT_EQ(r.game->GetRoundInfo().Int("category"), c.category) << c.name;
    }
}

TEST(GameControllerClassicTest, FifteenIdleSecondsGiveOneFirstLetterHint) {
    RoundRig r;
    // A busy machine can take more than 15 s of frames to deliver the board; a hint shown while
    // waiting would still be blinking below. So the switch is on only from the tap onwards.
    r.game->SetAutoHints(false);
    r.game->PlayMap_Classic(0, -1);
    ASSERT_TRUE(r.WaitForBoard());
    r.game->SetAutoHints(true);
    // The idle time counts from the last tap.
    r.t()->Canvas().PointerDown(1, {5.0f, 5.0f});
    r.t()->Canvas().PointerUp(1, {5.0f, 5.0f});
    r.t().Step();
    const double tapped = r.t()->Time();
    r.t().Advance(14.5);
    EXPECT_TRUE(HintedWords(r).empty()) << "not before 15 idle seconds";
    // From 14.5 s to 29 s after the tap, frame by frame: the one hint repeats, no second one
    // comes (the next is due 15 s after the first).
    std::set<std::u16string> hinted;
    while (r.t()->Time() - tapped < 29.0) {
        r.t().Step();
        const auto now = HintedWords(r);
        hinted.insert(now.begin(), now.end());
    }
    EXPECT_EQ(hinted.size(), 1u);

    // With the switch off no automatic hint is shown.
    RoundRig off;
    off.game->SetAutoHints(false);
    off.game->PlayMap_Classic(0, -1);
    ASSERT_TRUE(off.WaitForBoard());
    off.t().Advance(20);
    EXPECT_TRUE(HintedWords(off).empty());
}

TEST(GameControllerClassicTest, ContinuousPressesGiveNoAutomaticHint) {
    RoundRig r;
    r.game->PlayMap_Classic(0, -1);
    ASSERT_TRUE(r.WaitForBoard());
    auto& canvas = r.t()->Canvas();
    for (int second = 0; second < 40; ++second) {
        // A press and a release somewhere outside the grid, every few seconds.
        if (second % 7 == 0) canvas.PointerDown(1, {5.0f, 5.0f});
        if (second % 7 == 3) canvas.PointerUp(1, {5.0f, 5.0f});
        r.t().Advance(1);
        EXPECT_TRUE(HintedWords(r).empty()) << "at " << second << " s";
    }
}

TEST(GameControllerClassicTest, TimerLabelShowsWholeElapsedSeconds) {
    RoundRig r;
    auto* label = r.t()->Canvas().Create<engine::ui::Text>("Timer");
    r.classic->TimerText = label;
    r.game->PlayMap_Classic(0, -1);
    ASSERT_TRUE(r.WaitForBoard());
    r.t().Advance(65.5);
    EXPECT_EQ(r.classic->displaytime, static_cast<int>(r.puzzle().time));
    EXPECT_EQ(label->GetText(),
              Zalvo::TimeController::GetTimeDisplay(r.classic->displaytime, false));
}

// The surprise reward: at most one per run, never on the first two words nor when only one word
// is left. Replayed over many seeds on one board.
TEST(GameControllerClassicTest, SurpriseRewardComesAtTheThirdWordAtTheEarliest) {
    RoundRig r(WordSearch::testing::WithWords(
        "apple\nbanana\ncherry\ngrape\nlemon\nmango\npeach\nplum\nkiwi\nmelon\n"));
    auto* badge = r.t()->Canvas().Create<engine::ui::Element>("SurpriseBadge");
    badge->SetActive(false);
    r.classic->surpriseRewards = {badge};
    r.game->PlayMap_Classic(0, -1);
    ASSERT_TRUE(r.WaitForBoard());
    const auto words = static_cast<int>(r.puzzle().ActiveBoard->usedWords.size());
    ASSERT_GE(words, 5);

    std::vector<int> revealedAt;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        r.t()->GetRandom().Seed(seed);
        r.classic->bsurpriseShowed = false;
        r.classic->surprisetriedshow = 0.0f;
        r.classic->wordsfound = 0;
        badge->SetActive(false);
        int at = 0;
        for (int word = 1; word <= words && at == 0; ++word) {
            r.classic->OnWordFound(u"apple", false);
            if (badge->ActiveSelf()) at = word;
        }
        revealedAt.push_back(at);
    }
    const int earliest = *std::min_element(revealedAt.begin(), revealedAt.end(), [](int a, int b) {
        return (a == 0 ? 99 : a) < (b == 0 ? 99 : b);
    });
    EXPECT_EQ(earliest, 3);
    for (int at : revealedAt) {
        EXPECT_NE(at, 1);
        EXPECT_NE(at, 2);
        EXPECT_LE(at, words - 2) << "never with only one unfound word left";
    }

    // Cheat words and words outside a round count for nothing.
    r.classic->bsurpriseShowed = false;
    r.classic->wordsfound = 0;
    r.classic->OnWordFound(u"apple", true);
    EXPECT_EQ(r.classic->wordsfound, 0);
}

TEST(GameControllerClassicTest, UnfinishedClassicBoardComesBackOnTheNextPlainStart) {
    RoundRig r;
    r.game->PlayMap_Classic(1, -1);
    ASSERT_TRUE(r.WaitForBoard());
    const auto letters = r.puzzle().ActiveBoard->boardCharacters;
    const auto first = r.puzzle().ActiveBoard->wordPlacements.front();
    r.rig.DragWord(*first);
    r.t().Step();
    ASSERT_EQ(r.puzzle().FoundWords.Count(), 1u);

    r.Restart();
    r.game->PlayMap_Classic(1, -1);
    ASSERT_TRUE(r.WaitForBoard());
    EXPECT_EQ(r.puzzle().ActiveBoard->boardCharacters, letters);
    EXPECT_EQ(r.puzzle().FoundWords.Count(), 1u);
    EXPECT_TRUE(r.puzzle().FoundWords.Contains(first->word));
}

TEST(GameControllerClassicTest, GameTypeKeepsCategoryAndClassicBoardsOfOneCategoryApart) {
    RoundRig r;
    r.game->PlayMap_Category(0, 0);
    ASSERT_TRUE(r.WaitForBoard());
    const auto letters = r.puzzle().ActiveBoard->boardCharacters;
    r.rig.DragWord(*r.puzzle().ActiveBoard->wordPlacements.front());
    r.t().Step();

    r.Restart();
    r.game->PlayMap_Classic(0, 0);  // the main menu's play button: category 0 as a classic game
    ASSERT_TRUE(r.WaitForBoard());
    EXPECT_EQ(r.puzzle().FoundWords.Count(), 0u) << "a classic game has its own save";
    r.game->PlayMap_Category(0, 0);
    ASSERT_TRUE(r.WaitForBoard());
    EXPECT_EQ(r.puzzle().ActiveBoard->boardCharacters, letters);
    EXPECT_EQ(r.puzzle().FoundWords.Count(), 1u);
}

}  // namespace
}  // namespace Lexmill::testing

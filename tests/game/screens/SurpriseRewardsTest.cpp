#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "ScreenContextRig.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/ui/Canvas.h"
#include "game/RoundsTestSupport.h"
#include "game/screens/SurpriseRewards.h"
#include "game/screens/UIScreenGame.h"

namespace Lexmill::testing {
namespace {

using Kind = SurpriseRewardBadge::Kind;
using WordSearch::BoardState;

// Ten short words that all fit a normal board, none inside another.
constexpr const char* kTenWords =
    "apple\nbanana\ncherry\ngrape\nlemon\nmango\npeach\nplum\nkiwi\nmelon\n";

const char* ItemOf(Kind kind) {
    return kind == Kind::Hints ? "i_sight" : "i_coins";
}

// The game screen of the run on top of the round rig: the real UIScreenGame with its grid, its
// word list and the surprise badges, shown as the screen controller shows it.
class SurpriseTest : public ::testing::Test {
  protected:
    SurpriseTest() : r(WordSearch::testing::WithWords(kTenWords)), screens(*r.t(), &r.puzzle()) {
        game = r.t()->AddComponent<UIScreenGame>("UIScreenGame", *screens, r.t()->Canvas());
        r.t().Step();
        // As the screen controller starts its screens and shows one.
        game->Initialize();
        game->OnShowing({});
        game->SetActive(true);
        r.t().Step(10);
        surprise = r.t()->FindComponent<SurpriseRewards>();
    }

    // A classic board of difficulty 1 (9x9), all ten words on it.
    void PlayBoard() {
        r.game->PlayMap_Classic(1, -1);
        ASSERT_TRUE(r.WaitForBoard());
        ASSERT_EQ(r.puzzle().ActiveBoard->usedWords.size(), 10u);
    }

    // Finds one unfound word by dragging over its cells on the game screen's grid.
    bool FindNextWord() {
        const auto* board = game->PlayBoard();
        if (board == nullptr) return false;
        for (size_t i = 0; i < board->wordPlacements.size(); ++i) {
            if (game->IsWordFound(i)) continue;
            const auto& placement = *board->wordPlacements[i];
            const auto from = placement.startingPosition;
            const auto to = placement.EndPosition();
            auto cell = [this](int row, int col) { return *game->CellOnCanvas(row, col); };
            auto& canvas = r.t()->Canvas();
            canvas.PointerDown(0, cell(from.row, from.col));
            const int n = std::max(std::abs(to.row - from.row), std::abs(to.col - from.col));
            const int dr = (to.row > from.row) - (to.row < from.row);
            const int dc = (to.col > from.col) - (to.col < from.col);
            for (int k = 1; k <= n; ++k)
                canvas.PointerMove(0, cell(from.row + k * dr, from.col + k * dc));
            canvas.PointerUp(0, cell(to.row, to.col));
            r.t().Step();
            return game->IsWordFound(i);
        }
        return false;
    }

    int Found() { return static_cast<int>(r.puzzle().FoundWords.Count()); }

    // Starts the ad network and waits until a rewarded ad is loaded.
    void LoadRewardedAd() {
        r.admob->EnableAdMobAndInit();
        ASSERT_TRUE(
            r.t().StepUntil([] { return Zalvo::AdsController::IsRewardedAdLoaded(""); }, 300));
    }

    // Taps the middle of a badge's disc with the pointer (the frame runs afterwards).
    void Press(SurpriseRewardBadge& badge) {
        const engine::ui::Vec2 point = badge.Disc()->WorldBounds().Center();
        r.t()->Canvas().PointerDown(0, point);
        r.t()->Canvas().PointerUp(0, point);
    }
    void Tap(SurpriseRewardBadge& badge) {
        Press(badge);
        r.t().Step();
    }

    // Reveals `kind` as the round controller does, with the readiness poll that follows.
    SurpriseRewardBadge& Reveal(Kind kind) {
        SurpriseRewardBadge* badge = surprise->Badge(kind);
        badge->SetActive(true);
        r.t().Step(2);
        return *badge;
    }

    // A rewarded ad is on its way for the badges.
    bool Waiting() const { return surprise->AdUnderWay(); }
    int Sounds(const std::string& action) const {
        return static_cast<int>(
            std::count(r.sounds->actions.begin(), r.sounds->actions.end(), action));
    }

    RoundRig r;
    UIScreenGame* game = nullptr;
    SurpriseRewards* surprise = nullptr;
    ScreenContextRig screens;
};

TEST_F(SurpriseTest, TheGameScreenHandsItsTwoHiddenBadgesToTheRoundController) {
    ASSERT_NE(surprise, nullptr);
    ASSERT_EQ(r.classic->surpriseRewards.size(), 2u);
    for (const Kind kind : {Kind::Hints, Kind::Coins}) {
        SurpriseRewardBadge* badge = surprise->Badge(kind);
        ASSERT_NE(badge, nullptr);
        EXPECT_FALSE(badge->ActiveSelf()) << "hidden until revealed";
        EXPECT_TRUE(std::any_of(
            r.classic->surpriseRewards.begin(), r.classic->surpriseRewards.end(),
            [badge](const engine::ui::Ref<engine::ui::Element>& e) { return e.Get() == badge; }));
    }
    // Shown again later (the screen controller does so on every visit): still two candidates.
    game->OnShowing({});
    EXPECT_EQ(r.classic->surpriseRewards.size(), 2u);
}

// Over seeded runs (the surprise state lives as long as the controller, so each seed starts it
// afresh, as a new run would): never on the first two words, never with one unfound word left,
// one badge at a time, gone with its completed board; the third word is the earliest.
TEST_F(SurpriseTest, RevealedFromTheThirdWordAndNeverWithOneUnfoundWordLeft) {
    std::vector<int> revealedAt;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        r.classic->bsurpriseShowed = false;
        r.classic->surprisetriedshow = 0.0f;
        PlayBoard();
        // Seeded once the board is there: how many frames its making took depends on the
        // machine, the draws from here on do not.
        r.t()->GetRandom().Seed(seed);
        int at = 0;
        while (r.puzzle().ActiveBoardState == BoardState::BoardActive) {
            ASSERT_TRUE(FindNextWord()) << "seed " << seed << " after " << Found() << " words";
            const int shown =
                std::count_if(r.classic->surpriseRewards.begin(), r.classic->surpriseRewards.end(),
                              [](const auto& e) { return e.Get()->ActiveSelf(); });
            ASSERT_LE(shown, 1) << "seed " << seed;
            if (shown == 1 && at == 0) at = Found();
            ASSERT_EQ(r.classic->bsurpriseShowed, at != 0) << "seed " << seed;
        }
        ASSERT_EQ(r.puzzle().ActiveBoardState, BoardState::Completed);
        r.t().Step(2);
        EXPECT_EQ(surprise->Revealed(), nullptr) << "gone with the board, seed " << seed;
        revealedAt.push_back(at);
        // The completion sequence ends before the next board.
        r.t().Advance(GameController_Classic::kCompletedDelay +
                      GameController_Classic::kCompleteScreenDelay + 0.1);
    }
    for (size_t i = 0; i < revealedAt.size(); ++i) {
        if (revealedAt[i] == 0) continue;
        EXPECT_GE(revealedAt[i], 3) << "seed " << i + 1;
        EXPECT_LE(revealedAt[i], 8) << "at least two words unfound, seed " << i + 1;
    }
    std::vector<int> revealed;
    std::copy_if(revealedAt.begin(), revealedAt.end(), std::back_inserter(revealed),
                 [](int at) { return at != 0; });
    ASSERT_FALSE(revealed.empty());
    EXPECT_EQ(*std::min_element(revealed.begin(), revealed.end()), 3);
}

// At most one surprise per run: a badge not taken goes with its board, and the next board of
// the same run reveals none.
TEST_F(SurpriseTest, ABadgeNotTakenGoesWithItsBoardAndNoSecondComesInTheRun) {
    PlayBoard();
    r.classic->surprisetriedshow = 1.0f;  // the next word reveals one
    for (int word = 0; word < 3; ++word) ASSERT_TRUE(FindNextWord());
    ASSERT_NE(surprise->Revealed(), nullptr);
    while (r.puzzle().ActiveBoardState == BoardState::BoardActive) ASSERT_TRUE(FindNextWord());
    r.t().Step(2);
    EXPECT_EQ(surprise->Revealed(), nullptr);
    r.t().Advance(3.0);

    PlayBoard();
    r.classic->surprisetriedshow = 1.0f;
    while (r.puzzle().ActiveBoardState == BoardState::BoardActive) {
        ASSERT_TRUE(FindNextWord());
        ASSERT_EQ(surprise->Revealed(), nullptr);
    }
}

TEST_F(SurpriseTest, LeavingTheGameScreenTakesAnUnusedBadgeAway) {
    PlayBoard();
    Reveal(Kind::Coins);
    game->SetActive(false);  // back to the main screen
    EXPECT_EQ(surprise->Revealed(), nullptr);
}

// A completed ad grants the remote amount once, takes the badge away and plays the reward sound;
// the hint button forgets that it was out of hints.
TEST_F(SurpriseTest, AWatchedAdGrantsTheRemoteAmountOnce) {
    FirebaseRemoteSettings::SetSurprise_HintRwardAd(7);
    FirebaseRemoteSettings::SetSurprise_Coins(130);
    const struct {
        Kind kind;
        int amount;
        const char* sound;
    } cases[] = {{Kind::Hints, 7, "Reward_Hints"}, {Kind::Coins, 130, "Reward_Coins"}};
    PlayBoard();
    LoadRewardedAd();
    for (const auto& c : cases) {
        SCOPED_TRACE(ItemOf(c.kind));
        Zalvo::UserController::SetItemAmount(0, 0, ItemOf(c.kind));
        game->UpdateHintButton();
        SurpriseRewardBadge& badge = Reveal(c.kind);
        ASSERT_TRUE(badge.Ready());
        EXPECT_EQ(badge.AmountText()->GetText(), "+" + std::to_string(c.amount));
        EXPECT_EQ(badge.TagText()->GetText(), r.t()->Localization().Get("UI.WatchAd"));

        Press(badge);
        Press(badge);  // pressed twice: still one subscription each
        EXPECT_TRUE(Waiting());
        r.t().Step();
        ASSERT_TRUE(r.network().IsShowing());
        EXPECT_TRUE(Waiting());
        EXPECT_TRUE(r.t().Log().Contains("Zalvo.Ad Rewarded Showing: Surprise"));
        r.network().WatchToEnd();
        r.t().Step(2);

        EXPECT_EQ(r.Item(ItemOf(c.kind)), c.amount);
        EXPECT_FALSE(badge.ActiveSelf()) << "taken";
        EXPECT_EQ(Sounds(c.sound), 1);
        EXPECT_FALSE(Waiting());
        // Another screen's rewarded ad grants nothing here.
        Zalvo::AdsController::RewardedAdCompletedHandler("");
        EXPECT_EQ(r.Item(ItemOf(c.kind)), c.amount);
        if (c.kind == Kind::Hints) {
            EXPECT_FALSE(game->_getMoreHintsContainer.Get()->ActiveSelf()) << "hints again";
        }
        ASSERT_TRUE(
            r.t().StepUntil([] { return Zalvo::AdsController::IsRewardedAdLoaded(""); }, 300));
    }
}

// A failed ad is a skipped one: nothing granted, the badge stays. An ad closed before its end
// reports nothing at all, so the badge stays too and its next ad still grants once.
TEST_F(SurpriseTest, ASkippedOrClosedAdGrantsNothingAndTheBadgeStaysForAnotherTry) {
    FirebaseRemoteSettings::SetSurprise_HintRwardAd(5);
    PlayBoard();
    LoadRewardedAd();
    const int hints = r.Item("i_sight");
    SurpriseRewardBadge& badge = Reveal(Kind::Hints);
    // The next ad loads; the badge hears of it at its next readiness poll.
    auto waitForAd = [this] {
        if (!r.t().StepUntil([] { return Zalvo::AdsController::IsRewardedAdLoaded(""); }, 300))
            return false;
        r.t().Advance(SurpriseRewards::kReadyPollSeconds + 0.1);
        return true;
    };

    r.network().showFailure = "busy";
    Tap(badge);
    r.t().Step(2);
    EXPECT_EQ(r.Item("i_sight"), hints);
    EXPECT_TRUE(badge.ActiveSelf()) << "still offered";
    EXPECT_FALSE(Waiting());
    EXPECT_FALSE(surprise->AdUnderWay());
    r.network().showFailure.reset();

    ASSERT_TRUE(waitForAd());
    Tap(badge);
    ASSERT_TRUE(r.network().IsShowing());
    r.network().CloseEarly();
    r.t().Step(2);
    EXPECT_EQ(r.Item("i_sight"), hints);
    EXPECT_TRUE(badge.ActiveSelf());
    EXPECT_EQ(Sounds("Reward_Hints"), 0);

    ASSERT_TRUE(waitForAd());
    ASSERT_TRUE(badge.Ready());
    Tap(badge);
    EXPECT_TRUE(Waiting()) << "one request";
    ASSERT_TRUE(r.network().IsShowing());
    r.network().WatchToEnd();
    r.t().Step(2);
    EXPECT_EQ(r.Item("i_sight"), hints + 5);
    EXPECT_FALSE(badge.ActiveSelf());
    EXPECT_EQ(Sounds("Reward_Hints"), 1);
}

TEST_F(SurpriseTest, WithoutAReadyAdTheBadgeIsDimmedAndTapsDoNothing) {
    PlayBoard();
    SurpriseRewardBadge& badge = Reveal(Kind::Coins);  // the ad network has not started
    EXPECT_FALSE(badge.Ready());
    EXPECT_FLOAT_EQ(badge.Alpha(), SurpriseRewardBadge::kInactiveAlpha);
    EXPECT_FALSE(badge.Disc()->Interactable());
    Tap(badge);
    EXPECT_FALSE(Waiting());
    EXPECT_FALSE(surprise->AdUnderWay());

    LoadRewardedAd();
    r.t().Advance(SurpriseRewards::kReadyPollSeconds + 0.1);
    EXPECT_TRUE(badge.Ready());
    EXPECT_FLOAT_EQ(badge.Alpha(), 1.0f);
    EXPECT_TRUE(badge.Disc()->Interactable());
}

// The round controller outlives the game screen: once the screen is gone it has no candidates,
// words still count and the run's surprise is not spent on nothing.
TEST_F(SurpriseTest, TheRoundGoesOnWhenTheGameScreenIsGone) {
    PlayBoard();
    game->Destroy();
    r.t().Step(2);
    EXPECT_TRUE(r.classic->surpriseRewards.empty());
    r.classic->surprisetriedshow = 1.0f;
    for (int word = 0; word < 5; ++word) r.classic->OnWordFound(u"apple", false);
    EXPECT_FALSE(r.classic->bsurpriseShowed);
    EXPECT_EQ(r.classic->wordsfound, 5);
}

TEST(SurpriseWithoutGameScreen, ARoundWithNoCandidatesRevealsNothing) {
    RoundRig r(WordSearch::testing::WithWords(kTenWords));
    ASSERT_TRUE(r.classic->surpriseRewards.empty());
    r.game->PlayMap_Classic(1, -1);
    ASSERT_TRUE(r.WaitForBoard());
    r.classic->surprisetriedshow = 1.0f;
    r.FindAllWords();
    EXPECT_EQ(r.puzzle().ActiveBoardState, BoardState::Completed);
    EXPECT_FALSE(r.classic->bsurpriseShowed);

    // Candidates handed over and then gone with their screen count as none.
    auto* badge = r.t()->Canvas().Create<engine::ui::Element>("Gone");
    r.classic->surpriseRewards = {badge};
    badge->Destroy();
    r.t().Advance(3.0);
    r.game->PlayMap_Classic(1, -1);
    ASSERT_TRUE(r.WaitForBoard());
    r.classic->surprisetriedshow = 1.0f;
    r.FindAllWords();
    EXPECT_EQ(r.puzzle().ActiveBoardState, BoardState::Completed);
    EXPECT_FALSE(r.classic->bsurpriseShowed);
}

}  // namespace
}  // namespace Lexmill::testing

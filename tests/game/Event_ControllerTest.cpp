/*
 * Plays timed word-search events on the round rig and checks the clock, the scoring, the
 * difficulty steps, the surprise badge and the ways an event ends. The puzzle's time counts up
 * while the label shows what is left of 75 seconds, so a time of 65 means 10 seconds left. Tests
 * write that time directly and step one frame, and the controller reacts within it. What it raises
 * is tallied by listeners that EventRig adds in its constructor, and EventRig::Start has to
 * succeed before the label and the badges are known to the controller.
 */
#include <gtest/gtest.h>

#include <set>

#include "RoundsTestSupport.h"
#include "boardview/BoardPalette.h"
#include "content/CategoryController.h"
#include "engine/flow/UiFlow.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "profile/GameEvents.h"
#include "profile/OptionsController.h"
#include "profile/TimeController.h"
#include "services/AnalyticsController.h"

namespace Lexmill::testing {
namespace {

using WordSearch::BoardState;

// An event on the round rig: its clock shown on a label, two hidden surprise candidates, and a
// stand-in for the time-is-up offer (a popup the "TimeIsUp" event opens), which covers the board
// as a real popup does.
struct EventRig {
    // Declared first, so the engine exists before the constructor body uses it and is destroyed
    // only after the destructor body has taken the listeners off.
    RoundRig r;
    engine::ui::Text* clock = nullptr;
    engine::ui::Element* popup = nullptr;
    std::vector<engine::ui::Element*> candidates;
    // Running totals since construction, never reset between boards or expiries. A test that
    // expects 1 after a second expiry thereby proves that no second call came.
    int offers = 0;
    int victories = 0;
    int lowTime = 0;
    int normalTime = 0;
    int bests = 0;

    // The listeners are in place before PlayEvent is called, so nothing raised during the start of
    // the event can be missed.
    EventRig() {
        auto& canvas = r.t()->Canvas();
        clock = canvas.Create<engine::ui::Text>("Clock");
        clock->SetColorRole(Event_Controller::kTimerColorRole);  // as the play timer has it
        popup = canvas.Create<engine::ui::Element>(Event_Controller::kTimeIsUpPopup);
        popup->SetActive(false);
        auto& flow = r.t()->Flow();
        flow.RegisterPopup(Event_Controller::kTimeIsUpPopup, popup);
        auto& bus = r.t()->Events();
        // The last argument names this rig as the owner of the listener, which is what RemoveOwner
        // goes by in the destructor.
        bus.AddListener(
            GameEvents::TimeIsUp,
            [this] {
                ++offers;
                r.t()->Flow().ShowPopup(Event_Controller::kTimeIsUpPopup);
                // Showing the popup does not change this flag by itself. It has to be cleared here
                // for the puzzle's time to stand still under the offer.
                r.rig.screens.gameScreenVisible = false;
            },
            this);
        bus.AddListener(
            GameEvents::Victory_Event, [this] { ++victories; }, this);
        for (int i = 0; i < 2; ++i) {
            auto* badge = canvas.Create<engine::ui::Element>("Badge" + std::to_string(i));
            badge->SetActive(false);
            candidates.push_back(badge);
        }
        Event().Lowtime.Add(this, 0, [this] { ++lowTime; });
        Event().NormalTime.Add(this, 0, [this] { ++normalTime; });
        Event().BestScoreEvent.Add(this, 0, [this] { ++bests; });
    }
    // The bus callbacks capture this, so they must be gone before the rig's memory is.
    ~EventRig() { r.t()->Events().RemoveOwner(this); }

    Event_Controller& Event() { return *r.event; }
    WordSearch::WordSearchController& Puzzle() { return r.puzzle(); }

    // Returns false when no board arrives, so callers wrap it in ASSERT_TRUE. The label and the
    // badges are handed over only once the board is there, ahead of the first frame that a test
    // steps itself.
    bool Start() {
        r.game->PlayEvent();
        if (!r.WaitForBoard()) return false;
        Event().TimerText = clock;
        for (auto* badge : candidates) Event().surpriseRewards.emplace_back(badge);
        return true;
    }
    // Counted time `t`, then one frame (which counts 1/30 s more while the board is shown).
    void At(float t) {
        // The written value is not the one the controller judges: 74.98 is seen as about 75.01 and
        // 75.97 as about 76.00. Times near a limit are chosen with that frame in mind.
        Puzzle().time = t;
        r.t().Step();
    }
    // The offer is answered: closed, the board uncovered, then the event hears the answer.
    void Answer(const char* event) {
        r.t()->Flow().ClosePopup(Event_Controller::kTimeIsUpPopup);
        r.rig.screens.gameScreenVisible = true;
        r.t()->Events().Raise(event);
    }
    // Drags over the first placement whose word is still open, the way a player would, and does
    // nothing when all are found. No frame is counted afterwards, so the time can be checked
    // directly after the call.
    void FindOneWord() {
        const auto& board = Puzzle().ActiveBoard;
        for (const auto& placement : board->wordPlacements) {
            if (Puzzle().FoundWords.Contains(placement->word)) continue;
            r.rig.DragWord(*placement);
            return;
        }
    }
    // Every word of the board, as the grid reports a found one.
    void FindAllWords() {
        // A copy, because the last word completes the board and the loop must not depend on the
        // board's own list. The state is tested before each word, so no word is reported once the
        // board has left BoardActive.
        const auto words = Puzzle().ActiveBoard->usedWords;
        for (const auto& word : words)
            if (Puzzle().ActiveBoardState == BoardState::BoardActive &&
                !Puzzle().FoundWords.Contains(word))
                Puzzle().SetWordFound(word, false);
        // One frame for the controllers to act on the finished board.
        r.t().Step();
    }
    // SelectedDifficulty points into difficultyInfos, so its distance from the first entry is the
    // index. This holds only while the selection refers to an entry of the current table.
    int DifficultyIndex() {
        return static_cast<int>(Puzzle().SelectedDifficulty - Puzzle().difficultyInfos.data());
    }
    bool Revealed() const {
        for (auto* badge : candidates)
            if (badge->ActiveSelf()) return true;
        return false;
    }
};

TEST(EventControllerTest, TheClockShowsZeroAt75AndRunsOutAt76) {
    EventRig e;
    ASSERT_TRUE(e.Start());
    EXPECT_EQ(GameController::GameMode(), WordSearch::GameType::Event);
    EXPECT_TRUE(e.Event().bRoundStarted);
    e.At(30.0f);
    EXPECT_EQ(e.Event().displaytime, 45);
    EXPECT_EQ(e.clock->GetText(), Zalvo::TimeController::GetTimeDisplay(45, false));
    // About 75.01 after the frame: the label already reads 0, yet the round goes on for the rest
    // of that second.
    e.At(74.98f);
    EXPECT_EQ(e.Event().displaytime, 0);
    EXPECT_FLOAT_EQ(Event_Controller::EventTimeLeft(), 0.0f);
    EXPECT_EQ(e.offers, 0) << "0 s is still shown, not yet over";
    EXPECT_TRUE(e.Event().bRoundStarted);
    // About 76.00 after the frame, just past the limit, so this single step brings the expiry.
    e.At(75.97f);
    EXPECT_EQ(e.offers, 1) << "the expiry at 76 s offers extra time";
    EXPECT_FALSE(e.Event().bRoundStarted);
    EXPECT_TRUE(e.Event().bShownTimesUp);
    EXPECT_EQ(e.clock->GetText(), Zalvo::TimeController::GetTimeDisplay(0, false));
}

TEST(EventControllerTest, EveryWordScoresAndGivesTwoSecondsBackButNeverBelowZero) {
    EventRig e;
    ASSERT_TRUE(e.Start());
    // Read before the first word, so the check is on the gain of 50 and not on what the profile
    // already held.
    const int xp = e.r.user().XP();
    e.At(10.0f);
    e.FindOneWord();
    // The frame in At makes it 10.03, and the word takes 2 off: 8.03.
    EXPECT_NEAR(e.Puzzle().time, 8.0f + 1.0f / 30.0f, 0.01f);
    EXPECT_EQ(e.Event().score, 100);
    EXPECT_EQ(Zalvo::UserController::GetScoreAmount(0, Event_Controller::kLevelScore), 100);
    EXPECT_EQ(e.r.user().XP(), xp + 50);
    EXPECT_EQ(e.Event().EventWordsFound, 1);
    // 1.03 less 2 would be negative, so the time is held at 0. The score still grows by the full
    // 100.
    e.At(1.0f);
    e.FindOneWord();
    EXPECT_FLOAT_EQ(e.Puzzle().time, 0.0f) << "a word at 1 s leaves the clock at its start";
    EXPECT_EQ(e.Event().score, 200);
}

TEST(EventControllerTest, BoardsGetHarderEasyNormalHardHard) {
    EventRig e;
    ASSERT_TRUE(e.Start());
    std::vector<int> difficulties{e.DifficultyIndex()};
    std::set<std::string> categories{e.Puzzle().ActiveCategory->categoryKey()};
    for (int board = 0; board < 3; ++board) {
        // Each board starts from a full clock, so an expiry cannot end the event before the last
        // board is reached.
        e.Puzzle().time = 0.0f;
        e.FindAllWords();
        ASSERT_EQ(e.Puzzle().ActiveBoardState, BoardState::Completed)
            << "board " << board << ": " << e.Puzzle().FoundWords.Count() << " of "
            << e.Puzzle().ActiveBoard->usedWords.size() << " placements "
            << e.Puzzle().ActiveBoard->wordPlacements.size() << " rows "
            << e.Puzzle().ActiveBoard->rowSize;
        // The extra 0.05 s is more than one frame of 1/30 s, so the delay is over even if it falls
        // between two frames.
        e.r.t().Advance(Event_Controller::kNextBoardDelay + 0.05);
        ASSERT_TRUE(e.r.WaitForBoard());
        difficulties.push_back(e.DifficultyIndex());
        categories.insert(e.Puzzle().ActiveCategory->categoryKey());
    }
    // The first board plus three more. The index rises by one per board and stays at the last
    // entry: 0, 1, 2, then 2 again.
    EXPECT_EQ(difficulties, (std::vector<int>{0, 1, 2, 2}));
    EXPECT_EQ(categories.size(), 1u) << "with one category every board plays it";
    EXPECT_TRUE(e.Event().bRoundStarted);
}

// With a single entry the highest valid index is 0, so finishing a board must not move the
// selection on to 1.
TEST(EventControllerTest, ATableOfOneDifficultyPlaysItThroughout) {
    EventRig e;
    auto& puzzle = e.Puzzle();
    puzzle.AwakeOffline();
    puzzle.difficultyInfos.resize(1);
    // Selected after the table is cut, so the selection refers to the entry that remains.
    puzzle.SetSelectedDifficulty(0);
    // Started on the controller itself and not through EventRig::Start, so that the shortened
    // table is the one the event plays. The label and the badges are not handed over here.
    e.Event().StartGame();
    ASSERT_TRUE(e.r.WaitForBoard());
    for (int board = 0; board < 2; ++board) {
        EXPECT_EQ(e.DifficultyIndex(), 0);
        EXPECT_EQ(e.Event()._difficulty, 0);
        e.FindAllWords();
        e.r.t().Advance(Event_Controller::kNextBoardDelay + 0.05);
        ASSERT_TRUE(e.r.WaitForBoard());
    }
}

// The next board's category is drawn from all of them: the last one too.
TEST(EventControllerTest, EveryCategoryCanComeUpTheLastOneIncluded) {
    engine::testing::TestEngine t;
    for (const int count : {1, 2, 5}) {
        std::set<int> drawn;
        // With even draws, the chance of missing one of five values in 400 tries is negligible, so
        // a missing value means the range is wrong.
        for (int i = 0; i < 400; ++i) {
            const int pick = Event_Controller::DrawCategory(count, t->GetRandom());
            ASSERT_GE(pick, 0);
            ASSERT_LT(pick, count);
            drawn.insert(pick);
        }
        EXPECT_EQ(static_cast<int>(drawn.size()), count) << count << " categories";
    }
    // With nothing to draw from the result is -1, which callers must not use as an index.
    EXPECT_EQ(Event_Controller::DrawCategory(0, t->GetRandom()), -1);
}

TEST(EventControllerTest, TheSurpriseWaitsFor24SecondsLeftAndComesByTheLast7) {
    EventRig e;
    ASSERT_TRUE(e.Start());
    // 30 s left: words never reveal it nor raise its chance.
    for (int word = 0; word < 3; ++word) {
        // Sets the time afresh in each pass, since the word before has just given 2 s back.
        e.At(45.0f);
        e.FindOneWord();
    }
    EXPECT_FALSE(e.Revealed());
    EXPECT_FLOAT_EQ(e.Event().surprisetriedshow, 0.0f);
    EXPECT_FALSE(e.Event().bsurpriseShowed);
    // 8 s left: only the growing chance.
    e.At(67.0f);
    EXPECT_FALSE(e.Revealed());
    // 7 s left: revealed on the next frame at the latest, one badge only.
    e.At(68.0f);
    EXPECT_TRUE(e.Revealed());
    EXPECT_TRUE(e.Event().bsurpriseShowed);
    int shown = 0;
    // Revealed stops at the first visible badge, so the badges are counted here to rule out two at
    // once.
    for (auto* badge : e.candidates) shown += badge->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

TEST(EventControllerTest, TheLowTimeBandComesAt10AndGoesWithExtraTime) {
    EventRig e;
    ASSERT_TRUE(e.Start());
    // 64.03 after the frame leaves 10.97 s, shown as 11 and still outside the band. One second
    // later 9.97 s are shown as 10, which is inside it.
    e.At(64.0f);  // 11 s left
    EXPECT_FALSE(e.Event().bLowTime);
    EXPECT_EQ(e.clock->ColorRole(), Event_Controller::kTimerColorRole);
    e.At(65.0f);  // 10 s left
    EXPECT_TRUE(e.Event().bLowTime);
    EXPECT_EQ(e.clock->ColorRole(), Event_Controller::kLowTimeColorRole);
    EXPECT_EQ(e.lowTime, 1);
    e.At(75.97f);
    ASSERT_EQ(e.offers, 1);
    // The 30 s given back bring the shown time to 29, well above the band's limit of 10.
    e.Answer(GameEvents::Button_ExtraTime);
    e.r.t().Step();
    EXPECT_FALSE(e.Event().bLowTime);
    EXPECT_GE(e.normalTime, 1);
    EXPECT_GT(e.Event().displaytime, Event_Controller::kLowTimeSeconds);
    e.r.t().Advance(1.0);  // the flash of the added time is over
    EXPECT_EQ(e.clock->ColorRole(), Event_Controller::kTimerColorRole);
}

// With the colour-blind palette the band takes that palette's low-time colour, at once when the
// option changes during the band, and the theme's role again when it is switched off.
TEST(EventControllerTest, TheLowTimeBandFollowsTheColourBlindPalette) {
    EventRig e;
    ASSERT_TRUE(e.Start());
    Zalvo::OptionsController::SetColourBlindPalette(true);
    e.At(64.0f);  // 11 s left: the clock's own colour whatever the palette
    EXPECT_EQ(e.clock->ColorRole(), Event_Controller::kTimerColorRole);
    e.At(65.0f);
    ASSERT_TRUE(e.Event().bLowTime);
    EXPECT_EQ(e.clock->ColorRole(), "");
    // The palette's colour is put on the label itself and not through a theme role, so the colour
    // is compared here.
    EXPECT_EQ(e.clock->GetColor(), WordSearch::BoardPalette::ColourBlindSafe().lowTime);
    // No frame is stepped between the switch and the check, so the change of the option itself has
    // to recolour the label.
    Zalvo::OptionsController::SetColourBlindPalette(false);
    EXPECT_EQ(e.clock->ColorRole(), Event_Controller::kLowTimeColorRole);
    Zalvo::OptionsController::SetColourBlindPalette(true);
    EXPECT_EQ(e.clock->GetColor(), WordSearch::BoardPalette::ColourBlindSafe().lowTime);
}

// Two flashes of added time that overlap leave the colour of the band, not the flash's.
TEST(EventControllerTest, OverlappingFlashesEndInTheBandsColour) {
    EventRig e;
    ASSERT_TRUE(e.Start());
    e.At(67.0f);  // 8 s left: low
    ASSERT_TRUE(e.Event().bLowTime);
    // Zero seconds start the flash without moving the clock out of the low band.
    e.Event().AddTime(0);
    EXPECT_EQ(e.clock->ColorRole(), Event_Controller::kAddTimeColorRole);
    e.r.t().Advance(e.Event().AddTimeTextTime / 2);
    e.Event().AddTime(0);
    // With T as the length of a flash, the first runs from 0 to T and the second from T/2 to 1.5
    // T. This moment is T + 0.05, when the first has ended and must not have taken the colour
    // back.
    e.r.t().Advance(e.Event().AddTimeTextTime / 2 + 0.05);
    EXPECT_EQ(e.clock->ColorRole(), Event_Controller::kAddTimeColorRole)
        << "the second flash is still on";
    e.r.t().Advance(e.Event().AddTimeTextTime);
    EXPECT_EQ(e.clock->ColorRole(), Event_Controller::kLowTimeColorRole);
}

// The promised seconds are given, the clock stands while the offer covers the board, and a
// second expiry ends the event without another offer.
TEST(EventControllerTest, ExtraTimeOnceThenTheSecondExpiryEnds) {
    EventRig e;
    ASSERT_TRUE(e.Start());
    e.At(75.97f);
    ASSERT_EQ(e.offers, 1);
    // Read after the expiry frame, so it is about 76.00 and not the 75.97 that was written.
    const float expiredAt = e.Puzzle().time;
    e.r.t().Advance(5.0);
    EXPECT_FLOAT_EQ(e.Puzzle().time, expiredAt) << "the clock stands under the offer";
    e.Answer(GameEvents::Button_ExtraTime);
    // The seconds are taken off the time at which the clock stopped: 76.00 becomes 46.00. The next
    // frame makes it 46.04, which leaves 28.96 and is shown as 29.
    EXPECT_NEAR(e.Puzzle().time, expiredAt - 30.0f, 0.001f);
    e.r.t().Step();
    EXPECT_EQ(e.Event().displaytime, 29) << "30 s more from the expiry at 76 s";
    EXPECT_TRUE(e.Event().bRoundStarted);

    // A stray second answer changes nothing while the clock runs.
    e.r.t()->Events().Raise(GameEvents::Button_ExtraTime);
    EXPECT_NEAR(e.Puzzle().time, expiredAt - 30.0f + 1.0f / 30.0f, 0.01f);

    e.FindOneWord();
    e.At(75.97f);
    EXPECT_EQ(e.offers, 1) << "offered once per event";
    EXPECT_FALSE(e.Event().IsActive);
    EXPECT_EQ(e.r.Item(Event_Controller::kEventGames), 1);
    const RoundInfo& info = e.r.game->GetRoundInfo();
    EXPECT_EQ(info.Int("EventWordsFound"), 1);
    EXPECT_EQ(info.Int("score"), 100);
    EXPECT_EQ(info.Int("winner"), 0);
    EXPECT_EQ(e.r.sounds->actions, std::vector<std::string>{"VictoryChallenge"});
    const auto names = Zalvo::AnalyticsController::AnalyticsNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "MapComplete_Event"), names.end());
    // The two steps stand on either side of the 0.4 s delay: nothing yet at 0.3 s, raised by 0.5
    // s.
    e.r.t().Advance(0.3);
    EXPECT_EQ(e.victories, 0);
    e.r.t().Advance(0.2);
    EXPECT_EQ(e.victories, 1) << "the victory screen 0.4 s after the end";
}

TEST(EventControllerTest, DecliningTheOfferEndsTheEventAQuarterSecondLater) {
    EventRig e;
    ASSERT_TRUE(e.Start());
    e.At(75.97f);
    e.Answer(GameEvents::Event_TimeUpNoAd);
    // Still running at 0.2 s and ended by 0.3 s, so the quarter second lies between the two
    // checks.
    e.r.t().Advance(0.2);
    EXPECT_TRUE(e.Event().IsActive);
    e.r.t().Advance(0.1);
    EXPECT_FALSE(e.Event().IsActive);
    EXPECT_EQ(e.r.Item(Event_Controller::kEventGames), 1);
}

// Without an offer on screen (no popup in the scene) the event still ends.
TEST(EventControllerTest, WithoutTheOfferTheEventEndsByItself) {
    // The plain rig registers no popup and nobody answers, so the end can only come from the
    // controller's own delay.
    RoundRig r;
    r.game->PlayEvent();
    ASSERT_TRUE(r.WaitForBoard());
    r.puzzle().time = 75.97f;
    r.t().Step();
    EXPECT_TRUE(r.event->bShownTimesUp);
    r.t().Advance(0.3);
    EXPECT_FALSE(r.event->IsActive);
    EXPECT_TRUE(r.t().Log().Contains("[Event_Controller] No time-is-up popup"));
}

// The best is recorded and celebrated only when beaten.
TEST(EventControllerTest, TheBestScoreEventComesOnlyWithANewBest) {
    EventRig e;
    // Stored before the start, so the event finds a best of 250 to beat. At 100 points a word, the
    // third is the first to pass it.
    Zalvo::UserController::SetScoreAmount(250, 0, Event_Controller::Score_Event);
    ASSERT_TRUE(e.Start());
    e.FindOneWord();
    e.FindOneWord();
    EXPECT_EQ(e.bests, 0) << "200 does not beat 250";
    EXPECT_EQ(Zalvo::UserController::GetScoreAmount(0, Event_Controller::Score_Event), 250);
    e.FindOneWord();
    EXPECT_EQ(e.bests, 1);
    EXPECT_EQ(Zalvo::UserController::GetScoreAmount(0, Event_Controller::Score_Event), 300);
    // The stored best keeps following the score, from 300 to 400, while the celebration is not
    // repeated.
    e.FindOneWord();
    EXPECT_EQ(e.bests, 1) << "once an event";
    EXPECT_EQ(Zalvo::UserController::GetScoreAmount(0, Event_Controller::Score_Event), 400);
}

TEST(EventControllerTest, WordsAfterTheExpiryAndCheatWordsCountForNothing) {
    EventRig e;
    ASSERT_TRUE(e.Start());
    // The second argument marks the word as a cheat. The same call with false scores normally, as
    // FindAllWords uses it.
    e.Puzzle().SetWordFound(e.Puzzle().ActiveBoard->usedWords.front(), true);
    EXPECT_EQ(e.Event().score, 0);
    e.At(75.97f);
    // The offer's listener has covered the board. It is shown again so that the missing score
    // comes from the ended round and not from the cover.
    e.r.rig.screens.gameScreenVisible = true;
    e.FindOneWord();
    EXPECT_EQ(e.Event().score, 0);
    EXPECT_EQ(e.Event().EventWordsFound, 0);
}

}  // namespace
}  // namespace Lexmill::testing

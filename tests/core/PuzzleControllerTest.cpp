/*
 * Tests how the puzzle controller starts boards and runs its clocks. The rig selects a mode and a
 * difficulty, asks for a category, and records every state the controller announces; a normal
 * start goes from Generating to BoardActive, a failed one from Generating to None. The tests then
 * compare the finished board with the category's words, the grid and the word list. Selection has
 * to come before the start, because a start without a difficulty or a mode is refused with a
 * logged error. The clock test changes the screen, its visibility and the pause to see which timer
 * keeps running.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "PuzzleRig.h"
#include "core/AsyncTask.h"
#include "engine/storage/Prefs.h"
#include "profile/TimeController.h"

namespace WordSearch {
namespace {

using testing::PuzzleRig;
using testing::U8;

// Turns a word list into a set, so that a test can ask whether a board's word belongs to it with
// count().
std::set<std::u16string> Lines(const std::vector<std::u16string>& words) {
    return {words.begin(), words.end()};
}

TEST(PuzzleControllerSelection, DifficultyIsClampedAndAMissingSelectionStartsNothing) {
    PuzzleRig rig;
    auto* c = rig.controller;
    ASSERT_EQ(c->difficultyInfos.size(), 3u);
    // Out-of-range indexes go to the nearest end: 7 becomes 2 and -1 becomes 0. The selection
    // points into difficultyInfos, hence the comparison of addresses.
    c->SetSelectedDifficulty(7);
    EXPECT_EQ(c->SelectedDifficulty, &c->difficultyInfos[2]);
    c->SetSelectedDifficulty(-1);
    EXPECT_EQ(c->SelectedDifficulty, &c->difficultyInfos[0]);

    // Both selections are missing, but the difficulty is checked first and its error is the one
    // expected. Once the difficulty is set, the same call gets as far as the missing mode.
    c->SelectedDifficulty = nullptr;
    c->SelectedMode = nullptr;
    c->StartCategory(0);
    EXPECT_TRUE(rig.t.Log().Contains(engine::LogLevel::Error,
                                     "[WordSearchController] Cannot start a category because "
                                     "there is no selected difficult."));
    c->SetSelectedDifficulty(0);
    c->StartCategory(0);
    EXPECT_TRUE(rig.t.Log().Contains(
        engine::LogLevel::Error,
        "[WordSearchController] Cannot start a category because there is no selected mode."));
    rig.t.Step(40);
    EXPECT_TRUE(rig.states.empty());
    EXPECT_EQ(c->ActiveBoard, nullptr);
}

TEST(PuzzleControllerStart, ABoardIsMadeAfterAShortDelayAndShown) {
    PuzzleRig rig;
    rig.Prepare(PuzzleRig::kClassic, 1);
    const int food = rig.CategoryId("Food");
    rig.controller->StartCategory(food);
    // Generating is announced inside StartCategory, before a single frame has run, and the
    // category title is set by then too.
    EXPECT_EQ(rig.states, std::vector<BoardState>{BoardState::Generating});
    EXPECT_EQ(rig.categoryText->GetText(), "Category: Food");
    // Nothing is generated during the first 0.7 s.
    rig.t.Advance(0.6);
    // Generation runs as an AsyncTask component, so finding none means that the work hasn't begun.
    EXPECT_EQ(rig.t->FindComponent<AsyncTask>(), nullptr);
    ASSERT_TRUE(rig.WaitForBoard());
    EXPECT_EQ(rig.states,
              (std::vector<BoardState>{BoardState::Generating, BoardState::BoardActive}));

    const auto& board = *rig.controller->ActiveBoard;
    EXPECT_EQ(board.rowSize, 9);
    EXPECT_EQ(board.columnSize, 9);
    EXPECT_FALSE(board.usedWords.empty());
    const auto& food_words = *rig.controller->allCategoryWords.Find("Food");
    for (const auto& word : board.usedWords)
        EXPECT_TRUE(Lines(food_words).count(word)) << U8(word) << " is not a Food word";
    // The grid shows the letters, the list the words.
    EXPECT_EQ(rig.grid->characterItems.size(), 9u);
    EXPECT_EQ(rig.grid->ItemAt(4, 4)->characterText->GetText(),
              U8(PuzzleText::UpperLetters(std::u16string(1, board.boardCharacters[4][4]))));
    EXPECT_EQ(rig.list->ShownEntries().size(), board.usedWords.size());
}

TEST(PuzzleControllerStart, TheRandomCategoryDrawsFromEveryCategory) {
    PuzzleRig rig;
    // A word found in several categories is credited to the first one, because emplace leaves an
    // existing entry alone.
    std::map<std::u16string, std::string> owner;
    for (const auto& [key, words] : rig.controller->allCategoryWords.Entries())
        for (const auto& word : words) owner.emplace(word, key);
    std::set<std::string> seen;
    // The categories are counted over three boards together, so no single board has to mix four of
    // them.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(rig.Play(-1, 2));
        EXPECT_EQ(rig.categoryText->GetText(), "Category: All");
        EXPECT_EQ(rig.controller->ActiveCategory->categoryID, -1);
        for (const auto& word : rig.controller->ActiveBoard->usedWords) {
            ASSERT_TRUE(owner.count(word)) << U8(word);
            seen.insert(owner[word]);
        }
    }
    EXPECT_GE(seen.size(), 4u);
}

TEST(PuzzleControllerStart, FirstAnimalBoardsInEnglishUseTheIntroductoryLists) {
    PuzzleRig rig;
    const int animals = rig.CategoryId("Animals");
    auto& prefs = rig.t->GetPrefs();
    // Rounds 0 to 5 give six introductory boards. The saved counter is one ahead of the round once
    // its board is up, so it ends at 6.
    for (int round = 0; round <= 5; ++round) {
        ASSERT_TRUE(rig.Play(animals, 0)) << "round " << round;
        const auto list = Lines(WordSearchController::GetWordsForAnimalRound(round));
        for (const auto& word : rig.controller->ActiveBoard->usedWords)
            EXPECT_TRUE(list.count(word)) << "round " << round << ": " << U8(word);
        EXPECT_EQ(prefs.GetInt("AnimalRounds"), round + 1);
    }
    // The seventh board must come from the ordinary words: the counter stays at 6, and at least
    // one word isn't in the list of round 5.
    ASSERT_TRUE(rig.Play(animals, 0));
    EXPECT_EQ(prefs.GetInt("AnimalRounds"), 6);
    const auto last = Lines(WordSearchController::GetWordsForAnimalRound(5));
    int outside = 0;
    // The negated count is 1 for a word missing from the list and 0 otherwise, so the sum is the
    // number of words from elsewhere.
    for (const auto& word : rig.controller->ActiveBoard->usedWords) outside += !last.count(word);
    EXPECT_GT(outside, 0);
}

TEST(PuzzleControllerStart, OtherLanguagesNeverUseTheIntroductoryLists) {
    PuzzleRig::Options options;
    options.language = "de";
    PuzzleRig rig(options);
    ASSERT_TRUE(rig.Play(rig.CategoryId("Animals"), 0));
    // The counter must not even be created, so playing in another language uses up none of the
    // introductory rounds.
    EXPECT_FALSE(rig.t->GetPrefs().HasKey("AnimalRounds"));
    const auto& german = *rig.controller->allCategoryWords.Find("Animals");
    for (const auto& word : rig.controller->ActiveBoard->usedWords)
        EXPECT_TRUE(Lines(german).count(word)) << U8(word);
}

TEST(PuzzleControllerStart, TheListIsSortedForDisplayWhilePlacementsKeepTheirOrder) {
    struct Case {
        const char* name;
        int mode;
        bool (*ordered)(const std::u16string&, const std::u16string&);
    };
    // Each predicate accepts equal neighbours, so words of the same length may follow each other
    // in either order. Checking neighbouring pairs is enough to prove the whole list sorted.
    const Case cases[] = {
        {"by length", PuzzleRig::kClassic,
         [](const std::u16string& a, const std::u16string& b) { return a.size() <= b.size(); }},
        {"alphabetical", PuzzleRig::kInOrder,
         [](const std::u16string& a, const std::u16string& b) { return a <= b; }},
    };
    for (const auto& c : cases) {
        PuzzleRig rig;
        ASSERT_TRUE(rig.Play(rig.CategoryId("Countries"), 1, c.mode)) << c.name;
        const auto& board = *rig.controller->ActiveBoard;
        ASSERT_GE(board.usedWords.size(), 3u) << c.name;
        for (size_t i = 1; i < board.usedWords.size(); ++i)
            EXPECT_TRUE(c.ordered(board.usedWords[i - 1], board.usedWords[i]))
                << c.name << ": " << U8(board.usedWords[i - 1]) << " before "
                << U8(board.usedWords[i]);
        // Placements stay in the generator's order: longest list entry (spaces counted) first.
        std::map<std::u16string, size_t> entryLength;
        // Placements hold words without spaces, so the length of the list entry is looked up by
        // the spaceless form. "sea lion" has 7 letters on the grid but counts as 8 in this order.
        for (const auto& word : board.usedWords)
            entryLength[PuzzleText::RemoveSpaces(word)] = word.size();
        for (size_t i = 1; i < board.wordPlacements.size(); ++i)
            EXPECT_GE(entryLength[board.wordPlacements[i - 1]->word],
                      entryLength[board.wordPlacements[i]->word])
                << c.name;
    }
}

TEST(PuzzleControllerStart, ABoardOnWhichNoWordFitsIsAFailedGeneration) {
    struct Case {
        const char* name;
        PuzzleRig::Options options;
        std::string category;
        std::optional<std::pair<int, int>> size;
    };
    // Two ways to get no words: in the first the words are too long for the board, in the second
    // the board is cut down to one cell.
    const Case cases[] = {
        // Every word is longer than the board's side, so the picking keeps none.
        {"words longer than the board", testing::WithWords("elephant\ngiraffe\ncrocodile"),
         "Testwords", std::nullopt},
        {"a 1 x 1 board", {}, "Animals", std::pair{1, 1}},
    };
    for (const auto& c : cases) {
        PuzzleRig rig(c.options);
        rig.Prepare(PuzzleRig::kClassic, 0);
        if (c.size) {
            // Changes the selected difficulty in place, so it has to happen after Prepare has
            // selected it and before StartCategory uses it.
            rig.controller->SelectedDifficulty->boardRowSize = c.size->first;
            rig.controller->SelectedDifficulty->boardColumnSize = c.size->second;
            rig.controller->SelectedDifficulty->maxWordLength = 1;
        }
        rig.controller->StartCategory(rig.CategoryId(c.category));
        EXPECT_FALSE(rig.WaitForBoard()) << c.name;
        // Never a board that shows "0/0" and can never be completed.
        EXPECT_EQ(rig.states, (std::vector<BoardState>{BoardState::Generating, BoardState::None}))
            << c.name;
        EXPECT_TRUE(rig.controller->GenerationFailed()) << c.name;
        // A failure leaves no board behind, so code that reads ActiveBoard after it must expect
        // null.
        EXPECT_EQ(rig.controller->ActiveBoard, nullptr) << c.name;
        EXPECT_TRUE(rig.t.Log().Contains(engine::LogLevel::Error,
                                         "[WordSearchController] Failed to create board."))
            << c.name;

        // Trying again with a board words fit on clears the failure.
        rig.Prepare(PuzzleRig::kClassic, 1);
        // Difficulty 1 is selected for the second try, so the size forced on difficulty 0 above
        // doesn't apply. The failure flag must drop as soon as the new start is made, not when its
        // board arrives.
        rig.controller->StartCategory(rig.CategoryId("Animals"));
        EXPECT_FALSE(rig.controller->GenerationFailed()) << c.name;
        // Only the rig with the regular categories goes on to wait for a board; for the other one
        // the check ends with the cleared flag.
        if (c.category == "Animals") {
            ASSERT_TRUE(rig.WaitForBoard()) << c.name;
            EXPECT_FALSE(rig.controller->GenerationFailed()) << c.name;
        }
    }
}

TEST(PuzzleControllerStart, AGenerationBudgetOfZeroOrLessIsRefusedForTheDefault) {
    // Covers both zero and a negative budget. The board must still be made, and the warning that
    // names the setting must appear once.
    for (const int budget : {0, -5}) {
        PuzzleRig::Options options;
        options.budgetMs = budget;
        PuzzleRig rig(options);
        EXPECT_TRUE(rig.Play(rig.CategoryId("Food"), 0)) << budget;
        EXPECT_FALSE(rig.controller->GenerationFailed()) << budget;
        EXPECT_EQ(rig.t.Log().Count("board_generation_budget_ms"), 1) << budget;
        EXPECT_TRUE(rig.t.Log().Contains(engine::LogLevel::Warning, "the default 2000 ms is used"))
            << budget;
    }
}

TEST(PuzzleControllerStart, ABoardRequestedEarlierNeverReplacesTheLatestOne) {
    PuzzleRig rig;
    rig.Prepare(PuzzleRig::kClassic, 0);
    rig.controller->StartCategory(rig.CategoryId("Food"));
    // 0.3 s is inside the 0.7 s delay before generation, so the Food request is still waiting when
    // Sports is asked for.
    rig.t.Advance(0.3);
    rig.controller->StartCategory(rig.CategoryId("Sports"));
    ASSERT_TRUE(rig.WaitForBoard());
    // Keeps running after the board is up, so that a late result of the first request would show
    // as a second BoardActive or as words from Food.
    rig.t.Step(60);
    EXPECT_EQ(rig.Count(BoardState::BoardActive), 1);
    const auto sports = Lines(*rig.controller->allCategoryWords.Find("Sports"));
    for (const auto& word : rig.controller->ActiveBoard->usedWords)
        EXPECT_TRUE(sports.count(word)) << U8(word);
}

TEST(PuzzleControllerClock, CountdownRunsOnTheGameScreenAndPlayTimeWhileItIsVisible) {
    PuzzleRig rig;
    ASSERT_TRUE(rig.Play(rig.CategoryId("Food"), 0, PuzzleRig::kTimed));
    auto* c = rig.controller;
    ASSERT_TRUE(c->IsTimedMode());
    // The countdown may already have run for a few frames when Play returns, hence the wide
    // tolerance.
    EXPECT_NEAR(c->TimeLeft, c->ActiveDifficulty->timedModeStartTime, 0.2f);

    struct Phase {
        const char* name;
        std::string screen;
        bool visible;
        bool paused;
        bool countdown;
        bool playTime;
    };
    // The two clocks follow different conditions. The countdown needs the game screen to be the
    // current one, whether or not it is covered; play time needs the game screen visible, whatever
    // the current screen id is. A pause stops both.
    const Phase phases[] = {
        {"game screen", "game", true, false, true, true},
        {"another screen", "menu", true, false, false, true},
        {"game screen covered", "game", false, false, true, false},
        {"game paused", "game", true, true, false, false},
        {"back to the game", "game", true, false, true, true},
    };
    for (const auto& p : phases) {
        rig.screens.screenId = p.screen;
        rig.screens.gameScreenVisible = p.visible;
        // The pause is set through a static call and isn't part of the rig. The last phase
        // switches it off again, which the countdown below needs in order to run out.
        Zalvo::TimeController::SetPause(p.paused);
        const float left = c->TimeLeft;
        const float played = c->time;
        rig.t.Advance(1.0);
        EXPECT_NEAR(left - c->TimeLeft, p.countdown ? 1.0f : 0.0f, 0.05f) << p.name;
        EXPECT_NEAR(c->time - played, p.playTime ? 1.0f : 0.0f, 0.05f) << p.name;
    }

    // 0.3 s left is shown as 1, so the seconds are rounded up and the display doesn't reach 0
    // while time remains. Advancing 0.5 s then takes the clock past its end.
    c->TimeLeft = 0.3f;
    EXPECT_EQ(c->TimeLeftInSeconds(), 1);
    rig.t.Advance(0.5);
    EXPECT_EQ(c->ActiveBoardState, BoardState::TimesUp);
    EXPECT_LE(c->TimeLeft, 0.0f);
    // After time is up the clock must stand still: one more second neither changes TimeLeft nor
    // announces TimesUp again.
    const float left = c->TimeLeft;
    rig.t.Advance(1.0);
    EXPECT_EQ(rig.Count(BoardState::TimesUp), 1);
    EXPECT_EQ(c->TimeLeft, left);
}

}  // namespace
}  // namespace WordSearch

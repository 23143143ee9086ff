/*
 * Plays whole boards through a `PuzzleRig`: words are listed, a board is started, words are
 * dragged, and the controller, grid, word list, banner and effects are checked afterwards. Tests
 * start a board with `Play` before they look up a placement, since drags need the word's place on
 * the finished board. Time moves only when a test steps or advances the rig, so hint and banner
 * timings can be compared with fixed offsets. The hint tests record when each cell lights up
 * through `HintLog`. The last group destroys widgets during play and checks that the rules go on
 * without them.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "PuzzleRig.h"
#include "engine/storage/Prefs.h"

namespace WordSearch {
namespace {

using testing::AdvanceTo;
using testing::PuzzleRig;
using testing::U8;
using testing::WithWords;

// Every cell of a placed word.
std::vector<CharacterGridItem*> Cells(PuzzleRig& rig, const std::u16string& word) {
    // A word that was not placed gives an empty vector, so a loop over the result would then check
    // nothing. Tests that depend on the cells also check how many there are.
    const auto* placement = rig.PlacementOf(word);
    return placement ? rig.grid->GetWordCharacterItems(*placement)
                     : std::vector<CharacterGridItem*>{};
}

TEST(PuzzlePlay, APhraseIsFoundFromEitherEndAndNotTwice) {
    PuzzleRig rig(WithWords("sea lion\ncat\ndog\nhorse"));
    ASSERT_TRUE(rig.Play(0, 1));
    auto* c = rig.controller;
    // All four words must be on the board, or the placements looked up below could be missing.
    ASSERT_EQ(c->ActiveBoard->usedWords.size(), 4u);
    const auto* sealion = rig.PlacementOf(u"sealion");
    // A fatal check, because the pointer is dereferenced by the next drag.
    ASSERT_NE(sealion, nullptr);

    rig.DragWord(*sealion, true);
    EXPECT_EQ(rig.foundWords, std::vector<std::u16string>{u"sealion"});
    EXPECT_TRUE(c->FoundWords.Contains(u"sealion"));
    EXPECT_TRUE(c->bNeedsSave);
    EXPECT_EQ(rig.t->GetPrefs().GetInt("TotalWordsFound"), 1);
    // The floating text keeps the list's spelling; the list greys the entry.
    auto* floating =
        rig.grid->gridOverlayContainer.Get()->FindChild<engine::ui::Text>("FoundWordText");
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(floating->GetText(), "sea lion");
    EXPECT_EQ(rig.list->ShownEntries().back()->wordText->GetText(), "SEA LION");
    EXPECT_TRUE(rig.list->ShownEntries().back()->IsShownFound());
    // Its letters turn white, each with a star burst.
    for (auto* cell : Cells(rig, u"sealion")) EXPECT_TRUE(cell->bFound);
    // One burst for each of the seven cells of "sealion"; the space in the listed phrase takes no
    // cell.
    EXPECT_EQ(rig.effects.stars.size(), 7u);
    EXPECT_EQ(rig.grid->highlights.size(), 1u);

    // Selected again from either end: refused and reported as a wrong word.
    rig.DragWord(*sealion, false);
    rig.DragWord(*sealion, true);
    // A refused repeat leaves the found list and the stored total as they were and raises only the
    // wrong-word count, once per drag.
    EXPECT_EQ(rig.foundWords.size(), 1u);
    EXPECT_EQ(rig.wrongWords, 2);
    EXPECT_EQ(rig.t->GetPrefs().GetInt("TotalWordsFound"), 1);

    rig.DragWord(*rig.PlacementOf(u"cat"), true);
    EXPECT_EQ(rig.foundWords.back(), u"cat");
    EXPECT_EQ(rig.t->GetPrefs().GetInt("TotalWordsFound"), 2);

    // Effects of the game flow are placed midway along a word.
    const auto where = c->GetWordLocation(u"sealion");
    // Half the sum of the first and last cell positions: for seven letters in a line that is the
    // fourth letter's cell.
    const auto middle = (rig.Cell(sealion->startingPosition.row, sealion->startingPosition.col) +
                         rig.Cell(sealion->EndPosition().row, sealion->EndPosition().col)) *
                        0.5f;
    EXPECT_NEAR(where.x, middle.x, 0.01f);
    EXPECT_NEAR(where.y, middle.y, 0.01f);
    // A word that is not on the board gives the zero vector.
    EXPECT_EQ(c->GetWordLocation(u"zebra"), (engine::ui::Vec2{0.0f, 0.0f}));
}

// The required order is that of `usedWords`, not the order the words were listed in: dog, cat, owl
// is played as cat, dog, owl.
TEST(PuzzlePlay, SequentialBoardsTakeTheirWordsInListOrderOnly) {
    PuzzleRig rig(WithWords("dog\ncat\nowl"));
    ASSERT_TRUE(rig.Play(0, 1, PuzzleRig::kInOrder));
    auto* c = rig.controller;
    ASSERT_EQ(c->ActiveBoard->usedWords, (std::vector<std::u16string>{u"cat", u"dog", u"owl"}));
    EXPECT_EQ(rig.list->CurrentSequentialEntry()->wordText->GetText(), "CAT");

    // Dog is on the board but second in turn, so it counts as a wrong word and stays available for
    // its own turn later.
    rig.DragWord(*rig.PlacementOf(u"dog"));
    EXPECT_TRUE(rig.foundWords.empty());
    EXPECT_EQ(rig.wrongWords, 1);
    rig.DragWord(*rig.PlacementOf(u"cat"), true);
    EXPECT_EQ(rig.foundWords, std::vector<std::u16string>{u"cat"});
    // The index points at the next word due, so it goes from 0 to 1 only when the right word is
    // found.
    EXPECT_EQ(c->ActiveSeqIndex, 1);
    EXPECT_EQ(rig.list->CurrentSequentialEntry()->wordText->GetText(), "DOG");
    // No banner in sequential mode.
    EXPECT_EQ(rig.banner->lowerWordText.Get()->GetText(), "");
    rig.DragWord(*rig.PlacementOf(u"dog"));
    rig.DragWord(*rig.PlacementOf(u"owl"));
    EXPECT_EQ(c->ActiveBoardState, BoardState::Completed);
}

TEST(PuzzlePlay, AFoundWordAddsTheTimedBonus) {
    PuzzleRig rig(WithWords("cat\ndog"));
    ASSERT_TRUE(rig.Play(0, 0, PuzzleRig::kTimed));
    auto* c = rig.controller;
    // Pins the bonus that the sum below relies on: 3 seconds left plus 10 gives 13.
    ASSERT_EQ(c->ActiveDifficulty->timedModeFoundBouns, 10.0f);
    c->TimeLeft = 3.0f;
    rig.DragWord(*rig.PlacementOf(u"cat"));
    EXPECT_FLOAT_EQ(c->TimeLeft, 13.0f);
}

TEST(PuzzlePlay, TheLastWordCompletesTheBoardOnceBeforeItsBanner) {
    struct Case {
        const char* name;
        GameType type;
        int victory;
    };
    const Case cases[] = {
        {"classic", GameType::Classic, 1},
        {"event", GameType::Event, 0},
    };
    for (const auto& c : cases) {
        PuzzleRig rig(WithWords("cat\ndog\nowl"));
        // Set before the board starts, so that the whole game runs under this type.
        rig.flow.gameType = c.type;
        ASSERT_TRUE(rig.Play(0, 0)) << c.name;
        std::string bannerAtCompletion;
        // Copies the banner's text at the moment the state changes; once the last drag has
        // returned, the banner already shows the last word.
        rig.controller->OnBoardStateChanged.Add(&bannerAtCompletion, 1, [&] {
            if (rig.controller->ActiveBoardState == BoardState::Completed)
                bannerAtCompletion = rig.banner->lowerWordText.Get()->GetText();
        });
        const auto& words = rig.controller->ActiveBoard->usedWords;
        // A copy, so that the loop does not walk the board's own list while the drags change the
        // game.
        const std::vector<std::u16string> order(words.begin(), words.end());
        for (const auto& word : order) rig.DragWord(*rig.PlacementOf(word));
        EXPECT_EQ(rig.controller->ActiveBoardState, BoardState::Completed) << c.name;
        EXPECT_EQ(rig.Count(BoardState::Completed), 1) << c.name;
        EXPECT_FALSE(rig.controller->bNeedsSave) << c.name;
        EXPECT_EQ(rig.effects.victoryOn, c.victory) << c.name;
        // The banner still showed the word before the last one when the board completed.
        EXPECT_EQ(bannerAtCompletion, U8(PuzzleText::UpperLetters(order[1]))) << c.name;
        EXPECT_EQ(rig.banner->lowerWordText.Get()->GetText(),
                  U8(PuzzleText::UpperLetters(order[2])))
            << c.name;
        // The grid takes no more input.
        rig.DragWord(*rig.PlacementOf(order[0]));
        // A repeated word on a running board would count as wrong. Here that count stays at zero
        // as well, which shows that the drag was ignored and not merely refused.
        EXPECT_EQ(rig.Count(BoardState::Completed), 1) << c.name;
        EXPECT_EQ(rig.wrongWords, 0) << c.name;
        // Later steps must not announce the completion a second time.
        rig.t.Step(30);
        EXPECT_EQ(rig.Count(BoardState::Completed), 1) << c.name;
    }
}

TEST(PuzzlePlay, ABoardStartedWhenTheLastOneCompletesBeginsAtItsFirstWord) {
    // A chain of boards starts the next one as soon as the last word of the previous is found,
    // from inside the completion announcement.
    PuzzleRig rig(WithWords("ant\nbee\ncat"));
    ASSERT_TRUE(rig.Play(0, 0, PuzzleRig::kInOrder));
    auto* c = rig.controller;
    int chained = 0;
    // The counter goes up only on a completion, and only the first one starts another board.
    // Without that guard the second board's completion would start a third.
    c->OnBoardStateChanged.Add(&chained, 1, [&] {
        if (c->ActiveBoardState == BoardState::Completed && chained++ == 0) c->StartCategory(0);
    });
    const std::vector<std::u16string> order = {u"ant", u"bee", u"cat"};
    ASSERT_EQ(c->ActiveBoard->usedWords, order);
    for (const auto& word : order) rig.DragWord(*rig.PlacementOf(word));
    ASSERT_EQ(chained, 1);
    // The new board begins while the old one's last word is still being handled. An index advanced
    // after the announcement would land on the new board and skip its first word.
    EXPECT_EQ(c->ActiveSeqIndex, 0);

    ASSERT_TRUE(rig.WaitForBoard());
    ASSERT_EQ(c->ActiveBoard->usedWords, order);
    // Checked again once the new board is ready, since the earlier check ran before it was built.
    EXPECT_EQ(c->ActiveSeqIndex, 0);
    EXPECT_EQ(rig.list->CurrentSequentialEntry()->wordText->GetText(), "ANT");
    // The words of the first board are still recorded here and would spoil the comparison below.
    rig.foundWords.clear();
    for (const auto& word : order) rig.DragWord(*rig.PlacementOf(word));
    EXPECT_EQ(rig.foundWords, order);
    EXPECT_EQ(c->ActiveBoardState, BoardState::Completed);
}

TEST(PuzzlePlay, FoundWordsShowTheBannerAndReorderTheList) {
    PuzzleRig rig(WithWords("cat\nhorse\nox\neagle\nbee\nmouse\nwolf\nsheep"));
    ASSERT_TRUE(rig.Play(0, 1));
    ASSERT_EQ(rig.controller->ActiveBoard->usedWords.size(), 8u);
    // Reads the entries in their present order, so a reordering shows up as changed positions.
    const auto texts = [&] {
        std::vector<std::string> out;
        for (auto* entry : rig.list->ShownEntries()) out.push_back(entry->wordText->GetText());
        return out;
    };
    // Hidden entries stay in the list with a low alpha, so visibility is read from the alpha and
    // not from the number of entries.
    const auto visible = [&] {
        std::vector<bool> out;
        for (auto* entry : rig.list->ShownEntries()) out.push_back(entry->Alpha() > 0.5f);
        return out;
    };
    EXPECT_EQ(texts().front(), "OX");
    // Eight words are listed, but with ads present only the first six can be seen.
    EXPECT_EQ(visible(), (std::vector<bool>{true, true, true, true, true, true, false, false}));

    // Taken before the drag, so that the banner checks below are offsets from the moment the word
    // is found.
    const double found = rig.t->Time();
    rig.DragWord(*rig.PlacementOf(u"ox"));
    EXPECT_EQ(texts().back(), "OX");
    // With ox moved to the back, a three-letter word leads. Cat and bee both fit, so only the
    // length is checked.
    EXPECT_EQ(texts().front().size(), 3u);
    auto& banner = *rig.banner;
    EXPECT_EQ(banner.lowerWordText.Get()->GetText(), "OX");
    EXPECT_EQ(banner.lowerWordScoreText.Get()->GetText(), "+2 points");
    // The banner's sequence: the word has faded out by 0.3 seconds, its score is shown at 1.0, and
    // by 2.5 the word is back and the score gone.
    AdvanceTo(rig.t, found + 0.3);
    EXPECT_NEAR(banner.lowerWordContainerCanvas.Get()->Alpha(), 0.0f, 0.02f);
    AdvanceTo(rig.t, found + 1.0);
    EXPECT_NEAR(banner.lowerWordScoreContainerCanvas.Get()->Alpha(), 1.0f, 0.02f);
    AdvanceTo(rig.t, found + 2.5);
    EXPECT_NEAR(banner.lowerWordContainerCanvas.Get()->Alpha(), 1.0f, 0.02f);
    EXPECT_NEAR(banner.lowerWordScoreContainerCanvas.Get()->Alpha(), 0.0f, 0.02f);

    // Without ads nine entries are visible.
    rig.ads.adsRemoved = true;
    // The next found word makes the list apply the new limit; eight entries are fewer than nine,
    // so all of them show.
    rig.DragWord(*rig.PlacementOf(u"cat"));
    EXPECT_EQ(visible(), std::vector<bool>(8, true));
}

// The first moment (game time) each cell of a word started a hint, and how many hints it got.
struct HintLog {
    // Cells that never started a hint have no entry, so the size counts hinted cells. Indexing
    // with a missing cell adds an entry, so check the size first.
    std::map<CharacterGridItem*, std::vector<double>> starts;
    // Looks at every cell before each step and records only the change from not showing to
    // showing. A cell already lit at the call counts as starting then, so a hint requested just
    // before is caught from its first moment.
    void Watch(PuzzleRig& rig, double seconds) {
        std::map<CharacterGridItem*, bool> was;
        const double end = rig.t->Time() + seconds;
        while (rig.t->Time() < end) {
            for (auto& row : rig.grid->characterItems) {
                for (const auto& handle : row) {
                    CharacterGridItem* cell = handle.Get();
                    ASSERT_NE(cell, nullptr);
                    if (cell->bShowingHint && !was[cell]) starts[cell].push_back(rig.t->Time());
                    was[cell] = cell->bShowingHint;
                }
            }
            rig.t.Step();
        }
    }
};

TEST(PuzzleHints, AHintMarksAnUnfoundWordFiveTimesASecondApart) {
    PuzzleRig rig(WithWords("horse\ncat"));
    ASSERT_TRUE(rig.Play(0, 0));
    rig.DragWord(*rig.PlacementOf(u"cat"));
    auto* c = rig.controller;
    // The hint picks a word at random, so several rounds are needed to show that the found word is
    // never chosen.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(c->CHEAT_ShowHint_Random(false));
        HintLog log;
        // Five starts a second apart span about four seconds; six let the hint finish before the
        // next round begins.
        log.Watch(rig, 6.0);
        const auto horse = Cells(rig, u"horse");
        // Only horse: cat is found.
        ASSERT_EQ(log.starts.size(), 5u);
        for (auto* cell : horse) {
            ASSERT_EQ(log.starts[cell].size(), 5u);
            // The whole word at once, then again every second.
            EXPECT_DOUBLE_EQ(log.starts[cell][0], log.starts[horse[0]][0]);
            for (size_t k = 1; k < 5; ++k)
                EXPECT_NEAR(log.starts[cell][k] - log.starts[cell][k - 1], 1.0, 0.04);
            EXPECT_EQ(cell->characterText->GetColor(), engine::ui::Color::Black());
        }
    }
    EXPECT_EQ(Cells(rig, u"horse")[0]->Scale().x, 1.0f);
}

TEST(PuzzleHints, LetterByLetterFirstLetterOnlyAndSwitchedOff) {
    PuzzleRig rig(WithWords("horse"));
    ASSERT_TRUE(rig.Play(0, 0));
    auto* c = rig.controller;
    const auto horse = Cells(rig, u"horse");
    ASSERT_EQ(horse.size(), 5u);

    // With this off the letters start one after another, 0.15 seconds apart, so the fifth starts
    // about 0.6 seconds after the first, within the one-second watch.
    c->bHintWholeWord = false;
    ASSERT_TRUE(c->CHEAT_ShowHint_Random(false));
    HintLog letters;
    letters.Watch(rig, 1.0);
    for (size_t i = 1; i < horse.size(); ++i)
        EXPECT_NEAR(letters.starts[horse[i]][0] - letters.starts[horse[i - 1]][0], 0.15, 0.04);
    // Lets the rest of this hint run out, so that the next log holds only the first-letter hint.
    rig.t.Advance(5.0);

    ASSERT_TRUE(c->CHEAT_ShowHint_Random(true));
    HintLog first;
    first.Watch(rig, 6.0);
    EXPECT_EQ(first.starts.size(), 1u);
    EXPECT_EQ(first.starts[horse[0]].size(), 5u);

    // With hints switched off the request is refused, and no cell may light up either.
    rig.flow.autoHints = false;
    EXPECT_FALSE(c->CHEAT_ShowHint_Random(true));
    HintLog none;
    none.Watch(rig, 1.0);
    EXPECT_TRUE(none.starts.empty());
}

TEST(PuzzleHints, ResettingTheGridColoursStopsTheHint) {
    PuzzleRig rig(WithWords("horse"));
    ASSERT_TRUE(rig.Play(0, 0));
    // A colour clearly unlike black, so that both the tint and its removal can be seen.
    rig.effects.hintColor = {0.2f, 0.4f, 0.9f, 1.0f};
    ASSERT_TRUE(rig.controller->CHEAT_ShowHint_Random(false));
    const auto horse = Cells(rig, u"horse");
    EXPECT_EQ(horse[2]->characterText->GetColor(), rig.effects.hintColor);
    HintLog before;
    before.Watch(rig, 1.5);
    // Starts at about 0 and 1 second fall inside the 1.5-second watch; the next would come at
    // about 2.
    EXPECT_EQ(before.starts[horse[0]].size(), 2u);
    rig.controller->ResetGridColor();
    EXPECT_EQ(horse[2]->characterText->GetColor(), engine::ui::Color::Black());
    HintLog after;
    // Long enough for the three remaining starts to appear if the reset had not stopped them.
    after.Watch(rig, 5.0);
    EXPECT_TRUE(after.starts.empty());
}

TEST(PuzzleHints, NothingToHintWithoutAnUnfoundWord) {
    PuzzleRig rig(WithWords("cat"));
    // No board has been started yet, so there is no word to choose from.
    EXPECT_FALSE(rig.controller->CHEAT_ShowHint_Random(false));
    ASSERT_TRUE(rig.Play(0, 0));
    rig.DragWord(*rig.PlacementOf(u"cat"));
    ASSERT_EQ(rig.controller->ActiveBoardState, BoardState::Completed);
    EXPECT_FALSE(rig.controller->CHEAT_ShowHint_Random(false));
}

TEST(PuzzleWidgetsGone, TheRulesPlayOnWhenTheGridGoesMidHint) {
    // The screen's grid area and the grid itself go while a hint walks the letters of a word.
    PuzzleRig rig(WithWords("horse\ncat"));
    ASSERT_TRUE(rig.Play(0, 0));
    auto* c = rig.controller;
    // Letter by letter, so that the hint is still partway through the word when the grid goes.
    c->bHintWholeWord = false;
    ASSERT_TRUE(c->CHEAT_ShowHint_Random(false));
    rig.t.Step(3);
    rig.gridArea->Destroy();
    rig.grid->Destroy();
    EXPECT_EQ(c->characterGrid.Get(), nullptr);
    // Runs past the hint's full length, so that its remaining steps come due with no cells left.
    rig.t.Advance(6.0);

    // Found words still count and reach the list; the grid's part is skipped.
    const WordPlacement cat = *rig.PlacementOf(u"cat");
    EXPECT_TRUE(c->GetWordInBoard(u"cat").empty());
    // Called directly with the word's two end positions, because there is no grid left to drag on.
    const auto entry = c->OnWordSelected(cat.startingPosition, cat.EndPosition());
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(U8(*entry), "cat");
    EXPECT_TRUE(c->FoundWords.Contains(u"cat"));
    EXPECT_TRUE(rig.list->ShownEntries().back()->IsShownFound());
    EXPECT_TRUE(rig.effects.stars.empty());
    EXPECT_EQ(c->GetWordLocation(u"cat"), engine::ui::Vec2{});
    // Horse is still unfound, so the request succeeds although nothing can be drawn.
    EXPECT_TRUE(c->CHEAT_ShowHint_Random(false));
    c->ResetGridColor();
    rig.t.Advance(6.0);

    // And a new board starts without it.
    rig.Prepare(PuzzleRig::kClassic, 0);
    c->StartCategory(0);
    EXPECT_TRUE(rig.WaitForBoard());
}

TEST(PuzzleWidgetsGone, TheCategoryLabelAndTheListMayGoFirst) {
    PuzzleRig rig(WithWords("horse\ncat"));
    ASSERT_TRUE(rig.Play(0, 0));
    auto* c = rig.controller;
    rig.categoryText->Destroy();
    rig.list->Destroy();
    rig.t.Step();
    EXPECT_EQ(c->categoryText.Get(), nullptr);
    EXPECT_EQ(c->wordList.Get(), nullptr);

    // The grid is still there, so the word can be dragged; finding it must not need the list or
    // the label.
    rig.DragWord(*rig.PlacementOf(u"cat"));
    EXPECT_TRUE(c->FoundWords.Contains(u"cat"));
    rig.Prepare(PuzzleRig::kClassic, 0);
    c->StartCategory(0);
    EXPECT_TRUE(rig.WaitForBoard());
    // The grid must have been rebuilt for the new board, one row of cells for each row of
    // characters.
    EXPECT_EQ(rig.grid->characterItems.size(), c->ActiveBoard->boardCharacters.size());
}

}  // namespace
}  // namespace WordSearch

/*
 * Drives a WordList on a test engine canvas through fakes of the puzzle and the ad state, and
 * checks what a player would see. A ListRig builds the list once per test; Show hands over a board
 * and steps the engine, and Find records a word as found and then tells the list. The order tests
 * read texts and alpha back from ShownEntries, the layout test reads positions and sizes, and the
 * sequential tests follow CurrentSequentialEntry. The found words live in the fake puzzle, so a
 * test that calls SetWordFound itself decides whether to fill that set too.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "PuzzleFakes.h"
#include "boardview/WordList.h"

namespace WordSearch {
namespace {

using testing::FakePuzzle;
using testing::MakeBoard;

// The list of a board, on a 1000-wide area of the canvas.
struct ListRig {
    FakePuzzle puzzle;
    ScriptedAdState ads;
    // The engine is declared after the two fakes, so it is destroyed before the objects whose
    // addresses the list was given.
    engine::testing::TestEngine t;
    engine::ui::Element* area = nullptr;
    WordList* list = nullptr;

    ListRig() {
        area = t->Canvas().Create<engine::ui::Element>("WordListArea");
        area->SetSizeDelta({1000.0f, 500.0f});
        list = t->AddComponent<WordList>("WordList", area);
        list->SetPuzzle(&puzzle);
        list->SetAdState(&ads);
        list->Initialize();
    }
    // A board that only needs its word list here.
    void Show(std::vector<std::u16string> words) {
        // The fake puzzle and the list get the same board, and the engine runs one step before a
        // test reads positions or alpha.
        puzzle.board = MakeBoard({u"x"}, std::move(words), {});
        list->Setup(puzzle.board);
        t.Step();
    }
    void Find(const std::u16string& word) {
        // The word joins the found set before the list hears of it, so a list that asks the puzzle
        // sees the new state. Both calls use the spelling without spaces.
        puzzle.found.Add(PuzzleText::RemoveSpaces(word));
        list->SetWordFound(PuzzleText::RemoveSpaces(word), false);
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (auto* item : list->ShownEntries()) texts.push_back(item->wordText->GetText());
        return texts;
    }
    std::vector<bool> Visible() const {
        std::vector<bool> visible;
        for (auto* item : list->ShownEntries()) visible.push_back(item->Alpha() > 0.5f);
        return visible;
    }
};

const std::vector<std::u16string> kEight = {u"cat", u"horse", u"ox",   u"eagle",
                                            u"bee", u"mouse", u"wolf", u"sheep"};

TEST(WordListOrder, UnfoundShortestFirstThenFoundAndOnlyAWindowVisible) {
    ListRig rig;
    rig.Show(kEight);
    auto texts = rig.Texts();
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts[0], "OX");
    // BEE and CAT are equally long, and the test leaves their mutual order open; the four
    // five-letter words are treated the same way below.
    EXPECT_EQ((std::set<std::string>{texts[1], texts[2]}), (std::set<std::string>{"BEE", "CAT"}));
    EXPECT_EQ(texts[3], "WOLF");
    EXPECT_EQ((std::set<std::string>(texts.begin() + 4, texts.end())),
              (std::set<std::string>{"HORSE", "EAGLE", "MOUSE", "SHEEP"}));
    EXPECT_EQ(rig.Visible(), (std::vector<bool>{true, true, true, true, true, true, false, false}));

    // Finding ox greys it, moves it to the end and brings the seventh word into the window.
    rig.Find(u"ox");
    texts = rig.Texts();
    EXPECT_EQ(texts.back(), "OX");
    EXPECT_TRUE(rig.list->ShownEntries().back()->IsShownFound());
    EXPECT_EQ(rig.list->ShownEntries().back()->wordText->GetColor(),
              (engine::ui::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_FALSE(rig.list->ShownEntries().front()->IsShownFound());
    EXPECT_EQ(rig.Visible(), (std::vector<bool>{true, true, true, true, true, true, false, false}));
    // With OX gone from the front, the places are two words of three letters, WOLF, then four of
    // five letters, so index 5, the last visible one, has five.
    EXPECT_EQ(texts[5].size(), 5u);
}

TEST(WordListOrder, NineWordsWithoutAdsOrWithTheRemoteSwitch) {
    struct Case {
        const char* name;
        bool adsRemoved;
        bool nineWords;
        int visible;
    };
    const Case cases[] = {
        {"ads shown", false, false, 6},
        {"ads removed", true, false, 9},
        {"remote switch", false, true, 9},
    };
    // Ten words are one more than the larger window, so a list that showed everything would fail
    // the cases that expect nine.
    std::vector<std::u16string> ten = kEight;
    ten.push_back(u"lion");
    ten.push_back(u"tiger");
    for (const auto& c : cases) {
        ListRig rig;
        rig.ads.adsRemoved = c.adsRemoved;
        const bool nine = c.nineWords;
        rig.list->testNineWords = [nine] { return nine; };
        rig.Show(ten);
        int visible = 0;
        for (bool v : rig.Visible()) visible += v ? 1 : 0;
        EXPECT_EQ(visible, c.visible) << c.name;
        // The window is the first entries.
        for (int i = 0; i < c.visible; ++i) EXPECT_TRUE(rig.Visible()[i]) << c.name;
    }
}

TEST(WordListOrder, FoundWordsFindTheirEntryDespiteCaseAndBlanks) {
    ListRig rig;
    rig.Show({u"sea lion", u"Cat", u"dog"});
    // The puzzle stores the word without its blank, while the call below passes outer blanks and
    // mixed case, so the list has to normalise what it gets before it compares.
    rig.puzzle.found.Add(u"sealion");
    rig.list->SetWordFound(u"  SeaLion ", false);
    EXPECT_EQ(rig.Texts().back(), "SEA LION");
    EXPECT_TRUE(rig.list->ShownEntries().back()->IsShownFound());

    rig.t.Log().ClearCaptured();
    rig.list->SetWordFound(u"horse", false);
    EXPECT_TRUE(rig.t.Log().Contains(engine::LogLevel::Error,
                                     "[WordList] Word does not exist in the word list: horse"));
}

TEST(WordListOrder, ASecondEqualWordGetsNoEntry) {
    ListRig rig;
    rig.Show({u"cat", u"dog", u"cat"});
    EXPECT_EQ(rig.Texts().size(), 2u);
    EXPECT_TRUE(rig.t.Log().Contains(engine::LogLevel::Warning,
                                     "[WordList] Board contains duplicate words. Word: cat"));
}

TEST(WordListLayout, EntriesWrapIntoRowsAndTheAreaFollowsThem) {
    ListRig rig;
    rig.Show(kEight);
    auto* group = rig.list->wordListContainer.Get();
    const auto entries = rig.list->ShownEntries();
    // No row is expected at -1, so the first entry opens the first row.
    float lastY = -1.0f;
    int rows = 0;
    for (auto* entry : entries) {
        const auto rect = entry->WorldBounds();
        // Every entry lies inside the row width.
        EXPECT_GE(rect.Left(), group->WorldBounds().Left() - 0.01f);
        EXPECT_LE(rect.Right(), group->WorldBounds().Left() + 1000.0f + 0.01f);
        if (entry->AnchoredPosition().y != lastY) {
            ++rows;
            lastY = entry->AnchoredPosition().y;
            EXPECT_FLOAT_EQ(entry->AnchoredPosition().x, 0.0f);
        }
    }
    EXPECT_GE(rows, 2);
    // Entries follow one another without overlapping.
    for (size_t i = 1; i < entries.size(); ++i) {
        if (entries[i]->AnchoredPosition().y == entries[i - 1]->AnchoredPosition().y) {
            // The strict comparison asks for a gap between neighbours in a row, not just for
            // touching edges.
            EXPECT_GT(entries[i]->AnchoredPosition().x,
                      entries[i - 1]->AnchoredPosition().x + entries[i - 1]->Size().x);
        } else {
            EXPECT_GT(entries[i]->AnchoredPosition().y, entries[i - 1]->AnchoredPosition().y);
        }
    }
    // A couple of rows stay within the minimum height; many rows grow the area.
    EXPECT_FLOAT_EQ(group->Size().y, 409.0f);
    std::vector<std::u16string> many;
    // The last two letters count i in base 26, giving 40 different words: 0 ends in aa, 1 in ba
    // and 26 in ab. Equal ones would get no entry.
    for (int i = 0; i < 40; ++i)
        many.push_back(u"word" + std::u16string(1, char16_t(u'a' + i % 26)) +
                       std::u16string(1, char16_t(u'a' + i / 26)));
    rig.Show(many);
    const auto last = rig.list->ShownEntries().back();
    EXPECT_FLOAT_EQ(group->Size().y, last->AnchoredPosition().y + last->Size().y);
    EXPECT_GT(group->Size().y, 409.0f);
    // Clearing empties the area; the next board lays out again.
    rig.list->Clear(false);
    EXPECT_FLOAT_EQ(group->Size().y, 0.0f);
    rig.Show(kEight);
    EXPECT_FLOAT_EQ(group->Size().y, 409.0f);
}

TEST(WordListSequential, OneWordAtATimeSlidingInWhenTheLastIsFound) {
    ListRig rig;
    rig.puzzle.sequential = true;
    rig.Show({u"cat", u"dog"});
    EXPECT_TRUE(rig.list->ShownEntries().empty());
    auto* cat = rig.list->CurrentSequentialEntry();
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->wordText->GetText(), "CAT");
    EXPECT_FLOAT_EQ(cat->AnchoredPosition().x, 0.0f);

    rig.Find(u"cat");
    auto* dog = rig.list->CurrentSequentialEntry();
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->wordText->GetText(), "DOG");
    const float width = rig.list->sequentialContainer.Get()->Size().x;
    // The next entry starts one container width to the right; the tolerance of 1 leaves room for a
    // slide that has begun.
    EXPECT_NEAR(dog->AnchoredPosition().x, width, 1.0f);
    // Half a second in, both entries are between their end points: cat is leaving to the left
    // while dog comes in from the right. After 1.05 seconds in total, dog rests at zero and cat is
    // inactive.
    rig.t.Advance(0.5);
    EXPECT_LT(cat->AnchoredPosition().x, 0.0f);
    EXPECT_GT(cat->AnchoredPosition().x, -width);
    EXPECT_GT(dog->AnchoredPosition().x, 0.0f);
    EXPECT_LT(dog->AnchoredPosition().x, width);
    EXPECT_TRUE(cat->ActiveSelf());
    rig.t.Advance(0.55);
    EXPECT_FLOAT_EQ(dog->AnchoredPosition().x, 0.0f);
    EXPECT_FALSE(cat->ActiveSelf());

    rig.Find(u"dog");
    EXPECT_EQ(rig.list->CurrentSequentialEntry(), nullptr);
    EXPECT_TRUE(rig.list->currentSequentialWord.empty());
}

TEST(WordListSequential, RestoredWordsMoveOnWithoutSliding) {
    ListRig rig;
    rig.puzzle.sequential = true;
    rig.Show({u"cat", u"dog", u"sea lion"});
    // Restoring a board on which cat was found shows dog at once.
    rig.list->SetWordFound(u"cat", true);
    auto* dog = rig.list->CurrentSequentialEntry();
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->wordText->GetText(), "DOG");
    EXPECT_FLOAT_EQ(dog->AnchoredPosition().x, 0.0f);
    // A word found ahead of its turn is dropped from the words to come.
    rig.list->SetWordFound(u"sealion", true);
    // Sea lion was dropped while dog was showing, so finding dog leaves no successor, although the
    // board listed three words.
    rig.list->SetWordFound(u"dog", false);
    EXPECT_EQ(rig.list->CurrentSequentialEntry(), nullptr);
}

}  // namespace
}  // namespace WordSearch

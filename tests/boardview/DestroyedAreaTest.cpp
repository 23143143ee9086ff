// The game screen can go while the board's widgets still run: a widget whose elements are
// destroyed under it skips them instead of touching freed memory (the sanitizer build checks).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PuzzleFakes.h"
#include "boardview/FoundWordBanner.h"
#include "boardview/SelectedWordUpdateComponent.h"
#include "boardview/WordList.h"

namespace WordSearch {
namespace {

using testing::ExampleBoard;
using testing::GridRig;
using testing::MakeBoard;

// Makes the same calls with and without a selection in progress when the area goes. The count of
// accepted words is the evidence: "ox" makes it 1 beforehand, and nothing after the destruction
// may raise it.
TEST(DestroyedArea, TheGridSkipsCellsAndHighlightsThatAreGone) {
    struct Case {
        const char* name;
        bool midDrag;
    };
    const Case cases[] = {{"between drags", false}, {"during a drag", true}};
    for (const auto& c : cases) {
        GridRig rig;
        rig.Show(ExampleBoard());
        // Finding a word first gives the grid a highlight that is destroyed along with the cells.
        rig.Drag(1, 0, 1, 1);  // "ox"
        ASSERT_EQ(rig.grid->highlights.size(), 1u) << c.name;
        // Both positions are read while the cells still exist, for use after they are gone.
        const engine::ui::Vec2 cat0 = rig.Cell(0, 0);
        const engine::ui::Vec2 cat2 = rig.Cell(0, 2);
        // Pressed on the first letter of "cat", so the drag and release below would complete that
        // word if the cells were still there. In the other case they arrive with no press before
        // them.
        if (c.midDrag) rig.grid->OnPointerDown(cat0);

        rig.area->Destroy();
        rig.grid->OnDrag(cat2);
        rig.grid->OnPointerUp(cat2);
        EXPECT_EQ(rig.puzzle.accepted.size(), 1u) << c.name;
        EXPECT_FALSE(rig.grid->IsInitialized()) << c.name;
        EXPECT_EQ(rig.grid->ItemAt(0, 0), nullptr) << c.name;
        EXPECT_EQ(rig.grid->CellAt(cat0), nullptr) << c.name;
        EXPECT_EQ(rig.grid->HighlightWord({0, 0}, {0, 2}, false), nullptr) << c.name;
        // The placement is board data and outlives the elements, but there are no cells left to
        // return for it.
        EXPECT_TRUE(rig.grid->WordCells(*rig.puzzle.board->wordPlacements[0]).empty()) << c.name;
        rig.grid->ShowLetterHint({0, 0}, engine::ui::Color::White());
        rig.grid->ShowLetterFound({0, 0});
        rig.grid->CharacterColorsUpdate();
        // Neither a new board nor another Initialize may bring the grid back once its area is
        // gone.
        rig.grid->Setup(ExampleBoard());
        rig.grid->Clear();
        rig.grid->Initialize();
        EXPECT_FALSE(rig.grid->IsInitialized()) << c.name;
        // Lets anything still animating run on against the missing elements.
        rig.t.Step(90);
    }
}

TEST(DestroyedArea, TheWordListSkipsEntriesThatAreGone) {
    struct Case {
        const char* name;
        bool sequential;
    };
    const Case cases[] = {{"list", false}, {"one word at a time", true}};
    for (const auto& c : cases) {
        // Declared before the engine, so it is destroyed after it and the pointer given to the
        // list stays valid throughout.
        testing::FakePuzzle puzzle;
        engine::testing::TestEngine t;
        auto* area = t->Canvas().Create<engine::ui::Element>("WordListArea");
        area->SetSizeDelta({1000.0f, 500.0f});
        auto* list = t->AddComponent<WordList>("WordList", area);
        puzzle.sequential = c.sequential;
        list->SetPuzzle(&puzzle);
        list->Initialize();
        puzzle.board = MakeBoard({u"x"}, {u"cat", u"dog", u"owl"}, {});
        list->Setup(puzzle.board);
        // The puzzle records the word before the list is told of it, and the same order is kept
        // for "dog" below.
        puzzle.found.Add(u"cat");
        list->SetWordFound(u"cat", false);
        t.Step(10);  // the sequential word is sliding out

        area->Destroy();
        EXPECT_FALSE(list->IsInitialized()) << c.name;
        EXPECT_TRUE(list->ShownEntries().empty()) << c.name;
        puzzle.found.Add(u"dog");
        list->SetWordFound(u"dog", false);
        list->UpdateWordListItemsAlpha();
        list->Setup(puzzle.board);
        list->Clear(false);
        t.Step(90);
        EXPECT_EQ(list->CurrentSequentialEntry(), nullptr) << c.name;
    }
}

TEST(DestroyedArea, TheSelectedWordLabelStopsTypingOnceItsLabelIsGone) {
    GridRig rig;
    // The label has an area of its own, so destroying it leaves the grid fully working.
    auto* labelArea = rig.t->Canvas().Create<engine::ui::Element>("SelectedWordArea");
    auto* label = rig.t->AddComponent<SelectedWordUpdateComponent>(
        "SelectedWord", labelArea, rig.grid, &rig.puzzle.onWordFound, &rig.puzzle.onWordWrong);
    rig.Show(ExampleBoard());
    rig.Drag(0, 0, 0, 2);  // "cat": typed out over about a second
    // Follows at once, so the flash is asked for while the found word is still being typed. It
    // adds nothing to the accepted words, which stay at 1.
    rig.Drag(2, 0, 2, 2);  // no word: a red flash for a quarter second
    ASSERT_EQ(rig.puzzle.accepted.size(), 1u);
    rig.t.Step(5);

    labelArea->Destroy();
    EXPECT_EQ(label->CurrentString.Get(), nullptr);
    rig.Press(1, 0);  // the grid still tells the label of its selection
    rig.Release(1, 0);
    rig.t.Step(150);
    rig.Drag(1, 0, 1, 1);  // "ox"
    rig.t.Step(150);
    // The second word shows that the grid went on accepting while the label it reports to had
    // nothing to draw on.
    EXPECT_EQ(rig.puzzle.accepted.size(), 2u);
}

TEST(DestroyedArea, TheBannerRunsOnWithoutItsArea) {
    engine::testing::TestEngine t;
    auto* area = t->Canvas().Create<engine::ui::Element>("BannerArea");
    // Built after the engine whose tweens it uses, so it is destroyed first.
    FoundWordBanner banner(area, t->Tweens());
    banner.DoFoundWordContainerAnim("HORSE", "+5 Score");
    t.Step(20);

    area->Destroy();
    EXPECT_EQ(banner.lowerWordText.Get(), nullptr);
    t.Step(200);  // every step of the banner's timeline and the score area's hiding
    // The first animation lost its area halfway; this one starts without any, which also covers
    // the code that sets an animation up.
    banner.DoFoundWordContainerAnim("OX", "+2 Score");
    banner.ResetLowerDecks();
    banner.HideScore();
    t.Step(200);
}

}  // namespace
}  // namespace WordSearch

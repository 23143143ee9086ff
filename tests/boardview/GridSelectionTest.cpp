/*
 * Drives the letter grid on a test canvas and checks what it selects, highlights and draws. Most
 * tests build a GridRig, lay out a board with Show, then send pointer events aimed at cell centres
 * or call the grid's methods directly. A drag runs from the pointer through the snapped end cell
 * to FakePuzzle, which matches with the real matcher, so a test can read the outcome both from the
 * grid's own state and from the fake's accepted and wrongWords. Show has to come before any press,
 * because cell positions are taken from the laid-out grid. Animations progress as the test steps
 * or advances the engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PuzzleFakes.h"
#include "engine/ui/Tween.h"

namespace WordSearch {
namespace {

using engine::ui::Color;
using engine::ui::Vec2;
using testing::FakePuzzle;
using testing::FillerBoard;
using testing::GridRig;
using testing::MakeBoard;

// A finger rarely stays on a clean line, so the grid picks the nearest of eight directions and
// ends the selection on a cell of that line. Each case places the finger on one cell and names the
// cell where the selection must end instead.
TEST(GridPointer, DragsSnapToEightDirectionsAndStayInsideTheColumns) {
    struct Case {
        const char* name;
        int columns;
        int startRow, startCol, fingerRow, fingerCol;
        int endRow, endCol;
    };
    // The cases pin where straight turns into diagonal: from (2,2), a finger 3 rows and 1 column
    // away stays vertical, while 1 row and 2 columns away counts as diagonal and ends at (3,3).
    // With 6 columns, a diagonal from (1,4) towards (3,5) has room for one step only and ends at
    // (2,5).
    const Case cases[] = {
        {"mostly vertical", 9, 2, 2, 5, 3, 5, 2},
        {"near diagonal", 9, 2, 2, 4, 5, 4, 4},
        {"diagonal clamped at column 0", 9, 1, 1, 3, 0, 2, 0},
        {"vertical by the right edge", 6, 1, 4, 4, 5, 4, 4},
        {"diagonal clamped at the last column", 6, 1, 4, 3, 5, 2, 5},
        {"tie goes diagonal", 9, 2, 2, 3, 4, 3, 3},
        {"horizontal", 9, 4, 1, 5, 7, 4, 7},
        {"back onto the start", 9, 3, 3, 3, 3, 3, 3},
    };
    for (const auto& c : cases) {
        // The press is never released in this test, so each case takes a new rig; with a shared
        // one the next press would arrive in the middle of a selection.
        GridRig rig;
        rig.Show(FillerBoard(9, c.columns));
        rig.Press(c.startRow, c.startCol);
        ASSERT_TRUE(rig.grid->isSelecting) << c.name;
        rig.MoveTo(c.fingerRow, c.fingerCol);
        ASSERT_NE(rig.grid->lastEndCharacter.Get(), nullptr) << c.name;
        EXPECT_EQ(rig.grid->lastEndCharacter.Get()->Row, c.endRow) << c.name;
        EXPECT_EQ(rig.grid->lastEndCharacter.Get()->Col, c.endCol) << c.name;
        // The selection text spans start to snapped end.
        const int length =
            std::max(std::abs(c.endRow - c.startRow), std::abs(c.endCol - c.startCol)) + 1;
        // A diagonal step adds one letter, just as a straight one does, so the longer of the two
        // distances counts: (2,2) to (4,4) is max(2,2) + 1 = 3 letters. Finger and start on the
        // same cell give 1.
        EXPECT_EQ(static_cast<int>(rig.grid->CurrentSelection.size()), length) << c.name;
        EXPECT_TRUE(rig.grid->selectingHighlight.Get()->ActiveSelf()) << c.name;
    }
}

// Tries two misses: a press just inside the corner of the grid area, where there is no cell, and a
// press far to the left of the first column. A drag that begins outside must not turn into a
// selection when it later crosses a cell, and its release must not count as a wrong word.
TEST(GridPointer, APressOutsideTheCellsStartsNothing) {
    GridRig rig;
    rig.Show(FillerBoard(6, 6));
    // The rig sets maxCellSize to 120, so 200 units left of the first centre is well past that
    // cell's edge.
    const Vec2 outside = rig.Cell(0, 0) - Vec2{200.0f, 0.0f};
    rig.t->Canvas().PointerDown(0, rig.area->WorldBounds().Min() + Vec2{1.0f, 1.0f});
    rig.t->Canvas().PointerUp(0, outside);
    rig.t->Canvas().PointerDown(0, outside);
    rig.MoveTo(2, 2);
    rig.Release(2, 2);
    EXPECT_FALSE(rig.grid->isSelecting);
    EXPECT_TRUE(rig.grid->CurrentSelection.empty());
    EXPECT_EQ(rig.puzzle.wrongWords, 0);
}

TEST(GridPointer, AWordIsTakenFromEitherEndDuringTheDrag) {
    struct Case {
        const char* name;
        int r0, c0, r1, c1;
    };
    const Case cases[] = {
        {"forwards", 0, 0, 0, 2},
        {"backwards", 0, 2, 0, 0},
        {"diagonal up", 3, 3, 1, 1},
        {"diagonal down", 1, 1, 3, 3},
    };
    // The middle cell is visited first because a real drag passes over it; for both words it is
    // the second of three letters, (0,1) or (2,2).
    for (const auto& c : cases) {
        GridRig rig;
        // Each placement gives the word, its first row and column, and the row and column step per
        // letter. "dog" starts at (3,3) and steps (-1,-1), so it reads upwards to the g at (1,1);
        // the "diagonal down" case therefore drags it from its last letter to its first.
        rig.Show(MakeBoard({u"catx", u"xgxx", u"xxox", u"xxxd"}, {u"cat", u"dog"},
                           {{u"cat", 0, 0, 0, 1}, {u"dog", 3, 3, -1, -1}}));
        rig.Press(c.r0, c.c0);
        rig.MoveTo((c.r0 + c.r1) / 2, (c.c0 + c.c1) / 2);
        rig.MoveTo(c.r1, c.c1);
        // Taken before the release, which then reports nothing.
        ASSERT_EQ(rig.puzzle.accepted.size(), 1u) << c.name;
        EXPECT_FALSE(rig.grid->isSelecting) << c.name;
        EXPECT_FALSE(rig.grid->selectingHighlight.Get()->ActiveSelf()) << c.name;
        rig.Release(c.r1, c.c1);
        // The selection already ended when the word was taken. Were the release still treated as
        // the end of a selection, the same word would be matched a second time, now as a found
        // one, and count as wrong.
        EXPECT_EQ(rig.puzzle.wrongWords, 0) << c.name;
        EXPECT_EQ(rig.grid->highlights.size(), 1u) << c.name;
    }
}

// The wrongWords count runs through the whole test: 1 after the single letter, 2 after the
// repeated word, and still 2 after the press on a completed board.
TEST(GridPointer, ReleasesReportWrongWordsOnlyForPlayableSelections) {
    GridRig rig;
    rig.Show(MakeBoard({u"catx", u"xxxx"}, {u"cat"}, {{u"cat", 0, 0, 0, 1}}));
    // A one-letter selection is checked on release and is no word.
    rig.Press(1, 1);
    rig.Release(1, 1);
    EXPECT_EQ(rig.puzzle.wrongWords, 1);
    EXPECT_TRUE(rig.grid->CurrentSelection.empty());
    // Reselecting a found word is refused and reported.
    rig.Drag(0, 0, 0, 2);
    EXPECT_EQ(rig.puzzle.accepted.size(), 1u);
    // This drag runs from the last letter to the first, so the refusal is shown to hold for the
    // opposite direction to the one in which the word was found.
    rig.Drag(0, 2, 0, 0);
    EXPECT_EQ(rig.puzzle.accepted.size(), 1u);
    EXPECT_EQ(rig.puzzle.wrongWords, 2);
    // While the board is not playable presses are ignored.
    rig.puzzle.state = BoardState::Completed;
    rig.Press(1, 0);
    EXPECT_FALSE(rig.grid->isSelecting);
    rig.Release(1, 0);
    EXPECT_EQ(rig.puzzle.wrongWords, 2);
}

// The state changes between the last move and the release, so the grid holds a live selection when
// the board ends. The release must still clear the letters and the selecting flag, but without
// reporting a wrong word to a puzzle that is over.
TEST(GridPointer, ASelectionCutShortByTheBoardEndingLeavesNoLetters) {
    GridRig rig;
    rig.Show(FillerBoard(4, 4));
    rig.Press(0, 0);
    rig.MoveTo(0, 2);
    ASSERT_FALSE(rig.grid->CurrentSelection.empty());
    rig.puzzle.state = BoardState::TimesUp;
    rig.Release(0, 2);
    EXPECT_TRUE(rig.grid->CurrentSelection.empty());
    EXPECT_FALSE(rig.grid->isSelecting);
    EXPECT_EQ(rig.puzzle.wrongWords, 0);
}

// Three words with two colours force the cycle to wrap: the third highlight takes the first colour
// again. The list's colours are opaque, and the alpha of each highlight comes from highlightAlpha.
TEST(GridHighlight, CustomColoursCycleAndAnEmptyListGivesWhite) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    GridRig rig;
    rig.grid->highlightType = HighlightType::Custom;
    rig.grid->highlightAlpha = 0.5f;
    rig.grid->customColors = {red, green};
    rig.Show(MakeBoard({u"antx", u"beex", u"cowx"}, {u"ant", u"bee", u"cow"},
                       {{u"ant", 0, 0, 0, 1}, {u"bee", 1, 0, 0, 1}, {u"cow", 2, 0, 0, 1}}));
    rig.Drag(0, 0, 0, 2);
    rig.Drag(1, 0, 1, 2);
    rig.Drag(2, 0, 2, 2);
    ASSERT_EQ(rig.grid->highlights.size(), 3u);
    EXPECT_EQ(rig.grid->highlights[0].Get()->GetColor(), red.WithAlpha(0.5f));
    EXPECT_EQ(rig.grid->highlights[1].Get()->GetColor(), green.WithAlpha(0.5f));
    EXPECT_EQ(rig.grid->highlights[2].Get()->GetColor(), red.WithAlpha(0.5f));

    rig.grid->customColors.clear();
    // Drops what the drags may have logged, so that the count of 2 below belongs to the two calls
    // with an empty list: the message is repeated on each call, not shown once.
    rig.t.Log().ClearCaptured();
    EXPECT_EQ(rig.grid->AssignHighlighColor(), Color::White().WithAlpha(0.5f));
    EXPECT_EQ(rig.grid->AssignHighlighColor(), Color::White().WithAlpha(0.5f));
    EXPECT_EQ(rig.t.Log().Count("[CharacterGrid] Custom Colors is empty."), 2);
}

TEST(GridHighlight, RangeAndRandomColoursStayInTheirRanges) {
    GridRig rig;
    rig.grid->highlightAlpha = 0.7f;
    rig.grid->highlightType = HighlightType::Range;
    // The arguments are pairs of lower and upper bounds on a 0 to 255 scale for red, green and
    // blue. Equal bounds fix a channel, so red is exactly 0 and green exactly 1, and only blue is
    // left to vary.
    rig.grid->SetColorRange(0, 0, 255, 255, 100, 110);
    for (int i = 0; i < 50; ++i) {
        const Color c = rig.grid->AssignHighlighColor();
        EXPECT_EQ(c.r, 0.0f);
        EXPECT_EQ(c.g, 1.0f);
        EXPECT_GE(c.b, 100.0f / 255.0f);
        EXPECT_LE(c.b, 110.0f / 255.0f);
        // Blue must be a whole step of the 0 to 255 scale, such as 105 / 255, and not an arbitrary
        // fraction between the bounds.
        EXPECT_FLOAT_EQ(std::round(c.b * 255.0f), c.b * 255.0f);
        EXPECT_EQ(c.a, 0.7f);
    }
    rig.grid->highlightType = HighlightType::Random;
    bool varied = false;
    const Color first = rig.grid->AssignHighlighColor();
    for (int i = 0; i < 20; ++i) {
        const Color c = rig.grid->AssignHighlighColor();
        for (float channel : {c.r, c.g, c.b}) {
            EXPECT_GE(channel, 0.0f);
            EXPECT_LE(channel, 1.0f);
        }
        // One colour different from the first is enough. A single repeat proves nothing, so the
        // test asks only that the 20 draws are not all the same.
        varied = varied || !(c == first);
    }
    EXPECT_TRUE(varied);
}

TEST(GridHighlight, HighlightCoversTheWordFromEndToEnd) {
    struct Case {
        const char* name;
        int r0, c0, r1, c1;
        float degrees;  // counter-clockwise on screen
    };
    const Case cases[] = {
        {"left to right", 0, 0, 0, 3, 0.0f},    {"downwards", 0, 0, 3, 0, -90.0f},
        {"down and right", 0, 0, 3, 3, -45.0f}, {"up and right", 3, 0, 0, 3, 45.0f},
        {"right to left", 1, 3, 1, 0, 180.0f},
    };
    for (const auto& c : cases) {
        GridRig rig;
        rig.grid->highlightExtraSize = 20.0f;
        rig.grid->highlightImageHeight = 64.0f;
        rig.Show(FillerBoard(4, 4));
        auto* highlight =
            rig.grid->HighlightWord(Position(c.r0, c.c0), Position(c.r1, c.c1), false);
        ASSERT_NE(highlight, nullptr) << c.name;
        const Vec2 a = rig.Cell(c.r0, c.c0);
        const Vec2 b = rig.Cell(c.r1, c.c1);
        const Vec2 middle = (a + b) * 0.5f;
        EXPECT_NEAR(highlight->WorldPosition().x, middle.x, 0.01f) << c.name;
        EXPECT_NEAR(highlight->WorldPosition().y, middle.y, 0.01f) << c.name;
        // Angles that differ by full turns are equal on screen. The remainder brings the
        // difference into -180 to 180, so a highlight at -180 degrees passes for an expected 180:
        // -360 leaves 0.
        EXPECT_NEAR(std::remainder(highlight->Rotation() - c.degrees, 360.0f), 0.0f, 0.01f)
            << c.name;
        // The capsule reaches half a cell (plus the extra) beyond both centres and is a cell
        // (plus the extra) thick.
        const float cell = rig.grid->currentCellSize;
        const float extra = 20.0f * rig.grid->currentScale;
        // Points on the edge of the highlight are taken to world space, so the check covers the
        // size as it appears after scale and rotation, not just the value of Size().
        const Vec2 tip = highlight->LocalToWorld({highlight->Size().x / 2, 0.0f});
        const Vec2 side = highlight->LocalToWorld({0.0f, highlight->Size().y / 2});
        // With centres 390 apart, cells of 120 and an extra of 20, the length would be 530, which
        // puts the tip 265 from the middle.
        const float length = Vec2::Distance(a, b) + cell + extra;
        EXPECT_NEAR(Vec2::Distance(tip, middle), length / 2, 0.05f) << c.name;
        EXPECT_NEAR(Vec2::Distance(side, middle), (cell + extra) / 2, 0.05f) << c.name;
        // Every case in the table has two different ends; the condition keeps a one-cell case from
        // dividing by a zero distance.
        if (!(a == b)) {
            // The distances alone would accept a highlight turned end for end. Comparing
            // directions makes sure that the local positive x axis points at the last letter,
            // which matters for the right to left case.
            const Vec2 towardsB = (b - middle) / Vec2::Distance(b, middle);
            const Vec2 towardsTip = (tip - middle) / Vec2::Distance(tip, middle);
            EXPECT_NEAR(towardsB.x, towardsTip.x, 1e-3f) << c.name;
            EXPECT_NEAR(towardsB.y, towardsTip.y, 1e-3f) << c.name;
        }
        // Found words lie beneath the selection that follows the finger.
        EXPECT_LT(highlight->SiblingIndex(), rig.grid->selectingHighlight.Get()->SiblingIndex())
            << c.name;
    }
}

// The word is listed with a space but lies on the board without one. The floating text must show
// the listed form, "sea lion", which is what the fake puzzle hands back on a match.
TEST(GridHighlight, FoundWordFloatsUpFadesAndGoes) {
    GridRig rig;
    rig.Show(MakeBoard({u"sealion", u"xxxxxxx"}, {u"sea lion"}, {{u"sealion", 0, 0, 0, 1}}));
    rig.Drag(0, 0, 0, 6);
    ASSERT_EQ(rig.puzzle.accepted.size(), 1u);
    auto* text = rig.grid->gridOverlayContainer.Get()->FindChild<engine::ui::Text>("FoundWordText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "sea lion");
    EXPECT_EQ(text->GetColor(), rig.grid->highlights[0].Get()->GetColor());
    const Vec2 middle = (rig.Cell(0, 0) + rig.Cell(0, 6)) * 0.5f;
    EXPECT_NEAR(text->WorldPosition().x, middle.x, 0.5f);
    const float startY = text->WorldPosition().y;
    EXPECT_NEAR(startY, middle.y, 0.5f);
    rig.t.Advance(0.5);
    // Screen y grows downwards, so a rising text has a smaller y than at the start. The tolerances
    // leave room for a frame more or less.
    EXPECT_NEAR(startY - text->WorldPosition().y, 37.5f, 4.0f);
    EXPECT_NEAR(text->Alpha(), 0.5f, 0.06f);
    rig.t.Advance(0.6);
    // Looked up by name again, since by now, 1.1 s after the word was found, the element behind
    // the old pointer should no longer exist.
    EXPECT_EQ(rig.grid->gridOverlayContainer.Get()->FindChild("FoundWordText"), nullptr);
}

TEST(GridLayoutOnScreen, CellsShowUpperCaseLettersAndAreReusedFromBoardToBoard) {
    GridRig rig;
    rig.Show(MakeBoard({u"straße", u"ıijklm"}, {}, {}));
    // The sharp s has to stay a single letter to fit its cell; the usual upper case "SS" would
    // need two. The dotless i in the second row becomes a plain I.
    EXPECT_EQ(rig.grid->ItemAt(0, 4)->characterText->GetText(), "ẞ");
    EXPECT_EQ(rig.grid->ItemAt(0, 0)->characterText->GetText(), "S");
    EXPECT_EQ(rig.grid->ItemAt(1, 0)->characterText->GetText(), "I");
    // Every cell is hit at its own centre and scaled with the board.
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(rig.grid->CellAt(rig.Cell(r, c)), rig.grid->ItemAt(r, c));
            EXPECT_FLOAT_EQ(rig.grid->ItemAt(r, c)->characterText->Scale().x,
                            rig.grid->currentScale);
        }
    }
    // The grid fades in.
    EXPECT_LT(rig.area->Alpha(), 0.5f);
    rig.t.Advance(0.45);
    EXPECT_FLOAT_EQ(rig.area->Alpha(), 1.0f);

    // Counts the cells among the area's children, skipping any other element, and tells the shown
    // ones from those kept for later.
    const auto countCells = [&] {
        int active = 0, total = 0;
        for (const auto& child : rig.area->Children()) {
            if (dynamic_cast<CharacterGridItem*>(child.get()) == nullptr) continue;
            ++total;
            if (child->ActiveSelf()) ++active;
        }
        return std::pair{active, total};
    };
    rig.Show(FillerBoard(9, 9));
    EXPECT_EQ(countCells(), (std::pair{81, 81}));
    rig.grid->HighlightWord(Position(0, 0), Position(0, 3), false);
    rig.Show(FillerBoard(6, 6));
    // The smaller board shows 36 cells, and the other 45 stay as inactive children instead of
    // being destroyed. The highlight added above must not outlive its board.
    EXPECT_EQ(countCells(), (std::pair{36, 81}));
    EXPECT_TRUE(rig.grid->highlights.empty());
    EXPECT_FALSE(rig.grid->ItemAt(0, 0)->bFound);
}

// Follows one hint through its stages: shrink, grow back, hold the colour, then return to the
// normal letter colour. The times below add up from the call.
TEST(GridHint, AHintedCellShrinksGrowsBackAndLosesTheHintColour) {
    GridRig rig;
    rig.Show(FillerBoard(3, 3));
    auto* cell = rig.grid->ItemAt(1, 1);
    const Color hint{1.0f, 0.5f, 0.0f, 1.0f};
    cell->Hint_ScaleLetter(true, rig.t->Tweens(), hint);
    EXPECT_TRUE(cell->bShowingHint);
    EXPECT_EQ(cell->characterText->GetColor(), hint);
    rig.t.Advance(0.125);
    // Halfway through a 0.25 s shrink that takes 0.35 off the scale, the cell stands at 1 - 0.175
    // = 0.825.
    EXPECT_NEAR(cell->Scale().x, 1.0f - 0.35f / 2, 0.03f);
    rig.t.Advance(0.15);
    // The flag covers the shrinking only: at 0.275 s it is already down, while the cell is still
    // small and keeps the hint colour.
    EXPECT_FALSE(cell->bShowingHint);
    EXPECT_LT(cell->Scale().x, 0.7f);
    rig.t.Advance(0.3);
    EXPECT_FLOAT_EQ(cell->Scale().x, 1.0f);
    EXPECT_EQ(cell->characterText->GetColor(), hint);
    rig.t.Advance(2.0);
    EXPECT_EQ(cell->characterText->GetColor(), Color::Black());
    // A found letter goes back to white.
    cell->OnFound();
    cell->Hint_ScaleLetter(true, rig.t->Tweens(), hint);
    // Long enough for the whole hint to finish, so the colour read next is the final one.
    rig.t.Advance(2.6);
    EXPECT_EQ(cell->characterText->GetColor(), Color::White());
}

TEST(GridHint, ConfiguredLetterColoursSurviveFindingResettingAndHints) {
    // Built by hand because GridRig calls Initialize in its constructor, which would leave no
    // chance to set the letter colours before the first cells are made. The puzzle is declared
    // before the engine so that it is destroyed after it.
    FakePuzzle puzzle;
    engine::testing::TestEngine t;
    auto* area = t->Canvas().Create<engine::ui::Element>("GridArea");
    area->SetSizeDelta({600.0f, 600.0f});
    auto* grid = t->AddComponent<CharacterGrid>("CharacterGrid", area);
    grid->SetPuzzle(&puzzle);
    const Color ink{0.1f, 0.2f, 0.3f, 1.0f};
    const Color foundInk{0.3f, 0.2f, 0.1f, 1.0f};
    grid->letterColor = ink;
    grid->foundLetterColor = foundInk;
    grid->Initialize();
    // More cells than the pool holds: cells made later take the colours too.
    const auto board = FillerBoard(6, 6);
    puzzle.board = board;
    grid->Setup(board);
    t.Step();
    // The first and the last cell stand for the two origins: one made by Initialize, one added
    // when the board needed more. Each must return to the found colour after a hint, and to the
    // plain colour after a reset.
    for (auto* cell : {grid->ItemAt(0, 0), grid->ItemAt(5, 5)}) {
        ASSERT_NE(cell, nullptr);
        cell->ResetColor();
        EXPECT_EQ(cell->characterText->GetColor(), ink);
        cell->OnFound();
        EXPECT_EQ(cell->characterText->GetColor(), foundInk);
        const Color hint{1.0f, 0.5f, 0.0f, 1.0f};
        cell->Hint_ScaleLetter(true, t->Tweens(), hint);
        t.Advance(2.6);
        EXPECT_EQ(cell->characterText->GetColor(), foundInk);
        cell->ResetColor();
        EXPECT_EQ(cell->characterText->GetColor(), ink);
    }
}

}  // namespace
}  // namespace WordSearch

#include <gtest/gtest.h>

#include <vector>

#include "TestEngine.h"
#include "engine/ui/Canvas.h"
#include "game/screens/BoardScreen.h"

namespace {

using engine::ui::Rect;
using Lexmill::BoardScreen;

constexpr float kBanner = 150.0f;
constexpr float kEpsilon = 0.5f;

// The screen in an area as the screens get it, which a banner may shorten from the bottom.
struct Rig {
    engine::testing::TestEngine t;
    engine::ui::Element* area = nullptr;
    std::unique_ptr<BoardScreen> screen;

    Rig() {
        area = t->Canvas().Create<engine::ui::Element>("Screens");
        area->Stretch();
        screen = std::make_unique<BoardScreen>(*area);
        t.Step();
    }
    void Shorten(float bottom) {
        area->Stretch(0.0f, 0.0f, 0.0f, bottom);
        t.Step();
    }
};

// Top to bottom, none over another, all inside the area's height: the selected word, the grid,
// the word list, the row of the timer and the hint button.
void ExpectStacked(BoardScreen& screen, float height, const char* where) {
    SCOPED_TRACE(where);
    const Rect strip = screen.SelectedWordArea().WorldBounds();
    const Rect grid = screen.GridPanelRect();
    const Rect list = screen.WordPanelRect();
    const Rect tools = screen.ToolsRect();
    EXPECT_GE(strip.y, BoardScreen::kTop - 12.0f - kEpsilon) << "under the top bar";
    EXPECT_LE(strip.Bottom(), grid.y + kEpsilon);
    EXPECT_LE(grid.Bottom(), list.y + kEpsilon);
    EXPECT_LE(list.Bottom(), tools.y + kEpsilon);
    EXPECT_LE(tools.Bottom(), height - BoardScreen::kBottom + kEpsilon);
    EXPECT_GE(grid.x, -kEpsilon);
    EXPECT_LE(grid.x + grid.width, 1080.0f + kEpsilon);
    // The cells' area is inside its panel, as drawn.
    const Rect cells = screen.GridArea().WorldBounds();
    EXPECT_GE(cells.y, grid.y - kEpsilon);
    EXPECT_LE(cells.Bottom(), grid.Bottom() + kEpsilon);
    EXPECT_GE(tools.height, BoardScreen::kToolsHeight - kEpsilon);
    EXPECT_GE(screen.HintArea().WorldBounds().x, tools.x - kEpsilon);
}

TEST(BoardScreen, EveryBoardSizeFitsTheFullAndTheShortenedArea) {
    const struct {
        int rows, columns;
    } boards[] = {{6, 6}, {9, 9}, {12, 12}, {16, 11}, {10, 7}, {30, 30}};
    for (const auto& board : boards) {
        SCOPED_TRACE(std::to_string(board.rows) + "x" + std::to_string(board.columns));
        Rig rig;
        rig.screen->LayoutFor(board.rows, board.columns);
        ExpectStacked(*rig.screen, 1920.0f, "full");
        rig.Shorten(kBanner);
        ExpectStacked(*rig.screen, 1920.0f - kBanner, "with a banner, laid out before it came");
        rig.screen->LayoutFor(board.rows, board.columns);
        ExpectStacked(*rig.screen, 1920.0f - kBanner, "laid out with the banner");
        EXPECT_FLOAT_EQ(rig.screen->GridArea().WorldBounds().width, rig.screen->GridArea().Size().x)
            << "a fresh layout is at scale 1";
    }
}

// The largest board the game accepts still has cells a drag can start on, with or without the
// banner; one side more would not with the banner.
TEST(BoardScreen, TheLargestBoardKeepsCellsLargeEnoughToDrag) {
    const int side = BoardScreen::kMaxBoardSide;
    for (const float banner : {0.0f, kBanner}) {
        SCOPED_TRACE("banner " + std::to_string(banner));
        Rig rig;
        rig.Shorten(banner);
        rig.screen->LayoutFor(side, side);
        const Rect cells = rig.screen->GridArea().WorldBounds();
        EXPECT_GE(cells.width / side, BoardScreen::kMinCellEdge);
        EXPECT_GE(cells.height / side, BoardScreen::kMinCellEdge);
    }
    Rig rig;
    rig.Shorten(kBanner);
    rig.screen->LayoutFor(side + 1, side + 1);
    EXPECT_LT(rig.screen->GridArea().WorldBounds().width / (side + 1), BoardScreen::kMinCellEdge);
}

TEST(BoardScreen, AGridLaidOutKeepsItsCellsAndScalesWhenTheAreaChanges) {
    Rig rig;
    rig.screen->LayoutFor(12, 12);
    const auto cells = rig.screen->GridArea().Size();
    const Rect before = rig.screen->GridPanelRect();

    rig.Shorten(kBanner);
    // The grid's cells were laid out in this size: it stays, the drawing shrinks to the room.
    EXPECT_EQ(rig.screen->GridArea().Size().x, cells.x);
    EXPECT_EQ(rig.screen->GridArea().Size().y, cells.y);
    const Rect shrunk = rig.screen->GridPanelRect();
    EXPECT_LE(shrunk.height, before.height);
    EXPECT_NEAR(shrunk.x + shrunk.width * 0.5f, 540.0f, 1.0f) << "still centred";

    rig.Shorten(0.0f);
    const Rect back = rig.screen->GridPanelRect();
    EXPECT_NEAR(back.height, before.height, kEpsilon) << "the banner gone, the grid as it was";
    EXPECT_NEAR(back.y, before.y, kEpsilon);
}

TEST(BoardScreen, TheWordPanelIsAsTallAsTheRowsOfTheWindow) {
    Rig rig;
    // Six short words take the minimum of two rows, far less than the room the grid leaves.
    rig.screen->LayoutFor(6, 6);
    EXPECT_EQ(rig.screen->WordRows(), BoardScreen::kMinWordRows);
    const float twoRows = rig.screen->WordPanelRect().height;
    EXPECT_LT(twoRows, 300.0f);

    // Nine words as long as a 12-letter side need more rows.
    BoardScreen::WordListShape nine;
    nine.window = 9;
    rig.screen->SetWordListShape(nine);
    rig.screen->LayoutFor(12, 12);
    EXPECT_GT(rig.screen->WordRows(), BoardScreen::kMinWordRows);
    EXPECT_GT(rig.screen->WordPanelRect().height, twoRows);
    ExpectStacked(*rig.screen, 1920.0f, "nine long words");
}

TEST(BoardScreen, TheBoardsOwnWordsSetTheWordPanelAndTheGridTakesTheRest) {
    Rig rig;
    BoardScreen::WordListShape nine;
    nine.window = 9;
    rig.screen->SetWordListShape(nine);
    rig.screen->LayoutFor(12, 12);
    ASSERT_GT(rig.screen->WordRows(), 3);
    const Rect measured = rig.screen->GridPanelRect();
    // Words wider than a third of a row go two to a row: nine take five rows.
    rig.screen->FitWordList(std::vector<engine::ui::Vec2>(12, {450.0f, 67.0f}));
    EXPECT_EQ(rig.screen->WordRows(), 5);
    ExpectStacked(*rig.screen, 1920.0f, "long words");
    // Short words of a board take the least rows: the word panel gives its room to the grid,
    // whose cells stay as they were laid out, drawn larger.
    const auto cells = rig.screen->GridArea().Size();
    rig.screen->FitWordList(std::vector<engine::ui::Vec2>(12, {150.0f, 67.0f}));
    EXPECT_EQ(rig.screen->WordRows(), BoardScreen::kMinWordRows);
    ExpectStacked(*rig.screen, 1920.0f, "short words");
    EXPECT_GE(rig.screen->GridPanelRect().height, measured.height);
    EXPECT_EQ(rig.screen->GridArea().Size().x, cells.x);
}

TEST(BoardScreen, RowsWrapAsTheWordListWrapsThem) {
    const struct {
        std::vector<float> widths;
        int rows;
    } cases[] = {
        {{}, 0},
        {{100}, 1},
        {{300, 300, 300}, 1},       // 300 + 24 + 300 + 24 + 300 = 948 < 976
        {{300, 300, 300, 300}, 2},  // the fourth would reach the end
        {{1200, 100}, 2},           // too wide for a row: alone on its own
        {{450, 450}, 1},            // 450 + 24 + 450 = 924 < 976
        {{476, 476}, 2},            // 500 + 476 reaches the end exactly: a new row
        {{488, 488}, 2},            // 512 + 488 = 1000 reaches the end
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoardScreen::RowsFor(c.widths, 976.0f, 24.0f), c.rows) << c.widths.size();
}

}  // namespace

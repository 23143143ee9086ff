#include <gtest/gtest.h>

#include "UiTestUtil.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

using testing::Near;
using testing::Place;

// A child of a given preferred size (plain elements prefer their current size).
Element* Box(Element* parent, const char* name, Vec2 size, LayoutHints hints = {}) {
    Element* e = parent->Create<Element>(name);
    e->SetSizeDelta(size);
    e->SetHints(hints);
    return e;
}

TEST(Layout, RowPlacesChildrenWithPaddingSpacingAndAlignment) {
    Canvas canvas;
    auto* row = Place<RowLayout>(&canvas, "Row", {100, 200, 500, 100});
    row->SetPadding({10, 20, 30, 40});
    row->SetSpacing(5);
    row->SetChildAlignment({1.0f, 0.5f});  // right, middle
    Element* a = Box(row, "a", {50, 20});
    Element* b = Box(row, "b", {70, 30});
    b->SetPivot({0, 0});  // a child keeps its pivot; only its rectangle is placed
    Element* hidden = Box(row, "hidden", {999, 999});
    hidden->SetActive(false);
    Element* manual = Box(row, "manual", {999, 999}, {.ignoreLayout = true});
    manual->SetAnchoredPosition({1, 2});
    row->Rebuild();

    // Inner box: x 110..570, y 220..260 (height 40). Content 50 + 5 + 70 = 125, right-aligned.
    EXPECT_TRUE(Near(a->WorldBounds(), {445, 230, 50, 20}));
    EXPECT_TRUE(Near(b->WorldBounds(), {500, 225, 70, 30}));
    EXPECT_EQ(manual->AnchoredPosition(), (Vec2{1, 2}));
    EXPECT_TRUE(Near(row->PreferredSize(), {10 + 125 + 30, 20 + 30 + 40}));
}

TEST(Layout, FlexibleChildrenShareTheRoomLeftAndStretchFillsAcross) {
    Canvas canvas;
    auto* column = Place<ColumnLayout>(&canvas, "Column", {0, 0, 200, 1000});
    column->SetSpacing(10);
    column->SetStretchChildren(true);
    Element* header = Box(column, "header", {40, 100});
    Element* body = Box(column, "body", {40, 0}, {.flexibleHeight = 3});
    Element* footer = Box(column, "footer", {40, 50}, {.preferredHeight = 80, .flexibleHeight = 1});
    column->Rebuild();

    // 1000 - (100 + 0 + 80 + 20 spacing) = 800 left: 600 to the body, 200 to the footer.
    EXPECT_TRUE(Near(header->WorldBounds(), {0, 0, 200, 100}));
    EXPECT_TRUE(Near(body->WorldBounds(), {0, 110, 200, 600}));
    EXPECT_TRUE(Near(footer->WorldBounds(), {0, 720, 200, 280}));
}

TEST(Layout, GridFillsRowsAndSharesTheWidthWhenCellsHaveNoWidth) {
    Canvas canvas;
    auto* grid = Place<GridLayout>(&canvas, "Grid", {0, 0, 1000, 500});
    grid->SetPadding(Padding::All(20));
    grid->SetColumns(3);
    grid->SetSpacing({10, 30});
    grid->SetCellSize({0, 0});  // share the width, square cells
    std::vector<Element*> tiles;
    for (int i = 0; i < 5; ++i) tiles.push_back(Box(grid, "tile", {1, 1}));
    grid->Rebuild();

    const float cell = (960.0f - 20.0f) / 3.0f;
    EXPECT_TRUE(Near(tiles[0]->WorldBounds(), {20, 20, cell, cell}));
    EXPECT_TRUE(Near(tiles[2]->WorldBounds(), {20 + 2 * (cell + 10), 20, cell, cell}));
    EXPECT_TRUE(Near(tiles[4]->WorldBounds(), {20 + cell + 10, 20 + cell + 30, cell, cell}));
    EXPECT_FLOAT_EQ(grid->PreferredSize().y, 40 + 2 * cell + 30);

    // Fixed cells: the block is placed by the alignment.
    grid->SetCellSize({100, 50});
    grid->SetChildAlignment({0.5f, 0.0f});
    grid->Rebuild();
    EXPECT_TRUE(Near(tiles[0]->WorldBounds(), {20 + (960 - 320) / 2.0f, 20, 100, 50}));
}

TEST(Layout, FittedGroupsNestAndFollowTheirLabelsOnTheNextFrame) {
    Canvas canvas;  // fixed-advance measurer: 0.6 x size per letter, 1.2 x size per line
    auto* panel = Place<ColumnLayout>(&canvas, "Panel", {0, 0, 10, 10});
    panel->SetPadding(Padding::All(10));
    panel->SetFit(true, true);
    auto* title = panel->Create<Text>("Title", "Hello");  // 5 letters at 50: 150 x 60
    title->SetFontSize(50);
    auto* buttons = panel->Create<RowLayout>("Buttons");
    buttons->SetFit(true, true);
    buttons->SetSpacing(4);
    Box(buttons, "ok", {80, 40});
    Box(buttons, "cancel", {120, 40});
    canvas.Tick(0.016f);

    EXPECT_TRUE(Near(buttons->Size(), {204, 40}));
    EXPECT_TRUE(Near(panel->Size(), {10 + 204 + 10, 10 + 60 + 40 + 10}));
    EXPECT_TRUE(Near(title->WorldBounds(), {10, 10, 150, 60}));

    // A longer title: the panel grows without anyone calling Rebuild.
    title->SetText("Hello again, friend");  // 19 letters: 570 wide
    canvas.Tick(0.016f);
    EXPECT_TRUE(Near(panel->Size(), {590, 120}));
    // Nothing changed: another frame leaves the tree (and its revision) alone.
    canvas.Tick(0.016f);
    const uint64_t settled = canvas.Revision();
    canvas.Tick(0.016f);
    EXPECT_EQ(canvas.Revision(), settled);
}

}  // namespace
}  // namespace engine::ui

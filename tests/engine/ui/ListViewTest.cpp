#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// Rows are labels showing their row number; the source counts what the list asks of it.
class NumberSource : public ListDataSource {
  public:
    explicit NumberSource(int rows, float height = 100.0f) : rows_(rows), height_(height) {}

    int RowCount() const override { return rows_; }
    float RowHeight(int row) const override {
        return heights_.count(row) != 0 ? heights_.at(row) : height_;
    }
    int RowKind(int row) const override { return headerEvery_ > 0 && row % headerEvery_ == 0; }
    std::unique_ptr<Element> CreateRowView(int kind) override {
        ++created[kind];
        return std::make_unique<Text>(kind == 1 ? "Header" : "Row");
    }
    void BindRow(int row, Element& view) override {
        ++binds;
        static_cast<Text&>(view).SetText(std::to_string(row + labelOffset));
        if (onBind) onBind(row);
    }

    int rows_;
    float height_;
    std::map<int, float> heights_;
    int headerEvery_ = 0;
    int labelOffset = 0;  // what a row shows is its number plus this
    std::map<int, int> created;
    int binds = 0;
    std::function<void(int)> onBind;
};

struct Fixture {
    Canvas canvas;
    ListView* list = nullptr;

    explicit Fixture(float viewport = 1000.0f) {
        list = canvas.Create<ListView>("List");
        list->SetAnchor({0, 0});
        list->SetPivot({0, 0});
        list->SetAnchoredPosition({0, 200});  // the list's top edge is at canvas y = 200
        list->SetSize(800, viewport);
    }

    std::string Shown(int row) const {
        const auto* view = dynamic_cast<const Text*>(list->ViewForRow(row));
        return view != nullptr ? view->GetText() : "-";
    }
    // Every visible row shows its own number (plus an offset) and sits where its row is.
    void ExpectConsistent(const std::string& when, int labelOffset = 0) const {
        for (int row = list->FirstVisibleRow(); row <= list->LastVisibleRow(); ++row) {
            Element* view = list->ViewForRow(row);
            ASSERT_NE(view, nullptr) << when << " row " << row;
            EXPECT_TRUE(view->ActiveInHierarchy()) << when;
            EXPECT_EQ(Shown(row), std::to_string(row + labelOffset)) << when;
            const Rect bounds = view->WorldBounds();
            EXPECT_NEAR(bounds.y, 200 + list->RowTop(row) - list->ScrollOffset(), 1e-2) << when;
            EXPECT_NEAR(bounds.height, list->DataSource()->RowHeight(row), 1e-3) << when;
            EXPECT_NEAR(bounds.width, 800, 1e-3) << when;
        }
    }
};

TEST(UiListView, TenThousandRowsMakeOnlyTheVisibleViews) {
    Fixture f;
    NumberSource source(10000);
    f.list->SetDataSource(&source);

    EXPECT_EQ(f.list->FirstVisibleRow(), 0);
    EXPECT_EQ(f.list->LastVisibleRow(), 9);
    EXPECT_EQ(f.list->InstantiatedViewCount(), 10);
    EXPECT_FLOAT_EQ(f.list->ContentHeight(), 1'000'000.0f);
    f.ExpectConsistent("at the top");

    // Scrolling half a row shows one more; scrolling through the whole list reuses views.
    f.list->ScrollBy(50);
    EXPECT_EQ(f.list->LastVisibleRow(), 10);
    for (int step = 0; step < 2100; ++step) f.list->ScrollBy(497);
    EXPECT_FLOAT_EQ(f.list->ScrollOffset(), f.list->MaxScrollOffset());
    EXPECT_EQ(f.list->LastVisibleRow(), 9999);
    EXPECT_LE(f.list->InstantiatedViewCount(), 11);
    EXPECT_EQ(source.created[0], f.list->InstantiatedViewCount());
    f.ExpectConsistent("at the bottom");
}

TEST(UiListView, JumpToRowAlignsAndClamps) {
    struct Case {
        int row;
        float align;
        float offset;
        int first;
    };
    const std::vector<Case> cases = {
        {40, 0.0f, 4000, 40},    // top
        {40, 0.5f, 3550, 35},    // centred: 4000 - (1000 - 100) / 2
        {40, 1.0f, 3100, 31},    // bottom
        {0, 1.0f, 0, 0},         // cannot scroll above the top
        {99, 0.0f, 9000, 90},    // cannot scroll past the end
        {5000, 0.0f, 9000, 90},  // out of range: the last row
        {-3, 0.0f, 0, 0},
    };
    for (const Case& c : cases) {
        Fixture f;
        NumberSource source(100);
        f.list->SetDataSource(&source);
        f.list->JumpToRow(c.row, c.align);
        EXPECT_FLOAT_EQ(f.list->ScrollOffset(), c.offset) << c.row << " @ " << c.align;
        EXPECT_EQ(f.list->FirstVisibleRow(), c.first) << c.row << " @ " << c.align;
        f.ExpectConsistent("jump " + std::to_string(c.row));
    }
}

TEST(UiListView, VariableHeightsSpacingAndPadding) {
    Fixture f(300);
    NumberSource source(10, 50);
    source.heights_ = {{2, 200}, {3, 10}};
    f.list->SetDataSource(&source);
    f.list->SetSpacing(5);
    f.list->SetPadding(20, 15, 40, 0);
    // Tops: 15, 70, 125, 330, 345, 400, ...
    EXPECT_FLOAT_EQ(f.list->RowTop(3), 330);
    EXPECT_FLOAT_EQ(f.list->RowTop(5), 400);
    EXPECT_EQ(f.list->FirstVisibleRow(), 0);
    EXPECT_EQ(f.list->LastVisibleRow(), 2);

    f.list->SetScrollOffset(330);
    EXPECT_EQ(f.list->FirstVisibleRow(), 3);
    EXPECT_EQ(f.list->LastVisibleRow(), 9);  // the last row's top, 620, is above 630
    const Rect row3 = f.list->ViewForRow(3)->WorldBounds();
    EXPECT_FLOAT_EQ(row3.x, 20);  // side padding
    EXPECT_FLOAT_EQ(row3.width, 740);
    EXPECT_FLOAT_EQ(row3.y, 200);
    EXPECT_FLOAT_EQ(row3.height, 10);

    // The gap between rows 2 and 3 at the very top: row 2 has gone, row 3 not yet there.
    f.list->SetScrollOffset(326);
    EXPECT_EQ(f.list->FirstVisibleRow(), 3);
}

TEST(UiListView, ReloadRebindsAndClampsWhenDataShrinks) {
    Fixture f;
    NumberSource source(100);
    f.list->SetDataSource(&source);
    f.list->JumpToRow(80);
    const int bindsBefore = source.binds;

    source.rows_ = 45;
    f.list->ReloadData();
    EXPECT_FLOAT_EQ(f.list->ScrollOffset(), 3500);
    EXPECT_EQ(f.list->FirstVisibleRow(), 35);
    EXPECT_EQ(f.list->LastVisibleRow(), 44);
    EXPECT_EQ(source.binds - bindsBefore, 10);
    f.ExpectConsistent("after shrinking");

    source.rows_ = 0;
    f.list->ReloadData();
    EXPECT_EQ(f.list->FirstVisibleRow(), -1);
    for (const auto& view : f.list->Content()->Children()) EXPECT_FALSE(view->ActiveSelf());
}

// A scroll indicator follows onScrolled. When rows go away under a scrolled list the offset is
// pulled back, and the indicator must hear of it once, like any other move.
TEST(UiListView, AnOffsetPulledBackByFewerRowsIsReported) {
    Fixture f;
    NumberSource source(100);
    f.list->SetDataSource(&source);
    std::vector<float> heard;
    f.list->onScrolled.Add([&](float offset) { heard.push_back(offset); });

    f.list->JumpToRow(80);
    source.rows_ = 45;
    f.list->ReloadData();
    source.rows_ = 0;
    f.list->ReloadData();
    f.list->ReloadData();  // nothing moves
    EXPECT_EQ(heard, (std::vector<float>{8000, 3500, 0}));
    EXPECT_FLOAT_EQ(f.list->ScrollOffset(), 0);
}

// A row that scrolls the list as it comes into view (it wants to be seen whole): the list lays
// out again before binding it, and no view may stay on screen showing another row's data.
TEST(UiListView, ARowThatScrollsTheListAsItAppearsIsStillBound) {
    class Eager : public Text {
      public:
        explicit Eager(std::function<void()>* hook) : Text("Row"), hook_(hook) {}

      protected:
        void OnEnabled() override {
            if (*hook_) (*hook_)();
        }

      private:
        std::function<void()>* hook_;
    };
    class EagerSource : public NumberSource {
      public:
        using NumberSource::NumberSource;
        std::function<void()> onAppear;
        std::unique_ptr<Element> CreateRowView(int) override {
            return std::make_unique<Eager>(&onAppear);
        }
    };
    Fixture f;
    EagerSource source(100);
    f.list->SetDataSource(&source);
    int scrolls = 0;
    source.onAppear = [&] {
        if (scrolls++ == 0) f.list->ScrollBy(50);
    };

    f.list->ScrollBy(250);
    EXPECT_FLOAT_EQ(f.list->ScrollOffset(), 300);
    f.ExpectConsistent("after a row scrolled the list");
}

TEST(UiListView, RowKindsUseTheirOwnViews) {
    Fixture f;
    NumberSource source(1000);
    source.headerEvery_ = 4;  // rows 0, 4, 8, ... are headers
    f.list->SetDataSource(&source);
    for (int step = 0; step < 50; ++step) f.list->ScrollBy(130);
    f.ExpectConsistent("mixed kinds");
    for (int row = f.list->FirstVisibleRow(); row <= f.list->LastVisibleRow(); ++row)
        EXPECT_EQ(f.list->ViewForRow(row)->Name(), row % 4 == 0 ? "Header" : "Row") << row;
    EXPECT_LE(source.created[1], 3);  // at most 3 headers among 11 visible rows
    EXPECT_LE(source.created[0], 9);
}

TEST(UiListView, BindingThatReloadsOrScrollsIsSafe) {
    Fixture f;
    NumberSource source(100);
    bool reloaded = false;
    source.onBind = [&](int row) {
        if (row == 5 && !reloaded) {
            // The data changes while the list is binding (rows renumbered): every row,
            // including those bound before this one, must show the new data.
            reloaded = true;
            source.labelOffset = 1000;
            f.list->ReloadData();
        }
    };
    f.list->SetDataSource(&source);
    EXPECT_TRUE(reloaded);
    f.ExpectConsistent("after a reload from a bind", 1000);
    f.list->ScrollBy(300);
    f.ExpectConsistent("scrolled after the reload", 1000);
}

TEST(UiListView, DragScrollsAndFlingCoastsToAStop) {
    Fixture f;
    NumberSource source(200);
    f.list->SetDataSource(&source);
    const float frame = 1.0f / 60.0f;

    f.canvas.PointerDown(1, {400, 900});
    float y = 900;
    for (int i = 0; i < 10; ++i) {
        y -= 30;  // fast upward flick, 30 units a frame
        f.canvas.PointerMove(1, {400, y});
        f.canvas.Tick(frame);
    }
    f.canvas.PointerUp(1, {400, y});
    const float released = f.list->ScrollOffset();
    EXPECT_NEAR(released, 300, 1e-3);  // content follows the finger, threshold included
    EXPECT_GT(f.list->Velocity(), 1000.0f);
    f.ExpectConsistent("after the drag");

    float previous = released;
    for (int i = 0; i < 600 && f.list->Velocity() != 0.0f; ++i) {
        f.canvas.Tick(frame);
        EXPECT_GE(f.list->ScrollOffset(), previous);
        previous = f.list->ScrollOffset();
    }
    EXPECT_EQ(f.list->Velocity(), 0.0f);
    EXPECT_GT(f.list->ScrollOffset(), released + 300);
    f.ExpectConsistent("after coasting");

    // A new press stops a fling at once.
    f.canvas.PointerDown(1, {400, 900});
    f.canvas.PointerMove(1, {400, 700});
    f.canvas.Tick(frame);
    f.canvas.PointerUp(1, {400, 700});
    ASSERT_GT(f.list->Velocity(), 0.0f);
    f.canvas.PointerDown(1, {400, 900});
    const float held = f.list->ScrollOffset();
    f.canvas.Tick(frame);
    EXPECT_FLOAT_EQ(f.list->ScrollOffset(), held);
    f.canvas.PointerUp(1, {400, 900});
}

TEST(UiListView, RowsOutsideTheViewportCannotBeHit) {
    Fixture f(250);
    NumberSource source(10);
    f.list->SetDataSource(&source);
    // Row 2 spans list y 200..300 but the list ends at 250: its lower half is clipped.
    ASSERT_NE(f.list->ViewForRow(2), nullptr);
    EXPECT_EQ(f.canvas.Raycast({400, 200 + 240}), f.list->ViewForRow(2));
    EXPECT_EQ(f.canvas.Raycast({400, 200 + 260}), nullptr);
    EXPECT_EQ(*f.list->ViewForRow(2)->ClipRect(), f.list->WorldBounds());
}

TEST(UiListView, ResizeIsNoticedOnTheNextTick) {
    Fixture f(500);
    NumberSource source(100);
    f.list->SetDataSource(&source);
    EXPECT_EQ(f.list->LastVisibleRow(), 4);
    f.list->SetSize(800, 1000);
    f.canvas.Tick(0.0f);
    EXPECT_EQ(f.list->LastVisibleRow(), 9);
    f.ExpectConsistent("after growing");
}

}  // namespace
}  // namespace engine::ui

namespace engine::ui {
namespace {

// Rows of one focusable button each, for keyboard play.
class ButtonRows : public ListDataSource {
  public:
    explicit ButtonRows(int rows) : rows_(rows) {}
    int RowCount() const override { return rows_; }
    float RowHeight(int) const override { return 100.0f; }
    std::unique_ptr<Element> CreateRowView(int) override {
        auto view = std::make_unique<Element>("Row");
        auto* button = view->Create<Element>("Button");
        button->Stretch(10, 10, 10, 10);
        button->SetFocusable(true);
        return view;
    }
    void BindRow(int row, Element& view) override { view.ChildAt(0)->SetName(std::to_string(row)); }

  private:
    int rows_;
};

// Tab walks every row of a list, not only the rows shown: from the last row shown the next
// one scrolls in, and past the last row the focus leaves for what follows the list.
TEST(ListViewKeyboard, TabScrollsTheRowsInTurnAndLeavesAfterTheLast) {
    Fixture f(300.0f);  // three rows shown of ten
    ButtonRows rows(10);
    f.list->SetDataSource(&rows);
    auto* after = f.canvas.Create<Element>("After");
    after->SetAnchor({0, 0});
    after->SetAnchoredPosition({400, 700});
    after->SetSize(200, 50);
    after->SetFocusable(true);
    f.canvas.Tick(0.016f);

    for (int row = 0; row < 10; ++row) {
        ASSERT_TRUE(f.canvas.MoveFocus());
        const Element* focus = f.canvas.KeyboardFocus();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->Name(), std::to_string(row));
        // The focused row is wholly in view.
        EXPECT_GE(f.list->RowTop(row), f.list->ScrollOffset() - 1e-3f) << row;
        EXPECT_LE(f.list->RowTop(row) + 100.0f, f.list->ScrollOffset() + 300.0f + 1e-3f) << row;
    }
    EXPECT_NEAR(f.list->ScrollOffset(), f.list->MaxScrollOffset(), 1e-3f);
    ASSERT_TRUE(f.canvas.MoveFocus());
    EXPECT_EQ(f.canvas.KeyboardFocus(), after);

    // Shift+Tab comes back into the list's last row and climbs it to the first.
    ASSERT_TRUE(f.canvas.MoveFocus(true));
    EXPECT_EQ(f.canvas.KeyboardFocus()->Name(), "9");
    for (int row = 8; row >= 0; --row) {
        ASSERT_TRUE(f.canvas.MoveFocus(true));
        EXPECT_EQ(f.canvas.KeyboardFocus()->Name(), std::to_string(row));
    }
    EXPECT_NEAR(f.list->ScrollOffset(), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::ui

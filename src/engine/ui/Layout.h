#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Element.h"

namespace engine::ui {

// An element that places its children: rows, columns and grids. Children that are inactive or
// have Hints().ignoreLayout are skipped. A layout moves its children's anchors to its top-left
// corner and sets their positions and sizes; each child keeps its pivot.
//
// Size fitting: with FitWidth/FitHeight the group sizes itself to its content (PreferredSize()),
// so groups nest and a panel grows with its labels.
//
// Layout runs when the tree changed since the group last laid out (once per frame, from
// Canvas::Tick), or at once with Rebuild() (use it before reading positions in the same frame).
class LayoutGroup : public Element {
  public:
    explicit LayoutGroup(std::string name = "Layout");

    Padding GetPadding() const { return padding_; }
    void SetPadding(Padding padding) { Assign(padding_, padding); }
    // Where the children sit in room they do not fill: (0,0) top-left, (0.5,0.5) centre.
    Vec2 ChildAlignment() const { return alignment_; }
    void SetChildAlignment(Vec2 alignment) { Assign(alignment_, alignment); }
    bool FitWidth() const { return fitWidth_; }
    bool FitHeight() const { return fitHeight_; }
    void SetFit(bool width, bool height) {
        Assign(fitWidth_, width);
        Assign(fitHeight_, height);
    }

    // Lays out now: this group, then the groups below it.
    void Rebuild();
    // Rebuilds every layout group of the subtree, parents first.
    static void RebuildTree(Element& root);

    void Update(float unscaledDelta) override;

  protected:
    // Places the children inside `inner` (the rectangle less the padding, in the group's local
    // space).
    virtual void Arrange(const Rect& inner) = 0;
    // Puts a child's rectangle at `rect` (group's local space).
    void Place(Element& child, const Rect& rect) const;
    // Children that take part in the layout.
    std::vector<Element*> LaidOutChildren() const;

  private:
    Padding padding_;
    Vec2 alignment_{0.0f, 0.0f};
    bool fitWidth_ = false;
    bool fitHeight_ = false;
    uint64_t laidOutAt_ = 0;  // canvas revision after the last layout
    bool everLaidOut_ = false;
};

// Children side by side (Row: left to right; Column: top to bottom), `spacing` apart. Along the
// line each child gets its LayoutSize(); room left over goes to children with flexible hints in
// proportion, or else the line is placed by the child alignment. Across the line children keep
// their LayoutSize() (placed by the alignment) unless StretchChildren is on.
class LinearLayout : public LayoutGroup {
  public:
    enum class Axis { Horizontal, Vertical };
    LinearLayout(Axis axis, std::string name);

    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { Assign(spacing_, spacing); }
    bool StretchChildren() const { return stretch_; }
    void SetStretchChildren(bool stretch) { Assign(stretch_, stretch); }

    Vec2 PreferredSize() const override;

  protected:
    void Arrange(const Rect& inner) override;

  private:
    Axis axis_;
    float spacing_ = 0.0f;
    bool stretch_ = false;
};

class RowLayout final : public LinearLayout {
  public:
    explicit RowLayout(std::string name = "Row")
        : LinearLayout(Axis::Horizontal, std::move(name)) {}
};

class ColumnLayout final : public LinearLayout {
  public:
    explicit ColumnLayout(std::string name = "Column")
        : LinearLayout(Axis::Vertical, std::move(name)) {}
};

// Children in cells, row by row, `Columns()` to a row. A cell is CellSize(); a width of 0 or
// less shares the inner width out among the columns, and a height of 0 or less makes cells
// square. The block of cells is placed by the child alignment.
class GridLayout final : public LayoutGroup {
  public:
    explicit GridLayout(std::string name = "Grid");

    int Columns() const { return columns_; }
    void SetColumns(int columns) { Assign(columns_, columns < 1 ? 1 : columns); }
    Vec2 CellSize() const { return cellSize_; }
    void SetCellSize(Vec2 size) { Assign(cellSize_, size); }
    Vec2 Spacing() const { return spacing_; }
    void SetSpacing(Vec2 spacing) { Assign(spacing_, spacing); }

    // The cell size the grid uses for an inner width.
    Vec2 ResolvedCellSize(float innerWidth) const;
    Vec2 PreferredSize() const override;

  protected:
    void Arrange(const Rect& inner) override;

  private:
    int columns_ = 3;
    Vec2 cellSize_{100.0f, 100.0f};
    Vec2 spacing_{};
};

}  // namespace engine::ui

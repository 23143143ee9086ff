/*
 * Computes the rectangles of a group's children from their layout sizes, the padding and the
 * alignment. Rebuild first fits the group to its content if asked, then hands the padded rectangle
 * to Arrange. There the linear and grid layouts work out one rectangle per child and apply it
 * through Place. Nested groups follow after their parent, because they need the size it gave them.
 * Update repeats this only when the canvas's revision has moved since the last layout.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine::ui {

// --- LayoutGroup -----------------------------------------------------------------------------

LayoutGroup::LayoutGroup(std::string name) : Element(std::move(name)) {}

std::vector<Element*> LayoutGroup::LaidOutChildren() const {
    std::vector<Element*> children;
    for (const auto& child : Children())
        if (child->ActiveSelf() && !child->Hints().ignoreLayout) children.push_back(child.get());
    return children;
}

void LayoutGroup::Place(Element& child, const Rect& rect) const {
    const Rect own = LocalRect();
    child.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    child.SetSizeDelta(rect.Size());
    // Anchored positions are measured from the group's top-left corner to the child's pivot. With
    // the group's local space starting at -50, a child at -40, 20 wide and with pivot 0.5, gets
    // -40 + 10 + 50 = 20.
    child.SetAnchoredPosition(rect.Min() + child.Pivot().Scaled(rect.Size()) - own.Min());
}

void LayoutGroup::Rebuild() {
    if (fitWidth_ || fitHeight_) {
        // Fitting comes before LocalRect() is read, so the children are arranged in the new size.
        // An axis that is not fitted keeps its current size.
        const Vec2 preferred = PreferredSize();
        const Vec2 size = Size();
        SetSize({fitWidth_ ? preferred.x : size.x, fitHeight_ ? preferred.y : size.y});
    }
    const Rect own = LocalRect();
    const Rect inner{own.x + padding_.left, own.y + padding_.top,
                     std::max(0.0f, own.width - padding_.Horizontal()),
                     std::max(0.0f, own.height - padding_.Vertical())};
    Arrange(inner);
    // Runs after Arrange, since nested groups lay out inside the sizes just set.
    for (Element* child : LaidOutChildren()) RebuildTree(*child);
    everLaidOut_ = true;
    // Read at the very end, so the changes made by this layout do not trigger another one on the
    // next update.
    if (const Canvas* canvas = GetCanvas()) laidOutAt_ = canvas->Revision();
}

void LayoutGroup::RebuildTree(Element& root) {
    if (auto* group = dynamic_cast<LayoutGroup*>(&root)) {
        group->Rebuild();  // lays out its own subtree
        return;
    }
    // A plain element has nothing to lay out itself, but there may be groups further down.
    for (const auto& child : root.Children()) RebuildTree(*child);
}

void LayoutGroup::Update(float) {
    const Canvas* canvas = GetCanvas();
    if (canvas == nullptr) return;
    // The flag is needed because laidOutAt_ starts at 0, which could equal the canvas's revision
    // before any layout has run.
    if (everLaidOut_ && canvas->Revision() == laidOutAt_) return;  // nothing moved anywhere
    Rebuild();
}

// --- LinearLayout ----------------------------------------------------------------------------

namespace {

// Along is the axis the children line up on and Across is the other one, so the same code serves
// rows and columns.
float Along(Vec2 v, bool horizontal) {
    return horizontal ? v.x : v.y;
}
float Across(Vec2 v, bool horizontal) {
    return horizontal ? v.y : v.x;
}

}  // namespace

LinearLayout::LinearLayout(Axis axis, std::string name)
    : LayoutGroup(std::move(name)), axis_(axis) {}

Vec2 LinearLayout::PreferredSize() const {
    const bool horizontal = axis_ == Axis::Horizontal;
    float along = 0.0f;
    float across = 0.0f;
    const auto children = LaidOutChildren();
    for (const Element* child : children) {
        const Vec2 size = child->LayoutSize();
        along += Along(size, horizontal);
        across = std::max(across, Across(size, horizontal));
    }
    // Three children 50 wide with spacing 10 need 150 + 20. The guard matters for an empty group,
    // where the unsigned size() - 1 would wrap to a huge number.
    if (children.size() > 1) along += spacing_ * static_cast<float>(children.size() - 1);
    const Padding p = GetPadding();
    return horizontal ? Vec2{along + p.Horizontal(), across + p.Vertical()}
                      : Vec2{across + p.Horizontal(), along + p.Vertical()};
}

void LinearLayout::Arrange(const Rect& inner) {
    const bool horizontal = axis_ == Axis::Horizontal;
    const auto children = LaidOutChildren();
    // Also keeps size() - 1 below from wrapping.
    if (children.empty()) return;
    std::vector<Vec2> sizes;
    float total = spacing_ * static_cast<float>(children.size() - 1);
    float flexible = 0.0f;
    for (const Element* child : children) {
        sizes.push_back(child->LayoutSize());
        total += Along(sizes.back(), horizontal);
        const LayoutHints& hints = child->Hints();
        // Negative hints count as 0 here and in the second pass, so the shares add up to exactly
        // the free room.
        flexible += std::max(0.0f, horizontal ? hints.flexibleWidth : hints.flexibleHeight);
    }
    const float room = horizontal ? inner.width : inner.height;
    const float roomAcross = horizontal ? inner.height : inner.width;
    const float free = room - total;
    const Vec2 alignment = ChildAlignment();
    float position = horizontal ? inner.x : inner.y;
    if (free > 0.0f && flexible <= 0.0f) position += free * Along(alignment, horizontal);
    const float startAcross = horizontal ? inner.y : inner.x;

    for (size_t i = 0; i < children.size(); ++i) {
        const LayoutHints& hints = children[i]->Hints();
        float along = Along(sizes[i], horizontal);
        if (free > 0.0f && flexible > 0.0f) {
            // With 100 free and hints of 1 and 3, the children grow by 25 and 75.
            along += free *
                     std::max(0.0f, horizontal ? hints.flexibleWidth : hints.flexibleHeight) /
                     flexible;
        }
        const float across = stretch_ ? roomAcross : Across(sizes[i], horizontal);
        // A stretched child fills the room across, so the alignment has no effect on it. A child
        // larger than the room gets a negative offset at centre alignment and sticks out on both
        // sides.
        const float at = startAcross + (roomAcross - across) * Across(alignment, horizontal);
        const Rect rect =
            horizontal ? Rect{position, at, along, across} : Rect{at, position, across, along};
        Place(*children[i], rect);
        position += along + spacing_;
    }
}

// --- GridLayout ------------------------------------------------------------------------------

GridLayout::GridLayout(std::string name) : LayoutGroup(std::move(name)) {}

Vec2 GridLayout::ResolvedCellSize(float innerWidth) const {
    const float columns = static_cast<float>(columns_);
    // An inner width of 320 with 3 columns and spacing 10 gives (320 - 20) / 3 = 100. If the gaps
    // alone exceed the width, cells shrink to 0 rather than going negative.
    const float width =
        cellSize_.x > 0.0f ? cellSize_.x
                           : std::max(0.0f, (innerWidth - spacing_.x * (columns - 1.0f)) / columns);
    return {width, cellSize_.y > 0.0f ? cellSize_.y : width};
}

Vec2 GridLayout::PreferredSize() const {
    const Padding p = GetPadding();
    const int count = static_cast<int>(LaidOutChildren().size());
    // Fewer children than columns make a narrower grid. The minimum of 1 keeps the gap count from
    // going negative when there are no children.
    const int columns = std::min(columns_, std::max(count, 1));
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (count + columns_ - 1) / columns_;
    const Vec2 cell = ResolvedCellSize(Size().x - p.Horizontal());
    const float width = cellSize_.x > 0.0f
                            ? static_cast<float>(columns) * cell.x +
                                  spacing_.x * static_cast<float>(columns - 1) + p.Horizontal()
                            : Size().x;  // shares out whatever width it is given
    const float height = static_cast<float>(rows) * cell.y +
                         spacing_.y * static_cast<float>(std::max(rows - 1, 0)) + p.Vertical();
    return {width, height};
}

void GridLayout::Arrange(const Rect& inner) {
    const auto children = LaidOutChildren();
    if (children.empty()) return;
    const Vec2 cell = ResolvedCellSize(inner.width);
    const int count = static_cast<int>(children.size());
    // Only columns in use count towards the block, so two children in a three-column grid are
    // aligned as a pair. The cell width above still shares the room among all the columns.
    const int columns = std::min(columns_, count);
    const int rows = (count + columns_ - 1) / columns_;
    const float blockWidth =
        static_cast<float>(columns) * cell.x + spacing_.x * static_cast<float>(columns - 1);
    const float blockHeight =
        static_cast<float>(rows) * cell.y + spacing_.y * static_cast<float>(rows - 1);
    const Vec2 alignment = ChildAlignment();
    // A block larger than the room starts at the left or top edge, whatever the alignment, and
    // overflows on the far side.
    const float left = inner.x + std::max(0.0f, inner.width - blockWidth) * alignment.x;
    const float top = inner.y + std::max(0.0f, inner.height - blockHeight) * alignment.y;
    for (int i = 0; i < count; ++i) {
        // Cells fill row by row: in 3 columns, index 7 goes to row 2, column 1.
        const int row = i / columns_;
        const int column = i % columns_;
        Place(*children[static_cast<size_t>(i)],
              {left + static_cast<float>(column) * (cell.x + spacing_.x),
               top + static_cast<float>(row) * (cell.y + spacing_.y), cell.x, cell.y});
    }
}

}  // namespace engine::ui

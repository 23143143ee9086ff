/*
 * Measures the active children, breaks them into rows and sizes the area to fit. Layout moves the
 * children and the area, while PreferredGroupSize runs a similar wrapping pass for the width alone
 * and moves nothing. Both take their wrap limit from RowWidth, which prefers the width of a linked
 * element.
 */
#include "boardview/WordListLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "boardview/WordListItem.h"

namespace WordSearch {

using engine::ui::Vec2;

namespace {
// A word entry is measured from its text and margin, so new text counts before the entry has been
// resized. Other elements count at their current size.
Vec2 PreferredOf(const engine::ui::Element* child) {
    if (const auto* item = dynamic_cast<const WordListItem*>(child)) return item->PreferredSize();
    return child->Size();
}

// Entries waiting in a pool are inactive and must not take up room.
std::vector<engine::ui::Element*> ActiveChildren(const engine::ui::Element& group) {
    std::vector<engine::ui::Element*> children;
    for (const auto& child : group.Children())
        if (child->ActiveSelf()) children.push_back(child.get());
    return children;
}
}  // namespace

WordListLayoutGroup::WordListLayoutGroup() : Element("WordListLayoutGroup") {}

// Without a linked element the combined width is shared out over `rows`. Three entries of 100 with
// a spacing of 24 total 348, which makes 116 for 3 rows.
float WordListLayoutGroup::RowWidth() const {
    if (const engine::ui::Element* rowArea = preferedSize.Get()) return rowArea->Size().x;
    const auto children = ActiveChildren(*this);
    float total = 0.0f;
    for (size_t i = 0; i < children.size(); ++i) {
        total += PreferredOf(children[i]).x;
        if (i > 0) total += spacing;
    }
    return rows > 0 ? total / static_cast<float>(rows) : total;
}

// The height comes from the `rows` setting and not from the rows in use: 100 rows of 50 with a
// spacing of 24 need 5000 + 2376 = 7376 before padding.
Vec2 WordListLayoutGroup::PreferredGroupSize() const {
    const auto children = ActiveChildren(*this);
    const float firstHeight = children.empty() ? 0.0f : PreferredOf(children.front()).y;
    const float height = static_cast<float>(rows) * firstHeight +
                         spacing * static_cast<float>(rows - 1) +
                         static_cast<float>(padding.top + padding.bottom);
    const float rowWidth = RowWidth();
    float widest = 0.0f;
    float row = 0.0f;
    for (const auto* child : children) {
        const float width = PreferredOf(child).x;
        if (row > 0.0f && row + width >= rowWidth) {
            // `row` ends with a spacing that has no entry after it, so one spacing is taken off:
            // widths 100 and 80 add up to 228 and count as 204.
            widest = std::max(widest, row - spacing);
            row = 0.0f;
        }
        row += width + spacing;
    }
    if (row > 0.0f) widest = std::max(widest, row - spacing);
    return {widest + static_cast<float>(padding.left + padding.right), height};
}

void WordListLayoutGroup::Layout() {
    const auto children = ActiveChildren(*this);
    const float rowWidth = RowWidth();
    const float startX = static_cast<float>(padding.left);
    const float startY = static_cast<float>(padding.top);
    float x = startX;
    float y = startY;
    float top = 0.0f;
    float bottom = 0.0f;
    bool any = false;
    for (auto* child : children) {
        const Vec2 size = PreferredOf(child);
        // An entry wider than a whole row still starts on the row it is at when that is empty.
        if (x > startX && x + size.x >= rowWidth) {
            // An entry that would end exactly at the row width wraps too. With a row width of 300,
            // no padding and entries of 100, the third would span 248 to 348 and starts a new row.
            x = startX;
            y += size.y + spacing;
        }
        child->SetAnchor({0.0f, 0.0f});
        child->SetPivot({0.0f, 0.0f});
        child->SetSizeDelta(size);
        child->SetAnchoredPosition({x, y});
        top = any ? std::min(top, y) : y;
        bottom = any ? std::max(bottom, y) : y;
        any = true;
        x += size.x + spacing;
    }
    const float firstHeight = children.empty() ? 0.0f : PreferredOf(children.front()).y;
    // Rows at 0, 90 and 180 with entries 66 high give 180 - 0 + 66 = 246, which the default
    // minimum then raises to 409.
    const float content = any ? bottom - top + firstHeight : 0.0f;
    const float height = std::max(myMinHeight, content);
    // Compares with the last height applied here, not with the actual size. Code that resizes the
    // area elsewhere has to reset currentRectHeight, as WordList::Clear does.
    if (height != currentRectHeight) {
        // Keep the top edge where it is.
        const float oldHeight = Size().y;
        SetSize({Size().x, height});
        // With a pivot of 0, as WordList sets it, there is no shift. With 0.5, growing from 409 to
        // 509 shifts the area by 50.
        SetAnchoredPosition(AnchoredPosition() + Vec2{0.0f, Pivot().y * (height - oldHeight)});
        currentRectHeight = height;
    }
}

}  // namespace WordSearch

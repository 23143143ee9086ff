#pragma once

#include "core/GridGeometry.h"
#include "engine/ui/Element.h"

namespace WordSearch {

class WordListItem;

// Lays the word list out in wrapping rows: entries in sibling order at their preferred sizes,
// left to right, a new row when the next entry would reach the row width. The area grows or
// shrinks from its top edge to the rows it holds, never below a minimum height.
class WordListLayoutGroup : public engine::ui::Element {
  public:
    WordListLayoutGroup();

    // Whose width is the row width (when set).
    engine::ui::Ref<engine::ui::Element> preferedSize;
    float spacing = 24.0f;
    int rows = 100;
    float myMinHeight = 409.0f;
    float currentRectHeight = 0.0f;
    GridPadding padding;

    // Places the active entries and resizes the area.
    void Layout();
    // What a parent layout would give the group.
    engine::ui::Vec2 PreferredGroupSize() const;
    float RowWidth() const;
};

}  // namespace WordSearch

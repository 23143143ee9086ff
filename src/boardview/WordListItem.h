#pragma once

#include <string>

#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace WordSearch {

// How the entries of a word list look.
struct WordListItemStyle {
    std::string font;
    float fontSize = 48.0f;
    // Room around the label inside the entry.
    engine::ui::Vec2 margin{16.0f, 8.0f};
    engine::ui::Color foundTextColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::ui::Color defaultTextColor = engine::ui::Color::White();
    // Picture of the found mark (empty: a plain bar).
    std::string foundIndicatorPicture;
    // Theme role of the found mark's colour (empty: the found text colour).
    std::string foundIndicatorColorRole;
};

// One word of the list beside the grid: the word, greyed with a found mark once found.
class WordListItem : public engine::ui::Element {
  public:
    explicit WordListItem(const WordListItemStyle& style);

    engine::ui::Text* wordText = nullptr;
    engine::ui::Element* foundIndicator = nullptr;
    engine::ui::Image* foundIndicator_image = nullptr;
    engine::ui::Color foundTextColor;
    engine::ui::Color defaultTextColor;

    void SetAsFound(bool bFound);
    bool IsShownFound() const { return shownFound_; }
    // The label's size plus the margin: what a layout gives the entry.
    engine::ui::Vec2 PreferredSize() const;

  private:
    engine::ui::Vec2 margin_;
    bool shownFound_ = false;
};

}  // namespace WordSearch

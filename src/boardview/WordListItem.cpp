/*
 * Builds one list entry from a style, as a label with a bar across it, and switches both between
 * the found and unfound look. The constructor creates the children once and leaves the entry
 * unfound; SetAsFound can then be called repeatedly as the entry is reused for other words.
 */
#include "boardview/WordListItem.h"

namespace WordSearch {

WordListItem::WordListItem(const WordListItemStyle& style)
    : Element("WordListItem"),
      foundTextColor(style.foundTextColor),
      defaultTextColor(style.defaultTextColor),
      margin_(style.margin) {
    wordText = Create<engine::ui::Text>("Word");
    wordText->SetFont(style.font);
    wordText->SetFontSize(style.fontSize);
    wordText->SetRaycastTarget(false);
    wordText->Stretch();
    foundIndicator = Create<engine::ui::Element>("FoundIndicator");
    foundIndicator->Stretch();
    foundIndicator_image = foundIndicator->Create<engine::ui::Image>("Strike");
    foundIndicator_image->SetPicture(style.foundIndicatorPicture);
    foundIndicator_image->SetRaycastTarget(false);
    // Both anchors sit at half height and span the full width, so the bar stays 4 units high and
    // follows the width of the entry.
    foundIndicator_image->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    foundIndicator_image->SetSizeDelta({0.0f, 4.0f});
    foundIndicator_image->SetColor(style.foundTextColor);
    if (!style.foundIndicatorColorRole.empty())
        foundIndicator_image->SetColorRole(style.foundIndicatorColorRole);
    foundIndicator->SetActive(false);
    SetAsFound(false);
}

void WordListItem::SetAsFound(bool bFound) {
    if (wordText == nullptr) return;
    shownFound_ = bFound;
    wordText->SetColor(bFound ? foundTextColor : defaultTextColor);
    if (foundIndicator != nullptr) foundIndicator->SetActive(bFound);
}

// The margin counts on both sides: a 100 by 50 label with the default margin of 16 by 8 gives 132
// by 66.
engine::ui::Vec2 WordListItem::PreferredSize() const {
    const engine::ui::Vec2 text =
        wordText != nullptr ? wordText->PreferredSize() : engine::ui::Vec2{};
    return text + margin_ * 2.0f;
}

}  // namespace WordSearch

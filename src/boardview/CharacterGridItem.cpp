/*
 * Draws one letter label and derives its colour from the bFound flag: OnFound and ResetColor
 * change the flag, then DefaultColor repaints. A hint paints over that colour for a while and ends
 * by calling DefaultColor again, next to a separate shrink-and-grow animation of the cell.
 */
#include "boardview/CharacterGridItem.h"

namespace WordSearch {

using engine::ui::Color;

CharacterGridItem::CharacterGridItem(const std::string& font, float fontSize, Color letterColor)
    : Element("CharacterGridItem") {
    // The grid area takes the pointer; cells are found from its layout, never hit themselves.
    SetBlocksRaycasts(false);
    characterText = Create<engine::ui::Text>("Letter");
    characterText->SetFont(font);
    characterText->SetFontSize(fontSize);
    characterText->SetColor(letterColor);
    characterText->SetRaycastTarget(false);
    characterText->Stretch();
    lastcolor = letterColor;
}

void CharacterGridItem::OnFound() {
    bFound = true;
    DefaultColor();
}

void CharacterGridItem::ResetColor() {
    bFound = false;
    DefaultColor();
}

void CharacterGridItem::DefaultColor() {
    if (characterText == nullptr) return;
    characterText->SetColor(bFound ? foundColor : lastcolor);
}

void CharacterGridItem::Hint_ScaleLetter(bool bShow, engine::ui::TweenManager& tweens,
                                         Color hintColor) {
    // Two scale tweens on one cell would fight over its size, so the earlier one ends first.
    scaleTween_.Kill();
    if (!bShow) {
        bShowingHint = false;
        SetScale(1.0f);
        DefaultColor();
        return;
    }
    bShowingHint = true;
    if (characterText != nullptr) characterText->SetColor(hintColor);
    // The colour is picked when the delay ends, so a letter found meanwhile gets foundColor. The
    // size is back after 0.25 + 0.25 = 0.5 s, well before the colour at 2.5 s.
    tweens.DelayedCall(kHintColorSeconds, [this] { DefaultColor(); }).SetTarget(this);
    // Shrink, then grow back once the cell is as small as it gets.
    scaleTween_ = tweens.Scale(this, HintTargetSize, HintAnimSpeed)
                      .From(engine::ui::Vec2{1.0f, 1.0f})
                      .SetEase(engine::ui::Ease::Linear)
                      .OnComplete([this, &tweens] {
                          if (!bShowingHint) return;
                          bShowingHint = false;
                          scaleTween_ = tweens.Scale(this, 1.0f, HintAnimSpeed)
                                            .From(engine::ui::Vec2{HintTargetSize, HintTargetSize})
                                            .SetEase(engine::ui::Ease::Linear);
                      });
}

void CharacterGridItem::StopAnimations(engine::ui::TweenManager& tweens) {
    // This also drops the pending colour call, which has the cell as its target, so a hint colour
    // stays until DefaultColor or ResetColor runs.
    tweens.KillTarget(this);
    scaleTween_ = {};
    bShowingHint = false;
    SetScale(1.0f);
}

}  // namespace WordSearch

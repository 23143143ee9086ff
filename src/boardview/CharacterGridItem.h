#pragma once

#include <string>

#include "engine/ui/Element.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"

namespace WordSearch {

// One letter cell of the grid: a square slot with the letter label in its middle. Cells are
// pooled by the grid and reused from board to board.
class CharacterGridItem : public engine::ui::Element {
  public:
    CharacterGridItem(const std::string& font, float fontSize, engine::ui::Color letterColor);

    engine::ui::Text* characterText = nullptr;
    int Row = 0;
    int Col = 0;
    // The letter belongs to a found word (shown white).
    bool bFound = false;
    // A hint is shrinking the cell.
    bool bShowingHint = false;
    // Scale a hinted cell shrinks to, and how long each way takes (seconds).
    float HintTargetSize = 0.65f;
    float HintAnimSpeed = 0.25f;
    // The label colour the cell was made with, and the colour of a found letter.
    engine::ui::Color lastcolor;
    engine::ui::Color foundColor = engine::ui::Color::White();

    // How long a hinted letter keeps the hint colour.
    static constexpr float kHintColorSeconds = 2.5f;

    void OnFound();
    void ResetColor();
    // foundColor for a found letter, the cell's own letter colour otherwise.
    void DefaultColor();

    // Shows a hint on the cell: the label takes the hint colour (back to its default 2.5 s later)
    // and the cell shrinks to HintTargetSize and grows back. bShow false ends a hint at once.
    void Hint_ScaleLetter(bool bShow, engine::ui::TweenManager& tweens,
                          engine::ui::Color hintColor);
    // Stops the cell's animations and puts it back to full size (the cell goes back to the pool).
    void StopAnimations(engine::ui::TweenManager& tweens);

  private:
    engine::ui::Tween scaleTween_;
};

}  // namespace WordSearch

#pragma once

#include <vector>

#include "engine/ui/Types.h"

namespace WordSearch {

// The colours the board uses for what the player must tell apart: the capsules over found
// words, the letters a hint points at and the clock's last seconds, with the cells they lie on
// and the letters' own ink. The standard palette is the theme's; the colour-blind one is chosen so
// that every pair stays apart for protanopes, deuteranopes and tritanopes, and it outlines every
// found word, so colour is never the only cue.
struct BoardPalette {
    std::vector<engine::ui::Color> highlights;
    // Opacity of a capsule over its cells.
    float highlightAlpha = 0.5f;
    engine::ui::Color hint;
    // Whether hinted letters take `hint` rather than the equipped theme's hint colour.
    bool ownHintColour = false;
    engine::ui::Color lowTime;
    engine::ui::Color cell;
    engine::ui::Color ink;
    // An outline around each found word's capsule, canvas units at full cell size (0: none).
    float outlineWidth = 0.0f;
    engine::ui::Color outline;

    // A capsule colour as drawn over a cell.
    engine::ui::Color HighlightOnCell(size_t index) const;

    static const BoardPalette& Standard();
    static const BoardPalette& ColourBlindSafe();
    static const BoardPalette& For(bool colourBlind) {
        return colourBlind ? ColourBlindSafe() : Standard();
    }
};

}  // namespace WordSearch

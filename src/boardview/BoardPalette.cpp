#include "boardview/BoardPalette.h"

#include "engine/ui/Theme.h"

namespace WordSearch {

using engine::ui::Color;

namespace {

constexpr Color Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            1.0f};
}

BoardPalette MakeStandard() {
    BoardPalette palette;
    palette.highlights.assign(desktop::Theme::kHighlights.begin(),
                              desktop::Theme::kHighlights.end());
    palette.highlightAlpha = desktop::Theme::kHighlightAlpha;
    // The theme's hint colour applies; this is the one without a theme.
    palette.hint = {1.0f, 0.55f, 0.0f, 1.0f};
    palette.lowTime = {0.78f, 0.09f, 0.09f, 1.0f};
    palette.cell = desktop::Theme::kCell;
    palette.ink = desktop::Theme::kInk;
    return palette;
}

BoardPalette MakeColourBlindSafe() {
    BoardPalette palette;
    // Orange, bluish green, vermilion, steel blue, olive and sky: hues that the three kinds of
    // dichromacy map to different places, drawn strongly enough to stay apart from the white
    // cells and light enough for the ink letters on them.
    palette.highlights = {Hex(0xE69F00), Hex(0x009E73), Hex(0xD55E00),
                          Hex(0x4477AA), Hex(0xCCBB44), Hex(0x66CCEE)};
    palette.highlightAlpha = 0.75f;
    // Deep violet hinted letters and a rust clock: dark enough to read on white, and far from
    // the ink (the letters' and the clock's usual colour) and from every capsule.
    palette.hint = Hex(0x6A1B9A);
    palette.ownHintColour = true;
    palette.lowTime = Hex(0x8C2D04);
    palette.cell = desktop::Theme::kCell;
    palette.ink = desktop::Theme::kInk;
    palette.outlineWidth = 6.0f;
    palette.outline = desktop::Theme::kInk.WithAlpha(0.85f);
    return palette;
}

}  // namespace

Color BoardPalette::HighlightOnCell(size_t index) const {
    if (highlights.empty()) return cell;
    return desktop::Theme::Over(highlights[index % highlights.size()].WithAlpha(highlightAlpha),
                                cell);
}

const BoardPalette& BoardPalette::Standard() {
    static const BoardPalette palette = MakeStandard();
    return palette;
}

const BoardPalette& BoardPalette::ColourBlindSafe() {
    static const BoardPalette palette = MakeColourBlindSafe();
    return palette;
}

}  // namespace WordSearch

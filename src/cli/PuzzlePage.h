#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Board.h"

namespace cli {

// One printed page as positioned shapes, in points on an A4 page (595 x 842, origin top left):
// the layout is computed once here and drawn the same by every output format.
struct PageText {
    double x = 0;
    double y = 0;  // baseline
    double size = 0;
    std::string text;  // UTF-8
    bool centered = false;
    bool bold = false;
    // What it is on the page: "title", "cell", "word" or "code".
    const char* role = "";
};

// A rounded band around the cells of a found word, from the centre of its first cell to the
// centre of its last.
struct PageOutline {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 0;
};

struct PuzzlePage {
    static constexpr double kWidth = 595.0;
    static constexpr double kHeight = 842.0;

    std::vector<PageText> texts;
    // The grid's cells, in reading order (one text each), are texts too; these are the lines.
    double gridX = 0, gridY = 0, cell = 0;
    int rows = 0, columns = 0;
    std::vector<PageOutline> outlines;

    // The puzzle page: title, grid, the words to find and (when known) the board's code.
    // With `answers`, the page that follows it: the same grid with every word outlined.
    static PuzzlePage Layout(const WordSearch::Board& board, const std::string& title,
                             const std::optional<std::string>& code, bool answers);
};

// The page as an SVG document: letters as text elements (class "cell" for the grid's), so the
// file stays searchable and a printer's own font shows them.
std::string PageAsSvg(const PuzzlePage& page);

// The board's letters as printed, upper-cased, row by row.
std::vector<std::vector<std::string>> PrintedLetters(const WordSearch::Board& board);

}  // namespace cli

/*
 * Computes where everything on a printed A4 page goes and can write the result as SVG. Layout
 * turns a board into positioned texts and outlines, fitting the grid into the space that the
 * title, word list and code leave free. PageAsSvg then only translates those shapes and makes no
 * layout decisions. Coordinates are points from the top left corner, with text placed by its
 * baseline.
 */
#include "cli/PuzzlePage.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Text.h"

namespace cli {
namespace {

constexpr double kMargin = 48.0;
constexpr double kTitleSize = 26.0;
constexpr double kWordSize = 12.0;
// Distance from one baseline to the next in the word list; it must stay above kWordSize or the
// lines would touch.
constexpr double kWordLine = 17.0;

}  // namespace

// Each cell is a string, not a char, because one letter can take several bytes in UTF-8, as É
// does.
std::vector<std::vector<std::string>> PrintedLetters(const WordSearch::Board& board) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : board.boardCharacters) {
        std::vector<std::string> letters;
        for (const char16_t letter : row)
            letters.push_back(
                engine::text::Utf16ToUtf8(std::u16string(1, engine::text::ToUpperLetter(letter))));
        rows.push_back(std::move(letters));
    }
    return rows;
}

PuzzlePage PuzzlePage::Layout(const WordSearch::Board& board, const std::string& title,
                              const std::optional<std::string>& code, bool answers) {
    PuzzlePage page;
    page.rows = board.rowSize;
    page.columns = board.columnSize;
    const std::string heading = answers ? title + " - answers" : title;
    page.texts.push_back(
        {kWidth / 2, kMargin + kTitleSize, kTitleSize, heading, true, true, "title"});

    // The word list takes as many columns of lines as it needs under the grid.
    const int wordColumns = 3;
    // Division rounded up: 10 words in 3 columns give (10 + 2) / 3 = 4 lines.
    const int wordRows = (static_cast<int>(board.usedWords.size()) + wordColumns - 1) / wordColumns;
    // The code needs two more lines, one of them blank as a gap, so 4 word lines and a code
    // reserve 6 * 17 = 102 points.
    const double listHeight = wordRows * kWordLine + (code ? 2 * kWordLine : 0);
    const double top = kMargin + kTitleSize + 24.0;
    const double availableWidth = kWidth - 2 * kMargin;
    const double availableHeight = kHeight - top - kMargin - listHeight - 24.0;
    // The tightest of width, height and a 40-point cap wins, which keeps cells square. For 12 x 12
    // cells, 10 words and a code, that is min(499 / 12, 570 / 12, 40) = 40. The max(1, ...) avoids
    // dividing by zero on an empty board.
    page.cell = std::min({availableWidth / std::max(1, page.columns),
                          availableHeight / std::max(1, page.rows), 40.0});
    page.gridX = (kWidth - page.cell * page.columns) / 2;
    page.gridY = top;

    const auto letters = PrintedLetters(board);
    for (int r = 0; r < page.rows; ++r) {
        // A row shorter than columnSize leaves its last cells blank; boardCharacters must still
        // hold at least rowSize rows.
        for (int c = 0; c < page.columns && c < static_cast<int>(letters[r].size()); ++c) {
            // The baseline lies 0.22 of a cell below the centre so that the letter itself sits
            // around the middle. A 40-point cell gets a 24-point letter, 8.8 points below the
            // centre.
            page.texts.push_back({page.gridX + (c + 0.5) * page.cell,
                                  page.gridY + (r + 0.5) * page.cell + page.cell * 0.22,
                                  page.cell * 0.6, letters[r][c], true, false, "cell"});
        }
    }

    double y = page.gridY + page.rows * page.cell + 24.0 + kWordSize;
    const double columnWidth = availableWidth / wordColumns;
    for (size_t i = 0; i < board.usedWords.size(); ++i) {
        const int column = static_cast<int>(i) / std::max(1, wordRows);
        const int line = static_cast<int>(i) % std::max(1, wordRows);
        page.texts.push_back({kMargin + column * columnWidth, y + line * kWordLine, kWordSize,
                              engine::text::Utf16ToUtf8(engine::text::ToUpper(board.usedWords[i])),
                              false, false, "word"});
    }
    if (code) {
        page.texts.push_back({kWidth / 2, y + (wordRows + 1) * kWordLine, 10.0,
                              "Board code: " + *code, true, false, "code"});
    }

    if (answers) {
        for (const auto& placement : board.wordPlacements) {
            // Spaces are not counted, since they take no cell in the grid: "ice cream" covers 8
            // cells. Starting in row 2 and going straight down, it ends in row 2 + 7 = 9.
            const int length =
                static_cast<int>(std::count_if(placement->word.begin(), placement->word.end(),
                                               [](char16_t c) { return c != u' '; }));
            const int r1 = placement->startingPosition.row;
            const int c1 = placement->startingPosition.col;
            const int r2 = r1 + (length - 1) * placement->verticalDirection;
            const int c2 = c1 + (length - 1) * placement->horizontalDirection;
            page.outlines.push_back({page.gridX + (c1 + 0.5) * page.cell,
                                     page.gridY + (r1 + 0.5) * page.cell,
                                     page.gridX + (c2 + 0.5) * page.cell,
                                     page.gridY + (r2 + 0.5) * page.cell, page.cell * 0.78});
        }
    }
    return page;
}

namespace {

std::string Escaped(const std::string& text) {
    std::string escaped;
    // Goes through the input once, so the ampersands it adds are not escaped again. Bytes of
    // multi-byte UTF-8 characters match none of the cases and pass through unchanged.
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

}  // namespace

std::string PageAsSvg(const PuzzlePage& page) {
    std::ostringstream svg;
    // The viewBox maps the 595 x 842 point coordinates onto the 210 x 297 mm sheet, so the numbers
    // of the layout are used as they are.
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"210mm\" height=\"297mm\" viewBox=\"0 "
           "0 "
        << PuzzlePage::kWidth << " " << PuzzlePage::kHeight << "\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    // Written before the texts because later SVG elements paint over earlier ones. Here a band is
    // one translucent stroke, not the two strokes used for the PDF.
    for (const PageOutline& outline : page.outlines) {
        svg << "<line class=\"answer\" x1=\"" << outline.x1 << "\" y1=\"" << outline.y1
            << "\" x2=\"" << outline.x2 << "\" y2=\"" << outline.y2
            << "\" stroke=\"#595959\" stroke-width=\"" << outline.width
            << "\" stroke-linecap=\"round\" fill=\"none\" stroke-opacity=\"0.35\"/>\n";
    }
    svg << "<rect x=\"" << page.gridX << "\" y=\"" << page.gridY << "\" width=\""
        << page.cell * page.columns << "\" height=\"" << page.cell * page.rows
        << "\" fill=\"none\" stroke=\"black\" stroke-width=\"1.2\"/>\n";
    for (const PageText& text : page.texts) {
        svg << "<text x=\"" << text.x << "\" y=\"" << text.y << "\" font-family=\"DejaVu Sans\" "
            << "font-size=\"" << text.size << "\"" << (text.bold ? " font-weight=\"bold\"" : "")
            << (text.centered ? " text-anchor=\"middle\"" : "") << " class=\"" << text.role << "\">"
            << Escaped(text.text) << "</text>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

}  // namespace cli

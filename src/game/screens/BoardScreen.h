#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/ContentRecords.h"
#include "core/GridGeometry.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/screens/NoBoardCard.h"
#include "game/screens/TopBar.h"

namespace Lexmill {

// The game screen's layout inside its root's rectangle (the canvas less what the screens are
// denied, such as a banner's strip at the foot): a soft background in the category's colour,
// room at the top for the shared top bar, the selected-word strip, the letter grid's area on a
// panel, the word list's area on a panel as tall as the list's visible window needs, and a row
// for the play timer and the hint button; the card that says when no board could be made (the
// loading indicator is a part of its own, in the grid panel). It only arranges elements: the
// puzzle's grid and list fill the areas, and the scene decides what to show. When the root's height
// changes the layout is made again; a grid already laid out keeps its cells and is scaled to its
// new room.
class BoardScreen {
  public:
    struct Look {
        std::string categoryName;
        std::string iconPicture;
        engine::ui::Color background{0.90f, 0.94f, 0.98f};
        engine::ui::Color accent{0.25f, 0.55f, 0.90f};  // badge, loading ring
        engine::ui::Color deep{0.10f, 0.35f, 0.65f};    // the buttons
    };
    // The look of a category; the random category of a classic board (no colours of its own)
    // wears the default look under the name `allName`.
    static Look LookOf(const WordSearch::CategoryInfo& category, const std::string& allName);
    // The panels' colour: the theme's light veil over the look's background, mixed in advance.
    static engine::ui::Color PanelColor(const engine::ui::Theme& theme, const Look& look);

    // How the word list's entries are made: what the height of its visible window is measured
    // from.
    struct WordListShape {
        int window = 6;
        std::string font = "bold";
        float fontSize = 46.0f;
        engine::ui::Vec2 margin{18.0f, 6.0f};
        float spacing = 24.0f;
    };

    static constexpr float kTop = TopBar::kRoom + 28.0f;
    static constexpr float kBottom = 32.0f;
    static constexpr float kSide = 32.0f;
    static constexpr float kPanelPadding = 20.0f;
    static constexpr float kGap = 24.0f;
    // The word panel holds at least this many rows of words.
    static constexpr int kMinWordRows = 2;
    // The row of the play timer and the hint button; it grows by up to kToolsGrowth when the
    // screen has room to spare.
    static constexpr float kToolsHeight = 150.0f;
    static constexpr float kToolsGrowth = 40.0f;
    // The line of a notice at the foot of the screen.
    static constexpr float kNoticeHeight = 76.0f;
    // The strip above the grid that spells the selection.
    static constexpr float kSelectedWordHeight = 84.0f;
    // The grid's layout: the largest cell edge and the gap between cells at scale 1.
    static constexpr float kMaxCellSize = 170.0f;
    static constexpr float kCellSpacing = 12.0f;
    // The room of a cell (with its share of the spacing) a finger or a mouse can still start a
    // drag on, and the longest side of a board whose cells keep it on the portrait canvas, also
    // with the banner's strip taken from the screen (the word panel and the tools leave the
    // grid less height than width).
    static constexpr float kMinCellEdge = 32.0f;
    static constexpr int kMaxBoardSide = 20;

    // Builds the screen under `parent` (the screen's root), filling it.
    explicit BoardScreen(engine::ui::Element& parent);
    // Takes its elements out of the tree.
    ~BoardScreen();
    BoardScreen(const BoardScreen&) = delete;
    BoardScreen& operator=(const BoardScreen&) = delete;

    void SetLook(const Look& look);
    void SetWordListShape(const WordListShape& shape) { listShape_ = shape; }
    // A board is being made: the faces of the last one's cells go.
    void ClearCellFaces();
    // The grid's panel stays away while there is no board to show in it (none could be made).
    void ShowGridPanel(bool shown);
    // Lays the screen out for a board of rows x columns that is about to be shown: square cells
    // as large as fit beside a word panel for the rows the list's window may need. Call it
    // before the grid lays the board out.
    void LayoutFor(int rows, int columns);
    // The board's own words (entry sizes as the list shows them): the word panel takes the rows
    // the list's window can come to need with them, and the grid, laid out already, is scaled to
    // the room that leaves.
    void FitWordList(const std::vector<engine::ui::Vec2>& entrySizes);
    // Lays out again in the root's present rectangle (done by itself when the height changes).
    void Relayout();
    // Puts a rounded cell face under every cell of the grid's layout (beneath the highlights).
    void ShowCellFaces(const WordSearch::GridLayout& layout);
    void ShowNoBoard(const std::string& title, const std::string& detail, const std::string& button,
                     const std::string& secondButton = "");
    void HideNoBoard() { noBoard_->Hide(); }
    // A line across the foot of the screen that stays until the end of the run (for example
    // that nothing is saved); empty text hides it.
    void ShowNotice(const std::string& text);
    engine::ui::Image& Notice() { return *notice_.Get(); }
    const std::string& NoticeText() const;

    // Where the puzzle's widgets go: the letter grid, the word list and the selected word; the
    // play timer and the hint button.
    engine::ui::Element& GridArea() { return *gridArea_.Get(); }
    engine::ui::Element& WordArea() { return *wordArea_.Get(); }
    engine::ui::Element& SelectedWordArea() { return *selectedWordArea_.Get(); }
    engine::ui::Element& TimerArea() { return *timerArea_.Get(); }
    engine::ui::Element& HintArea() { return *hintArea_.Get(); }
    // The whole row of the timer and the hint button.
    engine::ui::Element& ToolsArea() { return *tools_.Get(); }
    engine::ui::Element& CellFaces() { return *cellFaces_.Get(); }
    const engine::ui::Color& CellShadowColor() const { return shadowColor_; }
    NoBoardCard& NoBoard() { return *noBoard_; }
    // The board's frame, where the loading indicator goes.
    engine::ui::Element& GridPanel() { return *gridPanel_.Get(); }
    engine::ui::Element& Root();
    // The panels and the tools row on the canvas.
    engine::ui::Rect GridPanelRect() const;
    engine::ui::Rect WordPanelRect() const;
    engine::ui::Rect ToolsRect() const;
    // Rows of words the word panel is made for.
    int WordRows() const { return wordRows_; }
    // Counts the rows entries of these widths take in a row `rowWidth` wide, as the word list
    // wraps them.
    static int RowsFor(const std::vector<float>& widths, float rowWidth, float spacing);

  private:
    class Frame;
    float RowWidth() const;
    float WordPanelHeight(int rows, float entryHeight) const;
    int EstimatedRows(int rows, int columns, float* entryHeight) const;
    void Arrange(bool freshGrid);

    engine::ui::Ref<Frame> root_;
    engine::ui::Ref<engine::ui::Image> background_;
    std::vector<engine::ui::Ref<engine::ui::Image>> bubbles_;
    engine::ui::Ref<engine::ui::Element> selectedWordArea_;
    engine::ui::Ref<engine::ui::Image> gridPanel_;
    engine::ui::Ref<engine::ui::Element> cellFaces_;
    engine::ui::Ref<engine::ui::Element> gridArea_;
    engine::ui::Ref<engine::ui::Image> wordPanel_;
    engine::ui::Ref<engine::ui::Element> wordArea_;
    engine::ui::Ref<engine::ui::Element> tools_;
    engine::ui::Ref<engine::ui::Element> timerArea_;
    engine::ui::Ref<engine::ui::Element> hintArea_;
    engine::ui::Ref<engine::ui::Element> lower_;
    engine::ui::Ref<engine::ui::Image> notice_;
    engine::ui::Ref<engine::ui::Text> noticeText_;
    std::unique_ptr<NoBoardCard> noBoard_;
    engine::ui::Color shadowColor_;
    Look look_;
    WordListShape listShape_;
    // The board the layout is for, and the rows of words and their height it was measured with.
    int rows_ = 0;
    int columns_ = 0;
    int wordRows_ = kMinWordRows;
    float entryHeight_ = 0.0f;
    // The grid panel's size when its cells were laid out (scale 1).
    engine::ui::Vec2 gridBase_{};
};

}  // namespace Lexmill

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GridGeometry.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/CompletionCard.h"
#include "game/screens/LoadingIndicator.h"
#include "game/screens/TopBar.h"

namespace Lexmill {

// The quick-play screen on the 1080 x 1920 canvas: a soft background in the category's colour,
// the top bar, the selected-word strip, the letter grid's area on a panel, the word list's area
// on a panel below it, the loading indicator while a board is made and the completion card once
// it is solved. It only arranges elements: the puzzle's grid and list fill the areas, and the
// scene decides what to show.
class BoardScreen {
  public:
    struct Look {
        std::string categoryName;
        std::string iconPicture;
        engine::ui::Color background{0.90f, 0.94f, 0.98f};
        engine::ui::Color accent{0.25f, 0.55f, 0.90f};  // badge, loading ring
        engine::ui::Color deep{0.10f, 0.35f, 0.65f};    // the button
    };

    static constexpr float kTop = TopBar::kMargin + TopBar::kHeight + 28.0f;
    static constexpr float kBottom = 32.0f;
    static constexpr float kSide = 32.0f;
    static constexpr float kPanelPadding = 20.0f;
    static constexpr float kGap = 24.0f;
    static constexpr float kMinWordListHeight = 400.0f;
    // The strip above the grid that spells the selection.
    static constexpr float kSelectedWordHeight = 84.0f;
    // The grid's layout: the largest cell edge and the gap between cells at scale 1.
    static constexpr float kMaxCellSize = 170.0f;
    static constexpr float kCellSpacing = 12.0f;

    // Builds the screen under `parent` (the canvas), filling it.
    explicit BoardScreen(engine::ui::Element& parent);
    // Takes its elements out of the tree.
    ~BoardScreen();
    BoardScreen(const BoardScreen&) = delete;
    BoardScreen& operator=(const BoardScreen&) = delete;

    void SetLook(const Look& look);
    void ShowLoading(const std::string& text);
    void HideLoading();
    // Sizes the grid panel for a board of rows x columns (square cells as large as fit) and gives
    // the word list the rest. Call it before the grid lays the board out.
    void LayoutFor(int rows, int columns);
    // Puts a rounded cell face under every cell of the grid's layout (beneath the highlights).
    void ShowCellFaces(const WordSearch::GridLayout& layout);
    void SetStatus(const std::string& text) { bar_->SetStatus(text); }
    void SetTime(double seconds) { bar_->SetTime(seconds); }
    void ShowCompletion(const std::string& title, const std::string& detail,
                        const std::string& button, const std::string& secondButton = "");
    void HideCompletion() { completion_->Hide(); }
    // A line across the foot of the screen that stays until the end of the run (for example
    // that nothing is saved); empty text hides it.
    void ShowNotice(const std::string& text);
    engine::ui::Image& Notice() { return *notice_.Get(); }
    const std::string& NoticeText() const;

    // Where the puzzle's widgets go: the letter grid, the word list and the selected word.
    engine::ui::Element& GridArea() { return *gridArea_.Get(); }
    engine::ui::Element& WordArea() { return *wordArea_.Get(); }
    engine::ui::Element& SelectedWordArea() { return *selectedWordArea_.Get(); }
    engine::ui::Element& CellFaces() { return *cellFaces_.Get(); }
    const engine::ui::Color& CellShadowColor() const { return shadowColor_; }
    TopBar& Bar() { return *bar_; }
    CompletionCard& Completion() { return *completion_; }
    LoadingIndicator& Loading() { return *loading_.Get(); }
    engine::ui::Element& Root() { return *root_.Get(); }
    // The grid panel and the word-list panel on the canvas.
    engine::ui::Rect GridPanelRect() const;
    engine::ui::Rect WordPanelRect() const;

  private:
    engine::ui::Ref<engine::ui::Element> root_;
    engine::ui::Ref<engine::ui::Image> background_;
    std::vector<engine::ui::Ref<engine::ui::Image>> bubbles_;
    engine::ui::Ref<engine::ui::Element> selectedWordArea_;
    engine::ui::Ref<engine::ui::Image> gridPanel_;
    engine::ui::Ref<engine::ui::Element> cellFaces_;
    engine::ui::Ref<engine::ui::Element> gridArea_;
    engine::ui::Ref<engine::ui::Image> wordPanel_;
    engine::ui::Ref<engine::ui::Element> wordArea_;
    engine::ui::Ref<LoadingIndicator> loading_;
    engine::ui::Ref<engine::ui::Image> notice_;
    engine::ui::Ref<engine::ui::Text> noticeText_;
    std::unique_ptr<TopBar> bar_;
    std::unique_ptr<CompletionCard> completion_;
    engine::ui::Color shadowColor_;
    Look look_;
};

}  // namespace Lexmill

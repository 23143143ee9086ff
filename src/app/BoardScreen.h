#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CompletionCard.h"
#include "app/LetterGrid.h"
#include "app/LoadingIndicator.h"
#include "app/TopBar.h"
#include "app/WordListPanel.h"
#include "core/Board.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMeasurer.h"

namespace desktop {

// The quick-play screen on the 1080 x 1920 canvas: a soft background in the category's colour,
// the top bar, the letter grid on a panel, the word list on a panel below it, the loading
// indicator while a board is made and the completion card once it is solved. It only arranges
// elements; the scene decides what to show.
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

    // Builds the screen under `parent` (the canvas), filling it.
    BoardScreen(engine::ui::Element& parent, const engine::ui::TextMeasurer& measurer);
    // Takes its elements out of the tree.
    ~BoardScreen();
    BoardScreen(const BoardScreen&) = delete;
    BoardScreen& operator=(const BoardScreen&) = delete;

    void SetLook(const Look& look);
    void ShowLoading(const std::string& text);
    // Lays out the grid for the board and fills the word list with the shown words.
    void ShowBoard(std::shared_ptr<const WordSearch::Board> board, std::vector<std::string> words);
    void SetStatus(const std::string& text) { bar_->SetStatus(text); }
    void SetTime(double seconds) { bar_->SetTime(seconds); }
    void MarkWordFound(size_t index) { words_->SetFound(index); }
    void ShowCompletion(const std::string& title, const std::string& detail,
                        const std::string& button);

    LetterGrid& Grid() { return *grid_.Get(); }
    WordListPanel& Words() { return *words_; }
    TopBar& Bar() { return *bar_; }
    CompletionCard& Completion() { return *completion_; }
    LoadingIndicator& Loading() { return *loading_.Get(); }
    engine::ui::Element& Root() { return *root_.Get(); }
    // The grid panel and the word-list panel on the canvas.
    engine::ui::Rect GridPanelRect() const;
    engine::ui::Rect WordPanelRect() const;

  private:
    const engine::ui::TextMeasurer& measurer_;
    engine::ui::Ref<engine::ui::Element> root_;
    engine::ui::Ref<engine::ui::Image> background_;
    std::vector<engine::ui::Ref<engine::ui::Image>> bubbles_;
    engine::ui::Ref<engine::ui::Image> gridPanel_;
    engine::ui::Ref<LetterGrid> grid_;
    engine::ui::Ref<engine::ui::Image> wordPanel_;
    engine::ui::Ref<LoadingIndicator> loading_;
    std::unique_ptr<TopBar> bar_;
    std::unique_ptr<WordListPanel> words_;
    std::unique_ptr<CompletionCard> completion_;
    Look look_;
};

}  // namespace desktop

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/AutoplayTarget.h"
#include "app/BoardJob.h"
#include "app/BoardScreen.h"
#include "content/ContentConfig.h"
#include "content/ContentRecords.h"
#include "engine/Component.h"
#include "engine/ui/TextMeasurer.h"

namespace desktop {

// Quick play, until the game flow and main menu exist: starts a board of the chosen (or a random)
// category and difficulty at once, shows it on the board screen, times it, and offers a new board
// once it is solved.
//
// The board is generated from the shipped word lists with the puzzle core's picker and generator
// on a worker thread; the letter grid and word list on screen are the desktop's own stand-ins for
// the puzzle's grid and list widgets.
class QuickPlayScene : public engine::Component, public AutoplayTarget {
  public:
    struct Settings {
        std::optional<std::string> category;           // a category key; none: a random category
        int difficulty = 0;                            // index into the difficulty table
        std::optional<std::pair<int, int>> boardSize;  // rows x columns instead
        std::optional<std::string> language;           // of the words; none: the interface language
    };

    QuickPlayScene(Settings settings, const engine::ui::TextMeasurer& measurer);
    ~QuickPlayScene() override;

    // Starts making the next board (also what "New board" does).
    void NewBoard();

    BoardScreen* Screen() const { return screen_.get(); }
    const WordSearch::CategoryInfo* Category() const { return category_.get(); }
    int BoardsCompleted() const { return completed_; }
    double PlayTime() const { return playTime_; }
    bool Generating() const { return job_ != nullptr; }

    // AutoplayTarget
    const WordSearch::Board* PlayBoard() const override { return board_.get(); }
    bool IsWordFound(size_t index) const override;
    bool BoardComplete() const override;
    std::optional<engine::ui::Vec2> CellOnCanvas(int row, int col) const override;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<WordSearch::CategoryInfo> PickCategory();
    void ShowBoard(std::shared_ptr<WordSearch::Board> board);
    void OnWordFound(size_t index);
    std::string Text(const std::string& key) const;

    Settings settings_;
    const engine::ui::TextMeasurer& measurer_;
    WordSearch::ContentConfig content_;
    WordSearch::CategoryList categories_;
    std::string wordLanguage_;
    std::unique_ptr<BoardScreen> screen_;
    std::unique_ptr<BoardJob> job_;
    std::shared_ptr<WordSearch::CategoryInfo> category_;
    std::shared_ptr<WordSearch::Board> board_;
    std::vector<size_t> listOrder_;  // word list entry -> index in usedWords
    double playTime_ = 0.0;
    int completed_ = 0;
    bool complete_ = false;
};

}  // namespace desktop

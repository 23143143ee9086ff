#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/AutoplayTarget.h"
#include "content/ContentRecords.h"
#include "core/PuzzleServices.h"
#include "engine/Component.h"
#include "game/screens/BoardScreen.h"

namespace WordSearch {
class CategoryController;
class CharacterGrid;
class SelectedWordUpdateComponent;
class WordList;
class WordSearchController;
}  // namespace WordSearch

namespace desktop {

using Lexmill::BoardScreen;
using Lexmill::TopBar;

// Quick play, until the game flow and main menu exist: starts a board of the chosen (or a random)
// category and difficulty at once, shows it on the board screen, and offers a new board once it
// is solved.
//
// The board is the puzzle's own: the category controller and the puzzle controller are made from
// the shipped content, the letter grid, the word list and the selected-word label fill the board
// screen's areas, and the systems around the puzzle are simple stand-ins (the game screen shown,
// ads not removed). An unfinished board is saved when the game quits and comes back on
// the next start of the same category, size and language.
class QuickPlayScene : public engine::Component, public AutoplayTarget {
  public:
    struct Settings {
        std::optional<std::string> category;           // a category key; none: a random category
        int difficulty = 0;                            // index into the difficulty table
        std::optional<std::pair<int, int>> boardSize;  // rows x columns instead
        std::optional<std::string> language;           // none: the saved or system language
    };

    // The game screen is always the one shown; it is out of sight while the application is paused
    // (the window minimised or in the background), so the play time stands still then.
    class Screens final : public WordSearch::ScreenState {
      public:
        std::string CurrentScreenId() const override { return "game"; }
        bool IsGameScreenVisible() const override;
    };

    explicit QuickPlayScene(Settings settings);
    ~QuickPlayScene() override;

    // The key of the category `key` names, whatever its case; nullopt when there is none.
    static std::optional<std::string> FindCategoryKey(
        const std::vector<WordSearch::CategoryInfo>& categories, const std::string& key);

    // The board screen's look of the puzzle's grid and word list (set before they initialise).
    static void ConfigureGrid(WordSearch::CharacterGrid& grid);
    static void ConfigureWordList(WordSearch::WordList& list);

    // Starts the next board (also what "New board" does).
    void NewBoard();

    BoardScreen* Screen() const { return screen_.get(); }
    WordSearch::WordSearchController* Controller() const { return controller_; }
    WordSearch::CharacterGrid* Grid() const { return grid_; }
    WordSearch::WordList* Words() const { return list_; }
    WordSearch::SelectedWordUpdateComponent* SelectedWord() const { return label_; }
    int BoardsCompleted() const { return completed_; }
    // Seconds the board in play has been played.
    double PlayTime() const;
    bool Generating() const;

    // AutoplayTarget
    const WordSearch::Board* PlayBoard() const override;
    bool IsWordFound(size_t index) const override;
    bool BoardComplete() const override;
    std::optional<engine::ui::Vec2> CellOnCanvas(int row, int col) const override;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ConfigureWidgets();
    int PickCategoryId();
    void OnBoardStateChanged();
    void OnWordFound(const std::u16string& word, bool cheat);
    void ShowFound(size_t found);
    std::string Text(const std::string& key) const;

    Settings settings_;
    // The services outlive the controller: it is added after this scene, so destroyed first.
    Screens screens_;
    WordSearch::ScriptedGameFlow flow_;
    WordSearch::ScriptedAdState ads_;
    std::unique_ptr<BoardScreen> screen_;
    WordSearch::CategoryController* categories_ = nullptr;
    WordSearch::WordSearchController* controller_ = nullptr;
    WordSearch::CharacterGrid* grid_ = nullptr;
    WordSearch::WordList* list_ = nullptr;
    WordSearch::SelectedWordUpdateComponent* label_ = nullptr;
    uint64_t controllerId_ = 0;
    bool waitingForContent_ = true;
    int completed_ = 0;
};

}  // namespace desktop

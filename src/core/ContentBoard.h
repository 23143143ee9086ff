#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Board.h"
#include "core/BoardCode.h"
#include "core/BoardConfig.h"
#include "core/BoardCreator.h"
#include "core/WordPicker.h"

namespace engine {
class Logger;
}

namespace WordSearch {

// A board of the game's own content made from its recipe: the words of a category (or of every
// category) in one language, picked and placed with the recipe's seed. The game and the
// command-line tool both make their content boards here, so a code shown by one is the same
// board in the other.
class ContentBoard {
  public:
    // The word limits of a board of this size when nobody chose others: words up to the longer
    // side, about five words for every six cells (as the game's easy 6 x 6 board: 30).
    static WordPicker::Limits LimitsFor(int rows, int columns);
    // The candidate lines of a shipped word list: carriage returns and surrounding blanks
    // removed, empty lines and lines that contain a filter word (any case) dropped, in file
    // order. Duplicates and long words are left to the word picker.
    static std::vector<std::u16string> CandidateLines(std::u16string_view listText,
                                                      const std::vector<std::u16string>& filter);
    // The generator's input: the recipe's size, words picked from `pool` with its seed and
    // limits (LimitsFor where the recipe has none), the
    // filter and the alphabet, and either its attempt count or, when `budgetMs` is given (a new
    // board whose attempts are not known yet), that time budget.
    static BoardConfig MakeConfig(const BoardRecipe& recipe, std::vector<std::u16string> pool,
                                  const std::vector<std::u16string>& filter,
                                  const std::u16string& alphabet, int64_t budgetMs = 0);
    // The seed the generator runs with for a recipe seed.
    static uint64_t GenerationSeed(uint32_t seed);

    // Makes the board synchronously. With `budgetMs` above 0 the recipe's attempts are ignored
    // and set to the attempts that ran, so that the recipe then replays the board.
    static std::shared_ptr<Board> Generate(BoardRecipe& recipe, std::vector<std::u16string> pool,
                                           const std::vector<std::u16string>& filter,
                                           const std::u16string& alphabet, engine::Logger& log,
                                           int64_t budgetMs = 0);
};

}  // namespace WordSearch

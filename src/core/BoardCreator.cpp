/*
 * Builds one finished letter grid from a config and a seed. Generate sorts the words, then has a
 * builder run attempts on blank grids, keeps the fullest grid, and fills the cells still blank.
 * One random stream feeds the attempts and then the filler, so the order and number of draws
 * decide the board. An attempt takes the words in turn: letters are written, scanned for filter
 * words, and taken back if one has become readable.
 */
#include "core/BoardCreator.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

#include "core/FastBoardBuilder.h"
#include "engine/core/Log.h"

namespace WordSearch {
namespace {

// The step-by-step attempt behind the same interface as the fast one.
class LiteralBuilder final : public FastBoardBuilder {
  public:
    // Holds a reference, not a copy, so the config has to outlive the builder and its words must
    // already be sorted.
    explicit LiteralBuilder(const BoardConfig& config) : config_(config) {}

    // The count returned is the number of placements, the figure Generate compares between
    // attempts. Each attempt gets its own new board, so a best board kept earlier is untouched.
    int RunAttempt(BoardRandom& random, engine::Logger* log) override {
        current_ = BoardCreator::NewBlankBoard(config_);
        BoardCreator::PlaceWordsOnBoard(config_, random, *current_, log);
        return static_cast<int>(current_->wordPlacements.size());
    }
    // The move leaves current_ null until the next RunAttempt, so this is called at most once per
    // attempt; a second call would replace the best board with null.
    void KeepCurrentAsBest() override { best_ = std::move(current_); }
    bool FillBest(BoardRandom& random, engine::Logger& log) override {
        return BoardCreator::FillBlanks(config_, random, *best_, log);
    }
    std::shared_ptr<Board> BestBoard() const override { return best_; }
    std::shared_ptr<Board> CurrentBoard() const override { return current_; }

  private:
    const BoardConfig& config_;
    std::shared_ptr<Board> current_;
    std::shared_ptr<Board> best_;
};

}  // namespace

void BoardCreator::SortWords(std::vector<std::u16string>& words) {
    // The comparison has to stay strict: std::sort requires that equal lengths compare false both
    // ways, and >= would be undefined behaviour.
    std::sort(words.begin(), words.end(),
              [](const std::u16string& a, const std::u16string& b) { return a.size() > b.size(); });
}

std::u16string BoardCreator::RemoveSpaces(std::u16string_view word) {
    std::u16string result;
    result.reserve(word.size());
    for (char16_t ch : word) {
        if (ch != u' ') result.push_back(ch);
    }
    return result;
}

std::shared_ptr<Board> BoardCreator::NewBlankBoard(const BoardConfig& boardConfig) {
    auto board = std::make_shared<Board>();
    board->rowSize = boardConfig.rowSize;
    board->columnSize = boardConfig.columnSize;
    // A negative size is clamped to an empty grid. The board keeps the negative number itself, and
    // loops such as row < rowSize then simply do not run.
    board->boardCharacters.assign(
        std::max(0, boardConfig.rowSize),
        std::vector<char16_t>(std::max(0, boardConfig.columnSize), BlankChar));
    return board;
}

std::shared_ptr<Board> BoardCreator::Generate(BoardConfig& boardConfig, uint64_t seed,
                                              engine::Logger& log, GenerationStats* stats,
                                              GenerationPath path) {
    // Sorted before the builder is made, so the long words are placed while the grid is still
    // mostly blank and short ones go into what is left.
    SortWords(boardConfig.words);
    BoardRandom random(seed);
    const auto started = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - started)
            .count();
    };

    std::unique_ptr<FastBoardBuilder> builder;
    if (path == GenerationPath::Fast) builder = FastBoardBuilder::Create(boardConfig);
    // Covers the Literal path and also a null from Create, so asking for Fast can still end up
    // running the literal attempt.
    if (!builder) builder = std::make_unique<LiteralBuilder>(boardConfig);

    const auto wordCount = static_cast<int64_t>(boardConfig.words.size());
    int64_t attempts = 0;
    // Starts below zero so that an attempt placing 0 words still counts as a board, while -1
    // afterwards means no attempt ran.
    int best = -1;
    const bool counted = boardConfig.attemptLimit > 0;
    auto another = [&] {
        if (counted) return attempts < boardConfig.attemptLimit;
        return attempts == 0 || elapsed() < boardConfig.algoTimeoutInMilliseconds;
    };
    if (counted || boardConfig.algoTimeoutInMilliseconds > 0) {
        // The budget is read before each attempt, so a started attempt always completes and a
        // positive budget always gets its first attempt.
        while (another()) {
            // Empty words are reported once per generation, not once per attempt.
            const int placed = builder->RunAttempt(random, attempts == 0 ? &log : nullptr);
            ++attempts;
            // Must happen before the next attempt replaces the current board. Attempts placing 5,
            // 7, 7 and 6 words keep the second one.
            if (placed > best) {
                builder->KeepCurrentAsBest();
                best = placed;
            }
            // Stopping here also affects the filler, since it draws on from wherever the last
            // attempt left the random stream. With an empty word list, a first attempt that places
            // 0 words ends the loop.
            if (best == wordCount) break;
        }
    }
    // Written before the null returns below, so a failed generation still reports its attempts.
    // The elapsed time leaves out the filling.
    if (stats != nullptr) {
        stats->attempts = attempts;
        stats->elapsedMilliseconds = elapsed();
        stats->wordsPlaced = std::max(best, 0);
    }
    if (best < 0) return nullptr;
    // Filling runs once, on the winning board alone, and a failure gives up the whole generation
    // instead of trying another attempt.
    if (!builder->FillBest(random, log)) return nullptr;
    return builder->BestBoard();
}

void BoardCreator::PlaceWordsOnBoard(const BoardConfig& boardConfig, BoardRandom& random,
                                     Board& board, engine::Logger* log) {
    for (const std::u16string& word : boardConfig.words) {
        const std::u16string wordNoSpaces = RemoveSpaces(word);
        if (word.empty()) {
            if (log != nullptr) log->Warning(EmptyWordWarning);
            continue;
        }
        // A word made of spaces alone is skipped without a warning. It must not go further,
        // because PlaceWordOnBoard reads the first letter.
        if (wordNoSpaces.empty()) continue;
        // The result is ignored on purpose: a word that does not fit is left out of usedWords and
        // the next one is tried.
        PlaceWordOnBoard(boardConfig, random, board, word, wordNoSpaces);
    }
}

bool BoardCreator::PlaceWordOnBoard(const BoardConfig& boardConfig, BoardRandom& random,
                                    Board& board, const std::u16string& word,
                                    const std::u16string& wordNoSpaces) {
    const auto length = static_cast<int32_t>(wordNoSpaces.size());
    // The list stays valid for the whole search, because every rejected try puts the grid back as
    // it was.
    std::vector<Position> candidates =
        GetPossibleBoardIndices(board.boardCharacters, wordNoSpaces[0]);
    // At most one letter per cell of the word is written; the cells are remembered for undoing.
    std::vector<Position> written;
    written.reserve(wordNoSpaces.size());
    while (!candidates.empty()) {
        const int pick = random.Next(0, static_cast<int>(candidates.size()));
        const Position start = candidates[pick];
        // Removed in place, keeping the order of the others (written out: this loop is also the
        // reference the tests compare against, and it runs in unoptimised sanitizer builds).
        for (size_t i = static_cast<size_t>(pick) + 1; i < candidates.size(); ++i) {
            candidates[i - 1] = candidates[i];
        }
        candidates.pop_back();

        // A fresh copy of the direction list; a drawn direction is removed from it.
        std::array<Direction, 8> directions = Directions;
        int remaining = static_cast<int>(directions.size());
        while (remaining > 0) {
            const int choice = random.Next(0, remaining);
            const Direction direction = directions[choice];
            // Closes the gap so the first `remaining` entries are the untried directions: drawing
            // index 2 of 8 moves entries 3 to 7 down and leaves 7. Their order matters, since the
            // next draw is an index into it and another order would change a seed's boards.
            for (int i = choice + 1; i < remaining; ++i) directions[i - 1] = directions[i];
            --remaining;

            // The start is inside the grid and the line is straight, so checking the last cell
            // covers all of them. Five letters going up from row 3 end at 3 + 4 * -1 = -1 and are
            // rejected.
            const int32_t endRow = start.row + (length - 1) * direction.vertical;
            const int32_t endCol = start.col + (length - 1) * direction.horizontal;
            if (endRow < 0 || endCol < 0 || endRow >= board.rowSize || endCol >= board.columnSize) {
                continue;
            }

            bool fits = true;
            // With CARD on the grid, CAR over its first three letters matches everywhere but finds
            // no blank, so that spot is refused.
            bool anyBlank = false;
            for (int32_t i = 0; i < length && fits; ++i) {
                const char16_t cell = board.boardCharacters[start.row + i * direction.vertical]
                                                           [start.col + i * direction.horizontal];
                if (cell == BlankChar) {
                    anyBlank = true;
                } else if (cell != wordNoSpaces[i]) {
                    fits = false;
                }
            }
            // A word never hides wholly inside letters that are already there.
            if (!fits || !anyBlank) continue;

            written.clear();
            for (int32_t i = 0; i < length; ++i) {
                char16_t& cell = board.boardCharacters[start.row + i * direction.vertical]
                                                      [start.col + i * direction.horizontal];
                if (cell == BlankChar) {
                    cell = wordNoSpaces[i];
                    written.emplace_back(start.row + i * direction.vertical,
                                         start.col + i * direction.horizontal);
                }
            }

            // Scanned after the whole word is written, since a filter word may span several of its
            // new letters. A word that itself contains a filter word, forwards or backwards, is
            // therefore rejected everywhere.
            bool filtered = false;
            for (int32_t i = 0; i < length && !filtered; ++i) {
                filtered = CheckForFilterWord(boardConfig, board,
                                              Position(start.row + i * direction.vertical,
                                                       start.col + i * direction.horizontal));
            }
            if (filtered) {
                // Cells crossed with earlier words are not in `written`, so their letters survive
                // the undo.
                for (const Position& cell : written)
                    board.boardCharacters[cell.row][cell.col] = BlankChar;
                continue;
            }

            auto placement = std::make_shared<WordPlacement>();
            placement->word = wordNoSpaces;
            placement->startingPosition = start;
            placement->verticalDirection = direction.vertical;
            placement->horizontalDirection = direction.horizontal;
            // Pushed together with usedWords, so the same index in both lists means the same word:
            // here without spaces, there as it was given.
            board.wordPlacements.push_back(std::move(placement));
            board.usedWords.push_back(word);
            return true;
        }
    }
    // Reached after every candidate cell has been tried in all eight directions, so the word has
    // no legal place on this grid.
    return false;
}

std::vector<Position> BoardCreator::GetPossibleBoardIndices(
    const std::vector<std::vector<char16_t>>& boardCharacters, char16_t startingChar) {
    std::vector<Position> cells;
    cells.reserve(boardCharacters.size() *
                  (boardCharacters.empty() ? 0 : boardCharacters[0].size()));
    for (size_t row = 0; row < boardCharacters.size(); ++row) {
        for (size_t col = 0; col < boardCharacters[row].size(); ++col) {
            const char16_t ch = boardCharacters[row][col];
            // The first letter may sit on a matching one already there, which is how words come to
            // cross at their start.
            if (ch == BlankChar || ch == startingChar) {
                cells.emplace_back(static_cast<int32_t>(row), static_cast<int32_t>(col));
            }
        }
    }
    return cells;
}

bool BoardCreator::CheckForFilterWord(const BoardConfig& boardConfig, const Board& board,
                                      const Position& position) {
    const char16_t ch = board.boardCharacters[position.row][position.col];
    if (ch == BlankChar) return false;
    for (const std::u16string& filterWord : boardConfig.filterWords) {
        const auto length = static_cast<int32_t>(filterWord.size());
        // Each occurrence of the letter is tried, so "ana" through an 'a' is tested at k = 0 and k
        // = 2. An empty filter word has no occurrence and matches nothing.
        for (size_t k = filterWord.find(ch); k != std::u16string::npos;
             k = filterWord.find(ch, k + 1)) {
            for (const Direction& direction : Directions) {
                // Steps back k cells to where the filter word would begin. For "abc" through a 'b'
                // at column 4, k is 1, so reading rightwards covers columns 3 to 5.
                const int32_t startRow =
                    position.row - static_cast<int32_t>(k) * direction.vertical;
                const int32_t startCol =
                    position.col - static_cast<int32_t>(k) * direction.horizontal;
                int32_t j = 0;
                for (; j < length; ++j) {
                    const int32_t row = startRow + j * direction.vertical;
                    const int32_t col = startCol + j * direction.horizontal;
                    if (row < 0 || col < 0 || row >= board.rowSize || col >= board.columnSize)
                        break;
                    if (board.boardCharacters[row][col] != filterWord[j]) break;
                }
                if (j == length) return true;
            }
        }
    }
    return false;
}

bool BoardCreator::FillBlanks(const BoardConfig& boardConfig, BoardRandom& random, Board& board,
                              engine::Logger& log) {
    for (int32_t row = 0; row < board.rowSize; ++row) {
        for (int32_t col = 0; col < board.columnSize; ++col) {
            char16_t& cell = board.boardCharacters[row][col];
            if (cell != BlankChar) continue;
            // A new copy for each cell, so letters rejected elsewhere are available again. A
            // letter listed twice is twice as likely to be drawn first.
            std::u16string candidates = boardConfig.randomCharacters;
            while (true) {
                if (candidates.empty()) {
                    log.Error(FillerError);
                    return false;
                }
                const int pick = random.Next(0, static_cast<int>(candidates.size()));
                // Written before the check because CheckForFilterWord reads the grid. Cells still
                // blank do not match a letter, so a filter word is caught when its last missing
                // letter is tried.
                cell = candidates[pick];
                // Removing the drawn letter bounds the loop: 26 distinct letters mean at most 26
                // draws for the cell before the error.
                candidates.erase(candidates.begin() + pick);
                if (!CheckForFilterWord(boardConfig, board, Position(row, col))) break;
            }
        }
    }
    return true;
}

}  // namespace WordSearch

#pragma once

// Helpers shared by the board generator tests: candidate word lists, boards written as rows of
// text, and independent checks of what a finished board must satisfy.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "TempDir.h"
#include "core/Board.h"
#include "core/BoardConfig.h"
#include "core/BoardCreator.h"
#include "engine/core/Text.h"

namespace WordSearch::testing {

inline std::filesystem::path FixturesDir() {
    // Beside the content folder: a build through a shared compiler cache names its sources
    // relative to the build folder, so __FILE__ does not lead there from where a test runs.
    return engine::testing::ContentDir().parent_path() / "tests" / "fixtures";
}

// The real English words of the test fixture, one per line.
inline const std::vector<std::u16string>& FixtureWords() {
    // Read once, on the first call; later calls share the same list, and the returned reference
    // stays valid until the program ends.
    static const std::vector<std::u16string> words = [] {
        std::vector<std::u16string> result;
        std::ifstream in(FixturesDir() / "english_words.txt");
        std::string line;
        while (std::getline(in, line)) {
            const auto trimmed = engine::text::Trim(line);
            if (!trimmed.empty()) result.push_back(engine::text::Utf8ToUtf16(trimmed));
        }
        return result;
    }();
    return words;
}

// `count` words of 3 to `maxLetters` letters picked from the fixture with a fixed seed, the way
// the puzzle controller offers more candidates than a grid holds.
inline std::vector<std::u16string> CandidateWords(int maxLetters, int count, unsigned seed = 7) {
    // A copy, because the shuffle below reorders it and the shared fixture list must keep its
    // order for other seeds to repeat.
    std::vector<std::u16string> pool = FixtureWords();
    std::mt19937 random(seed);
    std::shuffle(pool.begin(), pool.end(), random);
    std::vector<std::u16string> picked;
    for (const auto& word : pool) {
        if (static_cast<int>(picked.size()) == count) break;
        // Spaces don't count as letters: "sea lion" counts as 7, not 8. The word is still picked
        // with its space, as a word list would hold it.
        const auto letters = static_cast<int>(BoardCreator::RemoveSpaces(word).size());
        if (letters >= 3 && letters <= maxLetters) picked.push_back(word);
    }
    // Holds fewer than `count` words when the pool runs out of words of a fitting length.
    return picked;
}

// A board whose rows are the given strings (' ' is a blank), without placements.
inline std::shared_ptr<Board> BoardFromRows(const std::vector<std::u16string>& rows) {
    auto board = std::make_shared<Board>();
    board->rowSize = static_cast<int32_t>(rows.size());
    // The first row sets the column count and the others are copied at their own length, so
    // callers must pass rows of equal length.
    board->columnSize = rows.empty() ? 0 : static_cast<int32_t>(rows.front().size());
    for (const auto& row : rows) board->boardCharacters.emplace_back(row.begin(), row.end());
    return board;
}

inline std::string RowsText(const Board& board) {
    std::string text;
    for (const auto& row : board.boardCharacters) {
        text += engine::text::Utf16ToUtf8(std::u16string(row.begin(), row.end())) + "\n";
    }
    return text;
}

// Cells come in letter order, so entry i belongs to word[i]. Nothing is clipped to the grid;
// callers check the bounds before using a cell as an index.
inline std::vector<std::pair<int, int>> CellsOf(const WordPlacement& placement) {
    std::vector<std::pair<int, int>> cells;
    for (int i = 0; i < static_cast<int>(placement.word.size()); ++i) {
        const Position cell = placement.CellAt(i);
        cells.emplace_back(cell.row, cell.col);
    }
    return cells;
}

// Every place where `word` can be read forwards along one of the eight directions.
inline int CountReadings(const Board& board, const std::u16string& word) {
    // With no letters to compare, an empty word would otherwise match at every cell in all eight
    // directions.
    if (word.empty()) return 0;
    int found = 0;
    for (int r = 0; r < board.rowSize; ++r) {
        for (int c = 0; c < board.columnSize; ++c) {
            // Readings are counted per direction, so a palindrome counts once from each end and a
            // one-letter word eight times per matching cell. Callers that only test for zero are
            // unaffected.
            for (const Direction& d : BoardCreator::Directions) {
                int j = 0;
                for (; j < static_cast<int>(word.size()); ++j) {
                    const int row = r + j * d.vertical;
                    const int col = c + j * d.horizontal;
                    if (row < 0 || col < 0 || row >= board.rowSize || col >= board.columnSize)
                        break;
                    if (board.boardCharacters[row][col] != word[j]) break;
                }
                // j reaches the word's length only if neither break was taken, that is, if each
                // letter was inside the grid and matched.
                if (j == static_cast<int>(word.size())) ++found;
            }
        }
    }
    return found;
}

// Everything a delivered board must satisfy; an empty string when it does, else what is wrong.
inline std::string CheckFinishedBoard(const Board& board, const BoardConfig& config) {
    std::ostringstream problems;
    if (board.rowSize != config.rowSize || board.columnSize != config.columnSize) {
        problems << "size " << board.rowSize << "x" << board.columnSize << "; ";
    }
    if (static_cast<int>(board.boardCharacters.size()) != config.rowSize) problems << "row count; ";
    for (const auto& row : board.boardCharacters) {
        if (static_cast<int>(row.size()) != config.columnSize) problems << "row length; ";
        for (char16_t ch : row) {
            if (ch == BoardCreator::BlankChar) problems << "blank cell; ";
        }
    }
    if (board.usedWords.size() != board.wordPlacements.size()) problems << "counts differ; ";
    // A multiset, so a word listed twice may be placed twice but not three times.
    std::multiset<std::u16string> candidates(config.words.begin(), config.words.end());
    std::set<std::pair<int, int>> covered;
    for (size_t i = 0; i < board.wordPlacements.size() && i < board.usedWords.size(); ++i) {
        const WordPlacement& placement = *board.wordPlacements[i];
        const std::string word = engine::text::Utf16ToUtf8(board.usedWords[i]);
        if (placement.word != BoardCreator::RemoveSpaces(board.usedWords[i])) {
            problems << "placement " << i << " is not " << word << "; ";
        }
        auto candidate = candidates.find(board.usedWords[i]);
        if (candidate == candidates.end()) {
            problems << word << " is not a candidate (or placed twice); ";
        } else {
            // Erasing by iterator removes one copy; erasing by value would drop all equal entries.
            candidates.erase(candidate);
        }
        if (placement.verticalDirection == 0 && placement.horizontalDirection == 0) {
            problems << word << " has no direction; ";
        }
        bool anyNew = false;
        int index = 0;
        for (const auto& [row, col] : CellsOf(placement)) {
            if (row < 0 || col < 0 || row >= board.rowSize || col >= board.columnSize) {
                problems << word << " leaves the grid; ";
                // Stops here because the lookup below would index outside the grid.
                break;
            }
            if (board.boardCharacters[row][col] != placement.word[index]) {
                problems << word << " does not read at letter " << index << "; ";
            }
            // The insert must stay left of ||. On the right it would be skipped after the first
            // new cell, and the word's other cells would be missing from `covered`.
            anyNew = covered.insert({row, col}).second || anyNew;
            ++index;
        }
        // Depends on list order: "at" placed after "cat" on the same cells is reported, while
        // "cat" after "at" adds the cell of its c and passes.
        if (!anyNew) problems << word << " lies wholly on earlier words; ";
    }
    // Cells no word uses hold filler letters.
    const std::set<char16_t> filler(config.randomCharacters.begin(), config.randomCharacters.end());
    // Bounded by the real number and length of rows as well, so a board that already failed the
    // size checks can still be walked.
    for (int r = 0; r < board.rowSize && r < static_cast<int>(board.boardCharacters.size()); ++r) {
        for (int c = 0; c < static_cast<int>(board.boardCharacters[r].size()); ++c) {
            if (!covered.count({r, c}) && !filler.count(board.boardCharacters[r][c])) {
                problems << "cell " << r << "," << c << " holds a letter from nowhere; ";
            }
        }
    }
    for (const auto& filterWord : config.filterWords) {
        if (CountReadings(board, filterWord) > 0) {
            problems << "filter word " << engine::text::Utf16ToUtf8(filterWord) << " readable; ";
        }
    }
    const std::string text = problems.str();
    return text.empty() ? text : text + "\n" + RowsText(board);
}

}  // namespace WordSearch::testing

/*
 * Plays generated boards from start to completion and checks each one on the way. For every
 * difficulty and category the rig starts a board, BoardProblems examines its structure, and the
 * bot then drags over all its words and expects exactly one completion and no wrong word. One rig
 * serves the whole run, so state left behind by one board would show up in the next. A summary is
 * printed at the end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "PuzzleRig.h"

namespace WordSearch {
namespace {

using testing::PuzzleRig;
using testing::U8;

// What every generated board must satisfy; empty when it does.
std::string BoardProblems(const Board& board) {
    // Problems are collected, not returned at the first one, so a failing board reports everything
    // found wrong with it in one message.
    std::string problems;
    const auto fail = [&](const std::string& what) { problems += what + "\n"; };
    if (static_cast<int>(board.boardCharacters.size()) != board.rowSize) fail("row count");
    for (const auto& row : board.boardCharacters) {
        if (static_cast<int>(row.size()) != board.columnSize) fail("row length");
        for (char16_t c : row)
            if (c == u' ') fail("blank cell");
    }
    if (board.usedWords.size() != board.wordPlacements.size()) fail("words vs placements");

    // A multiset, because each list entry may be used up by one placement only. Spaces are removed
    // since a phrase such as "sea lion" lies on the grid as "sealion".
    std::multiset<std::u16string> spelled;
    std::set<std::u16string> keys;
    for (const auto& word : board.usedWords) {
        spelled.insert(PuzzleText::RemoveSpaces(word));
        // Compares normalized keys, so two entries that differ only in what the normalization
        // drops still count as a repeat.
        if (!keys.insert(PuzzleText::NormalizedKey(word)).second) fail("repeated word " + U8(word));
    }
    std::vector<std::vector<bool>> covered(
        static_cast<size_t>(board.rowSize),
        std::vector<bool>(static_cast<size_t>(board.columnSize)));
    for (const auto& p : board.wordPlacements) {
        auto it = spelled.find(p->word);
        if (it == spelled.end()) {
            fail("placement of a word not in the list: " + U8(p->word));
        } else {
            // Erases by iterator, which removes one copy; erasing by value would remove all equal
            // ones and hide a missing entry.
            spelled.erase(it);
        }
        const int dv = p->verticalDirection, dh = p->horizontalDirection;
        if (dv < -1 || dv > 1 || dh < -1 || dh > 1 || (dv == 0 && dh == 0)) fail("direction");
        // Words may cross, but a word must bring at least one cell that no earlier placement
        // covers. The result therefore depends on going through the placements in their order.
        bool onNewCell = false;
        for (size_t i = 0; i < p->word.size(); ++i) {
            const Position cell = p->CellAt(static_cast<int32_t>(i));
            if (!GridGeometry::Inside(board, cell.row, cell.col)) {
                fail("placement leaves the grid: " + U8(p->word));
                // The cell can't be used as an index once it is outside the grid, so the rest of
                // this word is skipped.
                break;
            }
            const auto r = static_cast<size_t>(cell.row), c = static_cast<size_t>(cell.col);
            if (board.boardCharacters[r][c] != p->word[i]) fail("letters of " + U8(p->word));
            if (!covered[r][c]) onNewCell = true;
            covered[r][c] = true;
        }
        if (!onNewCell) fail("placement wholly on earlier words: " + U8(p->word));
    }
    return problems;
}

// A player that finds every word of every board by dragging over it, half of them from the end,
// on every difficulty and several categories.
TEST(PuzzleBot, FindsEveryWordOnTwoHundredBoards) {
    PuzzleRig rig;
    const std::vector<std::string> keys = {"Animals", "Food", "Countries", "SeaLife", "Random"};
    constexpr int kBoardsEach = 14;
    const auto started = std::chrono::steady_clock::now();
    int boards = 0;
    int words = 0;
    std::map<int, int> perDifficulty;
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        for (const auto& key : keys) {
            // "Random" has no category to look up; it is played with the id -1.
            const int category = key == "Random" ? -1 : rig.CategoryId(key);
            ASSERT_TRUE(key == "Random" || category >= 0) << key;
            for (int i = 0; i < kBoardsEach; ++i) {
                const std::string name = key + " difficulty " + std::to_string(difficulty) +
                                         " board " + std::to_string(i) + " (seed " +
                                         std::to_string(rig.t->GetRandom().GetSeed()) + ")";
                // The announced states are cleared for each board so that one Completed can be
                // expected below. The wrong-word count is never reset here, so its check covers
                // all boards so far.
                rig.states.clear();
                ASSERT_TRUE(rig.Play(category, difficulty)) << name;
                const auto board = rig.controller->ActiveBoard;
                EXPECT_EQ(BoardProblems(*board), "") << name << "\n" << testing::Ascii(*board);
                // The difficulty asks for a size and the board must have it; BoardProblems only
                // compares the board with its own fields.
                EXPECT_EQ(board->rowSize, rig.controller->ActiveDifficulty->boardRowSize) << name;
                EXPECT_FALSE(board->usedWords.empty()) << name;

                rig.FindAllWords();
                EXPECT_EQ(rig.controller->ActiveBoardState, BoardState::Completed)
                    << name << "\n"
                    << testing::Ascii(*board);
                EXPECT_EQ(rig.Count(BoardState::Completed), 1) << name;
                EXPECT_EQ(rig.controller->FoundWords.Count(), board->usedWords.size()) << name;
                EXPECT_EQ(rig.wrongWords, 0) << name;
                words += static_cast<int>(board->usedWords.size());
                ++boards;
                ++perDifficulty[difficulty];
            }
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // 3 difficulties x 5 categories x 14 boards make 210, so lowering kBoardsEach to 13 (195
    // boards) would fail here.
    EXPECT_GE(boards, 200);
    std::cout << "[bot] " << boards << " boards (" << perDifficulty[0] << " easy, "
              << perDifficulty[1] << " normal, " << perDifficulty[2] << " hard), " << keys.size()
              << " categories, " << words << " words found in " << seconds << " s\n";
}

}  // namespace
}  // namespace WordSearch

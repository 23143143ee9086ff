/*
 * Pins down the plain data types the generator works on: how deep a board copy goes, how a
 * placement turns its start and direction into cells, and which values a fresh config carries. No
 * board is generated here; the inputs are written by hand.
 */
#include <gtest/gtest.h>

#include <memory>

#include "BoardGeneratorSupport.h"
#include "core/Board.h"
#include "core/BoardConfig.h"
#include "core/WordPlacement.h"

namespace WordSearch::testing {
namespace {

TEST(BoardModel, CopyHasItsOwnLettersAndListsButSharesThePlacements) {
    // Ten rows of seven, so that swapped row and column counts would show.
    auto board = BoardFromRows({u"abcdefg", u"hijklmn", u"opqrstu", u"vwxyzab", u"cdefghi",
                                u"jklmnop", u"qrstuvw", u"xyzabcd", u"efghijk", u"lmnopqr"});
    board->usedWords = {u"sea lion"};
    auto placement = std::make_shared<WordPlacement>();
    placement->word = u"sealion";
    placement->startingPosition = Position(2, 0);
    placement->horizontalDirection = 1;
    board->wordPlacements = {placement};

    const std::shared_ptr<Board> copy = board->Copy();
    ASSERT_NE(copy, board);
    EXPECT_EQ(copy->rowSize, 10);
    EXPECT_EQ(copy->columnSize, 7);
    ASSERT_EQ(copy->boardCharacters.size(), 10u);
    for (const auto& row : copy->boardCharacters) EXPECT_EQ(row.size(), 7u);
    EXPECT_EQ(RowsText(*copy), RowsText(*board));

    copy->boardCharacters[3][4] = u'Q';
    // Row 3 is "vwxyzab", so index 4 was z before the copy was edited.
    EXPECT_EQ(board->boardCharacters[3][4], u'z');
    copy->usedWords.push_back(u"otter");
    EXPECT_EQ(board->usedWords.size(), 1u);
    copy->wordPlacements.push_back(std::make_shared<WordPlacement>());
    EXPECT_EQ(board->wordPlacements.size(), 1u);

    // The placement objects themselves are the same ones.
    copy->wordPlacements[0]->startingPosition.row = 5;
    // The row was 2; the write through the copy shows up in the original.
    EXPECT_EQ(board->wordPlacements[0]->startingPosition.row, 5);
}

TEST(BoardModel, PlacementCellsFollowTheDirection) {
    WordPlacement placement;
    placement.word = u"sealion";  // the list entry "sea lion"
    placement.startingPosition = Position(2, 9);
    placement.verticalDirection = 1;
    placement.horizontalDirection = -1;
    // Seven letters make six steps from (2, 9): row 2 + 6 = 8, column 9 - 6 = 3.
    EXPECT_EQ(placement.EndPosition().row, 8);
    EXPECT_EQ(placement.EndPosition().col, 3);
    EXPECT_EQ(placement.CellAt(1).row, 3);
    EXPECT_EQ(placement.CellAt(1).col, 8);
}

// Other tests lean on these defaults, such as the alphabet when they set none. The sizes start at
// 0, so callers have to set them.
TEST(BoardModel, NewConfigHasTheDefaults) {
    const BoardConfig config;
    EXPECT_EQ(config.randomCharacters, u"abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(config.algoTimeoutInMilliseconds, 2000);
    EXPECT_EQ(config.rowSize, 0);
    EXPECT_EQ(config.columnSize, 0);
    EXPECT_TRUE(config.words.empty());
    EXPECT_TRUE(config.filterWords.empty());
}

}  // namespace
}  // namespace WordSearch::testing

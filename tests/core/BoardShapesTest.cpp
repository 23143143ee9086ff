// Boards of every shape the masks must hold: a single cell, one row or one column, sides at and
// just past each mask width, and words as long as the longer side while the other side is short.
// Both paths must build sound boards and place the word that fits only one way.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "BoardGeneratorSupport.h"
#include "core/BoardCreator.h"
#include "core/FastBoardBuilder.h"
#include "engine/core/Log.h"

namespace WordSearch::testing {
namespace {

// A word of `length` letters that starts with its one rare letter (z) and holds it again at
// `rareAt`, so that the fast path looks at that far letter among the first; the rest are a and b.
std::u16string LongWord(int length, int rareAt) {
    std::u16string word;
    for (int i = 0; i < length; ++i) {
        word.push_back(i == 0 || i == rareAt ? u'z' : (i % 2 == 0 ? u'a' : u'b'));
    }
    return word;
}

struct ShapeCase {
    const char* name;
    int rows;
    int cols;
    // Letters of the long word and where it holds its rare letter again.
    int length;
    int rareAt;
    // Whether the masks hold the grid (else the reference loop builds it).
    bool fastPath;
};

void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.name;
}

const ShapeCase kShapes[] = {
    {"OneCell", 1, 1, 1, 0, true},
    {"OneRow", 1, 12, 12, 11, true},
    {"OneColumn", 12, 1, 12, 11, true},
    {"TwoRowsRareLast", 2, 20, 20, 19, true},
    {"TwoRowsRareFirst", 2, 20, 20, 0, true},
    {"TwentyRowsTwoColumns", 20, 2, 20, 19, true},
    {"ThreeByThirty", 3, 30, 30, 29, true},
    {"ThirtyByThree", 30, 3, 30, 29, true},
    {"SixteenColumns", 4, 16, 16, 15, true},
    {"SeventeenColumns", 4, 17, 17, 16, true},
    {"ThirtyThreeColumns", 5, 33, 33, 32, true},
    {"OneRowOf64", 1, 64, 64, 63, true},
    {"SixtyFourRowsOneColumn", 64, 1, 64, 63, true},
    {"SixtyFourSquare", 64, 64, 64, 40, true},
    {"SixtyFiveColumns", 3, 65, 65, 64, false},
    {"SixtyFiveRows", 65, 3, 65, 64, false},
};

class BoardShapes : public ::testing::TestWithParam<ShapeCase> {};
class BoardMaskShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(BoardShapes, EveryShapeGivesASoundBoardWithItsLongestWord) {
    const ShapeCase& c = GetParam();
    engine::Logger log;
    log.SetSink([](engine::LogLevel, std::string_view) {});
    const std::u16string longWord = LongWord(c.length, c.rareAt);

    BoardConfig probe;
    probe.rowSize = c.rows;
    probe.columnSize = c.cols;
    probe.words = {longWord, u"cat", u"ox"};
    BoardCreator::SortWords(probe.words);
    EXPECT_EQ(FastBoardBuilder::Create(probe) != nullptr, c.fastPath);

    for (GenerationPath path : {GenerationPath::Fast, GenerationPath::Literal}) {
        const char* pathName = path == GenerationPath::Fast ? "fast" : "reference";
        for (uint64_t seed = 0; seed < 6; ++seed) {
            BoardConfig config;
            config.rowSize = c.rows;
            config.columnSize = c.cols;
            // One word longer than any side, so that no attempt is complete and every attempt
            // runs; the budget is small to keep the big grids quick.
            config.words = {longWord, u"cat", u"ox", LongWord(c.rows + c.cols + 1, 0)};
            config.filterWords = {u"zz", u"q"};
            config.algoTimeoutInMilliseconds = 1;
            const auto board = BoardCreator::Generate(config, seed, log, nullptr, path);
            ASSERT_NE(board, nullptr) << pathName << " seed " << seed;
            ASSERT_EQ(CheckFinishedBoard(*board, config), "")
                << pathName << " seed " << seed << "\n"
                << RowsText(*board);
            // Placed first on an empty grid, the long word always finds its line.
            ASSERT_FALSE(board->usedWords.empty()) << pathName;
            EXPECT_EQ(board->usedWords.front(), longWord) << pathName << "\n" << RowsText(*board);
        }
    }
}

// The masks on their own (no direct sampling first), attempt after attempt on one builder: every
// attempt places the long word along its line and leaves the grid as the placements spell it.
TEST_P(BoardMaskShapes, PlaceTheLongestWordOnEveryShape) {
    const ShapeCase& c = GetParam();
    const std::u16string longWord = LongWord(c.length, c.rareAt);
    BoardConfig config;
    config.rowSize = c.rows;
    config.columnSize = c.cols;
    config.words = {longWord, u"cat", u"ox", LongWord(c.rows + c.cols + 1, 0)};
    BoardCreator::SortWords(config.words);
    FastBoardBuilder::Tuning masksOnly;
    masksOnly.sampleDraws = 0;
    const auto builder = FastBoardBuilder::Create(config, masksOnly);
    ASSERT_NE(builder, nullptr);
    BoardRandom random(11);
    for (int attempt = 0; attempt < 20; ++attempt) {
        ASSERT_GE(builder->RunAttempt(random, nullptr), 1) << "attempt " << attempt;
        const auto board = builder->CurrentBoard();
        ASSERT_FALSE(board->usedWords.empty());
        EXPECT_EQ(board->usedWords.front(), longWord) << RowsText(*board);
        for (size_t i = 0; i < board->wordPlacements.size(); ++i) {
            const WordPlacement& placement = *board->wordPlacements[i];
            int index = 0;
            for (const auto& [row, col] : CellsOf(placement)) {
                ASSERT_TRUE(row >= 0 && col >= 0 && row < c.rows && col < c.cols)
                    << engine::text::Utf16ToUtf8(placement.word);
                EXPECT_EQ(board->boardCharacters[row][col], placement.word[index++])
                    << engine::text::Utf16ToUtf8(placement.word) << "\n"
                    << RowsText(*board);
            }
        }
    }
}

std::string CaseName(const ::testing::TestParamInfo<ShapeCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, BoardShapes, ::testing::ValuesIn(kShapes), CaseName);

std::vector<ShapeCase> MaskShapes() {
    std::vector<ShapeCase> shapes;
    for (const ShapeCase& c : kShapes) {
        if (c.fastPath) shapes.push_back(c);
    }
    return shapes;
}

INSTANTIATE_TEST_SUITE_P(Shapes, BoardMaskShapes, ::testing::ValuesIn(MaskShapes()), CaseName);

}  // namespace
}  // namespace WordSearch::testing

/*
 * Tests board generation at two levels. The parameterised fixture runs complete generations
 * through BoardCreator::Generate and holds the fast and the literal path to the same expectations;
 * the plain tests after it call single steps on small hand-drawn grids. A generation repeats
 * attempts until one places every word or its millisecond budget runs out, so budgets are chosen
 * to force one ending or the other. Random behaviour is checked over many seeds, with counters
 * that prove the interesting case really occurred.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BoardGeneratorSupport.h"
#include "core/BoardCreator.h"
#include "engine/core/Log.h"

namespace WordSearch {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GenerationPath and not move into the testing namespace below. It makes failure messages name the
// path in words.
void PrintTo(GenerationPath path, std::ostream* out) {
    *out << (path == GenerationPath::Fast ? "fast" : "reference");
}

namespace testing {
namespace {

// The empty sink keeps expected errors out of the test output, while capturing stays on so that
// Contains and Count can still query them.
engine::Logger QuietLog() {
    engine::Logger log;
    log.SetSink([](engine::LogLevel, std::string_view) {});
    log.SetCapture(true);
    return log;
}

BoardConfig Config(int rows, int cols, std::vector<std::u16string> words, int64_t budgetMs) {
    BoardConfig config;
    config.rowSize = rows;
    config.columnSize = cols;
    config.words = std::move(words);
    config.algoTimeoutInMilliseconds = budgetMs;
    return config;
}

// Works on a copy. Used where only the set of words matters, since words may be placed in any
// order.
std::vector<std::u16string> Sorted(std::vector<std::u16string> words) {
    std::sort(words.begin(), words.end());
    return words;
}

// Where a placed word lies: its cells by word, for crossing checks.
std::set<std::pair<int, int>> CellsOfWord(const Board& board, const std::u16string& word) {
    // usedWords and wordPlacements are parallel lists: entry i of one describes entry i of the
    // other. A word that was not placed gives an empty set, which then shares no cells with
    // anything.
    for (size_t i = 0; i < board.usedWords.size(); ++i) {
        if (board.usedWords[i] == word) {
            const auto cells = CellsOf(*board.wordPlacements[i]);
            return {cells.begin(), cells.end()};
        }
    }
    return {};
}

// Every behaviour of a whole generation, for the fast path and for the reference loop.
class BoardCreatorGeneration : public ::testing::TestWithParam<GenerationPath> {
  protected:
    // The config is passed by non-const reference because generation sorts its word list in place.
    std::shared_ptr<Board> Generate(BoardConfig& config, uint64_t seed,
                                    GenerationStats* stats = nullptr) {
        return BoardCreator::Generate(config, seed, log_, stats, GetParam());
    }
    // Each test gets a new fixture and so an empty log, but several generations within one test
    // add to the same one.
    engine::Logger log_ = QuietLog();
};

TEST_P(BoardCreatorGeneration, AWordLongerThanTheGridSpendsTheWholeBudget) {
    // The budget is far longer than one attempt, even on a machine busy enough to pause the
    // generating thread for a while.
    BoardConfig config = Config(6, 6, {u"elephant", u"cat", u"dog"}, 250);
    GenerationStats stats;
    const auto board = Generate(config, 1, &stats);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(Sorted(board->usedWords), (std::vector<std::u16string>{u"cat", u"dog"}));
    EXPECT_GE(stats.elapsedMilliseconds, 250);
    EXPECT_GT(stats.attempts, 1);
    EXPECT_EQ(CheckFinishedBoard(*board, config), "");
}

TEST_P(BoardCreatorGeneration, AFirstCompleteAttemptEndsTheGeneration) {
    // The budget is a full minute, so finishing within five seconds shows that the complete first
    // attempt ended the search early.
    BoardConfig config = Config(8, 8, {u"cat", u"dog", u"owl"}, 60'000);
    GenerationStats stats;
    const auto board = Generate(config, 2, &stats);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(stats.attempts, 1);
    EXPECT_LT(stats.elapsedMilliseconds, 5'000);
    EXPECT_EQ(board->usedWords.size(), 3u);
}

TEST_P(BoardCreatorGeneration, AWordCrossesAnotherButNeverHidesInsideIt) {
    int crossings = 0;
    for (uint64_t seed = 0; seed < 150; ++seed) {
        // "concatenate" has 11 letters and fits only along a row. It contains "cat" as its letters
        // 4 to 6, so the short word could vanish inside it.
        BoardConfig config = Config(3, 11, {u"cat", u"concatenate"}, 50);
        const auto board = Generate(config, seed);
        ASSERT_NE(board, nullptr);
        ASSERT_EQ(board->usedWords.size(), 2u) << RowsText(*board);
        const auto cat = CellsOfWord(*board, u"cat");
        const auto long_word = CellsOfWord(*board, u"concatenate");
        int shared = 0;
        for (const auto& cell : cat) shared += static_cast<int>(long_word.count(cell));
        // Sharing one cell is a normal crossing; sharing all three would mean that "cat" added no
        // letter of its own.
        EXPECT_LT(shared, 3) << "cat hides in concatenate\n" << RowsText(*board);
        crossings += shared > 0 ? 1 : 0;
        EXPECT_EQ(CheckFinishedBoard(*board, config), "");
    }
    EXPECT_GT(crossings, 0);
}

TEST_P(BoardCreatorGeneration, FillerNeverCompletesAFilterWord) {
    int baAtTheStart = 0;
    int fillerD = 0;
    for (uint64_t seed = 0; seed < 200; ++seed) {
        // In three cells "ba" can lie in either half and in either direction. A final d after "ba"
        // spells the filter word forwards, and a d before "ab" spells it backwards; in the other
        // layouts d is allowed.
        BoardConfig config = Config(1, 3, {u"ba"}, 50);
        config.filterWords = {u"bad"};
        config.randomCharacters = u"abd";
        const auto board = Generate(config, seed);
        ASSERT_NE(board, nullptr);
        const std::u16string row(board->boardCharacters[0].begin(),
                                 board->boardCharacters[0].end());
        EXPECT_EQ(CountReadings(*board, u"bad"), 0) << RowsText(*board);
        if (row.substr(0, 2) == u"ba") {
            ++baAtTheStart;
            EXPECT_NE(row[2], u'd') << RowsText(*board);
        }
        fillerD += static_cast<int>(std::count(row.begin(), row.end(), u'd'));
    }
    EXPECT_GT(baAtTheStart, 0);
    EXPECT_GT(fillerD, 0);  // d is only kept out where it completes the filter word
}

TEST_P(BoardCreatorGeneration, NoBoardWhenEveryFillerLetterCompletesAFilterWord) {
    // Wherever "x" lands, the one remaining cell must take a or b, and reading from x towards it
    // gives "xa" or "xb". With no letter left to choose, the result is null and an error is
    // logged.
    BoardConfig config = Config(1, 2, {u"x"}, 20);
    config.filterWords = {u"xa", u"xb"};
    config.randomCharacters = u"ab";
    EXPECT_EQ(Generate(config, 3), nullptr);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, BoardCreator::FillerError));
}

TEST_P(BoardCreatorGeneration, UpperAndLowerCaseAreDifferentLetters) {
    struct Case {
        std::u16string first;
        std::u16string second;
        bool mayCross;
    };
    // "CAT" and "cat" have no character in common, so they can never share a cell. "Cat" and "cat"
    // have the same a and t and may cross there.
    for (const Case& c : {Case{u"CAT", u"cat", false}, Case{u"Cat", u"cat", true}}) {
        int crossings = 0;
        for (uint64_t seed = 0; seed < 150; ++seed) {
            BoardConfig config = Config(3, 3, {c.first, c.second}, 5);
            const auto board = Generate(config, seed);
            ASSERT_NE(board, nullptr);
            EXPECT_EQ(CheckFinishedBoard(*board, config), "");
            const auto first = CellsOfWord(*board, c.first);
            const auto second = CellsOfWord(*board, c.second);
            int shared = 0;
            for (const auto& cell : second) shared += static_cast<int>(first.count(cell));
            if (!c.mayCross) {
                EXPECT_EQ(shared, 0) << RowsText(*board);
            }
            crossings += shared > 0 ? 1 : 0;
        }
        if (c.mayCross) {
            // Without this count the mixed-case pair would pass even if crossings never happened
            // at all.
            EXPECT_GT(crossings, 0) << engine::text::Utf16ToUtf8(c.first);
        }
    }

    // A filter word only stops its own spelling.
    BoardConfig lower = Config(1, 3, {u"BAD"}, 5);
    lower.filterWords = {u"bad"};
    const auto allowed = Generate(lower, 4);
    ASSERT_NE(allowed, nullptr);
    EXPECT_EQ(allowed->usedWords, std::vector<std::u16string>{u"BAD"});
    BoardConfig upper = Config(1, 3, {u"BAD"}, 5);
    // Now the filter matches the word itself, so it cannot be placed. That is not a failure of the
    // generation: a board still comes back, just without used words.
    upper.filterWords = {u"BAD"};
    const auto blocked = Generate(upper, 4);
    ASSERT_NE(blocked, nullptr);
    EXPECT_TRUE(blocked->usedWords.empty());
}

TEST_P(BoardCreatorGeneration, NoAttemptWithoutABudget) {
    // Zero and negative budgets behave alike: the time check comes before the first attempt, so
    // nothing is tried and no board is returned.
    for (int64_t budget : {int64_t{0}, int64_t{-5}}) {
        BoardConfig config = Config(6, 6, {u"cat"}, budget);
        GenerationStats stats;
        EXPECT_EQ(Generate(config, 5, &stats), nullptr);
        EXPECT_EQ(stats.attempts, 0);
    }
}

TEST_P(BoardCreatorGeneration, EmptyWordsAreReportedOnceAndSkipped) {
    BoardConfig config = Config(5, 5, {u"", u"   ", u"cat"}, 250);
    GenerationStats stats;
    const auto board = Generate(config, 6, &stats);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->usedWords, std::vector<std::u16string>{u"cat"});
    // The empty entries still count as candidates, so no attempt is ever complete.
    EXPECT_GT(stats.attempts, 1);
    // One warning covers both blank entries and all attempts; a warning per attempt would flood
    // the log during a long budget.
    EXPECT_EQ(log_.Count(BoardCreator::EmptyWordWarning), 1);
}

TEST_P(BoardCreatorGeneration, SortsTheCallersWordsLongestFirst) {
    const std::vector<std::u16string> words = {u"ox", u"sea lion", u"cat", u"", u"giraffe", u"emu"};
    BoardConfig config = Config(9, 9, words, 5);
    Generate(config, 7);
    // Comparing sorted copies proves that words were only reordered, with none lost, not even the
    // empty one.
    EXPECT_EQ(Sorted(config.words), Sorted(words));
    for (size_t i = 1; i < config.words.size(); ++i) {
        // Length counts every character including spaces, so "sea lion" with 8 goes before
        // "giraffe" with 7. Words of equal length, such as "cat" and "emu", may come in either
        // order.
        EXPECT_GE(config.words[i - 1].size(), config.words[i].size()) << i;
    }
}

// Runs each fixture test once per path. The Literal path appears as "Reference" in the test names.
INSTANTIATE_TEST_SUITE_P(Paths, BoardCreatorGeneration,
                         ::testing::Values(GenerationPath::Fast, GenerationPath::Literal),
                         [](const auto& info) {
                             return info.param == GenerationPath::Fast ? "Fast" : "Reference";
                         });

// The step-by-step operations themselves.

TEST(BoardCreator, CandidateStartsAreBlanksAndTheFirstLetterRowByRow) {
    const auto board = BoardFromRows({u"a b", u" ba"});
    const auto cells = BoardCreator::GetPossibleBoardIndices(board->boardCharacters, u'b');
    std::vector<std::pair<int, int>> found;
    for (const Position& cell : cells) found.emplace_back(cell.row, cell.col);
    // The b cells are (0,2) and (1,1), the blanks (0,1) and (1,0). Cells holding "a" are left out,
    // since a word starting with b could not begin there.
    EXPECT_EQ(found, (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 0}, {1, 1}}));
}

TEST(BoardCreator, FilterWordIsFoundThroughAnyOfItsLettersInAnyDirection) {
    struct Case {
        const char* name;
        std::vector<std::u16string> rows;
        std::u16string filter;
        int row;
        int col;
        bool found;
    };
    // The given cell must itself be part of the match. That is why the cell below a complete "cat"
    // gives false, and why a blank cell gives false even for a filter word with a space in that
    // place.
    const Case cases[] = {
        {"forwards, middle letter", {u"xcatx"}, u"cat", 0, 2, true},
        {"right to left, middle letter", {u"xtacx"}, u"cat", 0, 2, true},
        {"upwards, middle letter", {u"t  ", u"a  ", u"c  "}, u"cat", 1, 0, true},
        {"up and right, last letter", {u"  t", u" a ", u"c  "}, u"cat", 0, 2, true},
        {"down and left, first letter", {u"  c", u" a ", u"t  "}, u"cat", 0, 2, true},
        {"second of two equal letters", {u"noon"}, u"noon", 0, 2, true},
        {"letters not in one line", {u"ca ", u"  t"}, u"cat", 0, 1, false},
        {"runs off the grid", {u"at"}, u"cat", 0, 0, false},
        {"cell is not part of it", {u"cat", u"c  "}, u"cat", 1, 0, false},
        {"blank cell", {u"c t"}, u"c t", 0, 1, false},
        {"other case", {u"Cat"}, u"cat", 0, 1, false},
    };
    for (const Case& c : cases) {
        BoardConfig config;
        // The first filter word never matches, so a search that stopped after one entry would miss
        // the real one.
        config.filterWords = {u"zzz", c.filter};
        const auto board = BoardFromRows(c.rows);
        EXPECT_EQ(BoardCreator::CheckForFilterWord(config, *board, Position(c.row, c.col)), c.found)
            << c.name;
    }
}

TEST(BoardCreator, CrossingNeedsTheSameLetterInTheSameCase) {
    struct Case {
        std::u16string row;
        bool placed;
    };
    // With "C" in column 0 neither direction fits: rightwards needs c there and leftwards needs t.
    // With "c" only the rightward placement is left, so the outcome does not depend on the seed. A
    // row that already reads "cat" is refused because the word would add no new letter.
    for (const Case& c : {Case{u"C  ", false}, Case{u"c  ", true}, Case{u"cat", false}}) {
        const auto board = BoardFromRows({c.row});
        BoardRandom random(8);
        const BoardConfig config;
        EXPECT_EQ(BoardCreator::PlaceWordOnBoard(config, random, *board, u"cat", u"cat"), c.placed)
            << engine::text::Utf16ToUtf8(c.row);
        if (c.placed) {
            EXPECT_EQ(RowsText(*board), "cat\n");
            ASSERT_EQ(board->wordPlacements.size(), 1u);
            EXPECT_EQ(board->wordPlacements[0]->startingPosition.col, 0);
            EXPECT_EQ(board->wordPlacements[0]->horizontalDirection, 1);
        } else {
            // A refused placement must leave the grid and the placement list untouched, because
            // the same board goes on to receive the next word.
            EXPECT_EQ(RowsText(*board), engine::text::Utf16ToUtf8(c.row) + "\n");
            EXPECT_TRUE(board->wordPlacements.empty());
        }
    }
}

TEST(BoardCreator, PlacementRejectedByTheFilterLeavesTheGridAsItWas) {
    // "cab" fits only from column 1 rightwards or from column 3 leftwards, and each spells one of
    // the filter words together with the x.
    const auto board = BoardFromRows({u"x   "});
    BoardConfig config;
    config.filterWords = {u"xcab", u"cabx"};
    // Different seeds vary the order in which the two placements are tried. The same board is
    // reused throughout, so letters left behind by one rejected try would show up in the checks
    // that follow.
    for (uint64_t seed = 0; seed < 20; ++seed) {
        BoardRandom random(seed);
        EXPECT_FALSE(BoardCreator::PlaceWordOnBoard(config, random, *board, u"cab", u"cab"));
        EXPECT_EQ(RowsText(*board), "x   \n");
        EXPECT_TRUE(board->wordPlacements.empty());
        EXPECT_TRUE(board->usedWords.empty());
    }
}

}  // namespace
}  // namespace testing
}  // namespace WordSearch

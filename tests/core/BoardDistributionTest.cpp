// The fast attempt must build boards with the same distribution as the step-by-step reference
// loop: how many words get placed, which ones, in which directions and from which start cells.
// Each side draws 2,000 attempts at a fixed seed and the two samples are compared.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "BoardGeneratorSupport.h"
#include "BoardStatistics.h"
#include "core/BoardCreator.h"
#include "core/FastBoardBuilder.h"

namespace WordSearch::testing {
namespace {

constexpr int kAttempts = 2000;
// Per comparison; real differences between the two samplers give statistics far beyond this.
constexpr double kAlpha = 1e-4;

struct Sample {
    explicit Sample(const BoardConfig& config)
        : wordPlaced(config.words.size()),
          directions(8),
          starts(static_cast<size_t>(config.rowSize * config.columnSize)) {}

    std::vector<double> placedCount;  // attempts by number of words placed
    MeanTally wordPlaced;             // per attempt: 1 for every candidate placed
    MeanTally directions;             // per attempt: placements in each direction
    MeanTally starts;                 // per attempt: placements starting at each cell
};

// Attempts of the reference loop (no tuning) or of the fast builder with the given tuning.
Sample Collect(const BoardConfig& config, const FastBoardBuilder::Tuning* tuning, uint64_t seed) {
    std::map<std::u16string, size_t> indexOf;
    for (size_t i = 0; i < config.words.size(); ++i) indexOf[config.words[i]] = i;
    Sample sample(config);
    sample.placedCount.assign(config.words.size() + 1, 0);

    BoardRandom random(seed);
    std::unique_ptr<FastBoardBuilder> fast;
    if (tuning != nullptr) fast = FastBoardBuilder::Create(config, *tuning);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::shared_ptr<Board> board;
        if (fast) {
            fast->RunAttempt(random, nullptr);
            board = fast->CurrentBoard();
        } else {
            board = BoardCreator::NewBlankBoard(config);
            BoardCreator::PlaceWordsOnBoard(config, random, *board, nullptr);
        }
        sample.placedCount[board->wordPlacements.size()] += 1;
        for (size_t i = 0; i < board->wordPlacements.size(); ++i) {
            const WordPlacement& placement = *board->wordPlacements[i];
            sample.wordPlaced.Add(indexOf.at(board->usedWords[i]));
            for (size_t d = 0; d < 8; ++d) {
                if (BoardCreator::Directions[d].vertical == placement.verticalDirection &&
                    BoardCreator::Directions[d].horizontal == placement.horizontalDirection) {
                    sample.directions.Add(d);
                }
            }
            sample.starts.Add(
                static_cast<size_t>(placement.startingPosition.row * config.columnSize +
                                    placement.startingPosition.col));
        }
        sample.wordPlaced.EndObservation();
        sample.directions.EndObservation();
        sample.starts.EndObservation();
    }
    return sample;
}

void ExpectSameMeans(const char* what, const MeanTally& fast, const MeanTally& literal,
                     const std::function<std::string(size_t)>& binName) {
    const MeanTally::Difference difference = MeanTally::Compare(fast, literal);
    ASSERT_GT(difference.bins, 0u) << what;
    EXPECT_LT(difference.worstSquaredZ, difference.Critical(kAlpha))
        << what << ": " << binName(difference.worstBin) << " averages "
        << fast.Mean(difference.worstBin) << " per fast attempt and "
        << literal.Mean(difference.worstBin) << " per reference attempt";
}

struct DistributionCase {
    int rows;
    int cols;
    int words;
    int maxLetters;
};

void PrintTo(const DistributionCase& c, std::ostream* out) {
    *out << c.rows << "x" << c.cols << ", " << c.words << " words of up to " << c.maxLetters
         << " letters";
}

class BoardDistribution : public ::testing::TestWithParam<DistributionCase> {};

TEST_P(BoardDistribution, FastAttemptsMatchTheReferenceLoop) {
    const DistributionCase& c = GetParam();
    BoardConfig config;
    config.rowSize = c.rows;
    config.columnSize = c.cols;
    config.words = CandidateWords(c.maxLetters, c.words);
    // Common letter runs, so that the filter test rejects some placements.
    config.filterWords = {u"ten", u"ore", u"sat", u"nil"};
    BoardCreator::SortWords(config.words);
    const Sample literal = Collect(config, nullptr, 2002);

    // The shipped split between direct sampling and masks, and both extremes, since each way of
    // finding a placement has to keep the distribution on its own.
    const struct {
        const char* name;
        int sampleDraws;
    } tunings[] = {{"default", FastBoardBuilder::Tuning{}.sampleDraws},
                   {"masks only", 0},
                   {"sampling first", 64}};
    uint64_t seed = 1001;
    for (const auto& tuning : tunings) {
        SCOPED_TRACE(tuning.name);
        FastBoardBuilder::Tuning settings;
        settings.sampleDraws = tuning.sampleDraws;
        const Sample fast = Collect(config, &settings, seed++);

        const ChiSquareResult count = TwoSampleChiSquare(fast.placedCount, literal.placedCount);
        ASSERT_GT(count.degrees, 0);
        EXPECT_LT(count.statistic, ChiSquareCritical(count.degrees, kAlpha))
            << "words placed per attempt: chi-square " << count.statistic << " with "
            << count.degrees << " degrees";
        ExpectSameMeans("candidates placed", fast.wordPlaced, literal.wordPlaced,
                        [&](size_t i) { return engine::text::Utf16ToUtf8(config.words[i]); });
        ExpectSameMeans("directions", fast.directions, literal.directions, [](size_t d) {
            return "direction (" + std::to_string(BoardCreator::Directions[d].vertical) + ", " +
                   std::to_string(BoardCreator::Directions[d].horizontal) + ")";
        });
        ExpectSameMeans("start cells", fast.starts, literal.starts, [&](size_t cell) {
            return "cell (" + std::to_string(cell / c.cols) + ", " + std::to_string(cell % c.cols) +
                   ")";
        });
    }
}

// The game's three sizes with candidate lists like the puzzle controller's, short words on a
// roomy grid, where most cells take a word in several directions, and flat grids whose long
// words fit along the long side only (a row count apart from the column count shows any mix-up
// of the two).
INSTANTIATE_TEST_SUITE_P(
    Sizes, BoardDistribution,
    ::testing::Values(DistributionCase{6, 6, 30, 6}, DistributionCase{9, 9, 66, 9},
                      DistributionCase{12, 12, 120, 12}, DistributionCase{10, 10, 40, 4},
                      DistributionCase{3, 12, 40, 12}, DistributionCase{14, 5, 40, 14}),
    [](const auto& info) {
        const auto& c = info.param;
        const std::string size = c.rows == c.cols
                                     ? "Side" + std::to_string(c.rows)
                                     : std::to_string(c.rows) + "x" + std::to_string(c.cols);
        return size + "Letters" + std::to_string(c.maxLetters);
    });

// The comparisons themselves must tell samplers apart: a die loaded by a few per cent is caught
// at this sample size, a fair one is not.
TEST(BoardDistributionCheck, TellsALoadedDieFromAFairOne) {
    std::mt19937_64 random(5);
    auto roll = [&](bool loaded, std::vector<double>& counts, MeanTally& tally) {
        counts.assign(8, 0);
        for (int i = 0; i < 20000; ++i) {
            int face = static_cast<int>(random() % 8);
            if (loaded && face == 7 && random() % 4 == 0) face = 0;
            counts[face] += 1;
            tally.Add(static_cast<size_t>(face));
            tally.EndObservation();
        }
    };
    std::vector<double> fair;
    std::vector<double> fairAgain;
    std::vector<double> loaded;
    MeanTally fairTally(8);
    MeanTally fairAgainTally(8);
    MeanTally loadedTally(8);
    roll(false, fair, fairTally);
    roll(false, fairAgain, fairAgainTally);
    roll(true, loaded, loadedTally);

    const ChiSquareResult same = TwoSampleChiSquare(fair, fairAgain);
    const ChiSquareResult different = TwoSampleChiSquare(fair, loaded);
    EXPECT_LT(same.statistic, ChiSquareCritical(same.degrees, kAlpha));
    EXPECT_GT(different.statistic, ChiSquareCritical(different.degrees, kAlpha));
    const auto sameMeans = MeanTally::Compare(fairTally, fairAgainTally);
    const auto differentMeans = MeanTally::Compare(fairTally, loadedTally);
    EXPECT_LT(sameMeans.worstSquaredZ, sameMeans.Critical(kAlpha));
    EXPECT_GT(differentMeans.worstSquaredZ, differentMeans.Critical(kAlpha));
}

}  // namespace
}  // namespace WordSearch::testing

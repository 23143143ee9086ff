// Whatever the words, a delivered board holds: every placement reads its word, no blank is left,
// the lists agree, no filter word can be read anywhere and no word hides inside earlier ones.
// Checked on many random boards of every size, with small budgets so the suite stays fast.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "BoardGeneratorSupport.h"
#include "core/BoardCreator.h"
#include "engine/core/Log.h"

namespace WordSearch::testing {
namespace {

struct InvariantCase {
    const char* name;
    int rows;
    int cols;
    int words;
    GenerationPath path;
    int boards;
};

void PrintTo(const InvariantCase& c, std::ostream* out) {
    *out << c.name;
}

class BoardInvariants : public ::testing::TestWithParam<InvariantCase> {};

TEST_P(BoardInvariants, HoldOnRandomBoards) {
    const InvariantCase& c = GetParam();
    engine::Logger log;
    log.SetSink([](engine::LogLevel, std::string_view) {});
    int fullBoards = 0;
    for (int i = 0; i < c.boards; ++i) {
        BoardConfig config;
        config.rowSize = c.rows;
        config.columnSize = c.cols;
        config.words = CandidateWords(std::max(c.rows, c.cols), c.words, static_cast<unsigned>(i));
        // Some words in capitals, so that crossings must respect case.
        for (size_t w = 0; w < config.words.size(); w += 5) {
            config.words[w] = engine::text::ToUpper(config.words[w]);
        }
        config.filterWords = {u"ten", u"ore", u"sat", u"nil", u"ae"};
        config.algoTimeoutInMilliseconds = 1;
        const auto board =
            BoardCreator::Generate(config, 5000 + static_cast<uint64_t>(i), log, nullptr, c.path);
        ASSERT_NE(board, nullptr) << "board " << i;
        ASSERT_EQ(CheckFinishedBoard(*board, config), "") << "board " << i;
        fullBoards += board->usedWords.empty() ? 0 : 1;
    }
    EXPECT_EQ(fullBoards, c.boards);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BoardInvariants,
    ::testing::Values(InvariantCase{"Fast6x6", 6, 6, 30, GenerationPath::Fast, 500},
                      InvariantCase{"Fast9x9", 9, 9, 66, GenerationPath::Fast, 500},
                      InvariantCase{"Fast12x12", 12, 12, 120, GenerationPath::Fast, 500},
                      InvariantCase{"Fast16x11", 16, 11, 80, GenerationPath::Fast, 200},
                      InvariantCase{"Fast3x20", 3, 20, 40, GenerationPath::Fast, 200},
                      InvariantCase{"Reference6x6", 6, 6, 30, GenerationPath::Literal, 100},
                      InvariantCase{"Reference12x12", 12, 12, 120, GenerationPath::Literal, 60},
                      InvariantCase{"Reference16x11", 16, 11, 80, GenerationPath::Literal, 60}),
    [](const auto& info) { return std::string(info.param.name); });

// Letters beyond ASCII are letters like any other: words place, cross and fill with an alphabet
// of those letters.
TEST(BoardInvariants, CyrillicAndAccentedWordsPlaceCrossAndFill) {
    struct Case {
        const char* name;
        std::vector<std::u16string> words;
        std::u16string alphabet;
    };
    const Case cases[] = {
        {"Cyrillic",
         {u"кошка", u"собака", u"медведь", u"лиса", u"волк", u"ёж", u"заяц", u"белка", u"олень",
          u"мышь", u"сова", u"лось"},
         u"абвгдеёжзийклмнопрстуфхцчшщъыьэюя"},
        {"accented",
         {u"café", u"crème", u"déjà", u"élève", u"naïve", u"façade", u"über", u"straße", u"été",
          u"noël"},
         u"abcdefghijklmnopqrstuvwxyzéèàçïüëß"},
    };
    engine::Logger log;
    log.SetSink([](engine::LogLevel, std::string_view) {});
    for (const Case& c : cases) {
        int crossings = 0;
        for (int i = 0; i < 100; ++i) {
            BoardConfig config;
            config.rowSize = 7;
            config.columnSize = 7;
            config.words = c.words;
            config.randomCharacters = c.alphabet;
            config.algoTimeoutInMilliseconds = 2;
            const auto board = BoardCreator::Generate(config, static_cast<uint64_t>(i), log);
            ASSERT_NE(board, nullptr) << c.name;
            ASSERT_EQ(CheckFinishedBoard(*board, config), "") << c.name;
            ASSERT_FALSE(board->usedWords.empty()) << c.name;
            std::set<std::pair<int, int>> seen;
            for (const auto& placement : board->wordPlacements) {
                for (const auto& cell : CellsOf(*placement))
                    crossings += seen.insert(cell).second ? 0 : 1;
            }
        }
        EXPECT_GT(crossings, 0) << c.name;
    }
}

}  // namespace
}  // namespace WordSearch::testing

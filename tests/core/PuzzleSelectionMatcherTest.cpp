/*
 * Checks how a selection given by two end cells becomes an index into the board's word list. Each
 * test builds a small board with MakeBoard and hands Match the two cells, the words found so far,
 * a sequential flag and a current index. Match answers with the position of the word in usedWords,
 * or nullopt when the selection must not count.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "PuzzleTestBoards.h"
#include "core/SelectionMatcher.h"

namespace WordSearch {
namespace {

TEST(PuzzleMatch, SelectionSpellsAWordFromEitherEndOnce) {
    // Row 0: "sealionx" holds the phrase "sea lion"; row 1 "catxoxyz" holds cat and ox; the
    // capitalised "Owl" only matches its own case.
    const auto board = testing::MakeBoard({u"sealionx", u"catxoxyz", u"Owlzzzzz", u"owlzzzzz"},
                                          {u"sea lion", u"cat", u"ox", u"Owl"},
                                          {{u"sealion", 0, 0, 0, 1},
                                           {u"cat", 1, 0, 0, 1},
                                           {u"ox", 1, 4, 0, 1},
                                           {u"Owl", 2, 0, 0, 1}});
    // ox is found beforehand, so selecting its exact cells must give nullopt instead of index 2.
    FoundWordSet found;
    found.Add(u"ox");
    struct Case {
        const char* name;
        int r0, c0, r1, c1;
        std::optional<size_t> word;
    };
    const Case cases[] = {
        {"phrase forwards", 0, 0, 0, 6, 0},
        {"phrase backwards", 0, 6, 0, 0, 0},
        {"word backwards", 1, 2, 1, 0, 1},
        {"found word is not taken again", 1, 4, 1, 5, std::nullopt},
        {"part of a word", 1, 0, 1, 1, std::nullopt},
        {"one letter", 1, 1, 1, 1, std::nullopt},
        {"capital word in its case", 2, 0, 2, 2, 3},
        {"same letters in another case", 3, 0, 3, 2, std::nullopt},
        {"off the board", 1, 0, 1, 9, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SelectionMatcher::Match(*board, Position(c.r0, c.c0), Position(c.r1, c.c1), found,
                                          false, 0),
                  c.word)
            << c.name;
    }
}

TEST(PuzzleMatch, SequentialModeTakesOnlyTheCurrentWord) {
    const auto board = testing::MakeBoard({u"catx", u"dogx"}, {u"cat", u"dog"},
                                          {{u"cat", 0, 0, 0, 1}, {u"dog", 1, 0, 0, 1}});
    FoundWordSet found;
    const Position cat0(0, 0), cat1(0, 2), dog0(1, 0), dog1(1, 2);
    // dog stands in the grid, but the current index 0 means cat, so sequential mode refuses it.
    EXPECT_EQ(SelectionMatcher::Match(*board, dog0, dog1, found, true, 0), std::nullopt);
    EXPECT_EQ(SelectionMatcher::Match(*board, cat1, cat0, found, true, 0), 0u);
    found.Add(u"cat");
    EXPECT_EQ(SelectionMatcher::Match(*board, cat0, cat1, found, true, 1), std::nullopt);
    EXPECT_EQ(SelectionMatcher::Match(*board, dog0, dog1, found, true, 1), 1u);
    // Index 2 is one past the end of the two-word list. No word is current then, so even dog,
    // which was never added to the found set, must give nullopt.
    EXPECT_EQ(SelectionMatcher::Match(*board, dog0, dog1, found, true, 2), std::nullopt);
}

}  // namespace
}  // namespace WordSearch

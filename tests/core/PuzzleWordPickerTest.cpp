/*
 * Checks how words are chosen for a board and how the chosen words are ordered for display. The
 * picking tests follow a pool through sorting and trimming, grouping into buckets by length, and
 * repeated random draws until the limit is reached or the candidates run out. The ordering tests
 * run the comparators through WordOrder::Sort and shuffle with a seeded generator. Where the order
 * of equal words or the outcome of a draw is open, the tests compare sets or lengths instead of
 * exact words.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "PuzzleTestBoards.h"
#include "core/FoundWordSet.h"
#include "core/PuzzleText.h"
#include "core/WordOrder.h"
#include "core/WordPicker.h"
#include "engine/core/Random.h"

namespace WordSearch {
namespace {

using testing::U8;

// n distinct words of one length: "aaa", "aab", ... (letters drawn from the index).
std::vector<std::u16string> WordsOfLength(size_t length, int count, char16_t first) {
    std::vector<std::u16string> words;
    // The index is written into the last two letters as a base 26 number, so i = 27 ends in "bb".
    // The words stay distinct and within a to z for counts up to 676, and length must be at least
    // 2 because two positions are overwritten.
    for (int i = 0; i < count; ++i) {
        std::u16string word(length, first);
        word[length - 1] = static_cast<char16_t>(u'a' + i % 26);
        word[length - 2] = static_cast<char16_t>(u'a' + i / 26);
        words.push_back(word);
    }
    return words;
}

// 40 distinct words covering every length from 3 to 9.
std::vector<std::u16string> FortyWords() {
    std::vector<std::u16string> pool;
    // The counts add up to 40, the size the tests rely on. The leading letter also depends on the
    // length, from n for three letters to t for nine.
    const int counts[] = {10, 6, 6, 5, 5, 4, 4};  // lengths 3 .. 9
    for (size_t length = 3; length <= 9; ++length) {
        auto words =
            WordsOfLength(length, counts[length - 3], static_cast<char16_t>(u'k' + length));
        pool.insert(pool.end(), words.begin(), words.end());
    }
    return pool;
}

TEST(PuzzleWordPicker, FirstPassDrawsMoreFromTheShorterBuckets) {
    auto pool = FortyWords();
    ASSERT_EQ(pool.size(), 40u);
    WordPicker::SortAndTrim(pool, 9);
    const auto buckets = WordPicker::Buckets(pool);
    ASSERT_EQ(buckets.size(), 7u);
    // Integer division gives 7 / 3 = 2, so the draw count rises by one after every second bucket.
    // Bucket 0 holds the longest words.
    const int b = static_cast<int>(buckets.size()) / 3;
    std::vector<int> draws;
    for (int j = 0; j < 7; ++j) draws.push_back(WordPicker::DrawCount(j, b));
    EXPECT_EQ(draws, (std::vector<int>{1, 1, 2, 2, 3, 3, 4}));

    // Every bucket holds enough words, so the first pass takes exactly its draws, longest
    // bucket first.
    engine::Random random(7);
    // The limit of 16 is the sum of the draws 1 + 1 + 2 + 2 + 3 + 3 + 4, so picking ends exactly
    // when the first pass does. A higher limit would append words of a second pass and break the
    // list of lengths below.
    const auto firstPass = WordPicker::Pick(FortyWords(), {9, 16, 3}, random);
    std::vector<size_t> lengths;
    for (const auto& word : firstPass) lengths.push_back(word.size());
    EXPECT_EQ(lengths, (std::vector<size_t>{9, 8, 7, 7, 6, 6, 5, 5, 5, 4, 4, 4, 3, 3, 3, 3}));
}

TEST(PuzzleWordPicker, PassesRepeatUntilTheLimitWithoutRepeats) {
    const auto pool = FortyWords();
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random random(seed);
        // The limit of 30 is more than the 16 words one pass yields, so the picker has to go round
        // again without taking a word it already has.
        const auto picked = WordPicker::Pick(pool, {9, 30, 3}, random);
        ASSERT_EQ(picked.size(), 30u) << "seed " << seed;
        // The set drops repeats, so it only reaches 30 when all picked words differ.
        std::set<std::u16string> distinct(picked.begin(), picked.end());
        EXPECT_EQ(distinct.size(), 30u) << "seed " << seed;
        for (const auto& word : picked)
            EXPECT_NE(std::find(pool.begin(), pool.end(), word), pool.end()) << U8(word);
    }
    // A limit above the pool takes the whole pool.
    engine::Random random(3);
    EXPECT_EQ(WordPicker::Pick(pool, {9, 100, 3}, random).size(), 40u);
}

TEST(PuzzleWordPicker, TrimRemovesTooLongWordsOnlyFromTheFront) {
    struct Case {
        const char* name;
        std::vector<std::u16string> pool;
        int maxLength;
        std::vector<std::u16string> kept;  // in sorted order
    };
    // Sorting puts the longest first with spaces counted, while the length limit is compared
    // without them. "sea lion" has 8 characters and 7 letters: it sorts ahead of "giraffe", stays
    // at a limit of 7 and goes at a limit of 6. "a b c d e" has 9 characters but 5 letters, so it
    // comes first, fits a limit of 6 and shields "elephant" behind it.
    const Case cases[] = {
        {"only the first is too long", {u"cat", u"elephant", u"horse"}, 5, {u"horse", u"cat"}},
        {"spaces do not count", {u"sea lion", u"giraffe"}, 7, {u"sea lion", u"giraffe"}},
        {"a phrase too long without its space", {u"sea lion", u"dog"}, 6, {u"dog"}},
        // Sorting counts the spaces, so a spaced phrase that fits stops the trim before a
        // longer-lettered word behind it (the generator simply cannot place that one).
        {"trim stops at the first fitting word",
         {u"elephant", u"a b c d e"},
         6,
         {u"a b c d e", u"elephant"}},
        {"everything too long", {u"elephant", u"giraffe"}, 3, {}},
    };
    for (const auto& c : cases) {
        auto pool = c.pool;
        WordPicker::SortAndTrim(pool, c.maxLength);
        EXPECT_EQ(pool, c.kept) << c.name;
    }
}

TEST(PuzzleWordPicker, RepeatedAndEmptyLinesGiveOneCandidateAndPickingEnds) {
    struct Case {
        const char* name;
        std::vector<std::u16string> pool;
        std::set<std::u16string> expectedKeys;
    };
    // The expected values are normalized keys, not the lines themselves. For "sea lion" and
    // "sealion" either spelling may be picked, as both have the key "sealion", but not both of
    // them.
    const Case cases[] = {
        {"same line twice", {u"cat", u"cat"}, {u"cat"}},
        {"windows line end", {u"cat", u"cat\r", u"dog\r"}, {u"cat", u"dog"}},
        {"letter case and blanks", {u"Cat", u" cat ", u"cat", u"owl"}, {u"cat", u"owl"}},
        {"a phrase and its spelling", {u"sea lion", u"sealion"}, {u"sealion"}},
        {"empty lines", {u"", u"\r", u" ", u"fox"}, {u"fox"}},
        {"nothing usable", {u"", u"\r"}, {}},
    };
    for (const auto& c : cases) {
        for (uint64_t seed = 1; seed <= 5; ++seed) {
            engine::Random random(seed);
            // The limit of 30 is far above the number of candidates, so Pick has to stop when
            // nothing usable is left; a loop that only watched the limit would never return.
            const auto picked = WordPicker::Pick(c.pool, {12, 30, 3}, random);
            std::set<std::u16string> keys;
            for (const auto& word : picked) {
                EXPECT_EQ(word.find(u'\r'), std::u16string::npos) << c.name;
                // insert reports false in second when the key is already there, which catches two
                // spellings of one word in the same result.
                EXPECT_TRUE(keys.insert(PuzzleText::NormalizedKey(word)).second)
                    << c.name << ": " << U8(word) << " picked twice";
            }
            EXPECT_EQ(keys, c.expectedKeys) << c.name << " seed " << seed;
        }
    }
}

TEST(PuzzleWordPicker, ZeroLimitOrEmptyPoolPicksNothing) {
    engine::Random random(1);
    EXPECT_TRUE(WordPicker::Pick(FortyWords(), {9, 0, 3}, random).empty());
    EXPECT_TRUE(WordPicker::Pick({}, {9, 30, 3}, random).empty());
}

TEST(PuzzleWordOrder, ComparatorsOrderAsTheListShowsThem) {
    struct Case {
        const char* name;
        std::vector<std::u16string> words;
        int (*compare)(const std::u16string&, const std::u16string&);
        std::vector<std::u16string> sorted;
    };
    // In the first case the comparison goes by code unit: "Cat" precedes "bat" because C is below
    // every small letter, and "c at" precedes "ca" because a space is below a. In the second, "sea
    // lion" counts as 8 and follows the 7 of "giraffe".
    const Case cases[] = {
        {"code points: space, capitals, small letters, prefix first",
         {u"cat", u"ca", u"Cat", u"c at", u"bat"},
         WordOrder::SortWordsAlphabetically,
         {u"Cat", u"bat", u"c at", u"ca", u"cat"}},
        {"length counts spaces",
         {u"sea lion", u"giraffe", u"ox"},
         WordOrder::SortWordsByLength,
         {u"ox", u"giraffe", u"sea lion"}},
    };
    for (const auto& c : cases) {
        auto words = c.words;
        WordOrder::Sort(words, c.compare);
        EXPECT_EQ(words, c.sorted) << c.name;
    }
}

TEST(PuzzleWordOrder, FoundWordsGoLastEachPartShortestFirst) {
    std::vector<std::u16string> words = {u"cat", u"horse", u"ox",   u"eagle",
                                         u"bee", u"mouse", u"wolf", u"sheep"};
    FoundWordSet found;
    auto sorted = words;
    // The comparator captures found by reference and passes it on, so the same kind of sort gives
    // a new order once words are added to the set.
    WordOrder::Sort(sorted, [&](const auto& x, const auto& y) {
        return WordOrder::SortWordsByFoundThenLength(x, y, &found);
    });
    ASSERT_EQ(sorted.size(), 8u);
    EXPECT_EQ(sorted[0], u"ox");
    // bee and cat have equal length and their mutual order is not fixed, so the two places are
    // compared as a set. The four five-letter words are checked by length alone for the same
    // reason.
    EXPECT_EQ((std::set<std::u16string>{sorted[1], sorted[2]}),
              (std::set<std::u16string>{u"bee", u"cat"}));
    EXPECT_EQ(sorted[3], u"wolf");
    for (size_t i = 4; i < 8; ++i) EXPECT_EQ(sorted[i].size(), 5u);

    // Found words match without case or spaces.
    found.Add(u"OX");
    found.Add(u"bee");
    WordOrder::Sort(sorted, [&](const auto& x, const auto& y) {
        return WordOrder::SortWordsByFoundThenLength(x, y, &found);
    });
    // With bee found, cat is the only three-letter word left among the unfound ones and must lead.
    // The found part has its own length order, so ox comes before bee at the end.
    EXPECT_EQ(sorted[0].size(), 3u);
    EXPECT_EQ(sorted[0], u"cat");
    EXPECT_EQ(sorted[6], u"ox");
    EXPECT_EQ(sorted[7], u"bee");
}

TEST(PuzzleWordOrder, RandomOrderIsAPermutationThatMovesEveryWord) {
    const std::vector<std::u16string> words = {u"ant", u"bee", u"cow", u"dog"};
    engine::Random random(11);
    std::set<std::u16string> seenFirst;
    std::set<std::u16string> seenLast;
    // With an even shuffle, the chance that a given word never comes first in 200 rounds is 0.75
    // to the power of 200, so a missing word points to a biased shuffle and not to bad luck.
    for (int i = 0; i < 200; ++i) {
        auto shuffled = words;
        WordOrder::SortWordsRandomly(shuffled, random);
        // words is already in alphabetical order, so sorting the shuffled copy must give it back;
        // a lost or doubled word would show here.
        auto check = shuffled;
        std::sort(check.begin(), check.end());
        ASSERT_EQ(check, words);
        seenFirst.insert(shuffled.front());
        seenLast.insert(shuffled.back());
    }
    EXPECT_EQ(seenFirst.size(), 4u);
    EXPECT_EQ(seenLast.size(), 4u);
}

}  // namespace
}  // namespace WordSearch

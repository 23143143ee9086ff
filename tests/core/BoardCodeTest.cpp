/*
 * Checks that a board can be shared as a short text code and built again from it. The first tests
 * encode a BoardRecipe, decode the text and compare the result, then feed in values out of range,
 * damaged text and loosely typed text. The later ones clean a raw word list into candidate lines
 * and generate boards from them. What links the two halves is the recipe: its seed and attempt
 * count must be enough to reproduce a board generated under a time budget.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BoardCode.h"
#include "core/BoardCreator.h"
#include "core/ContentBoard.h"
#include "engine/core/Log.h"

namespace {

using WordSearch::BoardCode;
using WordSearch::BoardRecipe;
using WordSearch::ContentBoard;

constexpr int kVersion = WordSearch::BoardCreator::kGeneratorVersion;

TEST(BoardCode, EveryFieldSurvivesTheRoundTripAtItsLimits) {
    // The rows sit at the edges of what must encode: category -1, 1x1 and 64x64 grids, one attempt
    // and kMaxAttempts, and seeds with the top bit set, which a signed conversion would spoil.
    const BoardRecipe recipes[] = {
        {kVersion, -1, "bg", 1, 1, 0, 1, 1, 1},
        {kVersion, 0, "en", 9, 9, 123456, 40, 9, 66},
        {kVersion, 125, "ru", 64, 64, 0xFFFFFFFFu, BoardCode::kMaxAttempts, 64, 1024},
        {kVersion, 7, "pt", 12, 5, 0x80000001u, 65536, 6, 70},
    };
    for (const BoardRecipe& recipe : recipes) {
        const auto code = BoardCode::Encode(recipe);
        ASSERT_TRUE(code) << recipe.categoryIndex;
        EXPECT_EQ(code->size(), BoardCode::kLength + 5) << *code;
        const auto decoded = BoardCode::Decode(*code, kVersion);
        ASSERT_TRUE(decoded.recipe) << *code << ": " << decoded.error;
        EXPECT_EQ(*decoded.recipe, recipe) << *code;
    }
}

TEST(BoardCode, RefusesRecipesThatDoNotFit) {
    const BoardRecipe good{kVersion, 0, "en", 6, 6, 1, 1, 6, 30};
    // Each change is applied to a fresh copy of the good recipe, so a refusal can come only from
    // that one field. The unchanged recipe is encoded first to show that the base itself is
    // accepted.
    auto with = [&](auto change) {
        BoardRecipe recipe = good;
        change(recipe);
        return BoardCode::Encode(recipe);
    };
    EXPECT_TRUE(with([](BoardRecipe&) {}));
    EXPECT_FALSE(with([](BoardRecipe& r) { r.language = "ja"; }));
    EXPECT_FALSE(with([](BoardRecipe& r) { r.categoryIndex = BoardCode::kMaxCategories; }));
    // -1 is a valid category, as the round trip shows, so the first refused value below the range
    // is -2.
    EXPECT_FALSE(with([](BoardRecipe& r) { r.categoryIndex = -2; }));
    EXPECT_FALSE(with([](BoardRecipe& r) { r.rows = 0; }));
    EXPECT_FALSE(with([](BoardRecipe& r) { r.columns = 65; }));
    EXPECT_FALSE(with([](BoardRecipe& r) { r.attempts = 0; }));
    EXPECT_FALSE(with([](BoardRecipe& r) { r.attempts = BoardCode::kMaxAttempts + 1; }));
    EXPECT_FALSE(with([](BoardRecipe& r) { r.generatorVersion = 256; }));
    EXPECT_FALSE(with([](BoardRecipe& r) { r.maxWordLength = 0; }));
    EXPECT_FALSE(with([](BoardRecipe& r) { r.maxWords = BoardCode::kMaxWords + 1; }));
}

TEST(BoardCode, EveryMistypedCharacterAndEverySwapIsCaught) {
    const std::string code =
        *BoardCode::Encode({kVersion, 3, "fr", 9, 11, 987654321u, 1234, 9, 80});
    // The 32 symbols leave out I, L, O and U.
    const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    for (size_t at = 0; at < code.size(); ++at) {
        if (code[at] == '-') continue;
        for (const char other : alphabet) {
            if (other == code[at]) continue;
            std::string damaged = code;
            damaged[at] = other;
            EXPECT_FALSE(BoardCode::Decode(damaged, kVersion).recipe) << damaged;
        }
        // Swapping two equal characters would give back the same valid code, so such pairs are
        // skipped, as are pairs next to a dash.
        if (at + 1 < code.size() && code[at + 1] != '-' && code[at + 1] != code[at]) {
            std::string swapped = code;
            std::swap(swapped[at], swapped[at + 1]);
            EXPECT_FALSE(BoardCode::Decode(swapped, kVersion).recipe) << swapped;
        }
    }
}

TEST(BoardCode, ReadsCodesAsPeopleTypeThemAndRefusesOtherVersions) {
    const BoardRecipe recipe{kVersion, 1, "de", 8, 8, 4242u, 17, 8, 50};
    const std::string code = *BoardCode::Encode(recipe);
    std::string typed;
    for (const char c : code) {
        if (c == '-') continue;
        char lower = static_cast<char>(std::tolower(c));
        // Neither L nor O is in the code alphabet, so reading them as 1 and 0 is unambiguous.
        if (c == '1') lower = 'l';
        if (c == '0') lower = 'o';
        typed += lower;
    }
    typed.insert(4, " ");
    const auto read = BoardCode::Decode(typed, kVersion);
    ASSERT_TRUE(read.recipe) << typed << ": " << read.error;
    EXPECT_EQ(*read.recipe, recipe);

    const auto other = BoardCode::Decode(code, kVersion + 1);
    EXPECT_FALSE(other.recipe);
    // The error must name the version held in the code, not the one the decoder was asked for.
    EXPECT_NE(other.error.find("generator version " + std::to_string(kVersion)), std::string::npos)
        << other.error;
}

std::vector<std::u16string> Pool() {
    return ContentBoard::CandidateLines(
        u"cat\r\n  dog \n\nsea lion\nowl\nzebra\notter\nbadger\nwhale\nmoose\nkoala\nlion\n"
        u"wolf\nsheep\nshark\neagle\nswan\nsnake\ntiger\nmonkey\nrabbit\nBADword\n",
        {u"badw"});
}

TEST(ContentBoard, CandidateLinesAreCleanedAndFiltered) {
    const auto lines = Pool();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], u"cat");
    EXPECT_EQ(lines[1], u"dog");
    EXPECT_EQ(lines[2], u"sea lion");
    for (const auto& line : lines) EXPECT_NE(line, u"BADword");
    // Of 21 non-blank lines only "BADword" goes: the filter "badw" matches it whatever the case,
    // while "badger" stays.
    EXPECT_EQ(lines.size(), 20u);
}

TEST(ContentBoard, ABoardMadeOnATimeBudgetIsReplayedByItsAttemptCount) {
    engine::Logger log;
    for (const uint32_t seed : {1u, 99u, 4000000000u}) {
        BoardRecipe recipe{kVersion, 0, "en", 7, 7, seed, 1, 7, 40};
        const auto timed = ContentBoard::Generate(recipe, Pool(), {}, u"abc", log, 20);
        ASSERT_TRUE(timed);
        EXPECT_GE(recipe.attempts, 1);
        // Generate can write to the recipe's attempt count, so the replay works on a copy and the
        // original count stays available for comparison.
        BoardRecipe replay = recipe;
        const auto again = ContentBoard::Generate(replay, Pool(), {}, u"abc", log);
        ASSERT_TRUE(again);
        EXPECT_EQ(replay.attempts, recipe.attempts);
        EXPECT_EQ(again->boardCharacters, timed->boardCharacters) << seed;
        EXPECT_EQ(again->usedWords, timed->usedWords) << seed;
    }
    // Only the seed differs here. A generator that ignored it would still pass the replay checks
    // above.
    BoardRecipe a{kVersion, 0, "en", 7, 7, 5, 3, 7, 40};
    BoardRecipe b{kVersion, 0, "en", 7, 7, 6, 3, 7, 40};
    EXPECT_NE(ContentBoard::Generate(a, Pool(), {}, u"abc", log)->boardCharacters,
              ContentBoard::Generate(b, Pool(), {}, u"abc", log)->boardCharacters);
}

}  // namespace

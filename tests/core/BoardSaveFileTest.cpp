/*
 * Checks the JSON text in which a game in progress is stored: a board together with the words
 * found so far. One group writes boards, reads them back and compares both the fields and the
 * bytes; another edits a good example, mostly one fragment at a time, and expects the reader to
 * refuse it with the right status. Restorable comes with a board, while Malformed, Inconsistent
 * and NoBoard come without one. The last test fixes how the file names are put together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PuzzleTestBoards.h"
#include "core/BoardCreator.h"
#include "core/BoardSaveFile.h"
#include "engine/core/Log.h"

namespace WordSearch {
namespace {

using Status = BoardSaveFile::Status;
using testing::U8;

// Letters are stored as character codes: 99, 97, 116 is the "cat" that the first placement reads
// from 0-0. The used words list "ox" first while the placements list "cat" first, so the two lists
// can't be paired by index. The text is compared byte for byte and the damage cases search it for
// fragments, so changing its spacing or key order breaks both.
const std::string kExample =
    R"({"FoundWords":["ox"],"ActiveBoard":{"rowSize":3,"columnSize":3,"usedWords":["ox","cat"],)"
    R"("boardCharacters":[[99,97,116],[111,120,98],[113,114,115]],"wordPlacements":[{"word":"cat",)"
    R"("startingPosition":"0-0","verticalDirection":0,"horizontalDirection":1},{"word":"ox",)"
    R"("startingPosition":"1-0","verticalDirection":0,"horizontalDirection":1}]}})";

// Compares placements field by field, since a board that was read back has its own placement
// objects and comparing pointers would fail.
void ExpectSameBoard(const Board& a, const Board& b) {
    EXPECT_EQ(a.rowSize, b.rowSize);
    EXPECT_EQ(a.columnSize, b.columnSize);
    EXPECT_EQ(a.usedWords, b.usedWords);
    EXPECT_EQ(a.boardCharacters, b.boardCharacters) << testing::Ascii(a) << testing::Ascii(b);
    // Guards the loop below, which indexes both lists. A failed ASSERT leaves only this helper;
    // the calling test goes on.
    ASSERT_EQ(a.wordPlacements.size(), b.wordPlacements.size());
    for (size_t i = 0; i < a.wordPlacements.size(); ++i) {
        const auto& p = *a.wordPlacements[i];
        const auto& q = *b.wordPlacements[i];
        EXPECT_EQ(p.word, q.word);
        EXPECT_EQ(p.startingPosition.row, q.startingPosition.row);
        EXPECT_EQ(p.startingPosition.col, q.startingPosition.col);
        EXPECT_EQ(p.verticalDirection, q.verticalDirection);
        EXPECT_EQ(p.horizontalDirection, q.horizontalDirection);
    }
}

TEST(BoardSaveFileFormat, WritesTheExampleByteForByteAndReadsItBack) {
    FoundWordSet found;
    found.Add(u"ox");
    const auto board = testing::ExampleBoard();
    EXPECT_EQ(BoardSaveFile::Write(found, board.get()), kExample);

    const auto read = BoardSaveFile::Read(kExample);
    // Has to stop the test on failure, because the board is dereferenced below and exists only for
    // a Restorable file.
    ASSERT_EQ(read.status, Status::Restorable) << read.problem;
    EXPECT_EQ(read.foundWords.Words(), std::vector<std::u16string>{u"ox"});
    ASSERT_TRUE(read.board);
    ExpectSameBoard(*read.board, *board);
}

// Covers what the small example lacks: spaces in words, capitals, letters beyond ASCII, and quotes
// and backslashes, which JSON must escape. The 9 by 7 grid would show rows and columns being
// swapped.
TEST(BoardSaveFileFormat, GeneratedBoardsWithPhrasesAndAnyLettersRoundTrip) {
    engine::Logger log;
    log.SetSink([](engine::LogLevel, std::string_view) {});
    struct Case {
        const char* name;
        std::vector<std::u16string> words;
        std::u16string alphabet;
    };
    const Case cases[] = {
        {"english phrases",
         {u"sea lion", u"polar bear", u"cat", u"Dog"},
         u"abcdefghijklmnopqrstuvwxyz"},
        {"german letters", {u"straße", u"bär", u"öl"}, u"abcdefghijklmnopqrstuvwxyzäöüß"},
        {"cyrillic", {u"кошка", u"собака"}, u"абвгдежзийклмнопрстуфхцчшщъыьэюя"},
        {"quotes and backslashes", {u"o\"k", u"a\\b"}, u"xyz"},
    };
    for (const auto& c : cases) {
        BoardConfig config;
        config.rowSize = 9;
        config.columnSize = 7;
        config.words = c.words;
        config.randomCharacters = c.alphabet;
        config.algoTimeoutInMilliseconds = 50;
        const auto board = BoardCreator::Generate(config, 42, log);
        ASSERT_TRUE(board) << c.name;
        // Two words are needed: index 1 is marked as found below, and at least one other must stay
        // unfound, since a board with every word found is Inconsistent rather than Restorable.
        ASSERT_GE(board->usedWords.size(), 2u) << c.name;
        FoundWordSet found;
        // Found words are kept without spaces, so "sea lion" goes in as "sealion" and the
        // comparison after reading is exact.
        found.Add(PuzzleText::RemoveSpaces(board->usedWords[1]));
        const std::string text = BoardSaveFile::Write(found, board.get());
        const auto read = BoardSaveFile::Read(text);
        ASSERT_EQ(read.status, Status::Restorable) << c.name << ": " << read.problem;
        EXPECT_EQ(read.foundWords.Words(), found.Words()) << c.name;
        ExpectSameBoard(*read.board, *board);
        // Writing what was read gives the same bytes.
        EXPECT_EQ(BoardSaveFile::Write(read.foundWords, read.board.get()), text) << c.name;
    }
}

// The missing board is the quoted string "null", not the JSON literal. Reading it gives NoBoard
// even though a found word is present, which keeps this case apart from a damaged file.
TEST(BoardSaveFileFormat, NoBoardIsWrittenAsTheTextNull) {
    FoundWordSet found;
    found.Add(u"ox");
    const std::string text = BoardSaveFile::Write(found, nullptr);
    EXPECT_EQ(text, R"({"FoundWords":["ox"],"ActiveBoard":"null"})");
    EXPECT_EQ(BoardSaveFile::Read(text).status, Status::NoBoard);
}

// Changes the first match only. A fragment that isn't in the text fails the test, so a case can't
// quietly run on the unedited example after kExample changes.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "the example has no " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(BoardSaveFileRead, DamagedAndHostileFilesAreRejectedBeforeUse) {
    struct Case {
        const char* name;
        std::string text;
        Status status;
    };
    // The brackets balance, so the depth is the point: a reader that recursed once per level
    // without a limit could exhaust the stack here.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Malformed covers text that doesn't describe a sound board; Inconsistent covers a sound board
    // whose found words don't fit it, being either not on it or all of its words. Some edits keep
    // everything else valid to reach one check. "cxs" going down and right from 0-0 really reads
    // c, x, s on the diagonal, so only its absence from the word list is wrong. "ox" starting at
    // 1-2 would put its x in column 3 of a grid whose last column is 2. Code 55296 is a high
    // surrogate with no partner.
    const Case cases[] = {
        {"empty file", "", Status::Malformed},
        {"torn write", kExample.substr(0, kExample.size() / 2), Status::Malformed},
        {"a list", "[1,2]", Status::Malformed},
        {"deep nesting", deep, Status::Malformed},
        {"nesting inside a value", Replace(kExample, "[99,97,116]", "[[[[[[[[[[99]]]]]]]]]]"),
         Status::Malformed},
        {"no found words", Replace(kExample, R"("FoundWords":["ox"],)", ""), Status::Malformed},
        {"found words not a list", Replace(kExample, R"(["ox"])", R"("ox")"), Status::Malformed},
        {"found word not text", Replace(kExample, R"(["ox"])", "[5]"), Status::Malformed},
        {"no board", Replace(kExample, R"("ActiveBoard")", R"("Board")"), Status::Malformed},
        {"board is a number", R"({"FoundWords":[],"ActiveBoard":5})", Status::Malformed},
        {"more rows than letters", Replace(kExample, R"("rowSize":3)", R"("rowSize":4)"),
         Status::Malformed},
        {"fewer columns than letters", Replace(kExample, R"("columnSize":3)", R"("columnSize":2)"),
         Status::Malformed},
        {"negative size", Replace(kExample, R"("rowSize":3)", R"("rowSize":-3)"),
         Status::Malformed},
        {"huge size", Replace(kExample, R"("rowSize":3)", R"("rowSize":3000000000)"),
         Status::Malformed},
        {"size as text", Replace(kExample, R"("rowSize":3)", R"("rowSize":"3")"),
         Status::Malformed},
        {"fractional size", Replace(kExample, R"("rowSize":3)", R"("rowSize":3.5)"),
         Status::Malformed},
        {"short row", Replace(kExample, "[111,120,98]", "[111,120]"), Status::Malformed},
        {"half a surrogate", Replace(kExample, "[113,114,115]", "[55296,114,115]"),
         Status::Malformed},
        {"code beyond 16 bits", Replace(kExample, "[113,114,115]", "[70000,114,115]"),
         Status::Malformed},
        {"negative code", Replace(kExample, "[113,114,115]", "[-5,114,115]"), Status::Malformed},
        {"blank cell", Replace(kExample, "[113,114,115]", "[32,114,115]"), Status::Malformed},
        {"control code", Replace(kExample, "[113,114,115]", "[10,114,115]"), Status::Malformed},
        {"letter as text", Replace(kExample, "[113,114,115]", R"(["q",114,115])"),
         Status::Malformed},
        {"placement leaves the grid", Replace(kExample, R"("1-0")", R"("1-2")"), Status::Malformed},
        {"placement starts outside", Replace(kExample, R"("1-0")", R"("7-0")"), Status::Malformed},
        {"position not row-column", Replace(kExample, R"("1-0")", R"("1:0")"), Status::Malformed},
        {"position with a sign", Replace(kExample, R"("1-0")", R"("-1-0")"), Status::Malformed},
        {"position with letters", Replace(kExample, R"("1-0")", R"("a-b")"), Status::Malformed},
        {"position huge", Replace(kExample, R"("1-0")", R"("99999999999-0")"), Status::Malformed},
        {"position as a number", Replace(kExample, R"("1-0")", "10"), Status::Malformed},
        {"direction 2",
         Replace(kExample, R"("verticalDirection":0,"horizontalDirection":1},{)",
                 R"("verticalDirection":2,"horizontalDirection":1},{)"),
         Status::Malformed},
        {"direction (0, 0)",
         Replace(kExample, R"("verticalDirection":0,"horizontalDirection":1},{)",
                 R"("verticalDirection":0,"horizontalDirection":0},{)"),
         Status::Malformed},
        {"direction missing",
         Replace(kExample, R"("verticalDirection":0,"horizontalDirection":1},{)",
                 R"("verticalDirection":0},{)"),
         Status::Malformed},
        {"letters do not match", Replace(kExample, R"({"word":"cat")", R"({"word":"cab")"),
         Status::Malformed},
        {"placed word not listed",
         Replace(Replace(kExample, R"({"word":"cat")", R"({"word":"cxs")"),
                 R"("startingPosition":"0-0","verticalDirection":0)",
                 R"("startingPosition":"0-0","verticalDirection":1)"),
         Status::Malformed},
        {"listed word not placed", Replace(kExample, R"(["ox","cat"])", R"(["ox","cat","dog"])"),
         Status::Malformed},
        {"word listed twice", Replace(kExample, R"(["ox","cat"])", R"(["ox","OX"])"),
         Status::Malformed},
        {"not UTF-8", Replace(kExample, R"(["ox","cat"])", "[\"ox\",\"c\xff\"]"),
         Status::Malformed},
        {"found word not on the board", Replace(kExample, R"(["ox"])", R"(["dog"])"),
         Status::Inconsistent},
        {"every word found", Replace(kExample, R"(["ox"])", R"(["ox","cat"])"),
         Status::Inconsistent},
        {"nothing found", Replace(kExample, R"(["ox"])", "[]"), Status::Restorable},
        {"found word in another case", Replace(kExample, R"(["ox"])", R"(["OX"])"),
         Status::Restorable},
        {"no board saved", R"({"FoundWords":["ox"],"ActiveBoard":"null"})", Status::NoBoard},
    };
    for (const auto& c : cases) {
        const auto read = BoardSaveFile::Read(c.text);
        // EXPECT rather than ASSERT, so one wrong case doesn't hide the results of those after it.
        EXPECT_EQ(read.status, c.status) << c.name << ": " << read.problem;
        if (read.status == Status::Restorable) {
            EXPECT_TRUE(read.board) << c.name;
        } else {
            EXPECT_FALSE(read.board) << c.name;
            // NoBoard is a normal outcome and needs no explanation; the two rejecting statuses
            // must say what was wrong.
            if (read.status != Status::NoBoard) {
                EXPECT_FALSE(read.problem.empty()) << c.name;
            }
        }
    }
}

TEST(BoardSaveFileRead, FoundWordsAreKeptAsTheBoardSpellsThem) {
    // A found word that differs from its list entry in case or spaces still belongs to the board;
    // it is kept in the board's spelling so that selecting the word again is refused.
    const auto board = testing::MakeBoard({u"sealion", u"catxxxx"}, {u"sea lion", u"cat"},
                                          {{u"sealion", 0, 0, 0, 1}, {u"cat", 1, 0, 0, 1}});
    // Differs from the list entry "sea lion" in both case and spacing. "cat" stays unfound, so the
    // file still counts as a game in progress.
    FoundWordSet written;
    written.Add(u"SeaLion");
    const auto read = BoardSaveFile::Read(BoardSaveFile::Write(written, board.get()));
    ASSERT_EQ(read.status, Status::Restorable) << read.problem;
    // Comes back as the board's entry without its space, neither "SeaLion" as written nor "sea
    // lion" as listed.
    EXPECT_EQ(read.foundWords.Words(), std::vector<std::u16string>{u"sealion"});
}

// The parts keep the order of the arguments, joined by underscores, with an x between the two
// sizes. The unequal pair 16 and 11 shows that the sizes aren't swapped.
TEST(BoardSaveFileNames, KeyNamesGameTypeCategorySizeAndLanguage) {
    EXPECT_EQ(BoardSaveFile::FileName("Categories", "Animals", 6, 6, "en"),
              "Categories_Animals_6x6_en.json");
    EXPECT_EQ(BoardSaveFile::FileName("Classic", "SeaLife", 16, 11, "de"),
              "Classic_SeaLife_16x11_de.json");
    // The key is the directory, a slash and the same name that FileName gives. Changing either
    // form would keep existing saves from being found under their old names.
    EXPECT_EQ(BoardSaveFile::SaveKey("/data/ws", "Categories", "Animals", 6, 6, "en"),
              "/data/ws/Categories_Animals_6x6_en.json");
}

}  // namespace
}  // namespace WordSearch

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/Board.h"
#include "core/FoundWordSet.h"

namespace WordSearch {

// The file of an unfinished board: the found words and the board, one JSON object without any
// white space, keys in a fixed order:
//   {"FoundWords":["ox"],"ActiveBoard":{"rowSize":3,"columnSize":3,"usedWords":["ox","cat"],
//    "boardCharacters":[[99,97,116],...],"wordPlacements":[{"word":"cat",
//    "startingPosition":"0-0","verticalDirection":0,"horizontalDirection":1},...]}}
// Letters are stored as their UTF-16 codes; "ActiveBoard" is the string "null" without a board.
//
// A save file is outside input (a player can edit it, a disk can damage it), so reading checks
// everything a board in play relies on before anything of it is used.
class BoardSaveFile {
  public:
    enum class Status {
        // A board that can be played on.
        Restorable,
        // Written without a board ("ActiveBoard" is "null"): nothing to restore.
        NoBoard,
        // Well-formed, but its found words do not belong to its board, or every word is found.
        Inconsistent,
        // Not a board file: does not parse, or its board would leave the grid, read letters that
        // are not there, or could never be completed.
        Malformed,
    };

    struct Contents {
        Status status = Status::Malformed;
        // The found words, spelled as the board spells them (spaces removed), in file order.
        FoundWordSet foundWords;
        std::shared_ptr<Board> board;
        // What was wrong, for the log line (empty when restorable).
        std::string problem;
    };

    // Files larger than this are not board files (a 16 x 11 board with its words is a few KB).
    static constexpr size_t kMaxFileBytes = 1 << 20;
    // Boards larger than this are not ours.
    static constexpr int kMaxBoardSide = 256;

    static std::string Write(const FoundWordSet& foundWords, const Board* board);
    static Contents Read(std::string_view text);

    // "Classic_Animals_6x6_en.json": the file of a game type, category key, board size and
    // interface language, relative to the data folder.
    static std::string FileName(std::string_view gameType, std::string_view category, int rows,
                                int columns, std::string_view language);
    // The same with the data folder in front ("<data>/Classic_Animals_6x6_en.json"): also the
    // preference key of the board's play time.
    static std::string SaveKey(std::string_view dataFolder, std::string_view gameType,
                               std::string_view category, int rows, int columns,
                               std::string_view language);
};

}  // namespace WordSearch

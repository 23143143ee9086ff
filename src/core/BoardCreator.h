#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Board.h"
#include "core/BoardConfig.h"
#include "core/BoardRandom.h"
#include "core/Position.h"

namespace engine {
class Engine;
class Logger;
}  // namespace engine

namespace WordSearch {

class AsyncTask;

struct Direction {
    int32_t vertical;
    int32_t horizontal;
};

// What one generation did, for tools and benchmarks.
struct GenerationStats {
    int64_t attempts = 0;
    int64_t elapsedMilliseconds = 0;
    // Words on the best board (0 when there is none).
    int wordsPlaced = 0;
};

// Which implementation of an attempt runs. Both build boards with the same distribution; the
// literal one walks every candidate cell and direction and is kept as the reference.
enum class GenerationPath { Fast, Literal };

// Turns a BoardConfig into a finished Board: as many candidate words as it can hide, crossing
// where letters agree, no filter word readable through a written letter, the rest filled with
// random letters. Attempts repeat on fresh grids until one places every word or the budget is
// spent; the attempt with the most words wins (ties keep the earlier one).
class BoardCreator {
  public:
    using BoardCompleted = std::function<void(std::shared_ptr<Board>)>;

    // Raised whenever a change to the attempts, the filler or the word picking of content
    // boards makes a seed and an attempt count give another board; board codes carry it, so an
    // old code is refused instead of showing a different board.
    static constexpr int kGeneratorVersion = 1;

    // Content of an empty cell while a board is being built.
    static constexpr char16_t BlankChar = u' ';
    // The eight directions as (vertical, horizontal) steps, in the order the filter scan walks.
    static constexpr std::array<Direction, 8> Directions = {{
        {-1, -1},
        {-1, 0},
        {-1, +1},
        {0, +1},
        {+1, +1},
        {+1, 0},
        {+1, -1},
        {0, -1},
    }};

    static constexpr const char* EmptyWordWarning =
        "[WordSearch] One of the words is an empty string.";
    static constexpr const char* FillerError =
        "[WordSearch] A random character could not be placed because all letters in the "
        "randomCharacters list create a word in filterWords.";

    // Starts a generation on a worker thread and returns at once. `OnBoardCompleted` runs later
    // on the main thread (from a frame update of `engine`) with the board, or with nullptr when
    // no board could be made. The worker sorts boardConfig->words in place: leave the config
    // alone until the callback has run. The returned helper destroys itself after the callback.
    static AsyncTask* CreateBoard(engine::Engine& engine, std::shared_ptr<BoardConfig> boardConfig,
                                  BoardCompleted OnBoardCompleted);
    // The same on the current engine.
    static AsyncTask* CreateBoard(std::shared_ptr<BoardConfig> boardConfig,
                                  BoardCompleted OnBoardCompleted);
    // The same with the generator's seed given, handing back what the generation did too (its
    // attempt count replays the board).
    using BoardCompletedWithStats = std::function<void(std::shared_ptr<Board>, GenerationStats)>;
    static AsyncTask* CreateBoard(engine::Engine& engine, std::shared_ptr<BoardConfig> boardConfig,
                                  uint64_t seed, BoardCompletedWithStats OnBoardCompleted);

    // The whole generation, synchronously on the calling thread (what the worker runs).
    // Warnings and errors go to `log`. Returns nullptr when there is no board.
    static std::shared_ptr<Board> Generate(BoardConfig& boardConfig, uint64_t seed,
                                           engine::Logger& log, GenerationStats* stats = nullptr,
                                           GenerationPath path = GenerationPath::Fast);

    // Longest first, by length counted with spaces; the order of equal lengths is unspecified.
    static void SortWords(std::vector<std::u16string>& words);
    static std::u16string RemoveSpaces(std::u16string_view word);
    // rowSize rows of columnSize blanks, no words.
    static std::shared_ptr<Board> NewBlankBoard(const BoardConfig& boardConfig);

    // The reference implementation of one attempt and of the filler, step by step.
    // One pass over boardConfig.words in list order. Empty words are reported to `log` when it
    // is given (the generation passes it on its first attempt only).
    static void PlaceWordsOnBoard(const BoardConfig& boardConfig, BoardRandom& random, Board& board,
                                  engine::Logger* log);
    // Tries random start cells and directions until the word fits without lying wholly on
    // letters already there and without making a filter word readable.
    static bool PlaceWordOnBoard(const BoardConfig& boardConfig, BoardRandom& random, Board& board,
                                 const std::u16string& word, const std::u16string& wordNoSpaces);
    // Cells, row by row, that are blank or hold startingChar.
    static std::vector<Position> GetPossibleBoardIndices(
        const std::vector<std::vector<char16_t>>& boardCharacters, char16_t startingChar);
    // True when some filter word can be read through the cell, along any of the eight
    // directions, at any index where the word holds the cell's letter.
    static bool CheckForFilterWord(const BoardConfig& boardConfig, const Board& board,
                                   const Position& position);
    // Fills every blank with a letter of randomCharacters that completes no filter word.
    // False (and the error logged) when some cell admits none.
    static bool FillBlanks(const BoardConfig& boardConfig, BoardRandom& random, Board& board,
                           engine::Logger& log);
};

}  // namespace WordSearch

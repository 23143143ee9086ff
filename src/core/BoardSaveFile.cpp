/*
 * Converts an unfinished game to JSON text and back, and builds the names such saves are stored
 * under. Reading narrows step by step: size and nesting first, then the parse, the found words,
 * the board's fields, and last the checks that compare words, placements and found words with each
 * other. Later steps index the grid by sizes that earlier ones have checked, so the order matters.
 * Each failure leaves through Fail, so a half-read board does not get out.
 */
#include "core/BoardSaveFile.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>

#include "core/PuzzleText.h"
#include "engine/core/Text.h"
#include "engine/storage/Json.h"
#include "profile/Utilities.h"

namespace WordSearch {

namespace {

using engine::Json;

// Deeper nesting than a board file has means it is not one; checked before parsing so that a
// hostile file cannot make the parser or the value tree recurse without bound.
constexpr size_t kMaxDepth = 8;

// Gives nothing for a fraction, a non-number or a value outside 32 bits, instead of letting a cast
// wrap: 4294967297 would otherwise become 1.
std::optional<int32_t> ReadInt(const Json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    // Unsigned values are tested apart because a huge one read as int64_t can turn negative:
    // 18446744073709551615 would become -1 and pass the range check below.
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int32_t>(v);
    }
    const auto v = value.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(v);
}

// An empty optional means the value is not usable text. An empty word is a different case, which
// Read tests for placements and for the board's words itself.
std::optional<std::u16string> ReadString(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    return engine::text::TryUtf8ToUtf16(value.get_ref<const std::string&>());
}

// A decimal integer and nothing else (no sign, no blanks).
std::optional<int32_t> ParseDecimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // This loop is what refuses a minus sign, since from_chars would accept one. Leading zeros
    // pass, so "007" gives 7.
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits alone can still be too large: "9999999999" passes the loop but does not fit int32_t,
    // and from_chars reports that here.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A UTF-16 code that can stand in a cell: no control character, no blank, no half of a
// surrogate pair, no noncharacter.
bool IsLetterCode(int32_t code) {
    // The upper bound keeps the later cast to char16_t lossless. The lower one also refuses 0x20,
    // so a grid with a blank cell left in it is not accepted.
    if (code <= 0x20 || code > 0xFFFF) return false;
    if (code >= 0x7F && code <= 0x9F) return false;
    if (code >= 0xD800 && code <= 0xDFFF) return false;
    if (code >= 0xFDD0 && code <= 0xFDEF) return false;
    if (code == 0xFFFE || code == 0xFFFF) return false;
    return true;
}

// Starts from fresh Contents, so on failure the board pointer is null and the found words are
// empty, whatever had been read by then.
BoardSaveFile::Contents Fail(BoardSaveFile::Status status, std::string problem) {
    BoardSaveFile::Contents contents;
    contents.status = status;
    contents.problem = std::move(problem);
    return contents;
}

}  // namespace

std::string BoardSaveFile::Write(const FoundWordSet& foundWords, const Board* board) {
    Json root = Json::object();
    Json found = Json::array();
    for (const auto& word : foundWords) found.push_back(PuzzleText::ToUtf8(word));
    root["FoundWords"] = std::move(found);
    if (board == nullptr) {
        // This is the text "null", not a JSON null. Read compares against that string and treats a
        // real null as Malformed.
        root["ActiveBoard"] = "null";
    } else {
        Json b = Json::object();
        b["rowSize"] = board->rowSize;
        b["columnSize"] = board->columnSize;
        Json used = Json::array();
        for (const auto& word : board->usedWords) used.push_back(PuzzleText::ToUtf8(word));
        b["usedWords"] = std::move(used);
        Json rows = Json::array();
        for (const auto& row : board->boardCharacters) {
            Json codes = Json::array();
            for (char16_t c : row) codes.push_back(static_cast<int>(c));
            rows.push_back(std::move(codes));
        }
        b["boardCharacters"] = std::move(rows);
        Json placements = Json::array();
        for (const auto& placement : board->wordPlacements) {
            // Empty pointers are left out. If that leaves fewer placements than used words, Read
            // refuses the file, because the two counts must match.
            if (!placement) continue;
            Json p = Json::object();
            p["word"] = PuzzleText::ToUtf8(placement->word);
            // Row 2, column 5 becomes "2-5". Read splits at the first dash and takes digits only,
            // so a negative coordinate would not survive the round trip.
            p["startingPosition"] = std::to_string(placement->startingPosition.row) + "-" +
                                    std::to_string(placement->startingPosition.col);
            p["verticalDirection"] = placement->verticalDirection;
            p["horizontalDirection"] = placement->horizontalDirection;
            placements.push_back(std::move(p));
        }
        b["wordPlacements"] = std::move(placements);
        root["ActiveBoard"] = std::move(b);
    }
    return Zalvo::Utilities::ConvertToJsonString(root, false);
}

// The found words are read first but compared last, since the table of the board's spellings
// exists only once its words and placements have passed.
BoardSaveFile::Contents BoardSaveFile::Read(std::string_view text) {
    // Tested before anything scans the text. A file of exactly kMaxFileBytes is still accepted.
    if (text.size() > kMaxFileBytes) return Fail(Status::Malformed, "the file is too large");
    engine::JsonLimits limits;
    // A board file nests four levels at most: the root, the board, a list in it, and a row or
    // placement in that list.
    limits.maxDepth = kMaxDepth;
    if (!engine::JsonWithinLimits(text, limits)) return Fail(Status::Malformed, "nesting too deep");
    const auto parsed = engine::TryParseJson(text, limits);
    if (!parsed || !parsed->is_object()) return Fail(Status::Malformed, "not a JSON object");
    const Json& root = *parsed;

    // Found words.
    const auto foundIt = root.find("FoundWords");
    if (foundIt == root.end() || !foundIt->is_array())
        return Fail(Status::Malformed, "\"FoundWords\" is not a list");
    std::vector<std::u16string> found;
    for (const auto& item : *foundIt) {
        auto word = ReadString(item);
        if (!word) return Fail(Status::Malformed, "a found word is not text");
        found.push_back(std::move(*word));
    }

    const auto boardIt = root.find("ActiveBoard");
    if (boardIt == root.end()) return Fail(Status::Malformed, "\"ActiveBoard\" is missing");
    // Without a board there is nothing to compare the found words with, so they are handed over in
    // the spelling the file has.
    if (boardIt->is_string() && boardIt->get_ref<const std::string&>() == "null") {
        Contents contents;
        contents.status = Status::NoBoard;
        for (auto& word : found) contents.foundWords.Add(std::move(word));
        return contents;
    }
    if (!boardIt->is_object()) return Fail(Status::Malformed, "\"ActiveBoard\" is not a board");
    const Json& b = *boardIt;

    auto board = std::make_shared<Board>();
    const auto rowsIt = b.find("rowSize");
    const auto colsIt = b.find("columnSize");
    const auto rows = rowsIt == b.end() ? std::nullopt : ReadInt(*rowsIt);
    const auto cols = colsIt == b.end() ? std::nullopt : ReadInt(*colsIt);
    // A missing field, a wrong type and an overflowing number all arrive here as an empty
    // optional. Sides from 1 to kMaxBoardSide pass, so the casts to size_t below keep their value.
    if (!rows || !cols || *rows < 1 || *cols < 1 || *rows > kMaxBoardSide || *cols > kMaxBoardSide)
        return Fail(Status::Malformed, "the board size is not usable");
    board->rowSize = *rows;
    board->columnSize = *cols;

    const auto usedIt = b.find("usedWords");
    if (usedIt == b.end() || !usedIt->is_array())
        return Fail(Status::Malformed, "\"usedWords\" is not a list");
    for (const auto& item : *usedIt) {
        auto word = ReadString(item);
        if (!word) return Fail(Status::Malformed, "a board word is not text");
        board->usedWords.push_back(std::move(*word));
    }

    // The row count and the length of each row must equal the stated sizes, because the placement
    // check below bounds its indexes by rowSize and columnSize, not by the vectors.
    const auto charsIt = b.find("boardCharacters");
    if (charsIt == b.end() || !charsIt->is_array() ||
        charsIt->size() != static_cast<size_t>(board->rowSize))
        return Fail(Status::Malformed, "\"boardCharacters\" does not have rowSize rows");
    for (const auto& row : *charsIt) {
        if (!row.is_array() || row.size() != static_cast<size_t>(board->columnSize))
            return Fail(Status::Malformed, "a row does not have columnSize letters");
        std::vector<char16_t> letters;
        letters.reserve(row.size());
        for (const auto& code : row) {
            const auto value = ReadInt(code);
            if (!value || !IsLetterCode(*value))
                return Fail(Status::Malformed, "a letter code is not a letter");
            letters.push_back(static_cast<char16_t>(*value));
        }
        board->boardCharacters.push_back(std::move(letters));
    }

    const auto placementsIt = b.find("wordPlacements");
    if (placementsIt == b.end() || !placementsIt->is_array())
        return Fail(Status::Malformed, "\"wordPlacements\" is not a list");
    for (const auto& p : *placementsIt) {
        if (!p.is_object()) return Fail(Status::Malformed, "a placement is not an object");
        const auto wordIt = p.find("word");
        const auto startIt = p.find("startingPosition");
        const auto vIt = p.find("verticalDirection");
        const auto hIt = p.find("horizontalDirection");
        if (wordIt == p.end() || startIt == p.end() || vIt == p.end() || hIt == p.end())
            return Fail(Status::Malformed, "a placement misses a field");
        auto word = ReadString(*wordIt);
        // An empty word must stop here: the letter loop below would run zero times and so accept
        // it at any position.
        if (!word || word->empty()) return Fail(Status::Malformed, "a placed word is not text");
        if (!startIt->is_string())
            return Fail(Status::Malformed, "a starting position is not text");
        const std::string& start = startIt->get_ref<const std::string&>();
        // The first dash splits the text, and leftovers fail in ParseDecimal: "1-2-3" leaves "2-3"
        // as the column and "-1-2" leaves an empty row.
        const size_t dash = start.find('-');
        if (dash == std::string::npos)
            return Fail(Status::Malformed, "a starting position is not row-column");
        const auto row = ParseDecimal(std::string_view(start).substr(0, dash));
        const auto col = ParseDecimal(std::string_view(start).substr(dash + 1));
        if (!row || !col) return Fail(Status::Malformed, "a starting position is not row-column");
        const auto v = ReadInt(*vIt);
        const auto h = ReadInt(*hIt);
        // A direction of 0, 0 would put every letter on the starting cell, so "aa" would match a
        // single "a".
        if (!v || !h || *v < -1 || *v > 1 || *h < -1 || *h > 1 || (*v == 0 && *h == 0))
            return Fail(Status::Malformed, "a placement direction is not one of the eight");

        auto placement = std::make_shared<WordPlacement>();
        placement->word = std::move(*word);
        placement->startingPosition = Position(*row, *col);
        placement->verticalDirection = *v;
        placement->horizontalDirection = *h;
        // Every letter must lie on the grid and be the letter that stands there.
        for (size_t i = 0; i < placement->word.size(); ++i) {
            // Computed in 64 bits, since the starting row can be as large as int32_t allows and
            // adding the index could overflow. A three-letter word at 2-2 with direction -1, -1
            // visits 2-2, 1-1 and 0-0. The bounds test must come before the grid is indexed.
            const int64_t r = static_cast<int64_t>(*row) + static_cast<int64_t>(i) * *v;
            const int64_t c = static_cast<int64_t>(*col) + static_cast<int64_t>(i) * *h;
            if (r < 0 || c < 0 || r >= board->rowSize || c >= board->columnSize)
                return Fail(Status::Malformed, "a placement leaves the grid");
            if (board->boardCharacters[static_cast<size_t>(r)][static_cast<size_t>(c)] !=
                placement->word[i])
                return Fail(Status::Malformed, "a placement does not match the letters");
        }
        board->wordPlacements.push_back(std::move(placement));
    }

    // Every word of the list must be placed, once, or the board could never be completed.
    if (board->wordPlacements.size() != board->usedWords.size())
        return Fail(Status::Malformed, "the words and the placements do not pair up");
    // Two tables serve the checks below: unplaced counts the placements still owed to each
    // spelling without spaces, and spellingByKey leads from the lower-case form to that spelling.
    std::unordered_map<std::u16string, int> unplaced;
    std::unordered_map<std::u16string, std::u16string> spellingByKey;
    for (const auto& word : board->usedWords) {
        const std::u16string spelled = PuzzleText::RemoveSpaces(word);
        if (spelled.empty()) return Fail(Status::Malformed, "a board word is empty");
        const std::u16string key = PuzzleText::LowerNoSpaces(word);
        // The key ignores case and spaces, so "Ox" and "ox" count as the same word and the board
        // is refused.
        if (!spellingByKey.emplace(key, spelled).second)
            return Fail(Status::Malformed, "a board word is listed twice");
        ++unplaced[spelled];
    }
    for (const auto& placement : board->wordPlacements) {
        // Together with the equal counts above, this makes the pairing one to one. For the words
        // ox and cat with cat placed twice, the second cat finds a count of 0 and fails.
        auto it = unplaced.find(placement->word);
        if (it == unplaced.end() || it->second == 0)
            return Fail(Status::Malformed, "a placement is not one of the board's words");
        --it->second;
    }

    // The found words must be words of this board, and some must be left to find.
    Contents contents;
    for (const auto& word : found) {
        // Looked up without regard to case or spaces, so a found word may be spelled differently
        // in the file.
        const auto it = spellingByKey.find(PuzzleText::LowerNoSpaces(word));
        if (it == spellingByKey.end())
            return Fail(Status::Inconsistent, "a found word is not on the board");
        // Kept as the board spells it, so it is recognised as found when selected again.
        contents.foundWords.Add(it->second);
    }
    // With three words on the board, two found words pass and three do not. A board without words
    // also ends here, as 0 >= 0.
    if (contents.foundWords.Count() >= board->usedWords.size())
        return Fail(Status::Inconsistent, "every word is found already");

    contents.status = Status::Restorable;
    contents.board = std::move(board);
    return contents;
}

// Rows come before columns: 16 rows and 11 columns give "16x11".
std::string BoardSaveFile::FileName(std::string_view gameType, std::string_view category, int rows,
                                    int columns, std::string_view language) {
    return engine::text::Format("{0}_{1}_{2}x{3}_{4}.json", gameType, category, rows, columns,
                                language);
}

// The part after the slash must stay the same as in FileName. The language is argument 5 here, not
// 4, because the folder takes that place.
std::string BoardSaveFile::SaveKey(std::string_view dataFolder, std::string_view gameType,
                                   std::string_view category, int rows, int columns,
                                   std::string_view language) {
    return engine::text::Format("{4}/{0}_{1}_{2}x{3}_{5}.json", gameType, category, rows, columns,
                                dataFolder, language);
}

}  // namespace WordSearch

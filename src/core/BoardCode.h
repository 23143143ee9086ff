#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace WordSearch {

// Everything that makes a board of the game's own content, and nothing else: the same recipe
// gives the same letters and words in any run of the same generator version.
struct BoardRecipe {
    int generatorVersion = 0;
    // The category's place in the configured list (categories.json), which is its ID in the
    // game; -1 for the words of every category.
    int categoryIndex = -1;
    // A word-list language (bg de en es fr it pt ru).
    std::string language = "en";
    int rows = 0;
    int columns = 0;
    uint32_t seed = 0;
    // Attempts the generation ran (1 or more).
    int64_t attempts = 0;
    // The word picking's limits: longest word (spaces not counted) and most candidate words.
    int maxWordLength = 0;
    int maxWords = 0;

    bool operator==(const BoardRecipe&) const = default;
};

// A board code: a recipe as a short text a player can read aloud and type.
//
// Format. The recipe is packed into 104 bits, most significant first:
//   generator version 8 | language 3 (its index in bg de en es fr it pt ru) |
//   category 7 (0 for every category, else its index + 1) | rows - 1 6 | columns - 1 6 |
//   longest word - 1 6 | most words - 1 10 | attempts 24 | seed 32 | 2 zero bits
// followed by a 16-bit checksum (CRC-16/CCITT-FALSE of those 13 bytes). The 120 bits are written
// as 24 characters of Crockford's base32 (0-9 and A-Z without I, L, O and U) in six groups of
// four, "7K2Q-F3XW-...". Reading ignores case, spaces and dashes and takes I and L as 1 and O as
// 0. A changed character or two swapped ones are caught by the checksum; a code of another
// generator version is refused by its version field, which stays at the front in every version.
class BoardCode {
  public:
    static constexpr int kMaxCategories = 126;
    static constexpr int kMaxSide = 64;
    static constexpr int64_t kMaxAttempts = (int64_t{1} << 24) - 1;
    static constexpr int kMaxWordLength = 64;
    static constexpr int kMaxWords = 1024;
    // Letters and digits of a code, without its dashes.
    static constexpr size_t kLength = 24;

    struct Decoded {
        std::optional<BoardRecipe> recipe;
        // Why there is no recipe, for the player.
        std::string error;
    };

    // nullopt when a field does not fit its bits (an unknown language, a category index past
    // kMaxCategories, a side outside 1..kMaxSide, a limit outside 1..kMaxWordLength or
    // 1..kMaxWords, attempts outside 1..kMaxAttempts, a version outside 1..255).
    static std::optional<std::string> Encode(const BoardRecipe& recipe);
    // Checks the characters, the checksum and the version (against `expectedVersion`).
    static Decoded Decode(std::string_view code, int expectedVersion);
};

}  // namespace WordSearch

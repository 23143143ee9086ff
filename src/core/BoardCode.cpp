/*
 * Turns a board recipe into a short code that can be typed in, and back again. Encode checks the
 * ranges, packs the fields into a 104-bit record, appends a 16-bit checksum and writes the 120
 * bits as 24 characters of five bits each, in groups of four. Decode runs the same steps backwards
 * and stops with an error text at the first thing that does not fit. The two must agree on the
 * order, width and offset of every field, so a change to one needs the same change in the other.
 */
#include "core/BoardCode.h"

#include <array>
#include <iterator>

#include "content/WordLists.h"

namespace WordSearch {
namespace {

// The 120 bits of a code do not fit a 64-bit integer; __extension__ keeps pedantic builds from
// warning about the non-standard type.
__extension__ using Bits = unsigned __int128;

constexpr int kRecordBits = 104;
constexpr int kChecksumBits = 16;
constexpr int kTotalBits = kRecordBits + kChecksumBits;
static_assert(kTotalBits == 5 * BoardCode::kLength, "a code character carries five bits");
// The position of a character is its value, 0 to 31. I, L, O and U are left out; CharacterValue
// reads the first three as the digits they resemble and refuses U.
constexpr char kAlphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// The index goes into the code, so reordering kWordListLanguages would change the language of
// codes already given out.
int LanguageIndex(std::string_view language) {
    int index = 0;
    for (const char* known : WordLists::kWordListLanguages) {
        if (language == known) return index;
        ++index;
    }
    return -1;
}

// A CRC-16 with polynomial 0x1021 and start value 0xFFFF, taken over the 13 bytes of the record
// from the highest down.
uint16_t Checksum(Bits record) {
    uint16_t crc = 0xFFFF;
    for (int byte = kRecordBits / 8 - 1; byte >= 0; --byte) {
        crc ^= static_cast<uint16_t>(static_cast<uint16_t>((record >> (byte * 8)) & 0xFF) << 8);
        for (int bit = 0; bit < 8; ++bit) {
            crc = static_cast<uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
        }
    }
    return crc;
}

// The value of a code character, or -1.
int CharacterValue(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'I' || c == 'L') c = '1';
    if (c == 'O') c = '0';
    for (int i = 0; i < 32; ++i)
        if (kAlphabet[i] == c) return i;
    return -1;
}

class Packer {
  public:
    // The value is not masked, so one wider than its field would spill into the fields packed
    // before it. The limits Encode checks must therefore stay within the widths it passes.
    void Put(uint64_t value, int width) { bits_ = (bits_ << width) | Bits(value); }
    Bits Value() const { return bits_; }

  private:
    Bits bits_ = 0;
};

class Unpacker {
  public:
    Unpacker(Bits bits, int width) : bits_(bits), left_(width) {}
    uint64_t Take(int width) {
        // Fields come out from the top, in the order they were put in: the first Take(8) of 104
        // bits shifts by 96.
        left_ -= width;
        return static_cast<uint64_t>((bits_ >> left_) & ((Bits(1) << width) - 1));
    }

  private:
    Bits bits_;
    int left_;
};

}  // namespace

std::optional<std::string> BoardCode::Encode(const BoardRecipe& recipe) {
    const int language = LanguageIndex(recipe.language);
    if (language < 0 || recipe.generatorVersion < 1 || recipe.generatorVersion > 255 ||
        recipe.categoryIndex < -1 || recipe.categoryIndex >= kMaxCategories || recipe.rows < 1 ||
        recipe.rows > kMaxSide || recipe.columns < 1 || recipe.columns > kMaxSide ||
        recipe.maxWordLength < 1 || recipe.maxWordLength > kMaxWordLength || recipe.maxWords < 1 ||
        recipe.maxWords > kMaxWords || recipe.attempts < 1 || recipe.attempts > kMaxAttempts) {
        return std::nullopt;
    }
    Packer packer;
    packer.Put(static_cast<uint64_t>(recipe.generatorVersion), 8);
    packer.Put(static_cast<uint64_t>(language), 3);
    // Shifted by one so that -1, the "Random" category, is stored as 0.
    packer.Put(static_cast<uint64_t>(recipe.categoryIndex + 1), 7);
    // Sizes start at 1 and are stored less one, so six bits cover 1 to 64.
    packer.Put(static_cast<uint64_t>(recipe.rows - 1), 6);
    packer.Put(static_cast<uint64_t>(recipe.columns - 1), 6);
    packer.Put(static_cast<uint64_t>(recipe.maxWordLength - 1), 6);
    packer.Put(static_cast<uint64_t>(recipe.maxWords - 1), 10);
    packer.Put(static_cast<uint64_t>(recipe.attempts), 24);
    packer.Put(recipe.seed, 32);
    // Two spare bits fill the record up to 104; Decode insists that they are zero.
    packer.Put(0, 2);
    const Bits record = packer.Value();
    const Bits all = (record << kChecksumBits) | Bits(Checksum(record));

    std::string code;
    for (int i = static_cast<int>(kLength) - 1; i >= 0; --i) {
        code += kAlphabet[static_cast<int>((all >> (i * 5)) & 31)];
        // With i running from 23 down, a dash follows at 20, 16, 12, 8 and 4, which makes 29
        // characters in all.
        if (i > 0 && i % 4 == 0) code += '-';
    }
    return code;
}

BoardCode::Decoded BoardCode::Decode(std::string_view code, int expectedVersion) {
    Decoded result;
    Bits all = 0;
    size_t count = 0;
    for (const char c : code) {
        if (c == '-' || c == ' ') continue;
        const int value = CharacterValue(c);
        if (value < 0) {
            result.error = "a board code is made of the letters A-Z and the digits 0-9, not '" +
                           std::string(1, c) + "'";
            return result;
        }
        // Stops before a 25th character is shifted in; the count of 25 then selects the "more"
        // wording below.
        if (++count > kLength) break;
        all = (all << 5) | Bits(static_cast<unsigned>(value));
    }
    if (count != kLength) {
        result.error = "a board code has " + std::to_string(kLength) + " letters and digits, not " +
                       (count > kLength ? "more" : std::to_string(count));
        return result;
    }
    const Bits record = all >> kChecksumBits;
    const auto checksum = static_cast<uint16_t>(all & ((Bits(1) << kChecksumBits) - 1));
    // Checked before any field is read, so a mistyped code is reported as damaged and not as one
    // from another version.
    if (Checksum(record) != checksum) {
        result.error = "the board code is damaged (a letter is wrong or two are swapped)";
        return result;
    }
    Unpacker take(record, kRecordBits);
    BoardRecipe recipe;
    recipe.generatorVersion = static_cast<int>(take.Take(8));
    // The version decides what the remaining fields mean, so it sits first in the record and is
    // compared before they are read.
    if (recipe.generatorVersion != expectedVersion) {
        result.error = "the board code was made by generator version " +
                       std::to_string(recipe.generatorVersion) + "; this version makes boards " +
                       "of version " + std::to_string(expectedVersion) +
                       " and cannot show that board";
        return result;
    }
    const auto language = take.Take(3);
    // Three bits give 0 to 7, which always lands inside the list of eight languages.
    recipe.language = WordLists::kWordListLanguages[language];
    recipe.categoryIndex = static_cast<int>(take.Take(7)) - 1;
    recipe.rows = static_cast<int>(take.Take(6)) + 1;
    recipe.columns = static_cast<int>(take.Take(6)) + 1;
    recipe.maxWordLength = static_cast<int>(take.Take(6)) + 1;
    recipe.maxWords = static_cast<int>(take.Take(10)) + 1;
    recipe.attempts = static_cast<int64_t>(take.Take(24));
    recipe.seed = static_cast<uint32_t>(take.Take(32));
    // A matching checksum does not prove the fields are usable: attempts is stored without an
    // offset and could be 0, and seven bits can hold more than the allowed categories.
    if (recipe.attempts < 1 || recipe.categoryIndex >= kMaxCategories || take.Take(2) != 0) {
        result.error = "the board code is damaged (it holds no board)";
        return result;
    }
    result.recipe = recipe;
    return result;
}

}  // namespace WordSearch

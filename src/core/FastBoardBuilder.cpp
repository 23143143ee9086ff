#include "core/FastBoardBuilder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/BoardCreator.h"
#include "engine/core/Log.h"

namespace WordSearch {
namespace {

// Cells hold small letter indices instead of characters so that a letter selects its mask
// directly. Index 0 is the blank; kAbsent stands for a filter letter that no cell can hold.
constexpr uint8_t kBlank = 0;
constexpr uint8_t kAbsent = 255;
constexpr size_t kMaxLetters = 254;
// Largest grid the masks hold: one lane of up to 64 bits per row, up to 64 rows.
constexpr int kMaxMaskSide = 64;

// What a generation needs besides the masks: the letters as small indices, the words, the
// filter words and the filler alphabet. The grid itself is one byte per cell, row by row, so a
// step along a line is a constant offset (vertical * columns + horizontal).
struct Layout {
    int rows = 0;
    int cols = 0;
    int stride = 0;  // == cols
    int cells = 0;
    std::array<int, 8> offsets{};

    std::vector<char16_t> letterChars;  // index -> character; [0] is the blank

    struct Word {
        std::u16string listWord;  // as it stands in the list (spaces kept)
        std::u16string noSpaces;
        std::vector<uint8_t> letters;
        // Letter indices of the word, rarest letter (over all candidate words) first.
        std::vector<uint8_t> order;
        uint8_t directions = 0;  // bit d: direction d can hold the word inside the grid at all
        bool empty = false;
    };
    std::vector<Word> words;
    int emptyWords = 0;
    size_t longestWord = 0;

    // Filter words as letter indices, and for every letter the (filter word, index) pairs where
    // it occurs: a cell is only ever checked against the filter words that hold its letter.
    struct Filter {
        uint32_t offset;
        uint32_t length;
    };
    struct Occurrence {
        uint32_t filter;
        uint32_t index;
    };
    std::vector<uint8_t> filterLetters;
    std::vector<Filter> filters;
    std::vector<uint32_t> occurrenceStart;  // size letterChars.size() + 1
    std::vector<Occurrence> occurrences;

    std::vector<uint8_t> filler;
};

std::optional<Layout> MakeLayout(const BoardConfig& config) {
    Layout layout;
    layout.rows = config.rowSize;
    layout.cols = config.columnSize;
    if (layout.rows <= 0 || layout.cols <= 0) return std::nullopt;
    if (layout.rows > kMaxMaskSide || layout.cols > kMaxMaskSide) return std::nullopt;
    layout.stride = layout.cols;
    layout.cells = layout.rows * layout.cols;
    for (size_t d = 0; d < 8; ++d) {
        const Direction& direction = BoardCreator::Directions[d];
        layout.offsets[d] = direction.vertical * layout.stride + direction.horizontal;
    }

    std::unordered_map<char16_t, uint8_t> indexOf;
    layout.letterChars.push_back(BoardCreator::BlankChar);
    indexOf[BoardCreator::BlankChar] = kBlank;
    auto letterIndex = [&](char16_t ch) -> std::optional<uint8_t> {
        auto found = indexOf.find(ch);
        if (found != indexOf.end()) return found->second;
        if (layout.letterChars.size() > kMaxLetters) return std::nullopt;
        const auto index = static_cast<uint8_t>(layout.letterChars.size());
        layout.letterChars.push_back(ch);
        indexOf.emplace(ch, index);
        return index;
    };

    for (const std::u16string& listWord : config.words) {
        Layout::Word word;
        word.listWord = listWord;
        word.empty = listWord.empty();
        word.noSpaces = BoardCreator::RemoveSpaces(listWord);
        const auto reach = static_cast<int64_t>(word.noSpaces.size()) - 1;
        for (size_t d = 0; d < 8 && reach >= 0; ++d) {
            const Direction& direction = BoardCreator::Directions[d];
            if (reach * (direction.vertical != 0 ? 1 : 0) < layout.rows &&
                reach * (direction.horizontal != 0 ? 1 : 0) < layout.cols) {
                word.directions |= static_cast<uint8_t>(1u << d);
            }
        }
        // A word that fits in no direction is never looked at again: its letters need no index.
        if (word.directions != 0) {
            for (char16_t ch : word.noSpaces) {
                auto index = letterIndex(ch);
                if (!index) return std::nullopt;
                word.letters.push_back(*index);
            }
        }
        if (word.empty) ++layout.emptyWords;
        layout.longestWord = std::max(layout.longestWord, word.letters.size());
        layout.words.push_back(std::move(word));
    }
    std::vector<int> frequency(layout.letterChars.size() + 1, 0);
    for (const Layout::Word& word : layout.words) {
        for (uint8_t letter : word.letters) ++frequency[letter];
    }
    for (Layout::Word& word : layout.words) {
        for (size_t i = 0; i < word.letters.size(); ++i)
            word.order.push_back(static_cast<uint8_t>(i));
        std::stable_sort(word.order.begin(), word.order.end(), [&](uint8_t a, uint8_t b) {
            return frequency[word.letters[a]] < frequency[word.letters[b]];
        });
    }
    for (char16_t ch : config.randomCharacters) {
        auto index = letterIndex(ch);
        if (!index) return std::nullopt;
        layout.filler.push_back(*index);
    }

    // A filter word with a letter that no cell can hold is never readable: leave it out.
    for (const std::u16string& filterWord : config.filterWords) {
        if (filterWord.empty()) continue;
        std::vector<uint8_t> letters;
        for (char16_t ch : filterWord) {
            auto found = indexOf.find(ch);
            letters.push_back(found == indexOf.end() ? kAbsent : found->second);
        }
        bool readable = true;
        for (uint8_t letter : letters) readable = readable && letter != kAbsent;
        if (!readable) continue;
        layout.filters.push_back({static_cast<uint32_t>(layout.filterLetters.size()),
                                  static_cast<uint32_t>(letters.size())});
        layout.filterLetters.insert(layout.filterLetters.end(), letters.begin(), letters.end());
    }
    std::vector<std::vector<Layout::Occurrence>> byLetter(layout.letterChars.size());
    for (uint32_t f = 0; f < layout.filters.size(); ++f) {
        const Layout::Filter& filter = layout.filters[f];
        for (uint32_t k = 0; k < filter.length; ++k) {
            const uint8_t letter = layout.filterLetters[filter.offset + k];
            // A tested cell is never blank, so blanks inside a filter word need no entry.
            if (letter != kBlank) byLetter[letter].push_back({f, k});
        }
    }
    layout.occurrenceStart.push_back(0);
    for (const auto& list : byLetter) {
        layout.occurrences.insert(layout.occurrences.end(), list.begin(), list.end());
        layout.occurrenceStart.push_back(static_cast<uint32_t>(layout.occurrences.size()));
    }
    return layout;
}

// A set of cells: lane r holds row r, bit c of the lane column c. Rows is a power of two at least
// as large as the grid's rows, and a lane is wide enough for its columns (16, 32 or 64 bits), so
// a set is a few 16-byte vectors and one step of a word along a direction moves every row at
// once: a row offset is a different load address, a column offset a shift of every lane.
template <typename Lane, int Rows>
struct CellSet {
    static constexpr int kLanes = 16 / static_cast<int>(sizeof(Lane));
    static constexpr int kVectors = Rows / kLanes;
    static_assert(kVectors >= 1 && Rows % kLanes == 0);
    typedef Lane Vector __attribute__((vector_size(16)));

    // Left uninitialised on purpose: sets are built in hot loops and always assigned first.
    Vector v[kVectors];

    static CellSet Empty() {
        CellSet set;
        for (int k = 0; k < kVectors; ++k) set.v[k] = Vector{};
        return set;
    }
    bool None() const {
        Vector any = v[0];
        for (int k = 1; k < kVectors; ++k) any |= v[k];
        uint64_t halves[2];
        std::memcpy(halves, &any, sizeof(halves));
        return (halves[0] | halves[1]) == 0;
    }
    int Count() const {
        int count = 0;
        for (int k = 0; k < kVectors; ++k) {
            uint64_t halves[2];
            std::memcpy(halves, &v[k], sizeof(halves));
            count += std::popcount(halves[0]) + std::popcount(halves[1]);
        }
        return count;
    }
    Lane Row(int r) const { return v[r / kLanes][r % kLanes]; }
    bool Test(int r, int c) const { return ((Row(r) >> c) & 1u) != 0; }
    void Set(int r, int c) { v[r / kLanes][r % kLanes] |= static_cast<Lane>(Lane{1} << c); }
    void Reset(int r, int c) {
        v[r / kLanes][r % kLanes] &= static_cast<Lane>(~static_cast<Lane>(Lane{1} << c));
    }
    // Row and column of the k-th cell in row-major order (k below Count()).
    std::pair<int, int> Select(int k) const {
        for (int r = 0; r < Rows; ++r) {
            Lane row = Row(r);
            const int count = std::popcount(row);
            if (k < count) {
                for (; k > 0; --k) row = static_cast<Lane>(row & (row - 1));
                return {r, std::countr_zero(row)};
            }
            k -= count;
        }
        return {-1, -1};
    }
    CellSet& operator|=(const CellSet& other) {
        for (int k = 0; k < kVectors; ++k) v[k] |= other.v[k];
        return *this;
    }
    void AndNot(const CellSet& other) {
        for (int k = 0; k < kVectors; ++k) v[k] &= ~other.v[k];
    }
};

// A set of cells with Rows empty rows above and below, so that it can be read shifted by any
// row offset a line can take.
template <typename Lane, int Rows>
struct PaddedCellSet {
    using Set = CellSet<Lane, Rows>;
    alignas(16) std::array<Lane, 3 * Rows> lanes{};

    void Add(int r, int c) { lanes[Rows + r] |= static_cast<Lane>(Lane{1} << c); }
    void Remove(int r, int c) {
        lanes[Rows + r] &= static_cast<Lane>(~static_cast<Lane>(Lane{1} << c));
    }
    void SetUnion(const PaddedCellSet& a, const PaddedCellSet& b) {
        for (int k = 0; k < Set::kVectors; ++k) {
            typename Set::Vector x;
            typename Set::Vector y;
            std::memcpy(&x, a.lanes.data() + Rows + k * Set::kLanes, sizeof(x));
            std::memcpy(&y, b.lanes.data() + Rows + k * Set::kLanes, sizeof(y));
            x |= y;
            std::memcpy(lanes.data() + Rows + k * Set::kLanes, &x, sizeof(x));
        }
    }
    // Intersects `starts` with this set read i steps along direction (V, H): afterwards a start
    // (row, column) survives only if cell (row + i * V, column + i * H) is in this set.
    template <int V, int H>
    void AndInto(Set& starts, int i) const {
        const Lane* from = lanes.data() + Rows + i * V;
        for (int k = 0; k < Set::kVectors; ++k) {
            typename Set::Vector read;
            std::memcpy(&read, from + k * Set::kLanes, sizeof(read));
            if constexpr (H > 0) read >>= i;
            if constexpr (H < 0) read <<= i;
            starts.v[k] &= read;
        }
    }
};

// Everything that does not depend on the mask width.
class BuilderBase : public FastBoardBuilder {
  public:
    explicit BuilderBase(Layout layout) : layout_(std::move(layout)) {
        current_.grid.assign(layout_.cells, kBlank);
        best_.grid.assign(layout_.cells, kBlank);
        current_.placed.reserve(layout_.words.size());
        best_.placed.reserve(layout_.words.size());
        written_.reserve(layout_.longestWord);
        fillerCandidates_.reserve(layout_.filler.size());
    }

    void KeepCurrentAsBest() override { std::swap(current_, best_); }

    bool FillBest(BoardRandom& random, engine::Logger& log) override {
        std::vector<uint8_t>& grid = best_.grid;
        for (int r = 0; r < layout_.rows; ++r) {
            for (int c = 0; c < layout_.cols; ++c) {
                uint8_t& cell = grid[r * layout_.stride + c];
                if (cell != kBlank) continue;
                fillerCandidates_.assign(layout_.filler.begin(), layout_.filler.end());
                while (true) {
                    if (fillerCandidates_.empty()) {
                        log.Error(BoardCreator::FillerError);
                        return false;
                    }
                    const int pick = random.Next(0, static_cast<int>(fillerCandidates_.size()));
                    cell = fillerCandidates_[pick];
                    fillerCandidates_[pick] = fillerCandidates_.back();
                    fillerCandidates_.pop_back();
                    if (!FilterHitAt(grid, r, c)) break;
                }
            }
        }
        return true;
    }

    std::shared_ptr<Board> BestBoard() const override { return ToBoard(best_); }
    std::shared_ptr<Board> CurrentBoard() const override { return ToBoard(current_); }

  protected:
    struct Placed {
        uint32_t word;
        int32_t cell;
        uint8_t direction;
    };
    struct State {
        std::vector<uint8_t> grid;
        std::vector<Placed> placed;
    };

    // True when a filter word reads through (r, c) at an index where it holds the cell's letter.
    bool FilterHitAt(const std::vector<uint8_t>& grid, int r, int c) const {
        const uint8_t letter = grid[r * layout_.stride + c];
        if (letter == kBlank) return false;
        const uint32_t end = layout_.occurrenceStart[letter + 1];
        for (uint32_t o = layout_.occurrenceStart[letter]; o < end; ++o) {
            const Layout::Occurrence& occurrence = layout_.occurrences[o];
            const Layout::Filter& filter = layout_.filters[occurrence.filter];
            const uint8_t* letters = layout_.filterLetters.data() + filter.offset;
            const int k = static_cast<int>(occurrence.index);
            const int last = static_cast<int>(filter.length) - 1;
            for (size_t d = 0; d < 8; ++d) {
                const Direction& direction = BoardCreator::Directions[d];
                const int startRow = r - k * direction.vertical;
                const int startCol = c - k * direction.horizontal;
                const int endRow = startRow + last * direction.vertical;
                const int endCol = startCol + last * direction.horizontal;
                if (startRow < 0 || startRow >= layout_.rows || endRow < 0 ||
                    endRow >= layout_.rows || startCol < 0 || startCol >= layout_.cols ||
                    endCol < 0 || endCol >= layout_.cols) {
                    continue;
                }
                const int step = layout_.offsets[d];
                int p = startRow * layout_.stride + startCol;
                int j = 0;
                for (; j <= last; ++j, p += step) {
                    if (grid[p] != letters[j]) break;
                }
                if (j > last) return true;
            }
        }
        return false;
    }

    // Writes the word from `cell` along direction d into the blanks of its line and runs the
    // filter test on every cell of the line; on a hit the written cells become blank again.
    bool WriteChecked(const Layout::Word& word, int cell, int d) {
        std::vector<uint8_t>& grid = current_.grid;
        const int step = layout_.offsets[d];
        const size_t length = word.letters.size();
        written_.clear();
        int p = cell;
        for (size_t i = 0; i < length; ++i, p += step) {
            if (grid[p] == kBlank) {
                grid[p] = word.letters[i];
                written_.push_back(p);
            }
        }
        if (!layout_.filters.empty()) {
            const Direction& direction = BoardCreator::Directions[d];
            const int row = cell / layout_.stride;
            const int col = cell % layout_.stride;
            for (size_t i = 0; i < length; ++i) {
                const int ii = static_cast<int>(i);
                if (FilterHitAt(grid, row + ii * direction.vertical,
                                col + ii * direction.horizontal)) {
                    for (int p : written_) grid[p] = kBlank;
                    return false;
                }
            }
        }
        return true;
    }

    void ResetState() {
        std::fill(current_.grid.begin(), current_.grid.end(), kBlank);
        current_.placed.clear();
    }

    std::shared_ptr<Board> ToBoard(const State& state) const {
        auto board = std::make_shared<Board>();
        board->rowSize = layout_.rows;
        board->columnSize = layout_.cols;
        board->boardCharacters.resize(layout_.rows);
        for (int r = 0; r < layout_.rows; ++r) {
            std::vector<char16_t>& row = board->boardCharacters[r];
            row.resize(layout_.cols);
            for (int c = 0; c < layout_.cols; ++c) {
                row[c] = layout_.letterChars[state.grid[r * layout_.stride + c]];
            }
        }
        board->usedWords.reserve(state.placed.size());
        board->wordPlacements.reserve(state.placed.size());
        for (const Placed& placed : state.placed) {
            const Layout::Word& word = layout_.words[placed.word];
            const Direction& direction = BoardCreator::Directions[placed.direction];
            auto placement = std::make_shared<WordPlacement>();
            placement->word = word.noSpaces;
            placement->startingPosition =
                Position(placed.cell / layout_.stride, placed.cell % layout_.stride);
            placement->verticalDirection = direction.vertical;
            placement->horizontalDirection = direction.horizontal;
            board->wordPlacements.push_back(std::move(placement));
            board->usedWords.push_back(word.listWord);
        }
        return board;
    }

    Layout layout_;
    State current_;
    State best_;
    std::vector<int> written_;
    std::vector<uint8_t> fillerCandidates_;
};

template <typename Lane, int Rows>
class MaskBuilder final : public BuilderBase {
    using Set = CellSet<Lane, Rows>;
    using Padded = PaddedCellSet<Lane, Rows>;
    // Letters of a word intersected for all eight directions before the first test.
    static constexpr int kFixedTerms = 3;

  public:
    MaskBuilder(Layout layout, Tuning tuning) : BuilderBase(std::move(layout)), tuning_(tuning) {
        letterMasks_.resize(layout_.letterChars.size());
        acceptable_.resize(layout_.letterChars.size());
        acceptableVersion_.assign(layout_.letterChars.size(), 0);
        for (int r = 0; r < layout_.rows; ++r) {
            for (int c = 0; c < layout_.cols; ++c) allCells_.Add(r, c);
        }
        // For every word length and direction, the starts whose line ends inside the grid.
        inside_.assign((layout_.longestWord + 1) * 8, Set::Empty());
        for (size_t length = 1; length <= layout_.longestWord; ++length) {
            const int reach = static_cast<int>(length) - 1;
            for (int d = 0; d < 8; ++d) {
                const Direction& direction = BoardCreator::Directions[d];
                Set& inside = inside_[length * 8 + d];
                for (int r = 0; r < layout_.rows; ++r) {
                    for (int c = 0; c < layout_.cols; ++c) {
                        const int endRow = r + reach * direction.vertical;
                        const int endCol = c + reach * direction.horizontal;
                        if (endRow >= 0 && endRow < layout_.rows && endCol >= 0 &&
                            endCol < layout_.cols) {
                            inside.Set(r, c);
                        }
                    }
                }
            }
        }
    }

    int RunAttempt(BoardRandom& random, engine::Logger* log) override {
        if (log != nullptr) {
            for (int i = 0; i < layout_.emptyWords; ++i)
                log->Warning(BoardCreator::EmptyWordWarning);
        }
        ResetState();
        blank_ = allCells_;
        blankCount_ = layout_.cells;
        std::memset(static_cast<void*>(letterMasks_.data()), 0,
                    letterMasks_.size() * sizeof(Padded));
        ++gridVersion_;

        for (uint32_t index = 0; index < layout_.words.size(); ++index) {
            // A full grid takes no further word: every placement needs a blank.
            if (blankCount_ == 0) break;
            const Layout::Word& word = layout_.words[index];
            if (word.directions == 0) continue;  // empty, only spaces, or longer than the grid
            if (!SampleWord(index, word, random)) PlaceWord(index, word, random);
        }
        return static_cast<int>(current_.placed.size());
    }

  private:
    // While most of the grid is blank, most cells take the word somewhere: a few start cells
    // drawn uniformly (with replacement) from the whole grid, each tried in random directions,
    // usually find a placement faster than the masks can be built. A drawn cell that takes the
    // word nowhere is simply drawn again or left to PlaceWord; either way the start is uniform
    // among the cells that take the word and the direction uniform among those that work there.
    bool SampleWord(uint32_t index, const Layout::Word& word, BoardRandom& random) {
        if (blankCount_ * 2 < layout_.cells) return false;
        const int length = static_cast<int>(word.letters.size());
        const std::vector<uint8_t>& grid = current_.grid;
        for (int draw = 0; draw < tuning_.sampleDraws; ++draw) {
            const int cell = random.Next(0, layout_.cells);
            const int row = cell / layout_.stride;
            const int col = cell % layout_.stride;
            // Directions whose line leaves the grid never take the word: only the others are
            // drawn from.
            const Set* inside = &inside_[static_cast<size_t>(length) * 8];
            std::array<uint8_t, 8> directions;
            int remaining = 0;
            for (int d = 0; d < 8; ++d) {
                if (inside[d].Test(row, col)) directions[remaining++] = static_cast<uint8_t>(d);
            }
            while (remaining > 0) {
                const int choice = random.Next(0, remaining);
                const int d = directions[choice];
                directions[choice] = directions[--remaining];
                const int step = layout_.offsets[d];
                bool fits = true;
                bool anyBlank = false;
                for (int i = 0, p = cell; i < length; ++i, p += step) {
                    if (grid[p] == kBlank) {
                        anyBlank = true;
                    } else if (grid[p] != word.letters[i]) {
                        fits = false;
                        break;
                    }
                }
                if (fits && anyBlank && WriteChecked(word, cell, d)) {
                    Commit(index, cell, d);
                    return true;
                }
            }
        }
        return false;
    }

    void PlaceWord(uint32_t index, const Layout::Word& word, BoardRandom& random) {
        std::array<Set, 8> fits;
        Set anyFit = Set::Empty();
        const uint8_t fitting = FindFits(word, fits, anyFit, std::make_index_sequence<8>());
        if (fitting == 0) return;

        int count = anyFit.Count();
        while (count > 0) {
            const auto [row, col] = anyFit.Select(random.Next(0, count));
            std::array<uint8_t, 8> directions;
            int remaining = 0;
            for (int d = 0; d < 8; ++d) {
                if ((fitting & (1u << d)) != 0 && fits[d].Test(row, col)) {
                    directions[remaining++] = static_cast<uint8_t>(d);
                }
            }
            const int cell = row * layout_.stride + col;
            while (remaining > 0) {
                const int pick = random.Next(0, remaining);
                const int d = directions[pick];
                directions[pick] = directions[--remaining];
                if (WriteChecked(word, cell, d)) {
                    Commit(index, cell, d);
                    return;
                }
            }
            anyFit.Reset(row, col);
            --count;
        }
    }

    // For every direction, the starts where each cell of the line is blank or the right letter,
    // minus those where every cell already holds its letter (a word never hides wholly inside
    // letters that are already there). Returns bit d set when direction d has a start.
    template <size_t... D>
    uint8_t FindFits(const Layout::Word& word, std::array<Set, 8>& fits, Set& anyFit,
                     std::index_sequence<D...>) {
        const int length = static_cast<int>(word.letters.size());
        const Set* inside = &inside_[static_cast<size_t>(length) * 8];
        // The first few (rarest) letters go through all eight directions without a branch: on a
        // crowded grid that usually leaves nothing, and the word is done.
        const int fixed = std::min(length, kFixedTerms);
        std::array<const Padded*, kFixedTerms> first{};
        for (int t = 0; t < fixed; ++t) first[t] = &Acceptable(word.letters[word.order[t]]);
        Set anyStart = Set::Empty();
        ((fits[D] = inside[D], FirstTerms<D>(word, first, fixed, fits[D]), anyStart |= fits[D]),
         ...);
        if (anyStart.None()) return 0;
        uint8_t fitting = 0;
        ((fitting |= RemainingTerms<D>(word, fixed, fits[D], anyFit)), ...);
        return fitting;
    }

    template <size_t D>
    static void FirstTerms(const Layout::Word& word,
                           const std::array<const Padded*, kFixedTerms>& first, int fixed,
                           Set& starts) {
        constexpr int V = BoardCreator::Directions[D].vertical;
        constexpr int H = BoardCreator::Directions[D].horizontal;
        // A line that cannot lie inside the grid has no start (`starts` is already empty), and
        // reading its far letters would step past the padding rows and shift lanes by more than
        // their width: a word longer than the short side of a grid is common.
        if ((word.directions & (1u << D)) == 0) return;
        const uint8_t* order = word.order.data();
        if (fixed == kFixedTerms) {
            first[0]->template AndInto<V, H>(starts, order[0]);
            first[1]->template AndInto<V, H>(starts, order[1]);
            first[2]->template AndInto<V, H>(starts, order[2]);
        } else {
            for (int t = 0; t < fixed; ++t) first[t]->template AndInto<V, H>(starts, order[t]);
        }
    }

    template <size_t D>
    uint8_t RemainingTerms(const Layout::Word& word, int fixed, Set& fit, Set& anyFit) {
        constexpr int V = BoardCreator::Directions[D].vertical;
        constexpr int H = BoardCreator::Directions[D].horizontal;
        if (fit.None()) return 0;
        const uint8_t* letters = word.letters.data();
        const uint8_t* order = word.order.data();
        const int length = static_cast<int>(word.letters.size());
        for (int o = fixed; o < length && !fit.None(); ++o) {
            Acceptable(letters[order[o]]).template AndInto<V, H>(fit, order[o]);
        }
        if (fit.None()) return 0;
        Set covered = fit;
        for (int o = 0; o < length && !covered.None(); ++o) {
            letterMasks_[letters[order[o]]].template AndInto<V, H>(covered, order[o]);
        }
        fit.AndNot(covered);
        if (fit.None()) return 0;
        anyFit |= fit;
        return static_cast<uint8_t>(1u << D);
    }

    // The cells that are blank or hold `letter`, rebuilt only when the grid changed.
    const Padded& Acceptable(uint8_t letter) {
        if (acceptableVersion_[letter] != gridVersion_) {
            acceptable_[letter].SetUnion(blank_, letterMasks_[letter]);
            acceptableVersion_[letter] = gridVersion_;
        }
        return acceptable_[letter];
    }

    // Records the placement just written and brings the masks up to date.
    void Commit(uint32_t index, int cell, int d) {
        ++gridVersion_;
        for (int p : written_) {
            const int row = p / layout_.stride;
            const int col = p % layout_.stride;
            blank_.Remove(row, col);
            letterMasks_[current_.grid[p]].Add(row, col);
        }
        blankCount_ -= static_cast<int>(written_.size());
        current_.placed.push_back({index, cell, static_cast<uint8_t>(d)});
    }

    Tuning tuning_;
    Padded allCells_;
    Padded blank_;
    int blankCount_ = 0;
    std::vector<Padded> letterMasks_;
    // Per letter: blank or that letter, and the grid version it was built for.
    std::vector<Padded> acceptable_;
    std::vector<uint32_t> acceptableVersion_;
    uint32_t gridVersion_ = 1;
    // Index length * 8 + direction.
    std::vector<Set> inside_;
};

template <typename Lane, int Rows>
std::unique_ptr<FastBoardBuilder> MakeBuilder(Layout layout, FastBoardBuilder::Tuning tuning) {
    return std::make_unique<MaskBuilder<Lane, Rows>>(std::move(layout), tuning);
}

// The smallest power of two, at least `minimum`, that holds `rows`.
int RoundRows(int rows, int minimum) {
    int rounded = minimum;
    while (rounded < rows) rounded *= 2;
    return rounded;
}

template <typename Lane>
std::unique_ptr<FastBoardBuilder> MakeBuilderForRows(Layout layout,
                                                     FastBoardBuilder::Tuning tuning) {
    constexpr int kLanes = 16 / static_cast<int>(sizeof(Lane));
    switch (RoundRows(layout.rows, kLanes)) {
        case 2:
            return MakeBuilder<Lane, (kLanes > 2 ? kLanes : 2)>(std::move(layout), tuning);
        case 4:
            return MakeBuilder<Lane, (kLanes > 4 ? kLanes : 4)>(std::move(layout), tuning);
        case 8:
            return MakeBuilder<Lane, 8>(std::move(layout), tuning);
        case 16:
            return MakeBuilder<Lane, 16>(std::move(layout), tuning);
        case 32:
            return MakeBuilder<Lane, 32>(std::move(layout), tuning);
        default:
            return MakeBuilder<Lane, 64>(std::move(layout), tuning);
    }
}

}  // namespace

std::unique_ptr<FastBoardBuilder> FastBoardBuilder::Create(const BoardConfig& sortedConfig) {
    return Create(sortedConfig, Tuning{});
}

std::unique_ptr<FastBoardBuilder> FastBoardBuilder::Create(const BoardConfig& sortedConfig,
                                                           Tuning tuning) {
    std::optional<Layout> layout = MakeLayout(sortedConfig);
    if (!layout) return nullptr;
    if (layout->cols <= 16) return MakeBuilderForRows<uint16_t>(std::move(*layout), tuning);
    if (layout->cols <= 32) return MakeBuilderForRows<uint32_t>(std::move(*layout), tuning);
    return MakeBuilderForRows<uint64_t>(std::move(*layout), tuning);
}

}  // namespace WordSearch

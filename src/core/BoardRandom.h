#pragma once

#include <bit>
#include <cstdint>

namespace WordSearch {

// The random source of one generation (xoshiro256**, seeded through splitmix64). It lives on the
// generation's worker thread; the seed is drawn on the main thread so that a seeded engine
// replays its boards. A generation draws a few hundred numbers per attempt, so the generator
// is kept small and fast.
class BoardRandom {
  public:
    explicit BoardRandom(uint64_t seed) {
        for (uint64_t& word : state_) {
            seed += 0x9e3779b97f4a7c15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            word = z ^ (z >> 31);
        }
    }

    // Uniform integer in [min, max); min when the range is empty.
    int Next(int min, int max) {
        if (max <= min) return min;
        const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
        // Multiply-and-keep-the-high-half, rejecting the few low halves that would bias it.
        Wide product = static_cast<Wide>(NextBits()) * range;
        auto low = static_cast<uint64_t>(product);
        if (low < range) {
            const uint64_t threshold = (0 - range) % range;
            while (low < threshold) {
                product = static_cast<Wide>(NextBits()) * range;
                low = static_cast<uint64_t>(product);
            }
        }
        return static_cast<int>(min + static_cast<int64_t>(product >> 64));
    }

    uint64_t NextBits() {
        const uint64_t result = std::rotl(state_[1] * 5, 7) * 9;
        const uint64_t shifted = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= shifted;
        state_[3] = std::rotl(state_[3], 45);
        return result;
    }

  private:
    __extension__ using Wide = unsigned __int128;
    uint64_t state_[4];
};

}  // namespace WordSearch

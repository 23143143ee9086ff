#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The shared random source of the game (main thread only). Seedable so tests replay.
class Random {
  public:
    explicit Random(uint64_t seed = std::random_device{}()) : generator_(seed), seed_(seed) {}

    void Seed(uint64_t seed) {
        generator_.seed(seed);
        seed_ = seed;
    }
    uint64_t GetSeed() const { return seed_; }

    // Uniform integer in [min, max); returns min when the range is empty.
    int Range(int min, int max);
    // Uniform float in [min, max] (both ends included, as a float range of a game engine).
    float Range(float min, float max);
    // Uniform float in [0, 1].
    float Value();
    // A fresh 64-bit seed for a worker thread's own generator.
    uint64_t NextSeed() { return generator_(); }

  private:
    std::mt19937_64 generator_;
    uint64_t seed_;
};

}  // namespace engine

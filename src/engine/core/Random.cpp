#include "engine/core/Random.h"

namespace engine {

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int64_t> distribution(min, static_cast<int64_t>(max) - 1);
    return static_cast<int>(distribution(generator_));
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    return min + (max - min) * Value();
}

float Random::Value() {
    // 24 random bits divided by 2^24 - 1 gives every float step in [0, 1], both ends included.
    const uint64_t bits = generator_() >> 40;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

}  // namespace engine

/*
 * Draws uniform numbers from one Mersenne Twister state that Seed restarts, so the same seed and
 * the same order of calls repeat the same results.
 */
#include "engine/core/Random.h"

namespace engine {

void Random::Seed(std::uint64_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // The distribution includes both bounds: Range(0, 3) draws from 0 to 2.
    std::uniform_int_distribution<std::int64_t> d(a, static_cast<std::int64_t>(b) - 1);
    return static_cast<int>(d(engine_));
}

// 2^24 + 1 evenly spaced steps, so that both ends are reachable.
float Random::Range(float a, float b) {
    constexpr std::uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> d(0, kSteps);
    const float t = static_cast<float>(d(engine_)) / static_cast<float>(kSteps);
    return a + (b - a) * t;
}

}  // namespace engine

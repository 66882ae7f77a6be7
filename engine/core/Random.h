#pragma once
// The one shared random generator. Only the host seeds it; the game only draws.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t SeedValue() const { return seed_; }

    // An integer in [a, b): b is excluded. Returns a when b <= a.
    int Range(int a, int b);
    // A float in [a, b]: both ends included.
    float Range(float a, float b);
    // A float in [0, 1], both ends included.
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_;
    std::uint64_t seed_ = 0;
};

}  // namespace engine

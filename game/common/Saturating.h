#pragma once
// Arithmetic on counts that stored values feed (coins, prices, counters, scores, levels): a stored value can
// be anything a 32-bit integer holds, so a sum stops at the end of the range instead of overflowing.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

constexpr int SaturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

constexpr int SaturatingSub(int a, int b) {
    const std::int64_t difference = static_cast<std::int64_t>(a) - b;
    return static_cast<int>(std::clamp<std::int64_t>(difference, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace game

/*
 * Works out payout, pass mark and stars from a whole-number percentage; price 150 at 33 percent
 * gives 49.5, so 49 coins.
 */
#include "game/orders/Payout.h"

namespace payout {

int Count(int price, int percent) {
    return static_cast<int>(static_cast<float>(price) * static_cast<float>(percent) / 100.0f);
}

bool Passes(int percent) { return static_cast<float>(percent) / 100.0f >= 0.2f; }

// At 45 percent stars 0, 1 and 2 light; star 3 needs 0.6.
bool StarLit(int k, int percent) {
    float threshold = 0.0f;
    for (int i = 0; i < k; ++i) threshold += 0.2f;
    return threshold <= static_cast<float>(percent) / 100.0f;
}

}  // namespace payout

#pragma once
// The grading arithmetic of a finished order, in 32-bit float as the game has always computed it.
namespace payout {

// price * percent / 100, truncated toward zero.
int Count(int price, int percent);
// Whether a grade pays the scaled price: percent / 100 >= 0.2.
bool Passes(int percent);
// Whether star k (from 0) lights at this grade: the threshold 0, 0.2, 0.4, ... (summed in float) is at
// most percent / 100.
bool StarLit(int k, int percent);

}  // namespace payout

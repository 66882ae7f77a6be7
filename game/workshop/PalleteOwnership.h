#pragma once
// Palette k is owned when the save store with plain file names holds the key "Pallete" + k (a truth
// value that is always true; only its presence counts). A load failure other than not-found throws.
#include <string>

namespace game {
std::string PalleteKey(int palleteIndex);
bool PalleteOwned(int palleteIndex);
}  // namespace game

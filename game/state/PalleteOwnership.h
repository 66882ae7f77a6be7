#pragma once
// Palette k is owned when the save store with plain file names holds the key "Pallete" + k (a truth
// value that is always true; only its presence counts, see SaveStore::Owns).
#include <string>

namespace engine {
class Services;
}

namespace game {
std::string PalleteKey(int palleteIndex);
bool PalleteOwned(engine::Services& services, int palleteIndex);
}  // namespace game

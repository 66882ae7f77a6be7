#include "game/state/PalleteOwnership.h"

#include "game/state/SaveStores.h"

namespace game {

std::string PalleteKey(int palleteIndex) {
    return "Pallete" + std::to_string(palleteIndex);
}

bool PalleteOwned(engine::Services& services, int palleteIndex) {
    return SaveStores::Of(services).plain.Owns(PalleteKey(palleteIndex));
}

}  // namespace game

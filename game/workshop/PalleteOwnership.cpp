#include "game/workshop/PalleteOwnership.h"

#include "game/state/SaveAndLoad.h"

namespace game {

std::string PalleteKey(int palleteIndex) {
    return "Pallete" + std::to_string(palleteIndex);
}

bool PalleteOwned(int palleteIndex) {
    try {
        SaveAndLoad::LoadObject<bool>(PalleteKey(palleteIndex));
        return true;
    } catch (const SaveNotFound&) {
        return false;
    }
}

}  // namespace game

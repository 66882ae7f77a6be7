#include "game/workshop/SetPallete.h"

#include <stdexcept>

#include "game/presentation/WorkshopSounds.h"
#include "game/state/Settings.h"

namespace game {

void SetCurrentPallete(const engine::Scene& scene, engine::GameObject* pallete) {
    Pallete* p = pallete ? pallete->GetComponent<Pallete>() : nullptr;
    if (!p) throw std::runtime_error("SetCurrentPallete needs an object with a Pallete");
    Settings::Of(scene).SetCurentPallete(p);
    WorkshopSounds::Play(scene, &WorkshopSounds::palleteChoice);
}

}  // namespace game

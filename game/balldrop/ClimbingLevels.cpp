#include "game/balldrop/ClimbingLevels.h"

#include "engine/platform/Storage.h"
#include "engine/scene/Services.h"

namespace game {

bool ClimbingLevelsOn(const engine::Services& services) {
    const auto* storage = services.Find<engine::Storage>();
    return storage && storage->prefs.GetInt(kClimbingLevelsKey, 0) != 0;
}

void SetClimbingLevels(engine::Services& services, bool on) {
    if (auto* storage = services.Find<engine::Storage>()) storage->prefs.SetInt(kClimbingLevelsKey, on ? 1 : 0);
}

}  // namespace game

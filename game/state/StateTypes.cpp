/*
 * Registers Settings and FileManager with the type registry, each under a fixed string name.
 */
#include "game/state/StateTypes.h"

#include "game/state/FileManager.h"
#include "game/state/Settings.h"

namespace game {

void RegisterStateTypes(engine::TypeRegistry& registry) {
    registry.RegisterDescribed<Settings>("Settings");
    registry.RegisterDescribed<FileManager>("FileManager");
}

}  // namespace game

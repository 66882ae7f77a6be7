#include "game/state/StateTypes.h"

#include "game/state/FileManager.h"
#include "game/state/Settings.h"

namespace game {

void RegisterStateTypes(engine::TypeRegistry& registry) {
    auto s = registry.Register<Settings>("Settings");
    Settings::Describe(s);
    auto f = registry.Register<FileManager>("FileManager");
    FileManager::Describe(f);
}

}  // namespace game

#include "game/GameTypes.h"

#include "game/common/CommonTypes.h"
#include "game/state/StateTypes.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry) {
    RegisterCommonTypes(registry);
    RegisterStateTypes(registry);
}

}  // namespace game

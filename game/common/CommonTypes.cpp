/*
 * Enters the palette and order components in the type registry under the names given as strings.
 */
#include "game/common/CommonTypes.h"

#include "game/common/Order.h"
#include "game/common/Pallete.h"

namespace game {

void RegisterCommonTypes(engine::TypeRegistry& registry) {
    registry.RegisterDescribed<Pallete>("Pallete");
    registry.RegisterDescribed<Order>("Order");
}

}  // namespace game

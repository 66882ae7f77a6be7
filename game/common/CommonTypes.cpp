#include "game/common/CommonTypes.h"

#include "game/common/Order.h"
#include "game/common/Pallete.h"

namespace game {

void RegisterCommonTypes(engine::TypeRegistry& registry) {
    auto p = registry.Register<Pallete>("Pallete");
    Pallete::Describe(p);
    auto o = registry.Register<Order>("Order");
    Order::Describe(o);
}

}  // namespace game

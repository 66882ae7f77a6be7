/*
 * Passes one registry through the nine subsystem registration functions, so a single call covers
 * the game's component types. A new type belongs in its subsystem's own function; only a new
 * subsystem needs a line and an include here.
 */
#include "game/GameTypes.h"

#include "game/balldrop/BallDropTypes.h"
#include "game/camera/CameraTypes.h"
#include "game/common/CommonTypes.h"
#include "game/orders/OrdersTypes.h"
#include "game/presentation/PresentationTypes.h"
#include "game/shop/ShopTypes.h"
#include "game/state/StateTypes.h"
#include "game/toybody/ToyBodyTypes.h"
#include "game/workshop/WorkshopTypes.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry) {
    RegisterCommonTypes(registry);
    RegisterStateTypes(registry);
    RegisterWorkshopTypes(registry);
    RegisterOrdersTypes(registry);
    RegisterPresentationTypes(registry);
    RegisterCameraTypes(registry);
    RegisterShopTypes(registry);
    RegisterBallDropTypes(registry);
    RegisterToyBodyTypes(registry);
}

}  // namespace game

#include "game/shop/ShopTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/shop/GooglePlayService.h"
#include "game/shop/MyNotificationManager.h"
#include "game/shop/Notification.h"
#include "game/shop/PhoneMessage.h"
#include "game/shop/RateButton.h"

namespace game {

void RegisterShopTypes(engine::TypeRegistry& r) {
    r.RegisterDescribed<MyNotificationManager>("MyNotificationManager");
    r.RegisterDescribed<GooglePlayService>("GooglePlayService");
    r.RegisterDescribed<RateButton>("RateButton");
    r.RegisterDescribed<PhoneMessage>("PhoneMessage");
    r.RegisterDescribed<Notification>("Notification");
}

}  // namespace game

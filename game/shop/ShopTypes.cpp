#include "game/shop/ShopTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/shop/AD.h"
#include "game/shop/ADBox.h"
#include "game/shop/FlashLine.h"
#include "game/shop/GooglePlayService.h"
#include "game/shop/LootBox.h"
#include "game/shop/MoveObject.h"
#include "game/shop/MyNotificationManager.h"
#include "game/shop/Notification.h"
#include "game/shop/PhoneMessage.h"
#include "game/shop/PhotoNoteAD.h"
#include "game/shop/RateButton.h"
#include "game/shop/ShopPlace.h"
#include "game/shop/ShopTrip.h"
#include "game/shop/ToyCount.h"

namespace game {

void RegisterShopTypes(engine::TypeRegistry& r) {
    r.RegisterDescribed<MyNotificationManager>("MyNotificationManager");
    r.RegisterDescribed<GooglePlayService>("GooglePlayService");
    r.RegisterDescribed<RateButton>("RateButton");
    r.RegisterDescribed<PhoneMessage>("PhoneMessage");
    r.RegisterDescribed<Notification>("Notification");
    r.RegisterDescribed<LootBox>("LootBox");
    r.RegisterDescribed<MoveObject>("MoveObject");
    r.RegisterDescribed<ADBox>("ADBox");
    r.RegisterDescribed<AD>("AD");
    r.RegisterDescribed<PhotoNoteAD>("PhotoNoteAD");
    r.RegisterDescribed<ShopTrip>("ShopTrip");
    r.RegisterDescribed<ShopPlace>("ShopPlace");
    r.RegisterDescribed<FlashLine>("FlashLine");
    r.RegisterDescribed<ToyCount>("ToyCount");
}

}  // namespace game

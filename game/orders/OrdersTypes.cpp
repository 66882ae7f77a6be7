#include "game/orders/OrdersTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/orders/BenchKeeper.h"
#include "game/orders/CoinFlight.h"
#include "game/orders/MoneyText.h"
#include "game/orders/NoteNullOrder.h"
#include "game/orders/NoteOrder.h"
#include "game/orders/Price.h"
#include "game/orders/PriceText.h"
#include "game/orders/ReloadOrders.h"

namespace game {

void RegisterOrdersTypes(engine::TypeRegistry& r) {
    r.RegisterDescribed<BenchKeeper>("BenchKeeper");
    r.RegisterDescribed<NoteOrder>("NoteOrder");
    r.RegisterDescribed<NoteNullOrder>("NoteNullOrder");
    r.RegisterDescribed<ReloadOrders>("ReloadOrders");
    r.RegisterDescribed<Price>("Price");
    r.RegisterDescribed<CoinFlight>("CoinFlight");
    r.RegisterDescribed<MoneyText>("MoneyText");
    r.RegisterDescribed<PriceText>("PriceText");
}

}  // namespace game

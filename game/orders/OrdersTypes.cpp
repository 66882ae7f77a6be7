#include "game/orders/OrdersTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/orders/MoneyText.h"
#include "game/orders/NoteNullOrder.h"
#include "game/orders/NoteOrder.h"
#include "game/orders/Price.h"
#include "game/orders/PriceText.h"
#include "game/orders/ReloadOrders.h"

namespace game {

template <class T>
static void Add(engine::TypeRegistry& r, const char* name) {
    auto b = r.Register<T>(name);
    T::Describe(b);
}

void RegisterOrdersTypes(engine::TypeRegistry& r) {
    Add<NoteOrder>(r, "NoteOrder");
    Add<NoteNullOrder>(r, "NoteNullOrder");
    Add<ReloadOrders>(r, "ReloadOrders");
    Add<Price>(r, "Price");
    Add<MoneyText>(r, "MoneyText");
    Add<PriceText>(r, "PriceText");
}

}  // namespace game

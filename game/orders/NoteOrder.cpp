/*
 * Keeps one note supplied with an order. Awake restores the stored index or falls back to
 * StartNewOrder, which picks, stores and shows an order; SetCurrentOrder hands the order over and
 * then draws again. The toy index serves both as the saved value and as the position in the
 * Settings catalogue, so the two have to agree.
 */
#include "game/orders/NoteOrder.h"

#include "engine/scene/Services.h"
#include "game/common/Order.h"
#include "game/common/Transpositions.h"
#include "game/state/SaveStores.h"
#include "game/state/Settings.h"

Order* NoteOrder::OrderAt(int index) {
    const auto& orders = FindSettings().orders;
    // Negative, too large and empty slots all give null, which callers treat as having no order.
    if (index < 0 || index >= static_cast<int>(orders.size()) || !orders[static_cast<std::size_t>(index)]) return nullptr;
    return orders[static_cast<std::size_t>(index)]->GetComponent<Order>();
}

void NoteOrder::Awake() {
    FindSettings();
    LoadOrder();
    DrawVariables();
}

void NoteOrder::LoadOrder() {
    const std::optional<int> k = game::SaveStores::Of(services()).plain.TryLoad<int>(gameObject().Name());
    if (!k) {
        StartNewOrder();
        return;
    }
    order = OrderAt(*k);
    if (!order) {
        services().log.Warning("note '" + gameObject().Name() + "' holds order " + std::to_string(*k) +
                               ", which the catalogue no longer has; drawing a new one");
        StartNewOrder();
    }
}

// Catalogue entries without an object or an Order stay in the list as nulls, so the caller has to
// test each one.
std::vector<Order*> NoteOrder::RefreshOrders() {
    std::vector<Order*> list;
    for (const auto& o : FindSettings().orders) list.push_back(o ? o->GetComponent<Order>() : nullptr);
    game::RandomTranspositions(list, services().random);
    return list;
}

void NoteOrder::StartNewOrder() {
    game::SaveStore& saves = game::SaveStores::Of(services()).plain;
    // Stays -1 when no candidate is owned, and OrderAt turns that into null.
    int result = -1;
    for (Order* candidate : RefreshOrders()) {
        if (candidate && saves.Owns("Toy" + std::to_string(candidate->toyIndex))) {
            result = candidate->toyIndex;
            break;
        }
    }
    order = OrderAt(result);
    if (!order) {
        services().log.Warning("note '" + gameObject().Name() + "' finds no order for an owned toy; it stays empty");
        DrawVariables();
        return;
    }
    // Reached only with a valid order, so a failed draw leaves the earlier stored value untouched.
    saves.TrySave(gameObject().Name(), result);
    DrawVariables();
}

void NoteOrder::SetCurrentOrder() {
    if (!order) return;
    TakeOrder(*order);
    // Must follow TakeOrder, since it replaces the order being taken.
    StartNewOrder();
}

void NoteOrder::Describe(engine::TypeBuilder<NoteOrder>& t) {
    DescribeViews(t);
    t.PrivateField("order", &NoteOrder::order)
        .Operation("StartNewOrder", &NoteOrder::StartNewOrder)
        .Operation("DrawVariables", static_cast<void (NoteOrder::*)()>(&NoteOrder::DrawVariables))
        .Operation("SetCurrentOrder", &NoteOrder::SetCurrentOrder);
}

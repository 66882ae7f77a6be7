#pragma once
// An order note on the workbench. It keeps its order across runs under its own object name (the toy
// index), draws a new order for an owned toy when it has none, and draws the next one as soon as its
// order is taken. A stored index outside the catalogue draws a fresh order; when no order can be drawn
// (no owned toy has one) the note shows empty and stores nothing.
#include <vector>

#include "game/orders/OrderNote.h"

class NoteOrder : public OrderNote {
public:
    void Awake() override;
    void StartNewOrder();
    void DrawVariables() { OrderNote::DrawVariables(order.get()); }
    void SetCurrentOrder();
    Order* CurrentNoteOrder() const { return order.get(); }

    static void Describe(engine::TypeBuilder<NoteOrder>& t);

private:
    void LoadOrder();
    std::vector<Order*> RefreshOrders();
    Order* OrderAt(int index);

    engine::Ref<Order> order;
};

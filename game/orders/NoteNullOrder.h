#pragma once
// A note with a fixed order chosen in the scene data; taking it never draws another.
#include "game/orders/OrderNote.h"

class NoteNullOrder : public OrderNote {
public:
    engine::Ref<Order> order;

    void Start() override;
    void SetCurrentOrder();
    static void Describe(engine::TypeBuilder<NoteNullOrder>& t);
};

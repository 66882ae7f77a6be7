/*
 * Passes its preset order to the shared drawing and taking code; an unset order draws an empty
 * note and cannot be taken.
 */
#include "game/orders/NoteNullOrder.h"

#include "game/common/Order.h"

void NoteNullOrder::Start() {
    FindSettings();
    DrawVariables(order.get());
}

void NoteNullOrder::SetCurrentOrder() {
    if (order) TakeOrder(*order);
}

void NoteNullOrder::Describe(engine::TypeBuilder<NoteNullOrder>& t) {
    t.Field("order", &NoteNullOrder::order);
    DescribeViews(t);
    t.Operation("SetCurrentOrder", &NoteNullOrder::SetCurrentOrder);
}

#pragma once
// The orders-reset control: exists only while videos can be shown; redraws every note tagged "Order".
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class ReloadOrders : public engine::Component {
public:
    void Start() override;
    void ResetOrders();
    static void Describe(engine::TypeBuilder<ReloadOrders>& t);
};

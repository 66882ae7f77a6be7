#pragma once
// The invitation to rate the game, shown with every `waitOrders`-th result and never after the player
// rated. Each creation counts itself in the save "OrderCount" (a missing or unreadable count starts
// again at 1); the button removes itself unless the new count is a multiple of `waitOrders` and the
// preference "Rated" is not 1. A `waitOrders` below 1 is an error of the scene data: the button goes.
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class RateButton : public engine::Component {
public:
    int waitOrders = 3;

    void Awake() override;
    static void Describe(engine::TypeBuilder<RateButton>& t);
};

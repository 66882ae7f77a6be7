#pragma once
// Interstitial videos of the service's default placement; they reward nothing. Show (from the scene data,
// at a natural pause such as every Done) counts its passes in the preference "startAd" and shows a video
// at every sixth pass, when the counter stands at exactly 5 and the service is initialised; the counter
// then starts again at 0. A counter that has passed 5 (as after passes while the service was off) never
// shows a video again. ShowAnyway shows one now when the service is initialised; ReloadOrders asks the
// service for one whatever its state (the orders-reset control exists only while it is initialised).
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class AD : public engine::Component {
public:
    void Show();
    void ShowAnyway();
    void ReloadOrders();
    static void Describe(engine::TypeBuilder<AD>& t);
};

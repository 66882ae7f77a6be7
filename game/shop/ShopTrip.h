#pragma once
// The camera's trips between the workbench and the shop, on the camera beside its MoveObject. ToShop
// remembers where the camera stands under its parent (the orbit pivot), pauses the `pause` components
// (the orbit camera, the painter, the camera's pull-in) and hides the `hide` objects that are showing
// (the workbench's controls), then points the MoveObject at the shop's place; ToWorkbench points it
// back at the remembered place, whatever the pivot did meanwhile, shows again what it hid, and wakes the
// paused components once the camera has arrived. The scene data's event lists call one of them and then
// MoveObject.Go. Calling either twice in a row changes nothing more.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class ShopTrip : public engine::Component {
public:
    engine::Vec3 shopPosition{0, 0, 0};  // world
    engine::Vec3 shopRotation{0, 0, 0};  // Euler degrees
    std::vector<engine::Ref<engine::Component>> pause;
    std::vector<engine::Ref<engine::GameObject>> hide;

    void ToShop();
    void ToWorkbench();
    bool InShop() const { return away_; }

    static void Describe(engine::TypeBuilder<ShopTrip>& t);

private:
    void Pause(bool paused);
    engine::Routine WakeOnArrival();

    bool away_ = false;
    engine::Vec3 homePosition_{0, 0, 0};  // local, under the parent
    engine::Quat homeRotation_{1, 0, 0, 0};
    std::vector<engine::Ref<engine::GameObject>> hidden_;
};

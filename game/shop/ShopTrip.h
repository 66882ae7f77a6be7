#pragma once
// The camera's trips between the workbench and the shop, on the camera beside its MoveObject. ToShop
// remembers where the camera stands under its parent (the orbit pivot), pauses the `pause` components
// (the orbit camera, the painter, the camera's pull-in) and hides the `hide` objects that are showing
// (the workbench's controls), then points the MoveObject at the shop's place; ToWorkbench points it
// back at the remembered place, whatever the pivot did meanwhile, shows again what it hid, and wakes the
// paused components once the camera has arrived. The scene data's event lists call one of them and then
// MoveObject.Go. Calling either twice in a row changes nothing more.
// On the way to the shop and there, the camera's field of view eases to the one that shows the shop's
// area whole in the window as it is (ShopFieldOfView), whatever zoom the player had; on the way back it
// eases to the orbit's own (the CamController's default), as MoveObject does, only faster.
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
    engine::Vec2 shopArea{1.24f, 2.2f};  // world units across and up that the shop's view shows whole
    float shopAreaDepth = 3.2f;          // world units in front of the camera, where shopArea is measured
    float fieldOfViewEase = 5.0f;        // per second: the rate at which the field of view closes in

    // The vertical field of view, degrees, that shows shopArea whole in a window of `screen` pixels.
    float ShopFieldOfView(const engine::Vec2& screen) const;

    void ToShop();
    void ToWorkbench();
    bool InShop() const { return away_; }

    void Update() override;

    static void Describe(engine::TypeBuilder<ShopTrip>& t);

private:
    void Pause(bool paused);
    engine::Routine WakeOnArrival();

    bool away_ = false;
    bool returning_ = false;              // on the way back, until the camera is home
    engine::Vec3 homePosition_{0, 0, 0};  // local, under the parent
    engine::Quat homeRotation_{1, 0, 0, 0};
    std::vector<engine::Ref<engine::GameObject>> hidden_;
};

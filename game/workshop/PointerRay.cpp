#include "game/workshop/PointerRay.h"

#include <limits>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Services.h"

namespace game {

bool CastPointer(engine::Camera& camera, engine::RaycastHit& hit) {
    engine::Services& s = camera.services();
    const engine::Vec2 screen(static_cast<float>(s.settings.width), static_cast<float>(s.settings.height));
    const engine::Vec3 p = s.input.PointerPosition();
    const engine::Ray ray = camera.ScreenPointToRay({p.x, p.y}, screen);
    return s.Get<engine::PhysicsWorld>().Raycast(ray, std::numeric_limits<float>::infinity(),
                                                 engine::LayerMask::Default(), hit);
}

}  // namespace game

#include "game/workshop/PointerRay.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Services.h"

namespace game {

bool CastPointer(engine::Camera& camera, engine::RaycastHit& hit) {
    return camera.services().Get<engine::PhysicsWorld>().Raycast(
        camera.PointerRay(), engine::PhysicsWorld::kUnlimited, engine::LayerMask::Default(), hit);
}

}  // namespace game
